#pragma once

#include "platform/phone/JavaBridge.h"

namespace korvel {

/// The phone's old camera interface, as far as the app asks it: open a camera by id, read its
/// flash mode from its parameters, release it. Camera 0 is the back camera the host runs, with
/// the torch it reports; there is no other.
class AndroidCamera final : public JavaClass {
public:
    static constexpr const char* ClassName = "android.hardware.Camera";

    Result<JavaValue> CallStatic(std::string_view method, std::span<const JavaValue> args) override;
};

} // namespace korvel
