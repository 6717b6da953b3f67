// Writes the tracking benchmark's cases: a dataset of photographs, pictures of them printed on a
// table and seen by a 640 x 480 camera with known poses (single frames and hand-held sequences),
// and the true corners of the print in each.
//   bench_track_cases --photos DIR --out DIR
#include "platform/Files.h"
#include "platform/Image.h"

#include <fmt/core.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/core/persistence.hpp>
#include <opencv2/imgproc.hpp>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>

using namespace korvel;
namespace fs = std::filesystem;

namespace {

// Size in pixels of the frames written; Render draws at twice this and averages down.
constexpr int Width = 640, Height = 480;
// In pixels, the same across and down. A print 0.25 m wide at 0.5 m is seen 600 * 0.25 / 0.5 = 300
// pixels wide.
constexpr double Focal = 600;
// Pixel centres lie on whole numbers, so the middle of 640 columns is 319.5, not 320.
constexpr double Cx = (Width - 1) / 2.0, Cy = (Height - 1) / 2.0;
/// Printed width of every target, metres.
constexpr double PrintWidth = 0.25;
/// The table around a target is this many of its widths across.
constexpr int TableSpan = 6;
// Longer side of a print in the table texture, in texels, whatever the size of its photograph.
constexpr int PasteSide = 512;

// main takes targets from here by index and keeps its decoded prints in the same order, so
// reordering changes which print each case shows. The file stem becomes the target's name in the
// dataset and in the truth.
const std::vector<std::string> Registered = {"baboon.jpg",       "fruits.jpg",   "graf1.png",
                                             "starry_night.jpg", "building.jpg", "messi5.jpg",
                                             "butterfly.jpg",    "leuvenA.jpg"};
// These are not in either dataset. They serve as table tops, as the pictures on occluders and as
// the prints of the frames that hold no target.
const std::vector<std::string> Unregistered = {
    "home.jpg",   "aero1.jpg", "board.jpg",        "stuff.jpg",      "smarties.png",     "squirrel_cls.jpg",
    "orange.jpg", "apple.jpg", "rubberwhale1.png", "chicky_512.png", "box_in_scene.png", "aloeL.jpg"};

// The fixed seed makes runs repeat. The cases share this one sequence, so an added, removed or
// moved call of Uniform or Pick changes the cases drawn after it. The pixel noise comes from
// OpenCV's own generator instead.
std::mt19937 random(7);

// A number from a up to, but not including, b.
double Uniform(double a, double b) {
    return std::uniform_real_distribution<double>(a, b)(random);
}
// An index from 0 to count - 1; count must be at least 1.
int Pick(int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(random);
}

// Decodes with the engine's own codec and drops alpha. Channels are in RGB order, not OpenCV's
// usual BGR, and stay so until Write. A file that can't be read or decoded throws, which ends the
// run in main.
cv::Mat Read(const fs::path& path) {
    Result<std::vector<std::uint8_t>> bytes = Files::ReadBytes(path);
    if (!bytes) {
        throw std::runtime_error(bytes.Error());
    }
    Result<Image> image = ImageCodec::Decode(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), path.string());
    if (!image) {
        throw std::runtime_error(image.Error());
    }
    // This header borrows the decoded pixels without copying them; the conversion below writes to
    // a buffer that rgb owns, so the result outlives the image.
    cv::Mat rgba(image->height, image->width, CV_8UC4, image->pixels.data()), rgb;
    cv::cvtColor(rgba, rgb, cv::COLOR_RGBA2RGB);
    return rgb;
}

// The reverse of Read: takes 8-bit RGB and stores an opaque PNG, throwing if encoding or writing
// fails.
void Write(const fs::path& path, const cv::Mat& rgb) {
    Image image;
    image.width = rgb.cols;
    image.height = rgb.rows;
    image.pixels.resize(static_cast<std::size_t>(rgb.cols) * rgb.rows * 4);
    // Wraps the image's own storage, which therefore has to be sized first. Size and type already
    // match what the conversion produces, so it fills this memory rather than allocating another.
    cv::Mat rgba(rgb.rows, rgb.cols, CV_8UC4, image.pixels.data());
    cv::cvtColor(rgb, rgba, cv::COLOR_RGB2RGBA);
    Result<std::string> png = ImageCodec::EncodePng(image);
    if (!png || !Files::Replace(path, *png)) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

/// A picture of random shapes, blobs and strokes: a target that is not a photograph.
cv::Mat Procedural(int seed) {
    // A generator of its own ties the picture to its seed and leaves the shared sequence where it
    // was.
    std::mt19937 r(seed);
    auto u = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(r); };
    cv::Mat picture(384, 512, CV_8UC3, cv::Scalar(u(0, 255), u(0, 255), u(0, 255)));
    for (int i = 0; i < 90; ++i) {
        const cv::Scalar colour(u(0, 255), u(0, 255), u(0, 255));
        const cv::Point centre(static_cast<int>(u(0, 512)), static_cast<int>(u(0, 384)));
        // The four kinds take turns, so 90 shapes make 23 ellipses, 23 rectangles, 22 lines and 22
        // numbers, later ones painted over earlier ones.
        switch (i % 4) {
        case 0:
            cv::ellipse(picture, centre, cv::Size(static_cast<int>(u(5, 60)), static_cast<int>(u(5, 60))),
                        u(0, 180), 0, 360, colour, -1, cv::LINE_AA);
            break;
        case 1:
            // The offset may be negative: the two points are opposite corners in either order.
            cv::rectangle(picture, centre,
                          centre + cv::Point(static_cast<int>(u(-60, 60)), static_cast<int>(u(-60, 60))),
                          colour, -1, cv::LINE_AA);
            break;
        case 2:
            cv::line(picture, centre,
                     centre + cv::Point(static_cast<int>(u(-120, 120)), static_cast<int>(u(-120, 120))),
                     colour, static_cast<int>(u(1, 8)), cv::LINE_AA);
            break;
        default:
            cv::putText(picture, fmt::format("{}", static_cast<int>(u(0, 9999))), centre,
                        cv::FONT_HERSHEY_SIMPLEX, u(0.5, 2), colour, static_cast<int>(u(1, 4)), cv::LINE_AA);
        }
    }
    return picture;
}

/// A print lying on a table, ready to be seen from any pose.
struct Scene {
    std::string target;         // empty for a table without a registered print
    cv::Size picture;           // the print's picture, pixels
    std::vector<cv::Mat> table; // pyramid of the table texture
    cv::Point2d printOrigin;    // where the print's top-left lies in the table texture
    double scale = 1;           // table texels a picture pixel
};

// Scales the print, lays it in the middle of a stretched background and builds the pyramid that
// Render samples. A 512 x 384 print keeps its size (scale 1) and gets a table of 3072 x 2688
// texels, with its top-left at (1280, 1152).
Scene MakeScene(const std::string& target, const cv::Mat& print, const cv::Mat& background) {
    Scene scene;
    scene.target = target;
    scene.picture = print.size();
    const double paste = static_cast<double>(PasteSide) / std::max(print.cols, print.rows);
    cv::Mat pasted;
    // Shrinking averages the source pixels, which avoids aliasing; enlarging interpolates
    // smoothly.
    cv::resize(print, pasted, cv::Size(), paste, paste, paste < 1 ? cv::INTER_AREA : cv::INTER_CUBIC);
    scene.scale = paste;
    const int side = static_cast<int>(TableSpan * pasted.cols);
    cv::Mat table;
    // The background is stretched to this size regardless of its own proportions. Adding the
    // print's height leaves room above and below even a tall print, so the paste rectangle stays
    // inside the table.
    cv::resize(background, table, cv::Size(side, side * 3 / 4 + pasted.rows), 0, 0, cv::INTER_CUBIC);
    cv::Mat noise(table.size(), CV_8UC3);
    cv::randn(noise, cv::Scalar::all(0), cv::Scalar::all(6));
    // Added before the paste, so the grain is on the table and not on the print.
    table += noise;
    // The halving is done in integers, so the origin falls on a whole texel and the geometry in
    // Render agrees exactly with where the pixels are copied.
    scene.printOrigin = {static_cast<double>((table.cols - pasted.cols) / 2),
                         static_cast<double>((table.rows - pasted.rows) / 2)};
    pasted.copyTo(table(cv::Rect(static_cast<int>(scene.printOrigin.x), static_cast<int>(scene.printOrigin.y),
                                 pasted.cols, pasted.rows)));
    scene.table.push_back(table);
    // Level 0 is the full table and each further level halves it until it is at most 256 wide:
    // 3072, 1536, 768, 384, 192.
    while (scene.table.back().cols > 256) {
        cv::Mat next;
        cv::pyrDown(scene.table.back(), next);
        scene.table.push_back(next);
    }
    return scene;
}

// Takes points of the print's plane (metres, origin at the print's centre, z = 0) to the camera's
// space: x right, y down, z forward. The default faces the print squarely from one metre.
struct Pose {
    cv::Matx33d R = cv::Matx33d::eye();
    cv::Vec3d t{0, 0, 1};
};

// The vector's direction is the axis and its length the angle in radians; a zero vector gives the
// identity.
cv::Matx33d Rotation(const cv::Vec3d& axisAngle) {
    cv::Matx33d R;
    cv::Rodrigues(axisAngle, R);
    return R;
}

/// A print `widthPixels` wide (untilted) whose centre is seen at pixel `centre`, tilted by `tilt`
/// degrees about the axis at `azimuth` degrees and rolled by `roll` degrees.
Pose MakePose(double widthPixels, double tilt, double azimuth, double roll, cv::Point2d centre) {
    const double a = azimuth * std::numbers::pi / 180;
    // Read from the right: the print is tilted about an axis in its own plane first, then rolled
    // about the camera's z axis.
    const cv::Matx33d R = Rotation({0, 0, roll * std::numbers::pi / 180}) *
                          Rotation(cv::Vec3d(std::cos(a), std::sin(a), 0) * (tilt * std::numbers::pi / 180));
    // Similar triangles: 300 pixels wide gives 600 * 0.25 / 300 = 0.5 m.
    const double depth = Focal * PrintWidth / widthPixels;
    // The ray has z = 1, so scaling it by the depth puts the print's centre at that depth and
    // exactly on the pixel asked for, whatever the rotation.
    const cv::Vec3d ray((centre.x - Cx) / Focal, (centre.y - Cy) / Focal, 1);
    return {R, ray * depth};
}

/// Frame pixels of picture pixel (u, v) (pixel centres on whole numbers) at `pose`.
cv::Matx33d FrameFromPicture(const Scene& scene, const Pose& pose) {
    const double metres = PrintWidth / scene.picture.width;
    const double height = metres * scene.picture.height;
    // The half-pixel terms put the print's outer edge at picture coordinate -0.5: u = -0.5 gives
    // -PrintWidth / 2, and u = width - 0.5 gives +PrintWidth / 2.
    const cv::Matx33d planeFromPicture(metres, 0, 0.5 * metres - PrintWidth / 2, 0, metres,
                                       0.5 * metres - height / 2, 0, 0, 1);
    const cv::Matx33d K(Focal, 0, Cx, 0, Focal, Cy, 0, 0, 1);
    // Points on the print have z = 0, so the rotation's third column drops out and the translation
    // takes its place.
    const cv::Matx33d P(pose.R(0, 0), pose.R(0, 1), pose.t[0], pose.R(1, 0), pose.R(1, 1), pose.t[1],
                        pose.R(2, 0), pose.R(2, 1), pose.t[2]);
    // Defined up to scale: whoever applies it has to divide by the third coordinate.
    return K * P * planeFromPicture;
}

// The true corners in frame pixels, in the picture's own order: top-left, top-right, bottom-right,
// bottom-left, however the print is rolled. They are not clipped, so they may lie outside the
// frame.
std::array<cv::Point2d, 4> Corners(const Scene& scene, const Pose& pose) {
    const cv::Matx33d H = FrameFromPicture(scene, pose);
    // Corners are the outer edges of the corner pixels, not their centres: a 512-pixel width runs
    // from -0.5 to 511.5.
    const double w = scene.picture.width - 0.5, h = scene.picture.height - 0.5;
    std::array<cv::Point2d, 4> out;
    const std::array<cv::Vec3d, 4> picture{cv::Vec3d(-0.5, -0.5, 1), cv::Vec3d(w, -0.5, 1),
                                           cv::Vec3d(w, h, 1), cv::Vec3d(-0.5, h, 1)};
    for (int i = 0; i < 4; ++i) {
        const cv::Vec3d q = H * picture[i];
        out[i] = {q[0] / q[2], q[1] / q[2]};
    }
    return out;
}

/// The scene at `pose`, rendered at twice the size and averaged down (float RGB, 0..255).
cv::Mat Render(const Scene& scene, const Pose& pose) {
    // Table texel (x, y) -> picture pixel -> frame pixel -> render pixel.
    const cv::Matx33d pictureFromTable(
        1 / scene.scale, 0, (0.5 / scene.scale - 0.5) - scene.printOrigin.x / scene.scale, 0, 1 / scene.scale,
        (0.5 / scene.scale - 0.5) - scene.printOrigin.y / scene.scale, 0, 0, 1);
    // Frame pixel 0 covers render pixels 0 and 1, whose middle is 0.5; without that shift the
    // picture would sit off its true corners after averaging.
    const cv::Matx33d renderFromFrame(2, 0, 0.5, 0, 2, 0.5, 0, 0, 1);
    cv::Matx33d renderFromTable = renderFromFrame * FrameFromPicture(scene, pose) * pictureFromTable;
    // Texels per render pixel at the print's centre picks the pyramid level.
    const cv::Vec3d centre(scene.printOrigin.x + PasteSide / 2.0, scene.printOrigin.y + PasteSide / 4.0, 1);
    auto at = [&](const cv::Vec3d& p) {
        const cv::Vec3d q = renderFromTable * p;
        return cv::Point2d(q[0] / q[2], q[1] / q[2]);
    };
    // Render pixels covered by a step of one texel, along the more foreshortened of the table's
    // two axes.
    const double stretch = std::min(cv::norm(at(centre + cv::Vec3d(1, 0, 0)) - at(centre)),
                                    cv::norm(at(centre + cv::Vec3d(0, 1, 0)) - at(centre)));
    int level = 0;
    // Goes down a level while that level's texels would still cover under 1.2 render pixels. An
    // untilted print 128 frame pixels wide has 256 render pixels for 512 texels, a stretch of 0.5:
    // level 1 gives 1.0 and is taken, level 2 would give 2.0 and is not.
    while (level + 1 < static_cast<int>(scene.table.size()) && stretch * (1 << (level + 1)) < 1.2) {
        ++level;
    }
    const double s = 1 << level;
    // A plain scale with no half-pixel shift, because pyrDown keeps the even texels: texel 0 of a
    // level lies on texel 0 of the one before.
    const cv::Matx33d tableFromLevel(s, 0, 0, 0, s, 0, 0, 0, 1);
    cv::Mat render;
    // The matrix maps source to destination, and OpenCV inverts it itself. Whatever lies beyond
    // the table becomes flat grey.
    cv::warpPerspective(scene.table[level], render, renderFromTable * tableFromLevel,
                        cv::Size(2 * Width, 2 * Height), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                        cv::Scalar(90, 90, 90));
    cv::Mat frame;
    render.convertTo(render, CV_32FC3);
    // At exactly half the size this averages blocks of 2 x 2, in float, so nothing is rounded
    // before Shoot has finished with the frame.
    cv::resize(render, frame, cv::Size(Width, Height), 0, 0, cv::INTER_AREA);
    return frame;
}

// How the camera takes a frame; Shoot applies it. Noise is a standard deviation in grey levels of
// 255, and blur a Gaussian's sigma in pixels, with 0 for none.
struct Look {
    double gain = 1, gamma = 1, noise = 2, blur = 0;
    /// Motion blur: the frame averages poses between these (when set).
    std::optional<Pose> exposureStart;
    /// An occluding patch (frame pixels) and its picture.
    std::vector<cv::Point> occluder;
    // Borrowed: must be set whenever the occluder has points, and must stay alive until Shoot
    // returns.
    const cv::Mat* occluderPicture = nullptr;
};

// f = 0 gives a and f = 1 gives b; larger values carry the same motion on past b, which Shoot
// relies on. The rotation turns steadily about one axis while the translation moves in a straight
// line.
Pose Between(const Pose& a, const Pose& b, double f) {
    cv::Vec3d w;
    cv::Rodrigues(b.R * a.R.t(), w);
    return {Rotation(w * f) * a.R, a.t * (1 - f) + b.t * f};
}

// Builds the frame in float, in a camera's order: motion, whatever stands in front, defocus, tone,
// then sensor noise. Rounding to 8 bits comes last.
cv::Mat Shoot(const Scene& scene, const Pose& pose, const Look& look) {
    cv::Mat frame;
    if (look.exposureStart) {
        const int steps = 8;
        frame = cv::Mat::zeros(Height, Width, CV_32FC3);
        for (int i = 0; i < steps; ++i) {
            // Midpoints of eight equal slices, 1/16 to 15/16. Doubled they run from 0.125 to 1.875
            // and average 1, so the pose the truth is computed from sits in the middle of the
            // blur.
            const double f = (i + 0.5) / steps;
            // The exposure runs from exposureStart to the frame's pose and as far beyond.
            frame += Render(scene, Between(*look.exposureStart, pose, 2 * f));
        }
        frame /= steps;
    } else {
        frame = Render(scene, pose);
    }
    // Laid on after the exposure is averaged, so the patch gets no motion blur, though it does
    // share the Gaussian blur below.
    if (!look.occluder.empty()) {
        cv::Mat patch;
        // Stretched over the whole frame, so the patch shows the part of its picture that lies
        // under the mask.
        cv::resize(*look.occluderPicture, patch, frame.size());
        patch.convertTo(patch, CV_32FC3, 0.8);
        cv::Mat mask = cv::Mat::zeros(frame.size(), CV_8U);
        cv::fillPoly(mask, std::vector<std::vector<cv::Point>>{look.occluder}, cv::Scalar(255), cv::LINE_AA);
        patch.copyTo(frame, mask);
    }
    if (look.blur > 0) {
        cv::GaussianBlur(frame, frame, cv::Size(), look.blur);
    }
    // The power works on 0..1, which keeps black and white in place while it bends the tones
    // between. With gamma 1.6 and gain 0.3, mid-grey 0.5 becomes 0.33 and ends near 25 of 255.
    frame /= 255.0f;
    cv::pow(cv::max(frame, 0.0f), look.gamma, frame);
    frame *= 255.0f * look.gain;
    cv::Mat noise(frame.size(), CV_32FC3);
    // Added after the gain, so a dim frame has its signal reduced but not its noise.
    cv::randn(noise, cv::Scalar::all(0), cv::Scalar::all(look.noise));
    frame += noise;
    cv::Mat out;
    // Rounds and clamps to 0..255, which takes care of values the gain or the noise pushed out of
    // range.
    frame.convertTo(out, CV_8UC3);
    return out;
}

std::string CornersJson(const std::array<cv::Point2d, 4>& c) {
    return fmt::format("[[{:.3f}, {:.3f}], [{:.3f}, {:.3f}], [{:.3f}, {:.3f}], [{:.3f}, {:.3f}]]", c[0].x,
                       c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y);
}

/// A polygon covering about `share` of the print's quad, entering from one side.
std::vector<cv::Point> Cover(const std::array<cv::Point2d, 4>& quad, double share) {
    // Picks the edge a-b the patch comes in over; the other corners follow round the quad.
    const int side = Pick(4);
    const cv::Point2d a = quad[side], b = quad[(side + 1) % 4], c = quad[(side + 2) % 4],
                      d = quad[(side + 3) % 4];
    // Cut across from edge a-d toward b-c: the part near a-b... covering `share` along the a->d direction.
    const cv::Point2d p = a + (d - a) * share, q = b + (c - b) * share;
    // Carries the patch outward past a-b by half the print's extent. On a square print 200 pixels
    // wide, a share of 0.4 hides 80 pixels and the patch starts 100 pixels outside.
    const cv::Point2d out = (a - d) * 0.5;
    return {cv::Point(a + out), cv::Point(b + out), cv::Point(q), cv::Point(p)};
}

} // namespace

// Writes the datasets first, then the single frames, then the sequences. An exception stops the
// run with exit code 1 and leaves the files already written.
int main(int argc, char** argv) {
    fs::path photos = "/usr/share/doc/opencv-doc/examples/data", out = "build/bench-track";
    // Options come in pairs: an unknown one is skipped with its value, and a last one without a
    // value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--photos") {
            photos = argv[i + 1];
        } else if (option == "--out") {
            out = argv[i + 1];
        }
    }
    try {
        fs::create_directories(out / "dataset");
        fs::create_directories(out / "dataset100");
        std::vector<cv::Mat> prints, backgrounds;
        std::string xml = "<dataset>\n", xml100 = "<dataset>\n";
        for (const std::string& name : Registered) {
            prints.push_back(Read(photos / name));
            const std::string stem = fs::path(name).stem().string();
            fs::copy_file(photos / name, out / "dataset" / name, fs::copy_options::overwrite_existing);
            fs::copy_file(photos / name, out / "dataset100" / name, fs::copy_options::overwrite_existing);
            xml += fmt::format("  <image name=\"{}\" file=\"{}\" width=\"{}\"/>\n", stem, name, PrintWidth);
            xml100 +=
                fmt::format("  <image name=\"{}\" file=\"{}\" width=\"{}\"/>\n", stem, name, PrintWidth);
        }
        // Together with the 8 photographs these make 100 targets. Seeds 1000 to 1091 give each its
        // own picture.
        for (int i = 0; i < 92; ++i) {
            const std::string name = fmt::format("shapes{:02}.png", i);
            Write(out / "dataset100" / name, Procedural(1000 + i));
            xml100 += fmt::format("  <image name=\"shapes{:02}\" file=\"{}\" width=\"{}\"/>\n", i, name,
                                  PrintWidth);
        }
        // The temporary stream is flushed and closed at the end of the statement.
        std::ofstream(out / "dataset" / "dataset.xml") << xml << "</dataset>\n";
        std::ofstream(out / "dataset100" / "dataset100.xml") << xml100 << "</dataset>\n";
        for (const std::string& name : Unregistered) {
            backgrounds.push_back(Read(photos / name));
        }

        // Single frames, each seen for the first time.
        fs::create_directories(out / "first");
        std::ofstream first(out / "first.jsonl");
        // "rotation" has no branch below: it keeps the moderate defaults, and its roll covers the
        // full circle as it does for the others.
        const std::vector<std::string> categories = {"rotation", "tilt", "small",  "half-out",
                                                     "blurred",  "dim",  "covered"};
        // Runs on through the frames without a target, so the numbers in file names don't repeat:
        // 0 to 223 here, 224 to 247 there.
        int index = 0;
        // Returns a reference into the vector, which must not grow from here on: looks keep
        // pointers to these pictures.
        auto background = [&]() -> const cv::Mat& {
            return backgrounds[Pick(static_cast<int>(backgrounds.size()))];
        };
        for (const std::string& category : categories) {
            for (int k = 0; k < 32; ++k, ++index) {
                // 32 frames over 8 prints show each print four times in a category.
                const int target = index % static_cast<int>(Registered.size());
                const Scene scene =
                    MakeScene(fs::path(Registered[target]).stem().string(), prints[target], background());
                // Drawn for every category, even where a branch below replaces them.
                double width = Uniform(220, 340), tilt = Uniform(0, 35);
                cv::Point2d centre(Cx + Uniform(-60, 60), Cy + Uniform(-40, 40));
                Look look;
                look.noise = Uniform(1.5, 3);
                look.gain = Uniform(0.8, 1.1);
                if (category == "tilt") {
                    tilt = Uniform(45, 70);
                    width = Uniform(300, 420);
                } else if (category == "small") {
                    // 128 pixels, which puts the print about 1.17 m away.
                    width = Width / 5.0;
                    centre = {Uniform(100, 540), Uniform(100, 380)};
                } else if (category == "half-out") {
                    width = Uniform(320, 420);
                    const double angle = Uniform(0, 2 * std::numbers::pi);
                    // The centre lies on the ellipse that touches the middles of the frame's
                    // sides. At angle 0 it is at x = 639.5, so about half the print falls outside.
                    centre = {Cx + std::cos(angle) * (Width / 2.0), Cy + std::sin(angle) * (Height / 2.0)};
                } else if (category == "blurred") {
                    look.blur = Uniform(1.5, 2.5);
                } else if (category == "dim") {
                    // White comes out between about 38 and 77 of 255.
                    look.gain = Uniform(0.15, 0.3);
                    look.gamma = Uniform(1.0, 1.6);
                    look.noise = Uniform(1.5, 2.5);
                }
                const Pose pose = MakePose(width, tilt, Uniform(0, 360), Uniform(0, 360), centre);
                // Taken before the occluder is made, since Cover needs them. The truth is the
                // print's full outline, including parts that are hidden or out of frame.
                const auto corners = Corners(scene, pose);
                if (category == "covered") {
                    look.occluder = Cover(corners, 0.4);
                    look.occluderPicture = &background();
                }
                const fs::path file = out / "first" / fmt::format("{:03}-{}.png", index, category);
                Write(file, Shoot(scene, pose, look));
                first << fmt::format(
                    "{{\"frame\": \"{}\", \"category\": \"{}\", \"target\": \"{}\", \"corners\": {}}}\n",
                    file.string(), category, scene.target, CornersJson(corners));
            }
        }
        // Frames of unregistered prints only: anything reported there is a false target.
        for (int k = 0; k < 24; ++k, ++index) {
            // The empty name marks a table without a target; the truth below is written as null.
            const Scene scene = MakeScene("", backgrounds[k % backgrounds.size()], background());
            const Pose pose = MakePose(Uniform(220, 400), Uniform(0, 50), Uniform(0, 360), Uniform(0, 360),
                                       {Cx + Uniform(-60, 60), Cy + Uniform(-40, 40)});
            const fs::path file = out / "first" / fmt::format("{:03}-none.png", index);
            Write(file, Shoot(scene, pose, Look{}));
            first << fmt::format(
                "{{\"frame\": \"{}\", \"category\": \"none\", \"target\": null, \"corners\": null}}\n",
                file.string());
        }
        // A real photograph pair with a known homography: graf3 seen as a frame of graf1.
        {
            const cv::Mat graf3 = Read(photos / "graf3.png");
            cv::FileStorage storage((photos / "H1to3p.xml").string(), cv::FileStorage::READ);
            cv::Mat H;
            // Reads the file's first node whatever its name: the homography from graf1 pixels to
            // graf3 pixels.
            storage.getFirstTopLevelNode() >> H;
            const double s = 480.0 / graf3.rows;
            cv::Mat frame(Height, Width, CV_8UC3, cv::Scalar(90, 90, 90)), scaled;
            cv::resize(graf3, scaled, cv::Size(), s, s, cv::INTER_AREA);
            const int x0 = (Width - scaled.cols) / 2;
            scaled.copyTo(frame(cv::Rect(x0, 0, scaled.cols, scaled.rows)));
            // Follows the picture through the resize and the centring. The term 0.5 * s - 0.5
            // keeps pixel centres on whole numbers: at s = 0.75 the shift is -0.125.
            const cv::Matx33d toFrame(s, 0, 0.5 * s - 0.5 + x0, 0, s, 0.5 * s - 0.5, 0, 0, 1);
            const cv::Matx33d G = toFrame * cv::Matx33d(H);
            const double w = 800 - 0.5, h = 640 - 0.5;
            std::array<cv::Point2d, 4> corners;
            const std::array<cv::Vec3d, 4> picture{cv::Vec3d(-0.5, -0.5, 1), cv::Vec3d(w, -0.5, 1),
                                                   cv::Vec3d(w, h, 1), cv::Vec3d(-0.5, h, 1)};
            for (int i = 0; i < 4; ++i) {
                const cv::Vec3d q = G * picture[i];
                corners[i] = {q[0] / q[2], q[1] / q[2]};
            }
            // The focal length that makes G a view of a plane by a camera centred on the frame: a
            // real picture needs its own camera's.
            const cv::Matx33d centred = cv::Matx33d(1, 0, -Cx, 0, 1, -Cy, 0, 0, 1) * G;
            // With the right focal length, the first two columns of the homography, their top two
            // rows divided by it, are perpendicular and equally long. Those two conditions read a1
            // + b1 * x = 0 and a2 + b2 * x = 0 with x = 1 / focal², and the line for focal solves
            // both by least squares.
            const double a1 = centred(2, 0) * centred(2, 1),
                         b1 = centred(0, 0) * centred(0, 1) + centred(1, 0) * centred(1, 1);
            const double a2 = centred(2, 0) * centred(2, 0) - centred(2, 1) * centred(2, 1);
            const double b2 = centred(0, 0) * centred(0, 0) + centred(1, 0) * centred(1, 0) -
                              centred(0, 1) * centred(0, 1) - centred(1, 1) * centred(1, 1);
            const double focal = 1 / std::sqrt(-(a1 * b1 + a2 * b2) / (b1 * b1 + b2 * b2));
            // Kept apart because this frame doesn't share the focal length of the rendered ones.
            std::ofstream(out / "real-focal.txt") << fmt::format("{:.1f}\n", focal);
            const fs::path file = out / "first" / "real-graf3.png";
            Write(file, frame);
            first << fmt::format(
                "{{\"frame\": \"{}\", \"category\": \"real\", \"target\": \"graf1\", \"corners\": {}}}\n",
                file.string(), CornersJson(corners));
        }

        // Hand-held sequences at 30 frames a second.
        std::ofstream sequences(out / "sequences.jsonl");
        const std::vector<std::string> kinds = {"orbit", "zoom", "shake", "occluder", "rest"};
        // One and a half seconds.
        const int frames = 45;
        int sequence = 0;
        for (const std::string& kind : kinds) {
            for (int k = 0; k < 4; ++k, ++sequence) {
                // Steps of 3 through 8 prints reach them all before repeating, and the four
                // sequences of a kind show four different ones.
                const int target = (sequence * 3) % static_cast<int>(Registered.size());
                const Scene scene =
                    MakeScene(fs::path(Registered[target]).stem().string(), prints[target], background());
                const fs::path folder = out / "sequences" / fmt::format("{:02}-{}", sequence, kind);
                fs::create_directories(folder);
                const double roll0 = Uniform(-30, 30), azimuth0 = Uniform(0, 360);
                // Chosen once a sequence, so the passing hand keeps the same picture from frame to
                // frame.
                const cv::Mat& occluderPicture = background();
                std::optional<Pose> last;
                cv::Vec3d shakeAngle(0, 0, 0), shakeVelocity(0, 0, 0);
                for (int f = 0; f < frames; ++f) {
                    // Progress from 0 at the first frame to exactly 1 at the last.
                    const double p = static_cast<double>(f) / (frames - 1);
                    Pose pose;
                    Look look;
                    look.noise = 2;
                    if (kind == "orbit") {
                        pose = MakePose(300, 15 + 40 * p, azimuth0 + 90 * p, roll0 + 30 * p, {Cx, Cy});
                    } else if (kind == "zoom") {
                        // Grows by the same factor, about 1.037, each frame: from 160 to 800
                        // pixels, which is wider than the frame.
                        pose = MakePose(160 * std::pow(5.0, p), 20, azimuth0, roll0 + 20 * p,
                                        {Cx + 40 * std::sin(3 * p), Cy});
                    } else if (kind == "shake") {
                        // A hand's tremor: a jerky random walk in rotation, blurred by the motion.
                        shakeVelocity = shakeVelocity * 0.6 +
                                        cv::Vec3d(Uniform(-1, 1), Uniform(-1, 1), Uniform(-0.5, 0.5)) * 0.025;
                        // The factors below 1 damp the walk and pull it back towards the base
                        // pose, so the print doesn't drift away. Angles are in radians.
                        shakeAngle = shakeAngle * 0.9 + shakeVelocity;
                        const Pose base = MakePose(300, 25, azimuth0, roll0, {Cx, Cy});
                        // Turning both rotation and translation swings the view about the camera's
                        // own centre, as a trembling hand does.
                        pose = {Rotation(shakeAngle) * base.R, Rotation(shakeAngle) * base.t};
                    } else if (kind == "occluder") {
                        pose = MakePose(320, 25, azimuth0, roll0 + 10 * p, {Cx, Cy});
                    } else {
                        pose = MakePose(300, 30, azimuth0, roll0, {Cx + 20, Cy - 10});
                    }
                    if (kind == "shake" && last) {
                        // Starts halfway back to the last pose. Shoot goes as far again beyond
                        // this one, so the blur spans one frame's worth of motion. The first frame
                        // has no earlier pose and stays sharp.
                        look.exposureStart = Between(pose, *last, 0.5);
                    }
                    const auto corners = Corners(scene, pose);
                    if (kind == "occluder") {
                        // A hand passes in front from left to right.
                        const double x = -200 + 1000 * p;
                        // A slanted band 140 pixels wide. At the start its rightmost point is at x
                        // = 0, and at the end its leftmost is at 800, so it crosses the frame
                        // completely at about 23 pixels a frame.
                        look.occluder = {cv::Point(static_cast<int>(x), -10),
                                         cv::Point(static_cast<int>(x + 140), -10),
                                         cv::Point(static_cast<int>(x + 200), Height + 10),
                                         cv::Point(static_cast<int>(x + 60), Height + 10)};
                        look.occluderPicture = &occluderPicture;
                    }
                    const fs::path file = folder / fmt::format("{:03}.png", f);
                    Write(file, Shoot(scene, pose, look));
                    sequences << fmt::format(
                        "{{\"frame\": \"{}\", \"category\": \"{}\", \"sequence\": \"{}\", "
                        "\"target\": \"{}\", \"corners\": {}}}\n",
                        file.string(), kind, folder.filename().string(), scene.target, CornersJson(corners));
                    last = pose;
                }
            }
        }
    } catch (const std::exception& error) {
        fmt::print(stderr, "bench_track_cases: {}\n", error.what());
        return 1;
    }
    return 0;
}
