/*
 * Answers the app's camera calls through a chain of Java objects: `open` gives an OpenCamera,
 * whose getParameters gives a CameraParameters, which reads the torch state from CameraDevice.
 * Method names not handled here go to the base classes.
 */
#include "host/java/AndroidCamera.h"

#include "platform/phone/CameraDevice.h"

#include <memory>

namespace korvel {
namespace {

class CameraParameters final : public JavaObject {
public:
    CameraParameters() : JavaObject("android.hardware.Camera$Parameters") {}
    Result<JavaValue> Call(std::string_view method, std::span<const JavaValue> args) override {
        if (method == "getFlashMode") {
            // Null when the camera has no flash.
            return CameraDevice::HasTorch()
                       ? JavaValue(std::string(CameraDevice::TorchOn() ? "torch" : "off"))
                       : JavaValue{};
        }
        return JavaObject::Call(method, args);
    }
};

class OpenCamera final : public JavaObject {
public:
    OpenCamera() : JavaObject(AndroidCamera::ClassName) {}
    Result<JavaValue> Call(std::string_view method, std::span<const JavaValue> args) override {
        if (method == "getParameters") {
            // Parameters hold no copy of the torch state: getFlashMode asks CameraDevice at the
            // time of the call, so an older object still gives the current mode.
            return JavaValue(JavaRef(std::make_shared<CameraParameters>()));
        }
        // The object holds nothing to free, so release just succeeds.
        if (method == "release") {
            return JavaValue{};
        }
        return JavaObject::Call(method, args);
    }
};

} // namespace

Result<JavaValue> AndroidCamera::CallStatic(std::string_view method, std::span<const JavaValue> args) {
    if (method != "open") {
        return JavaClass::CallStatic(method, args);
    }
    auto id = Java::Argument<std::int32_t>(args, 0, method);
    if (!id) {
        return Failure{id.Error()};
    }
    // Id 0 opens; 1 or -1 gives a Failure that names the id.
    if (*id != 0) {
        return Failure{"Fail to connect to camera service: no camera " + std::to_string(*id)};
    }
    return JavaValue(JavaRef(std::make_shared<OpenCamera>()));
}

} // namespace korvel
