#pragma once

#include "base/DateTime.h"
#include "base/Result.h"
#include "client/Config.h"
#include "client/models/Campaign.h"
#include "contracts/records/CompetitionResponse.h"
#include "contracts/records/FloatBrushDrawing.h"
#include "contracts/records/MissionData.h"
#include "engine/scene/Task.h"
#include "platform/Image.h"
#include "platform/NrbfGraph.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {
class Mortal;
class Texture2D;
} // namespace korvel

namespace Korvel {

/// The app's data folder (the application's persistent data path) and every file kept in it between runs:
/// the media cache and its limit, offline-saved triggers, saved campaigns, the campaign history,
/// mission and competition records, brush drawings and captured pictures. Main thread only.
///
/// Every write replaces its file whole (a failed write keeps the old content), every outside name
/// must be one plain path component, and file errors are reported: logged, and shown to the user
/// as "Error.IOException" for 4 s when a popup service is in the scene.
class LocalStorage {
public:
    // Folder names below the data folder (Config's).
    static constexpr const char* CacheFolder = Config::CacheFolder;
    static constexpr const char* ScreenShotFolder = Config::ScreenShotFolder;
    static constexpr const char* VideoRecordingFolder = Config::VideoRecordingFolder;
    static constexpr const char* SavedAssetsFolder = Config::SavedAssetsFolder;
    static constexpr const char* SavedPresentationInfoFolder = Config::SavedPresentationInfoFolder;
    static constexpr const char* SavedMissionsFolder = Config::SavedMissionsFolder;
    static constexpr const char* SavedCompetitionsFolder = Config::SavedCompetitionsFolder;
    static constexpr const char* FloatBrushFolder = Config::FloatBrushFolder;
    static constexpr const char* CampaignHistoryFile = "CampaignHistory.json";

    // Cache limits, bytes, and the preference that holds the user's fraction of them.
    static constexpr std::int64_t CacheSettingMin = Config::CacheSettingMin;
    static constexpr std::int64_t CacheSettingMax = Config::CacheSettingMax;
    static constexpr std::int64_t DefaultMaxCacheBytes = 104'857'600;
    static constexpr const char* CacheLimitPlayerPref = Config::CacheLimitPlayerPref;
    /// Cache files last accessed more than this many whole days before today go at start-up.
    static constexpr int CacheExpiryDays = 30;
    /// Gallery thumbnails are this fraction of the picture's width and height.
    static constexpr float GalleryThumbImageSizeMultiplier = Config::GalleryThumbImageSizeMultiplier;

    enum class ImageType { ScreenCapture = 0, CampaignImage = 1 };

    struct FileUriWithTime {
        std::string Uri;
        korvel::DateTime Time;
    };

    /// Receives one gallery picture (a thumbnail) and its full path.
    using GalleryImageLoaded = std::function<void(std::shared_ptr<korvel::Image>, const std::string&)>;

    /// The data folder.
    static std::filesystem::path DataFolder();

    // --- Pictures -------------------------------------------------------------------------------

    /// Encodes `image` as PNG into {folder of type}/{fileName}.png, on a worker when there is an
    /// asset system (PictureWrites). Nothing for an empty name, one holding ":", or one that is not
    /// a plain file name (that last is logged).
    static void SaveTextureToDevice(korvel::Image image, const std::string& fileName, ImageType type,
                                    bool addToGallery);
    /// The picture at `path`; a 2x2 transparent picture when it is missing or does not decode.
    static std::shared_ptr<korvel::Image> LoadGalleryImage(const std::filesystem::path& path);
    /// Receives a gallery picture loaded on a worker, as a texture.
    using GalleryTextureLoaded = std::function<void(std::shared_ptr<korvel::Texture2D>)>;
    /// The same picture read, decoded and made a texture on an asset worker (here and now without
    /// an asset system), for `loaded` on the main thread at a later frame, unless `owner` has died.
    static void LoadGalleryImageOnWorker(const korvel::Mortal* owner, const std::filesystem::path& path,
                                         GalleryTextureLoaded loaded);
    /// Lists the captured pictures newest first (by last write), one thumbnail per call of
    /// `listener`, two frame ends apart. Run it as a task of `owner`'s.
    static korvel::Task LoadGalleryImages(GalleryImageLoaded listener);

    // --- Media cache ----------------------------------------------------------------------------

    /// The cache key of a media address: "…/ab12/poster.jpg" gives "ab12_poster".
    static std::string CacheKey(std::string_view url);
    /// The cached picture of `url`, or none. Reading counts as an access for eviction.
    static std::shared_ptr<korvel::Image> LoadImageFromCache(std::string_view url);
    /// Stores the picture as CustomCache/{key}.png, then evicts down to the limit.
    static void SaveImageToCache(const korvel::Image& image, std::string_view url);
    /// The same for a picture already encoded as PNG (off the main thread, where encoding a large
    /// picture belongs).
    static void SaveEncodedImageToCache(std::string_view png, std::string_view url);
    /// SaveEncodedImageToCache in two halves, so that the file work stays off the main thread:
    /// CachedImageFile (main thread) names the file, none when the address gives no plain name;
    /// WriteCachedImage (any thread) writes it and measures the cache; FinishCacheWrite (main
    /// thread) reports a failed write, else evicts down to the limit.
    struct CacheWrite {
        korvel::Status written;
        std::filesystem::path folder;
        std::int64_t cacheSize = 0;
    };
    static std::optional<std::filesystem::path> CachedImageFile(std::string_view url);
    static CacheWrite WriteCachedImage(const std::filesystem::path& file, std::string_view png);
    static void FinishCacheWrite(const CacheWrite& write);
    /// Evicts the least recently accessed files directly in CustomCache until the cache (its
    /// sub-folders included) fits MaxCacheBytes. A cache exactly at the limit loses nothing.
    static void LimitCache();
    /// The same from a size measured already.
    static void LimitCache(std::int64_t size);
    /// Start-up clean-up: deletes cache files last accessed more than 30 whole days before today,
    /// except those of the latest access date in the cache.
    static void ClearUnusedImagesFromCache();
    /// MaxCacheBytes = 10 MiB + fraction x 190 MiB, in single precision; no eviction runs.
    static void SetCacheLimit(float fraction);
    static std::int64_t MaxCacheBytes();
    static std::int64_t GetCacheSize();
    static void ClearCache();
    /// "500.0 bytes", "1.5 KB", "105.0 MB": one decimal in the device language's style.
    static std::string ByteLengthToString(std::int64_t bytes);

    // --- Offline-saved triggers: SavedAssets/{Identifier}/ ---------------------------------------

    static std::filesystem::path SavedAssetFolder(const std::string& triggerIdentifier);
    /// Writes {Identifier}/{Identifier}.json (the trigger) and {Identifier}/campaign.json.
    static void
    SaveTriggerDataToFile(const KorvelLibrary::Models::Ref<KorvelLibrary::Models::Campaign>& campaign,
                          const KorvelLibrary::Models::Ref<KorvelLibrary::Models::Trigger>& trigger);
    /// The full path of a content's saved file: {Identifier}/{Id}, with "__640.mp4" for a flat
    /// video and "__1920.mp4" for a panorama video; "" when either name is not plain or the
    /// content would take the name of the trigger's records or dataset folder (logged).
    static std::string
    GetSavedAssetPath(const KorvelLibrary::Models::Ref<KorvelLibrary::Models::Trigger>& trigger,
                      const KorvelLibrary::Models::Ref<KorvelLibrary::Models::Content>& content);
    /// Stores a content's bytes as downloaded.
    static void SaveContent(const KorvelLibrary::Models::Ref<KorvelLibrary::Models::Trigger>& trigger,
                            const KorvelLibrary::Models::Ref<KorvelLibrary::Models::Content>& content,
                            std::string_view bytes);
    static void SaveTriggerDataset(const KorvelLibrary::Models::Ref<KorvelLibrary::Models::Trigger>& trigger,
                                   std::string_view archiveBytes);
    /// The saved trigger, or none when it is missing (or damaged, which is logged).
    static KorvelLibrary::Models::Ref<KorvelLibrary::Models::Trigger>
    LoadTriggerData(const std::string& triggerID);
    static KorvelLibrary::Models::Ref<KorvelLibrary::Models::Campaign>
    LoadSavedAssetsCampaign(const std::string& triggerID);
    /// The first presentation object of the campaign whose trigger has this identifier.
    static KorvelLibrary::Models::Ref<KorvelLibrary::Models::PresentationObject>
    GetPresentationObjectFromCampaign(
        const KorvelLibrary::Models::Ref<KorvelLibrary::Models::Campaign>& campaign,
        const std::string& triggerIdentifier);
    /// Unpacks a dataset archive into the trigger's dataset folder, keeping the entries' relative
    /// paths and replacing files of the same name there. Its own folder, because a dataset names a
    /// target's file {target}.json, as the trigger's record is named. An archive that does not
    /// unpack removes that folder only (logged); entries that would land outside it are refused.
    static void SaveTriggerDataset(const std::string& triggerIdentifier, std::string_view archiveBytes);
    /// {Identifier}/Dataset/{Identifier}: the folder's name is the identifier, as the dataset
    /// loader and the saver expect of a dataset's folder.
    static std::filesystem::path SavedDatasetFolder(const std::string& triggerIdentifier);
    /// Full paths of the folders in SavedAssets.
    static std::vector<std::string> GetSavedAssetsTriggerPaths();
    /// The distinct folders below SavedAssets that hold a file whose extension contains "xml".
    static std::vector<std::string> GetTriggerDatasetPaths();
    static std::int64_t GetSavedAssetsSize();
    static void DeleteSavedAssetFolder(const std::string& triggerID);
    static void ClearSavedAssets();

    // --- Saved campaigns: SavedPresentationInfo/{campaignID}.json ------------------------------

    /// The saved campaign ids: the list kept for the run when it is not empty, else a fresh read of
    /// the folder (which leaves the kept list as it was).
    static std::vector<std::string> GetCampaignIDList();
    /// Saves a campaign's presentation (rewriting its file); true when the id was new.
    static bool AddIDTocampaignIDList(
        const KorvelLibrary::Models::Ref<KorvelLibrary::Models::PresentationInfo>& presentation,
        const std::string& campaignID);
    /// Decides which saved presentations the dashboard may show; the content layer's comparison
    /// rules provide it.
    using PresentationValidator =
        std::function<bool(const KorvelLibrary::Models::Ref<KorvelLibrary::Models::PresentationInfo>&)>;
    /// The saved presentations that `isValid` accepts (all that read, without one), in id order;
    /// damaged files are logged and skipped, invalid ones stay on disk.
    static std::vector<KorvelLibrary::Models::Ref<KorvelLibrary::Models::PresentationInfo>>
    GetSavedPresentationInfos(const PresentationValidator& isValid = {});
    /// A saved presentation with the id it is stored under.
    struct SavedCampaign {
        std::string campaignID;
        KorvelLibrary::Models::Ref<KorvelLibrary::Models::PresentationInfo> presentation;
    };
    /// The same presentations as GetSavedPresentationInfos, each with its id.
    static std::vector<SavedCampaign> GetSavedCampaigns(const PresentationValidator& isValid = {});
    /// Forgets a saved campaign and deletes its file.
    static void RemoveIDFromCampaignIDList(const std::string& campaignID);

    // --- Campaign history ----------------------------------------------------------------------

    /// The ids of the campaigns the user has opened, first opening first; empty without a file
    /// (and, logged, for a damaged one).
    static std::vector<std::string> GetCampaignHistory();
    /// Adds the id when it is new, rewrites the file and returns the whole history (also when
    /// the write failed, which is reported).
    static std::vector<std::string> AddToCampaignHistory(const std::string& campaignID);

    // --- Missions, competitions and drawings ----------------------------------------------------

    static void SaveMissionProgress(const MissionData& mission);
    /// Every readable Missions/*.mission (extension in any case); a damaged file is logged and
    /// skipped.
    static std::vector<MissionData> LoadMissions();
    /// Deletes the file of a deletable mission; marks any other one Deleted and saves it again.
    static void DeleteMission(MissionData& mission);
    static void SaveCompetition(const CompetitionResponse& competition);
    static std::vector<CompetitionResponse> LoadCompetitions();
    static void DeleteCompetition(const std::string& id);

    static void SaveFloatBrushDrawing(const FloatBrushDrawing& drawing);
    static std::optional<FloatBrushDrawing> LoadFloatBrushDrawing(const std::filesystem::path& path);
    static void DeleteFloatBrushDrawing(const std::filesystem::path& path);
    /// Full paths of FloatBrushSaves/*.fbd (the extension exactly so).
    static std::vector<std::string> GetSavedFloatBrushPaths();

    /// An object graph as Base64 text of its binary stream, replacing the file.
    static void SaveClass(const korvel::Nrbf::Value& graph, const std::filesystem::path& path);
    /// The graph back; none for a missing file, and none (logged) for one that does not read
    /// back as a graph of `classes`.
    static std::optional<korvel::Nrbf::Value> LoadClass(const std::filesystem::path& path,
                                                        std::span<const korvel::Nrbf::ClassSchema> classes);

    /// The scrambler of mission and competition files: each UTF-16 unit XOR the key's unit
    /// (i mod 16). Its own inverse.
    static std::u16string SimpleXor(std::u16string_view text, std::string_view key);
    /// UTF-8 text through SimpleXor with the configured key, back to UTF-8: a record file's bytes
    /// from its JSON, and the JSON from the bytes.
    static std::string ScrambleRecordText(std::string_view text);

    // --- Errors ---------------------------------------------------------------------------------

    /// Logs "There was an IOException when saving a file. " + `error` and shows "Error.IOException"
    /// for 4 s.
    static void ShowIOExceptionToUser(std::string_view error);
    /// Whether `name` may become a file name; logs the refusal, naming `what`.
    static bool CheckPlainName(std::string_view name, std::string_view what);

    /// The folder below the data folder.
    static std::filesystem::path Folder(std::string_view name);

private:
    /// The saved-campaign ids kept for the run; empty at start.
    static std::vector<std::string>& CampaignIDList();
};

} // namespace Korvel
