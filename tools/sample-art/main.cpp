// sample-art OUTPUT_FOLDER: draws the sample targets' pictures (poster, can label, marker, cloud,
// farm, tasks, soccer, the colouring page blank and coloured in) and the sample dataset's
// description. Deterministic: the same pictures every run, so the committed files can be made again.

#include "platform/Image.h"

#include <apriltag/apriltag.h>
#include <apriltag/tag36h11.h>
#include <fmt/core.h>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

namespace {

using korvel::Image;
namespace ImageCodec = korvel::ImageCodec;

// Channels run red, green, blue here, not in OpenCV's usual blue-first order. Write and Marker
// convert on that footing, so a colour built any other way would come out with red and blue
// swapped.
cv::Scalar Rgb(int r, int g, int b) {
    return cv::Scalar(r, g, b);
}

/// A colour from a palette of `count` evenly spread hues, bright and saturated.
cv::Scalar Hue(double turn, double value = 230) {
    // An 8-bit hue in OpenCV runs from 0 to 180 for the whole circle, and fmod drops whole turns:
    // a turn of 1.25 leaves 0.25 and gives hue 45. The picture is a single pixel, so that cvtColor
    // does the conversion.
    cv::Mat hsv(1, 1, CV_8UC3, cv::Scalar(std::fmod(turn, 1.0) * 180, 200, value));
    cv::Mat rgb;
    cv::cvtColor(hsv, rgb, cv::COLOR_HSV2RGB);
    const cv::Vec3b c = rgb.at<cv::Vec3b>(0, 0);
    return Rgb(c[0], c[1], c[2]);
}

void VerticalGradient(cv::Mat& picture, cv::Scalar top, cv::Scalar bottom) {
    for (int y = 0; y < picture.rows; ++y) {
        // Runs from 0 at the top row to 1 at the last, so both end colours are reached exactly.
        // The max keeps a picture of one row from dividing by zero.
        const double t = static_cast<double>(y) / std::max(1, picture.rows - 1);
        picture.row(y).setTo(top * (1 - t) + bottom * t);
    }
}

/// Many small shapes in many shades: corners and blobs for the recogniser at every scale.
void Confetti(cv::Mat& picture, cv::RNG& rng, int count, double hueBase, double hueSpread, int minSize,
              int maxSize) {
    // The kind of shape follows the index and is not drawn at random: a count of 420 gives 105
    // each of discs, rectangles, triangles and lines. One random draw more or less changes the
    // shapes that come after it, and so the committed pictures.
    for (int i = 0; i < count; ++i) {
        // The upper bound of uniform is exclusive, so the point lies inside the picture. The shape
        // itself may run over the edge, where OpenCV clips it.
        const cv::Point at(rng.uniform(0, picture.cols), rng.uniform(0, picture.rows));
        const int size = rng.uniform(minSize, maxSize);
        const cv::Scalar colour = Hue(hueBase + rng.uniform(0.0, hueSpread), rng.uniform(90, 255));
        switch (i % 4) {
        case 0:
            cv::circle(picture, at, size / 2, colour, -1, cv::LINE_AA);
            break;
        case 1:
            cv::rectangle(picture, at, at + cv::Point(size, rng.uniform(minSize, maxSize)), colour, -1);
            break;
        case 2: {
            // For a size of 40 the corners lie at (0, 0), (40, 13) and (10, 40) from the point, a
            // lopsided triangle.
            const cv::Point tri[3] = {at, at + cv::Point(size, size / 3), at + cv::Point(size / 4, size)};
            cv::fillConvexPoly(picture, tri, 3, colour, cv::LINE_AA);
            break;
        }
        default:
            // Slants to either side: the end lies `size` below the start and up to `size` to its
            // left or right.
            cv::line(picture, at, at + cv::Point(rng.uniform(-size, size), size), colour, rng.uniform(2, 6),
                     cv::LINE_AA);
        }
    }
}

void Star(cv::Mat& picture, cv::Point2d centre, double outer, double inner, cv::Scalar colour, double turn) {
    std::vector<cv::Point> points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, take the outer and inner radius by turns. Angles are in
        // radians clockwise from straight up, and y grows downward: centre (300, 330) with outer
        // radius 90 and turn 0 puts the first tip at (300, 240).
        const double r = i % 2 ? inner : outer;
        const double a = turn + i * std::numbers::pi / 5;
        points.emplace_back(cv::Point(static_cast<int>(centre.x + r * std::sin(a)),
                                      static_cast<int>(centre.y - r * std::cos(a))));
    }
    // A star is concave, which fillConvexPoly does not handle, hence the general fill.
    cv::fillPoly(picture, std::vector<std::vector<cv::Point>>{points}, colour, cv::LINE_AA);
}

void Title(cv::Mat& picture, const std::string& text, cv::Point at, double scale, cv::Scalar colour,
           int thickness) {
    // The shadow goes first, shifted by 4 pixels and 2 thicker, so that the text drawn over it
    // keeps a dark edge on a busy ground. `at` is the left end of the text's baseline, not its top
    // corner.
    cv::putText(picture, text, at + cv::Point(4, 4), cv::FONT_HERSHEY_DUPLEX, scale, Rgb(20, 20, 30),
                thickness + 2, cv::LINE_AA);
    cv::putText(picture, text, at, cv::FONT_HERSHEY_DUPLEX, scale, colour, thickness, cv::LINE_AA);
}

void Frame(cv::Mat& picture, cv::Scalar colour, int width) {
    // The line is centred on the outermost pixels, so about half of `width` falls outside and is
    // clipped: a width of 14 shows about 7 pixels.
    cv::rectangle(picture, {0, 0}, {picture.cols - 1, picture.rows - 1}, colour, width);
}

// Layers are painted from back to front, and later ones cover earlier ones: titles have to come
// after the confetti to stay readable. A cv::Mat takes its rows first, so this is 600 wide and 800
// tall.
cv::Mat Poster() {
    cv::Mat picture(800, 600, CV_8UC3);
    VerticalGradient(picture, Rgb(30, 40, 110), Rgb(200, 60, 90));
    cv::RNG rng(11);
    Confetti(picture, rng, 420, 0.55, 0.5, 8, 46);
    for (int i = 0; i < 7; ++i) {
        cv::circle(picture, {300, 330}, 40 + i * 26, Hue(0.1 * i), 7, cv::LINE_AA);
    }
    Star(picture, {300, 330}, 90, 38, Rgb(255, 220, 60), 0);
    Title(picture, "KORVEL", {110, 110}, 3.0, Rgb(255, 255, 255), 6);
    Title(picture, "summer campaign", {120, 650}, 1.5, Rgb(255, 235, 150), 3);
    Title(picture, "scan me", {205, 730}, 1.4, Rgb(160, 240, 255), 3);
    Frame(picture, Rgb(255, 255, 255), 14);
    return picture;
}

// The pixel size has to keep the label's proportions, or the print would be stretched: 864 / 500
// is 1.728 and 0.207 / 0.12 is 1.725.
cv::Mat CanLabel() {
    // Once round a can 0.066 m across and 0.12 m tall: 0.207 m by 0.12 m.
    cv::Mat picture(500, 864, CV_8UC3);
    VerticalGradient(picture, Rgb(250, 120, 30), Rgb(200, 30, 40));
    cv::RNG rng(23);
    // The step of 96 divides the width of 864 into exactly 9, so the stripes carry on evenly where
    // the label's two ends meet on the can.
    for (int x = 0; x < picture.cols; x += 96) {
        cv::rectangle(picture, {x, 0}, {x + 30, picture.rows}, Rgb(255, 200, 60), -1);
    }
    Confetti(picture, rng, 380, 0.0, 0.35, 8, 40);
    // Badges stand 216 apart, a quarter of the width, starting half a step in. The last is at 756,
    // 108 from the right edge, so the spacing holds across the join too.
    for (int i = 0; i < 4; ++i) {
        const cv::Point centre(108 + i * 216, 250);
        cv::circle(picture, centre, 70, Rgb(250, 245, 220), -1, cv::LINE_AA);
        cv::circle(picture, centre, 70, Rgb(120, 20, 20), 5, cv::LINE_AA);
        Star(picture, centre, 55, 22, Hue(0.15 * i + 0.05, 210), i * 0.3);
    }
    Title(picture, "KORVEL FIZZ", {210, 110}, 2.4, Rgb(255, 255, 255), 5);
    Title(picture, "orange + lime", {280, 440}, 1.4, Rgb(255, 250, 200), 3);
    return picture;
}

cv::Mat Cloud() {
    cv::Mat picture(600, 800, CV_8UC3);
    VerticalGradient(picture, Rgb(40, 140, 230), Rgb(170, 220, 255));
    cv::RNG rng(37);
    Confetti(picture, rng, 260, 0.5, 0.2, 6, 30);
    for (int i = 0; i < 9; ++i) {
        const cv::Point centre(rng.uniform(60, 740), rng.uniform(80, 520));
        // Five overlapping discs from 56 left to 56 right of the centre, the second and fourth
        // raised by 18, make one puffy outline.
        for (int j = 0; j < 5; ++j) {
            cv::circle(picture, centre + cv::Point(j * 28 - 56, (j % 2) * -18), 36, Rgb(250, 250, 255), -1,
                       cv::LINE_AA);
        }
        // With y growing downward, the arc from 0 to 180 degrees is the lower half of the ellipse:
        // the cloud's shaded underside.
        cv::ellipse(picture, centre + cv::Point(0, 20), {90, 18}, 0, 0, 180, Rgb(150, 170, 200), 4,
                    cv::LINE_AA);
    }
    cv::circle(picture, {660, 120}, 70, Rgb(255, 210, 40), -1, cv::LINE_AA);
    Title(picture, "CLOUD", {250, 330}, 3.0, Rgb(255, 255, 255), 6);
    Frame(picture, Rgb(20, 60, 120), 12);
    return picture;
}

cv::Mat Farm() {
    cv::Mat picture(600, 800, CV_8UC3);
    VerticalGradient(picture, Rgb(120, 200, 255), Rgb(255, 240, 190));
    cv::RNG rng(41);
    // Fields in stripes.
    for (int i = 0; i < 12; ++i) {
        // The bands meet at the left edge, where they step by 25, and draw slightly apart at the
        // right, where they step by 27: band 0 ends there at 305 and band 1 starts at 307.
        const cv::Point band[4] = {
            {0, 300 + i * 25}, {800, 280 + i * 27}, {800, 305 + i * 27}, {0, 325 + i * 25}};
        cv::fillConvexPoly(picture, band, 4, i % 2 ? Rgb(90, 170, 60) : Rgb(200, 180, 70), cv::LINE_AA);
    }
    Confetti(picture, rng, 300, 0.2, 0.2, 6, 28);
    // The barn.
    cv::rectangle(picture, {430, 220}, {650, 400}, Rgb(190, 40, 40), -1);
    // The roof reaches 2 pixels down over the wall, so no gap shows between them, and overhangs it
    // by 20 on either side.
    const cv::Point roof[3] = {{410, 222}, {540, 120}, {670, 222}};
    cv::fillConvexPoly(picture, roof, 3, Rgb(110, 30, 30), cv::LINE_AA);
    cv::rectangle(picture, {505, 290}, {575, 400}, Rgb(250, 240, 220), 6);
    cv::line(picture, {505, 290}, {575, 400}, Rgb(250, 240, 220), 6);
    cv::line(picture, {575, 290}, {505, 400}, Rgb(250, 240, 220), 6);
    // Trees.
    for (int i = 0; i < 5; ++i) {
        // `base` is the top of the trunk, which runs 40 down from it. The rightmost crown ends at
        // 421, just clear of the barn at 430.
        const cv::Point base(60 + i * 80, 300 - (i % 2) * 20);
        cv::rectangle(picture, base, base + cv::Point(14, 40), Rgb(100, 60, 30), -1);
        cv::circle(picture, base + cv::Point(7, -20), 34, Rgb(40, 120 + i * 20, 50), -1, cv::LINE_AA);
    }
    Title(picture, "KORVEL FARM", {130, 560}, 2.2, Rgb(255, 255, 255), 5);
    Frame(picture, Rgb(80, 50, 20), 12);
    return picture;
}

cv::Mat Tasks() {
    cv::Mat picture(560, 400, CV_8UC3, Rgb(250, 246, 232));
    cv::RNG rng(53);
    Confetti(picture, rng, 160, 0.6, 0.4, 6, 22);
    cv::rectangle(picture, {0, 0}, {400, 90}, Rgb(40, 110, 90), -1);
    Title(picture, "TASKS", {110, 65}, 1.9, Rgb(255, 255, 255), 4);
    const char* lines[] = {"find the poster", "open the can", "visit the farm", "score a goal",
                           "share a photo"};
    for (int i = 0; i < 5; ++i) {
        // The baseline of the row's text. The box and the tick are placed from it, so moving it
        // moves the whole row.
        const int y = 140 + i * 80;
        cv::rectangle(picture, {30, y - 30}, {70, y + 10}, Rgb(40, 40, 60), 4);
        // Rows 0, 2 and 4 are ticked, so the page shows both done and open tasks.
        if (i % 2 == 0) {
            cv::line(picture, {36, y - 10}, {48, y + 4}, Rgb(30, 160, 60), 6, cv::LINE_AA);
            cv::line(picture, {48, y + 4}, {72, y - 36}, Rgb(30, 160, 60), 6, cv::LINE_AA);
        }
        cv::putText(picture, lines[i], {90, y}, cv::FONT_HERSHEY_SIMPLEX, 1.0, Rgb(30, 30, 50), 2,
                    cv::LINE_AA);
    }
    Frame(picture, Rgb(40, 110, 90), 10);
    return picture;
}

cv::Mat Soccer() {
    cv::Mat picture(560, 800, CV_8UC3, Rgb(40, 150, 60));
    cv::RNG rng(67);
    for (int x = 0; x < picture.cols; x += 100) {
        cv::rectangle(picture, {x, 0}, {x + 50, picture.rows}, Rgb(55, 170, 75), -1);
    }
    Confetti(picture, rng, 200, 0.25, 0.3, 6, 24);
    const cv::Scalar white = Rgb(250, 250, 250);
    cv::rectangle(picture, {30, 30}, {770, 530}, white, 6);
    cv::line(picture, {400, 30}, {400, 530}, white, 6);
    cv::circle(picture, {400, 280}, 80, white, 6, cv::LINE_AA);
    cv::rectangle(picture, {30, 160}, {130, 400}, white, 6);
    cv::rectangle(picture, {670, 160}, {770, 400}, white, 6);
    // A ball.
    cv::circle(picture, {560, 200}, 60, white, -1, cv::LINE_AA);
    for (int i = 0; i < 5; ++i) {
        // Five spots 72 degrees apart at 40 from the ball's centre. Their radius of 13 reaches 53,
        // inside the ball's 60.
        const double a = i * 2 * std::numbers::pi / 5;
        cv::circle(
            picture,
            cv::Point(560 + static_cast<int>(40 * std::sin(a)), 200 - static_cast<int>(40 * std::cos(a))), 13,
            Rgb(20, 20, 20), -1, cv::LINE_AA);
    }
    cv::circle(picture, {560, 200}, 16, Rgb(20, 20, 20), -1, cv::LINE_AA);
    Title(picture, "PENALTY", {160, 470}, 2.4, Rgb(255, 240, 90), 5);
    return picture;
}

/// The colouring page's five regions, the net of a box seen from above: its top in the middle,
/// the sides folded down round it. Cells of a 3 x 3 grid (column, row from the top).
struct Region {
    int column, row;
    cv::Scalar fill;
};
const Region ColouringRegions[] = {
    {1, 0, Rgb(240, 200, 30)}, // back: toward the page's top edge
    {0, 1, Rgb(220, 40, 40)},  // left
    {1, 1, Rgb(150, 60, 190)}, // top
    {2, 1, Rgb(40, 80, 220)},  // right
    {1, 2, Rgb(40, 170, 60)},  // front: toward the page's bottom edge
};
// The three sizes belong together: two margins of 60 and three cells of 160 make exactly 600.
// Changing one alone puts the grid off centre or off the page.
constexpr int PageSide = 600;
constexpr int PageMargin = 60;
constexpr int PageCell = 160;

/// The colouring page: the outlined regions (filled in when `coloured`, as a child would), with
/// confetti round them and in the corner cells, which the recogniser finds either way.
cv::Mat ColouringPage(bool coloured) {
    cv::Mat picture(PageSide, PageSide, CV_8UC3, Rgb(252, 250, 244));
    // The same seed serves both versions, and `coloured` changes no random draw, so the two pages
    // differ only in the fill of the five regions.
    cv::RNG rng(71);
    Confetti(picture, rng, 520, 0.0, 1.0, 8, 34);
    for (const Region& region : ColouringRegions) {
        const cv::Point corner(PageMargin + region.column * PageCell, PageMargin + region.row * PageCell);
        const cv::Rect cell(corner, cv::Size(PageCell, PageCell));
        // Filled in both versions, since the blank page must also cover the confetti that fell
        // inside the region.
        picture(cell).setTo(coloured ? region.fill : Rgb(252, 250, 244));
        cv::rectangle(picture, cell, Rgb(25, 25, 35), 6);
    }
    for (int i = 0; i < 4; ++i) {
        // The factors 0.5 and 2.5 are the middles of the first and third cells; i % 2 picks the
        // column and i / 2 the row. So i = 1 gives (460, 140), the top right corner cell.
        const cv::Point2d centre(PageMargin + (i % 2 ? 2.5 : 0.5) * PageCell,
                                 PageMargin + (i / 2 ? 2.5 : 0.5) * PageCell);
        Star(picture, centre, 52, 22, Hue(0.2 * i + 0.1, 200), i * 0.4);
    }
    Title(picture, "COLOUR ME", {170, 45}, 1.3, Rgb(255, 255, 255), 3);
    Frame(picture, Rgb(25, 25, 35), 12);
    return picture;
}

/// A tag36h11 tag with its white ring, `cell` pixels a cell.
cv::Mat Marker(int id, int cell) {
    apriltag_family_t* family = tag36h11_create();
    image_u8_t* drawn = apriltag_to_image(family, id);
    // Only borrows the tag's buffer, with its stride because rows may be padded. The resize below
    // makes a copy of its own, so the buffer may be freed only after it.
    const cv::Mat bits(drawn->height, drawn->width, CV_8U, drawn->buf, drawn->stride);
    cv::Mat grey;
    // Nearest-neighbour scaling keeps the cells' edges hard; a smoothing one would blur them to
    // grey. The picture of 10 by 10 cells becomes 160 by 160 pixels at 16 a cell.
    cv::resize(bits, grey, cv::Size(), cell, cell, cv::INTER_NEAREST);
    std::free(drawn->buf);
    std::free(drawn);
    tag36h11_destroy(family);
    cv::Mat rgb;
    cv::cvtColor(grey, rgb, cv::COLOR_GRAY2RGB);
    return rgb;
}

bool Write(const std::filesystem::path& path, const cv::Mat& rgb) {
    Image image;
    image.width = rgb.cols;
    image.height = rgb.rows;
    // The cast comes first, so that the product is worked out in size_t and not in int.
    image.pixels.resize(static_cast<std::size_t>(rgb.cols) * rgb.rows * 4);
    // A view onto image.pixels. Its size and type already fit the conversion, so cvtColor writes
    // straight into the vector; a mismatch would make it allocate elsewhere and leave the image
    // blank.
    cv::Mat rgba(rgb.rows, rgb.cols, CV_8UC4, image.pixels.data());
    cv::cvtColor(rgb, rgba, cv::COLOR_RGB2RGBA);
    const auto encoded =
        path.extension() == ".png" ? ImageCodec::EncodePng(image) : ImageCodec::EncodeJpeg(image, 88);
    if (!encoded) {
        fmt::print(stderr, "{}: {}\n", path.string(), encoded.Error());
        return false;
    }
    std::ofstream(path, std::ios::binary) << *encoded;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fmt::print(stderr, "usage: sample-art OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path out(argv[1]);
    // A folder that exists already is fine; one that cannot be made throws.
    std::filesystem::create_directories(out);
    // The chain stops at the first picture that cannot be encoded; those after it are neither
    // drawn nor written, and the exit code is 1.
    bool ok = Write(out / "poster.jpg", Poster()) && Write(out / "label.jpg", CanLabel()) &&
              Write(out / "cloud.jpg", Cloud()) && Write(out / "farm.jpg", Farm()) &&
              Write(out / "tasks.jpg", Tasks()) && Write(out / "soccer.jpg", Soccer()) &&
              Write(out / "marker.png", Marker(0, 16)) &&
              Write(out / "colouring.jpg", ColouringPage(false)) &&
              Write(out / "colouring-coloured.jpg", ColouringPage(true));
    return ok ? 0 : 1;
}
