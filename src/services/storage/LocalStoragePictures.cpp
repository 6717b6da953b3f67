/*
 * Saves pictures and screen captures to the device and loads captures back for the gallery. Saving
 * goes through PictureWrites, which may still be busy when a picture is asked for, so the loaders
 * wait for pending writes before they touch the disk. Reading is kept apart from reporting: the
 * read step records its faults as text, and a later step shows or logs them. A picture that cannot
 * be loaded is replaced by a small transparent one, so callers still receive an image.
 */
#include "services/storage/LocalStorage.h"

#include "base/Log.h"
#include "engine/assets/AssetSystem.h"
#include "engine/render/resources/Texture.h"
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
    // Screen captures go to the folder the gallery lists; any other type lands in the picture
    // cache, without a cache limit check here.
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

namespace {

/// A capture's picture as read off the disk, on any thread; its faults are told on the main thread.
struct GalleryPicture {
    // Holds the transparent placeholder unless decoding succeeded.
    korvel::Image image;
    // Error text of a failed read, shown to the user; empty if there was none.
    std::string unreadable;
    // Error text of a failed decode, which is logged instead of shown.
    std::string undecodable;
};

/// The picture at `path`, or a 2x2 transparent one when it is missing or does not decode.
GalleryPicture ReadGalleryPicture(const std::filesystem::path& path) {
    GalleryPicture picture;
    picture.image.width = 2;
    picture.image.height = 2;
    // Four bytes for each of the 2 x 2 pixels, 16 in all, with zero alpha. A missing file returns
    // this with both error texts empty, so TellFaults stays silent.
    picture.image.pixels.assign(2 * 2 * 4, 0);
    std::error_code missing;
    if (!std::filesystem::is_regular_file(path, missing)) {
        return picture;
    }
    auto bytes = korvel::Files::ReadText(path);
    if (!bytes) {
        picture.unreadable = bytes.Error();
        return picture;
    }
    auto decoded = korvel::ImageCodec::Decode(*bytes, path.string());
    if (!decoded) {
        picture.undecodable = decoded.Error();
        return picture;
    }
    picture.image = std::move(*decoded);
    return picture;
}

void TellFaults(const GalleryPicture& picture) {
    if (!picture.unreadable.empty()) {
        LocalStorage::ShowIOExceptionToUser(picture.unreadable);
    }
    if (!picture.undecodable.empty()) {
        korvel::Log::Warning("Gallery picture not shown: {}", picture.undecodable);
    }
}

} // namespace

// Does not return null: failures yield the placeholder from ReadGalleryPicture.
std::shared_ptr<korvel::Image> LocalStorage::LoadGalleryImage(const std::filesystem::path& path) {
    // A capture just saved to this path may still be in writing, and reading now could miss it.
    PictureWrites::Wait(path);
    GalleryPicture picture = ReadGalleryPicture(path);
    TellFaults(picture);
    return std::make_shared<korvel::Image>(std::move(picture.image));
}

// Waits for a pending write on the calling thread, then reads and builds the texture in `load`.
// `deliver` reports faults before it passes the texture on, which is made from the placeholder
// when the picture could not be read.
void LocalStorage::LoadGalleryImageOnWorker(const korvel::Mortal* owner, const std::filesystem::path& path,
                                            GalleryTextureLoaded loaded) {
    PictureWrites::Wait(path);
    struct Loaded {
        GalleryPicture picture;
        std::shared_ptr<korvel::Texture2D> texture;
    };
    auto load = [path] {
        Loaded result{ReadGalleryPicture(path), nullptr};
        // Shown about at its own size: no mipmaps to make in the frame that uploads it.
        result.texture = korvel::Texture2D::FromImage(result.picture.image, false);
        // The pixels are not needed once the texture exists; the error texts stay for TellFaults.
        result.picture.image = {};
        return result;
    };
    auto deliver = [loaded = std::move(loaded)](Loaded result) {
        TellFaults(result.picture);
        loaded(std::move(result.texture));
    };
    korvel::AssetSystem::RunOrDoNow<Loaded>(owner, std::move(load), std::move(deliver));
}

// Hands thumbnails to the listener one by one, newest first, and pauses between them to spread the
// decoding over frames. The listener is taken by value so that it lives in the coroutine across
// those pauses.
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
    // The sort is ascending by write time, so walking backwards gives the newest first.
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        // The list was taken before the first pause; a file deleted since then arrives as the
        // placeholder.
        std::shared_ptr<korvel::Image> image = LoadGalleryImage(file->Uri);
        // Shrinks the image in place, so the listener gets the thumbnail and must use the path to
        // load the full picture.
        Utils::TextureTools::ScaleTexture(*image,
                                          static_cast<int>(image->width * GalleryThumbImageSizeMultiplier),
                                          static_cast<int>(image->height * GalleryThumbImageSizeMultiplier));
        listener(image, file->Uri);
        co_await korvel::EndOfFrame();
        co_await korvel::EndOfFrame();
    }
}

} // namespace Korvel
