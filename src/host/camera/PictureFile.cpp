/*
 * Presents a picture file as a camera: OpenPictureFile reads, decodes and turns it once, and
 * PictureFile then returns that same shared picture whatever time is asked for.
 */
#include "host/camera/PictureSource.h"

#include "base/Maths.h"
#include "host/camera/Upright.h"
#include "platform/Image.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace korvel {

// The 60 degrees span the longer side. A picture of 640 by 480 gets a focal length of 320 / tan
// 30, about 554 pixels, and its centre at (319.5, 239.5), as pixels count from 0.
void GuessIntrinsics(CameraPicture& picture) {
    picture.focalX = picture.focalY = 0.5f * std::max(picture.width, picture.height) / std::tan(30 * Deg2Rad);
    picture.principalX = (picture.width - 1) * 0.5f;
    picture.principalY = (picture.height - 1) * 0.5f;
}

namespace {

class PictureFile final : public PictureSource {
public:
    explicit PictureFile(std::shared_ptr<CameraPicture> picture) : picture(std::move(picture)) {}
    std::shared_ptr<const CameraPicture> Latest(double) override { return picture; }
    std::string Problem() override { return {}; }
    bool Still() const override { return true; }

private:
    std::shared_ptr<CameraPicture> picture;
};

} // namespace

Result<std::unique_ptr<PictureSource>> OpenPictureFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return Failure{fmt::format("{}: cannot be read", file.string())};
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string encoded = bytes.str();
    Result<Image> image = ImageCodec::Decode(encoded, file.string());
    if (!image) {
        return Failure{image.Error()};
    }
    // A phone's photo is stored as the sensor saw it, with a note of how it was held.
    if (const StoredOrientation orientation = JpegOrientation(encoded); orientation != 1) {
        // Done before the size is copied, since orientations 5 to 8 swap width and height.
        image = Upright(*image, orientation);
    }
    auto picture = std::make_shared<CameraPicture>();
    picture->id = 1;
    picture->width = image->width;
    picture->height = image->height;
    picture->rgba = std::move(image->pixels);
    // Reads the width and height, so they have to be set first.
    GuessIntrinsics(*picture);
    return std::unique_ptr<PictureSource>(std::make_unique<PictureFile>(std::move(picture)));
}

} // namespace korvel
