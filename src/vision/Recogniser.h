#pragma once

#include "base/Result.h"
#include "vision/Types.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::vision {

/// An image target found in a single picture.
struct Recognition {
    std::string target;
    /// Top-left, top-right, bottom-right, bottom-left of the print, in the picture's pixels.
    std::array<Vector2, 4> corners{};
    /// Maps the target picture's pixels (u, v, 1) to the query picture's, row-major.
    std::array<double, 9> pictureFromTarget{};
    /// The pose (axes as in Types.h) under `focal`.
    Pose cameraFromTarget;
    /// The focal length in pixels the pose holds for: the given one, or the one the view tells.
    float focal = 0;
};

/// Recognises image targets in single pictures, with nothing known of the camera: what answers a
/// cloud query. Thread-safe (one recognition at a time).
class Recogniser {
public:
    Recogniser();
    ~Recogniser();
    Recogniser(const Recogniser&) = delete;
    Recogniser& operator=(const Recogniser&) = delete;

    /// Adds an image target from its encoded picture (PNG, JPEG, WebP); `width` is in metres.
    Status Add(const std::string& name, std::string_view picture, float width);
    /// Adds the image targets of a dataset; its other targets are left out.
    Result<std::vector<std::string>> AddDataset(const std::filesystem::path& description);

    /// The best-matching target in an encoded picture, or nothing. `focal` (pixels) when known;
    /// otherwise the view's perspective tells it, or a normal lens is assumed.
    Result<std::optional<Recognition>> Recognise(std::string_view picture,
                                                 std::optional<float> focal = std::nullopt) const;

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace korvel::vision
