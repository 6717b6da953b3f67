#include "services/storage/LocalStorage.h"

#include "base/Log.h"
#include "platform/Files.h"
#include "services/ServicesConfig.h"
#include "services/sharing/AndroidGallery.h"
#include "services/storage/PictureWrites.h"
#include "services/utils/TextureTools.h"

#include <algorithm>

namespace Korvel {

void LocalStorage::SaveTextureToDevice(korvel::Image image, const std::string& fileName, ImageType type,
                                       bool addToGallery) {
    if (fileName.empty() || fileName.find(':') != std::string::npos) {
        return;
    }
    if (!CheckPlainName(fileName, "picture name")) {
        return;
    }
    const char* folder = type == ImageType::ScreenCapture ? ScreenShotFolder : CacheFolder;
    const std::filesystem::path path = Folder(folder) / (fileName + ".png");
    PictureWrites::Write(std::move(image), path,
                         [path, fileName, addToGallery](korvel::Result<std::string> png) {
                             if (!png) {
                                 ShowIOExceptionToUser(path.filename().string() + ": " + png.Error());
                                 return;
                             }
                             if (addToGallery) {
                                 Utils::AndroidGallery::SaveImageMediaStore(
                                     std::vector<std::uint8_t>(png->begin(), png->end()), fileName);
                             }
                         });
}

std::shared_ptr<korvel::Image> LocalStorage::LoadGalleryImage(const std::filesystem::path& path) {
    PictureWrites::Wait(path);
    auto image = std::make_shared<korvel::Image>();
    image->width = 2;
    image->height = 2;
    image->pixels.assign(2 * 2 * 4, 0);
    std::error_code missing;
    if (!std::filesystem::is_regular_file(path, missing)) {
        return image;
    }
    auto bytes = korvel::Files::ReadText(path);
    if (!bytes) {
        ShowIOExceptionToUser(bytes.Error());
        return image;
    }
    auto decoded = korvel::ImageCodec::Decode(*bytes, path.string());
    if (!decoded) {
        korvel::Log::Warning("Gallery picture not shown: {}", decoded.Error());
        return image;
    }
    *image = std::move(*decoded);
    return image;
}

korvel::Task LocalStorage::LoadGalleryImages(GalleryImageLoaded listener) {
    // Captures still being written are listed too, and no half-written file is.
    PictureWrites::WaitAll();
    const std::filesystem::path folder = Folder(ScreenShotFolder);
    std::error_code missing;
    if (!std::filesystem::is_directory(folder, missing)) {
        if (Services().DebugBuild) {
            korvel::Log::Info("Folder doesn't exist: " + folder.string());
        }
        co_return;
    }
    auto entries = korvel::Files::List(folder);
    if (!entries) {
        ShowIOExceptionToUser(entries.Error());
        co_return;
    }
    std::vector<FileUriWithTime> files;
    for (const auto& entry : *entries) {
        if (!entry.isFolder) {
            files.push_back({entry.path.string(), entry.lastWrite});
        }
    }
    std::stable_sort(files.begin(), files.end(),
                     [](const auto& a, const auto& b) { return a.Time < b.Time; });
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        std::shared_ptr<korvel::Image> image = LoadGalleryImage(file->Uri);
        Utils::TextureTools::ScaleTexture(*image,
                                          static_cast<int>(image->width * GalleryThumbImageSizeMultiplier),
                                          static_cast<int>(image->height * GalleryThumbImageSizeMultiplier));
        listener(image, file->Uri);
        co_await korvel::EndOfFrame();
        co_await korvel::EndOfFrame();
    }
}

} // namespace Korvel
