/*
 * Turns a dataset description into models ready for tracking, building them on several threads.
 * LoadDataset sets markers aside as descriptions and hands the other targets to BuildModel, which
 * reads, decodes and models one picture. One bad picture does not stop the rest: its error is
 * recorded, and loading fails only if the description cannot be read or nothing usable remains.
 */
#include "vision/internal/DatasetLoader.h"

#include "platform/Files.h"
#include "platform/Image.h"

#include <fmt/core.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <atomic>
#include <thread>

namespace korvel::vision {

Result<cv::Mat> DecodeGrey(std::string_view bytes, std::string_view source) {
    Result<Image> image = ImageCodec::Decode(bytes, source);
    if (!image) {
        return Failure{image.Error()};
    }
    // This Mat only borrows the decoded pixels, so `image` must outlive it; the conversion writes
    // into memory that `grey` owns.
    const cv::Mat rgba(image->height, image->width, CV_8UC4, image->pixels.data());
    cv::Mat grey;
    cv::cvtColor(rgba, grey, cv::COLOR_RGBA2GRAY);
    return grey;
}

namespace {

Result<std::shared_ptr<TargetModel>> BuildModel(const std::string& dataset, const TargetDescription& target) {
    Result<std::vector<std::uint8_t>> bytes = Files::ReadBytes(target.file);
    if (!bytes) {
        return Failure{bytes.Error()};
    }
    const std::string source = target.file.string();
    Result<cv::Mat> grey =
        DecodeGrey(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), source);
    if (!grey) {
        return Failure{grey.Error()};
    }
    // Whatever is not an image is built as a cylinder, so markers must be filtered out beforehand.
    Result<std::shared_ptr<TargetModel>> model =
        target.kind == TargetKind::Image ? BuildImageModel(dataset, target.name, *grey, target.width)
                                         : BuildCylinderModel(dataset, target.name, *grey, target.side,
                                                              target.topDiameter, target.bottomDiameter);
    if (!model) {
        return Failure{fmt::format("{}: {}", source, model.Error())};
    }
    return model;
}

} // namespace

Result<LoadedDataset> LoadDataset(const std::filesystem::path& description) {
    Result<DatasetDescription> read = ReadDatasetDescription(description);
    if (!read) {
        return Failure{read.Error()};
    }
    LoadedDataset dataset;
    dataset.name = read->name;
    dataset.failures = read->failures;
    std::vector<const TargetDescription*> pictures;
    for (const TargetDescription& target : read->targets) {
        if (target.kind == TargetKind::Marker) {
            dataset.markers.push_back(target);
        } else {
            pictures.push_back(&target);
        }
    }
    // One slot per picture, sized before the threads start, lets each worker write its own element
    // without a lock and keeps the description's order.
    std::vector<std::optional<Result<std::shared_ptr<TargetModel>>>> built(pictures.size());
    std::atomic<std::size_t> next = 0;
    auto work = [&] {
        // The atomic increment hands each index to exactly one thread.
        for (std::size_t i = next++; i < pictures.size(); i = next++) {
            built[i] = BuildModel(dataset.name, *pictures[i]);
        }
    };
    // hardware_concurrency may return 0, hence the lower bound. Ten pictures on eight cores use 4
    // threads, two pictures use 2; the calling thread is one of them.
    const std::size_t threads =
        std::min<std::size_t>(pictures.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::vector<std::thread> workers;
    for (std::size_t i = 1; i < threads; ++i) {
        workers.emplace_back(work);
    }
    work();
    // The slots may be read only after every worker has been joined.
    for (std::thread& worker : workers) {
        worker.join();
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (*built[i]) {
            dataset.models.push_back(std::move(built[i]->Value()));
        } else {
            dataset.failures.push_back(
                fmt::format("{}: {} \"{}\": {}", description.string(),
                            pictures[i]->kind == TargetKind::Image ? "image" : "cylinder", pictures[i]->name,
                            built[i]->Error()));
        }
    }
    if (dataset.models.empty() && dataset.markers.empty()) {
        std::string reasons;
        for (const std::string& failure : dataset.failures) {
            reasons += "; " + failure;
        }
        return Failure{fmt::format("{}: no usable target{}", description.string(), reasons)};
    }
    return dataset;
}

} // namespace korvel::vision
