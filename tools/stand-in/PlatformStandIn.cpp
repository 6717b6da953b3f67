// Temporary: the few platform functions the vision layer calls, until the platform library has
// its own. Built only when src/platform has no sources.
#include "platform/Files.h"
#include "platform/Image.h"

#include <fmt/core.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <fstream>
#include <sstream>

namespace korvel {

// Implements file access on standard streams and picture coding on OpenCV. A file that cannot be
// opened or a picture that cannot be decoded comes back as a Failure whose text starts with the
// path or source name. Images here are packed RGBA, four bytes a pixel, while OpenCV's codecs work
// in BGR, so both directions convert the channel order.
Result<std::string> Files::ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Failure{fmt::format("{}: cannot read", path.string())};
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Result<std::vector<std::uint8_t>> Files::ReadBytes(const std::filesystem::path& path) {
    Result<std::string> text = ReadText(path);
    if (!text) {
        return Failure{text.Error()};
    }
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

Status Files::Replace(const std::filesystem::path& path, std::string_view contents) {
    std::error_code error;
    // An error here is left to the open below, which fails if the directory is missing.
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (!out) {
        return Failure{fmt::format("{}: cannot write", path.string())};
    }
    return {};
}

bool Files::IsInside(const std::filesystem::path& path, const std::filesystem::path& root) {
    std::error_code error;
    const auto a = std::filesystem::weakly_canonical(path, error);
    const auto b = std::filesystem::weakly_canonical(root, error);
    // The path is inside when the comparison gets through all of root's components. Root /a/b
    // holds /a/b/c and /a/b itself but not /a/bc, because whole components are compared, not
    // characters.
    const auto [end, _] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return end == b.end();
}

Result<Image> ImageCodec::Decode(std::string_view bytes, std::string_view source, std::uint64_t) {
    const cv::Mat data(1, static_cast<int>(bytes.size()), CV_8U, const_cast<char*>(bytes.data()));
    const cv::Mat decoded = cv::imdecode(data, cv::IMREAD_COLOR);
    if (decoded.empty()) {
        return Failure{fmt::format("{}: not a picture", source)};
    }
    Image image;
    image.width = decoded.cols;
    image.height = decoded.rows;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    // Wraps the image's own buffer, so cvtColor writes straight into it. Size and type must match
    // the result, or OpenCV would allocate a new buffer and leave the image unfilled. IMREAD_COLOR
    // drops alpha, so each pixel gets 255.
    cv::Mat rgba(image.height, image.width, CV_8UC4, image.pixels.data());
    cv::cvtColor(decoded, rgba, cv::COLOR_BGR2RGBA);
    return image;
}

Result<std::string> ImageCodec::EncodePng(const Image& image) {
    // No row stride is given, so pixels must hold width * height * 4 bytes without padding.
    const cv::Mat rgba(image.height, image.width, CV_8UC4, const_cast<std::uint8_t*>(image.pixels.data()));
    cv::Mat bgr;
    cv::cvtColor(rgba, bgr, cv::COLOR_RGBA2BGR);
    std::vector<uchar> out;
    cv::imencode(".png", bgr, out);
    return std::string(out.begin(), out.end());
}

Result<std::string> ImageCodec::EncodeJpeg(const Image& image, int quality) {
    const cv::Mat rgba(image.height, image.width, CV_8UC4, const_cast<std::uint8_t*>(image.pixels.data()));
    cv::Mat bgr;
    cv::cvtColor(rgba, bgr, cv::COLOR_RGBA2BGR);
    std::vector<uchar> out;
    cv::imencode(".jpg", bgr, out, {cv::IMWRITE_JPEG_QUALITY, quality});
    return std::string(out.begin(), out.end());
}

} // namespace korvel
