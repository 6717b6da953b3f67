/*
 * Wraps the AprilTag library to find tag36h11 squares in grey frames and to draw single tags. One
 * family and one detector live as long as the finder, and Find runs them on a frame and turns the
 * result into ids with corners in whole-number pixel centres. Picture shares none of that state:
 * it creates its own family for each call and frees it again.
 */
#include "vision/internal/Markers.h"

#include <apriltag/apriltag.h>
#include <apriltag/tag36h11.h>
#include <opencv2/imgproc.hpp>

#include <cstdlib>
#include <mutex>

namespace korvel::vision {

struct MarkerFinder::Native {
    apriltag_family_t* family = nullptr;
    apriltag_detector_t* detector = nullptr;
};

MarkerFinder::MarkerFinder() : native(std::make_unique<Native>()) {
    native->family = tag36h11_create();
    native->detector = apriltag_detector_create();
    apriltag_detector_add_family_bits(native->detector, native->family, 1);
    native->detector->quad_decimate = 1.5f;
    native->detector->quad_sigma = 0.0f;
    native->detector->nthreads = 1;
    native->detector->refine_edges = true;
    native->detector->decode_sharpening = 0.25;
}

MarkerFinder::~MarkerFinder() {
    // The detector goes first because its teardown still touches the family, which it does not
    // free itself.
    apriltag_detector_destroy(native->detector);
    tag36h11_destroy(native->family);
}

std::vector<MarkerSighting> MarkerFinder::Find(const cv::Mat& grey) {
    // Only a header over the Mat's own pixels, so grey must be 8-bit single-channel; passing the
    // row stride lets padded or cropped images work.
    image_u8_t image{grey.cols, grey.rows, static_cast<int32_t>(grey.step[0]),
                     const_cast<uint8_t*>(grey.ptr())};
    zarray_t* found = apriltag_detector_detect(native->detector, &image);
    std::vector<MarkerSighting> sightings;
    for (int i = 0; i < zarray_size(found); ++i) {
        apriltag_detection_t* detection = nullptr;
        zarray_get(found, i, &detection);
        if (detection->hamming > 1) {
            continue;
        }
        MarkerSighting sighting;
        sighting.id = detection->id;
        // The detector lists the corners counter-clockwise from the tag's bottom-left, with pixel
        // centres at half-integers.
        static constexpr std::array<int, 4> order{3, 2, 1, 0};
        for (int k = 0; k < 4; ++k) {
            // Subtracting 0.5 moves a centre at 10.5 to 10, the convention the projection code
            // uses.
            sighting.corners[k] = {detection->p[order[k]][0] - 0.5, detection->p[order[k]][1] - 0.5};
        }
        sightings.push_back(sighting);
    }
    apriltag_detections_destroy(found);
    return sightings;
}

cv::Mat MarkerFinder::Picture(int id, int cell, double* blackFraction) {
    static std::mutex lock;
    const std::scoped_lock guard(lock);
    apriltag_family_t* family = tag36h11_create();
    image_u8_t* drawn = apriltag_to_image(family, id);
    const cv::Mat bits(drawn->height, drawn->width, CV_8U, drawn->buf, drawn->stride);
    cv::Mat picture;
    // bits only borrows the library's buffer; the resize makes the copy that outlives the frees
    // below. Nearest keeps cells sharp: 10 cells at 16 pixels give 160.
    cv::resize(bits, picture, cv::Size(), cell, cell, cv::INTER_NEAREST);
    *blackFraction = static_cast<double>(family->width_at_border) / family->total_width;
    // The library keeps its picture helpers private: the picture is a calloc-ed struct and buffer.
    std::free(drawn->buf);
    std::free(drawn);
    tag36h11_destroy(family);
    return picture;
}

} // namespace korvel::vision
