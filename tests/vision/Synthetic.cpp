/*
 * Draws random pictures and renders them from a known pose into grey frames of FrameWidth by
 * FrameHeight, so that a pose or corner found in a frame can be compared with the one that made
 * it. For flat prints a picture pixel becomes a point on the target, the pose carries it into
 * camera space and Project puts it in the frame; RenderPrint and PrintCorners share that path, so
 * expected corners agree with the drawn ones. RenderCylinder works the other way, casting a ray
 * from each frame pixel back to the label. Frame wraps a rendered picture for feeding and borrows
 * its pixels.
 */
#include "Synthetic.h"

#include "platform/Image.h"

#include <glm/gtc/quaternion.hpp>
#include <opencv2/imgproc.hpp>

#include <fstream>
#include <random>

namespace korvel::vision::testing {

CameraIntrinsics Camera() {
    return CameraIntrinsics::Centred(FrameWidth, FrameHeight, Focal);
}

cv::Mat Texture(int width, int height, int seed) {
    // Every draw advances this one generator, so adding or reordering a call to u changes all the
    // shapes that follow for the same seed.
    std::mt19937 random(seed);
    auto u = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    cv::Mat picture(height, width, CV_8U, cv::Scalar(u(60, 200)));
    // One shape per 800 pixels: 400 by 300 gives 150 shapes, while 20 by 20 rounds down to none
    // and stays one plain shade. Once shapes are drawn, width must be at least 32, or the size
    // range from 4 to width / 8 is reversed.
    for (int i = 0; i < width * height / 800; ++i) {
        const cv::Scalar shade(u(0, 255));
        const cv::Point centre(static_cast<int>(u(0, width)), static_cast<int>(u(0, height)));
        const int size = static_cast<int>(u(4, width / 8.0));
        if (i % 3 == 0) {
            cv::circle(picture, centre, size, shade, -1, cv::LINE_AA);
        } else if (i % 3 == 1) {
            cv::rectangle(picture, centre, centre + cv::Point(size, static_cast<int>(u(4, width / 8.0))),
                          shade, -1);
        } else {
            cv::line(picture, centre, centre + cv::Point(static_cast<int>(u(-size, size)), size), shade,
                     static_cast<int>(u(1, 5)), cv::LINE_AA);
        }
    }
    return picture;
}

void WritePng(const std::filesystem::path& path, const cv::Mat& grey) {
    Image image;
    image.width = grey.cols;
    image.height = grey.rows;
    image.pixels.resize(static_cast<std::size_t>(grey.cols) * grey.rows * 4);
    // This header lies over the vector's memory. cvtColor finds the size and type it needs already
    // there, so it writes straight into image.pixels instead of allocating.
    cv::Mat rgba(grey.rows, grey.cols, CV_8UC4, image.pixels.data());
    cv::cvtColor(grey, rgba, cv::COLOR_GRAY2RGBA);
    const Result<std::string> png = ImageCodec::EncodePng(image);
    std::ofstream(path, std::ios::binary) << *png;
}

// The depth p.z must be positive: zero divides by zero, and a point behind the camera is not
// rejected but lands mirrored.
cv::Point2d Project(const Vector3& p) {
    const CameraIntrinsics c = Camera();
    // Engine camera: +Y up on the screen, so frame rows grow against it.
    return {c.focalX * p.x / p.z + c.principalX, c.principalY - c.focalY * p.y / p.z};
}

namespace {

/// Engine target point of picture pixel (u, v) on a print `width` wide.
Vector3 PrintPoint(const cv::Mat& picture, float width, double u, double v) {
    // The height follows from the picture's proportions, so 400 by 300 at 0.2 m wide is 0.15 m
    // tall. Whole numbers are pixel centres: u = 0 gives x = -0.09975, and the outer edge at u =
    // -0.5 gives exactly -0.1.
    const float height = width * picture.rows / picture.cols;
    return {static_cast<float>((u + 0.5) / picture.cols * width - width / 2), 0,
            static_cast<float>(height / 2 - (v + 0.5) / picture.rows * height)};
}

cv::Mat Background() {
    cv::Mat frame(FrameHeight, FrameWidth, CV_8U, cv::Scalar(128));
    cv::Mat noise(frame.size(), CV_8U);
    // Negative values saturate to 0 in an unsigned picture, so the noise only brightens the grey.
    cv::randn(noise, 0, 2);
    return frame + noise;
}

} // namespace

std::array<cv::Point2d, 4> PrintCorners(const cv::Mat& picture, float width, const Pose& pose) {
    // The outer edges of the last column and row, half a pixel beyond their centres; for 400
    // columns, 399.5 maps to x = +width / 2.
    const double w = picture.cols - 0.5, h = picture.rows - 0.5;
    return {Project(pose.Apply(PrintPoint(picture, width, -0.5, -0.5))),
            Project(pose.Apply(PrintPoint(picture, width, w, -0.5))),
            Project(pose.Apply(PrintPoint(picture, width, w, h))),
            Project(pose.Apply(PrintPoint(picture, width, -0.5, h)))};
}

cv::Mat RenderPrint(const cv::Mat& picture, float width, const Pose& pose) {
    std::vector<cv::Point2f> from, to;
    for (const auto& [u, v] :
         {std::pair{0.0, 0.0}, std::pair{picture.cols - 1.0, 0.0},
          std::pair{picture.cols - 1.0, picture.rows - 1.0}, std::pair{0.0, picture.rows - 1.0}}) {
        from.emplace_back(static_cast<float>(u), static_cast<float>(v));
        to.emplace_back(Project(pose.Apply(PrintPoint(picture, width, u, v))));
    }
    // Four point pairs fix the perspective mapping exactly. They are pixel centres because
    // warpPerspective counts whole coordinates as centres too.
    const cv::Mat H = cv::getPerspectiveTransform(from, to);
    cv::Mat frame = Background();
    // The transparent border keeps the background wherever the print does not reach, which needs
    // frame to have its final size and type already.
    cv::warpPerspective(picture, frame, H, frame.size(), cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
    return frame;
}

cv::Mat RenderCylinder(const cv::Mat& label, float height, float diameter, const Pose& pose) {
    cv::Mat frame = Background();
    const CameraIntrinsics c = Camera();
    const glm::quat inverse = glm::inverse(pose.rotation);
    // The camera's centre in target space, found by undoing the pose for the point (0, 0, 0).
    const Vector3 origin = inverse * -pose.translation;
    const float r = diameter / 2;
    for (int y = 0; y < frame.rows; ++y) {
        for (int x = 0; x < frame.cols; ++x) {
            const Vector3 ray = inverse * glm::normalize(Vector3((x - c.principalX) / c.focalX,
                                                                 (c.principalY - y) / c.focalY, 1));
            // The cylinder X^2 + Y^2 = r^2 about the target's Z axis: the nearer hit.
            const float a = ray.x * ray.x + ray.y * ray.y;
            const float b = 2 * (origin.x * ray.x + origin.y * ray.y);
            const float k = origin.x * origin.x + origin.y * origin.y - r * r;
            const float discriminant = b * b - 4 * a * k;
            // A ray parallel to the axis has a = 0 and would divide by zero below; a negative
            // discriminant misses the cylinder. Both leave the background.
            if (a <= 0 || discriminant < 0) {
                continue;
            }
            const float t = (-b - std::sqrt(discriminant)) / (2 * a);
            const Vector3 hit = origin + ray * t;
            if (t <= 0 || std::abs(hit.z) > height / 2) {
                continue;
            }
            // The angle is 0 at +Y and grows toward +X, so +Y falls on the label's middle: for 518
            // columns, u = 0.5 * 518 - 0.5 = 258.5. The label's two side edges meet at -Y.
            const double angle = std::atan2(hit.x, hit.y);
            const double u = (angle / (2 * Pi) + 0.5) * label.cols - 0.5;
            const double v = (height / 2 - hit.z) / height * label.rows - 0.5;
            cv::Mat sample;
            cv::getRectSubPix(label, cv::Size(1, 1),
                              cv::Point2f(static_cast<float>(u), static_cast<float>(v)), sample);
            frame.at<uchar>(y, x) = sample.at<uchar>(0, 0);
        }
    }
    return frame;
}

Pose Facing(float distance, float tilt, float roll, Vector3 offset) {
    // Facing the camera: the print's +Y (out of it) toward the camera (-Z), its +Z (top) up (+Y).
    const glm::quat facing = glm::quat_cast(glm::mat3(Vector3(1, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0)));
    // The rightmost rotation applies first: face the camera, tilt about X, then roll about the
    // view axis. A positive tilt brings the target's top nearer the camera.
    const glm::quat turn =
        glm::angleAxis(roll * Deg2Rad, Vector3(0, 0, 1)) * glm::angleAxis(-tilt * Deg2Rad, Vector3(1, 0, 0));
    return {turn * facing, Vector3(0, 0, distance) + offset};
}

CameraFrame Frame(const cv::Mat& grey, std::uint64_t id) {
    CameraFrame frame;
    frame.id = id;
    frame.width = grey.cols;
    frame.height = grey.rows;
    frame.stride = static_cast<int>(grey.step[0]);
    frame.format = PixelFormat::Grey8;
    // No copy is made, so grey must outlive every use of the returned frame.
    frame.pixels = grey.ptr();
    frame.intrinsics = Camera();
    return frame;
}

std::filesystem::path TemporaryFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("korvel-vision-" + name);
    // Clears what an interrupted earlier run may have left under the same name.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace korvel::vision::testing
