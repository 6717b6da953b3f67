/*
 * Stands in for the Java classes the app uses to share files, record the screen and save media. To
 * share, the app makes a File, has FileProvider turn it into a content address, puts that into an
 * Intent and passes it to the activity's startActivity, which maps the address back to a path and
 * calls the host's chooser. Recording and saving go through CustomActivityClass to the
 * ScreenRecorder and MediaStore. RegisterAndroidClasses builds these objects and connects them;
 * bad arguments and unknown members come back as a Failure.
 */
#include "host/java/AndroidClasses.h"

#include "base/Log.h"
#include "engine/assets/AssetSystem.h"
#include "host/java/AndroidVideoPlayer.h"
#include "host/java/ScreenRecorder.h"
#include "platform/Files.h"
#include "platform/phone/Activity.h"

#include <fmt/format.h>

#include <map>
#include <optional>

namespace korvel {
namespace {

constexpr const char* PackageName = "fi.ferrowind.korvel";
// FileProvider both writes and parses addresses with this prefix, so the two directions stay in
// agreement.
constexpr const char* ContentScheme = "content://";
constexpr const char* ActionSend = "android.intent.action.SEND";
constexpr const char* ExtraText = "android.intent.extra.TEXT";
constexpr const char* ExtraStream = "android.intent.extra.STREAM";
// One bit of the intent's flags, tested with a mask, so other flags may be set beside it.
constexpr std::int32_t GrantReadUriPermission = 1;
/// What the file provider may hand out, below the data folder.
constexpr const char* SharedFolders[] = {"CapturedPictures", "CapturedVideos"};

// Names the class and the member, so that a call these classes do not answer shows up as a Failure
// with its cause rather than as an empty result.
Failure Unknown(std::string_view owner, std::string_view member) {
    return Failure{fmt::format("{} has no {}", owner, member)};
}

// The app must pass exactly this string to getUriForFile, and FileOf expects it in each address it
// maps back.
std::string Authority() {
    return fmt::format("{}.fileprovider", PackageName);
}

// Holds a path and does not touch the disk, so the file need not exist. FileProvider reads `path`
// directly after a cast.
class FileObject final : public JavaObject {
public:
    explicit FileObject(std::filesystem::path path) : JavaObject("java.io.File"), path(std::move(path)) {}
    Result<JavaValue> Call(std::string_view method, std::span<const JavaValue>) override {
        if (method == "getPath") {
            return JavaValue(path.string());
        }
        return Unknown(ClassName(), method);
    }
    std::filesystem::path path;
};

// Gathers what the app sets, without judging it; StartActivity does the checks. A misspelt extra
// key is therefore accepted here and simply not found later.
class IntentObject final : public JavaObject {
public:
    IntentObject() : JavaObject("android.content.Intent") {}
    Result<JavaValue> Call(std::string_view method, std::span<const JavaValue> args) override {
        // Both setters take one string and differ only in the field they write.
        if (method == "setAction" || method == "setType") {
            auto value = Java::Argument<std::string>(args, 0, method);
            if (!value) {
                return Failure{value.Error()};
            }
            (method == "setAction" ? action : type) = *value;
            return JavaValue(std::monostate{});
        }
        if (method == "putExtra") {
            auto key = Java::Argument<std::string>(args, 0, method);
            auto value = Java::Argument<std::string>(args, 1, method);
            if (!key || !value) {
                // Reports the key's error first if both arguments are bad; nothing is stored
                // unless both are good.
                return Failure{!key ? key.Error() : value.Error()};
            }
            // Setting the same key again replaces its value.
            extras[*key] = *value;
            return JavaValue(std::monostate{});
        }
        if (method == "addFlags") {
            auto value = Java::Argument<std::int32_t>(args, 0, method);
            if (!value) {
                return Failure{value.Error()};
            }
            // Flags add up over several calls; a later call does not clear earlier ones.
            flags |= *value;
            return JavaValue(std::monostate{});
        }
        return Unknown(ClassName(), method);
    }
    std::string action, type;
    std::map<std::string, std::string> extras;
    std::int32_t flags = 0;
    /// For a chooser: the intent it offers.
    std::shared_ptr<IntentObject> target;
};

/// Hands out content addresses for files in the capture folders, and maps them back.
class FileProvider final : public JavaClass {
public:
    explicit FileProvider(std::filesystem::path dataFolder) : dataFolder(std::move(dataFolder)) {}

    // Turns a File into an address made of scheme, authority, shared folder and relative path.
    // Argument 0 is not read.
    Result<JavaValue> CallStatic(std::string_view method, std::span<const JavaValue> args) override {
        if (method != "getUriForFile") {
            return Unknown("FileProvider", method);
        }
        auto authority = Java::Argument<std::string>(args, 1, method);
        auto file = Java::Argument<JavaRef>(args, 2, method);
        if (!authority || !file) {
            return Failure{!authority ? authority.Error() : file.Error()};
        }
        if (*authority != Authority()) {
            return Failure{fmt::format("getUriForFile: unknown authority {}", *authority)};
        }
        // The cast gives null for an object of another class as well as for a null reference, so
        // both end in the Failure below.
        auto* given = dynamic_cast<FileObject*>(file->get());
        if (!given) {
            return Failure{"getUriForFile: not a java.io.File"};
        }
        for (const char* folder : SharedFolders) {
            const std::filesystem::path root = dataFolder / folder;
            if (Files::IsInside(given->path, root)) {
                // With the data folder /data, the path /data/CapturedVideos/a/../clip.mp4 becomes
                // clip.mp4 here, and the address ends in CapturedVideos/clip.mp4. The generic form
                // keeps forward slashes on every platform.
                const auto relative =
                    std::filesystem::path(given->path).lexically_normal().lexically_relative(root);
                return JavaValue(
                    fmt::format("{}{}/{}/{}", ContentScheme, *authority, folder, relative.generic_string()));
            }
        }
        return Failure{"getUriForFile: " + given->path.string() + " is not in a shared folder"};
    }

    /// The file of a content address this provider handed out; none for any other address.
    std::optional<std::filesystem::path> FileOf(const std::string& uri) const {
        // The closing slash makes the whole authority match, not just the start of a longer one.
        const std::string prefix = fmt::format("{}{}/", ContentScheme, Authority());
        // Searching backwards from position 0 can match only there, so this tests whether the
        // address starts with the prefix.
        if (uri.rfind(prefix, 0) != 0) {
            return std::nullopt;
        }
        // The address comes from an intent extra and may hold any text. It is normalised before
        // the folder check: CapturedVideos/../notes.txt becomes notes.txt directly in the data
        // folder, which is in neither shared folder.
        const std::filesystem::path path = (dataFolder / uri.substr(prefix.size())).lexically_normal();
        for (const char* folder : SharedFolders) {
            if (Files::IsInside(path, dataFolder / folder)) {
                return path;
            }
        }
        return std::nullopt;
    }

private:
    std::filesystem::path dataFolder;
};

// The activity the app gets as `currentActivity`. It also serves as its own application context,
// and shares the FileProvider so that it can read the addresses that one hands out.
class ActivityObject final : public JavaObject {
public:
    ActivityObject(std::shared_ptr<FileProvider> provider, ShareChooser chooser)
        : JavaObject(Activity::CustomActivityClassName), provider(std::move(provider)),
          chooser(std::move(chooser)) {}

    Result<JavaValue> Call(std::string_view method, std::span<const JavaValue> args) override {
        if (method == "getApplicationContext") {
            return JavaValue(self.lock());
        }
        if (method == "getPackageName") {
            return JavaValue(std::string(PackageName));
        }
        if (method == "startActivity") {
            return StartActivity(args);
        }
        return Unknown(ClassName(), method);
    }

    // Must be set right after construction, since until then getApplicationContext gives null. It
    // is weak because a shared pointer to itself would keep the object alive for good.
    std::weak_ptr<JavaObject> self;

private:
    // Accepts a send intent either bare or wrapped by createChooser, and fails for anything else
    // without calling the chooser.
    Result<JavaValue> StartActivity(std::span<const JavaValue> args) {
        auto given = Java::Argument<JavaRef>(args, 0, "startActivity");
        if (!given) {
            return Failure{given.Error()};
        }
        auto* chooserIntent = dynamic_cast<IntentObject*>(given->get());
        // Unwraps one level. An argument that is no intent leaves null here, and a chooser around
        // a chooser leaves an intent with the wrong action; the next check refuses both.
        IntentObject* intent =
            chooserIntent && chooserIntent->target ? chooserIntent->target.get() : chooserIntent;
        if (!intent || intent->action != ActionSend) {
            return Failure{"startActivity: no activity for this intent"};
        }
        ShareRequest request;
        request.type = intent->type;
        // Text and file are each optional; a missing one leaves its field in the request at its
        // default.
        if (auto text = intent->extras.find(ExtraText); text != intent->extras.end()) {
            request.text = text->second;
        }
        if (auto stream = intent->extras.find(ExtraStream); stream != intent->extras.end()) {
            // Other apps may read the file only through the permission the intent grants.
            auto file = provider->FileOf(stream->second);
            // The flag is looked up on the unwrapped intent, so adding it to the chooser around it
            // has no effect.
            if (!file || !(intent->flags & GrantReadUriPermission)) {
                return Failure{"startActivity: the shared file may not be read: " + stream->second};
            }
            request.file = *file;
        }
        // The host may supply no chooser; the share then still succeeds from the app's point of
        // view.
        if (chooser) {
            chooser(request);
        }
        return JavaValue(std::monostate{});
    }

    std::shared_ptr<FileProvider> provider;
    ShareChooser chooser;
};

// Supplies the Intent constants, from the same definitions that StartActivity checks against, and
// creates intents and choosers.
class IntentClass final : public JavaClass {
public:
    Result<JavaValue> GetStatic(std::string_view field) override {
        if (field == "ACTION_SEND") {
            return JavaValue(std::string(ActionSend));
        }
        if (field == "EXTRA_TEXT") {
            return JavaValue(std::string(ExtraText));
        }
        if (field == "EXTRA_STREAM") {
            return JavaValue(std::string(ExtraStream));
        }
        if (field == "FLAG_GRANT_READ_URI_PERMISSION") {
            return JavaValue(GrantReadUriPermission);
        }
        return Unknown("Intent", field);
    }
    // Constructor arguments are ignored, so an action or type has to be set through the setters.
    Result<JavaRef> New(std::span<const JavaValue>) override {
        return JavaRef(std::make_shared<IntentObject>());
    }
    Result<JavaValue> CallStatic(std::string_view method, std::span<const JavaValue> args) override {
        if (method != "createChooser") {
            return Unknown("Intent", method);
        }
        // Only the intent is read; further arguments, such as a title, are ignored.
        auto given = Java::Argument<JavaRef>(args, 0, method);
        if (!given) {
            return Failure{given.Error()};
        }
        auto target = std::dynamic_pointer_cast<IntentObject>(*given);
        if (!target) {
            return Failure{"createChooser: not an Intent"};
        }
        auto chooser = std::make_shared<IntentObject>();
        chooser->action = "android.intent.action.CHOOSER";
        // Shares the intent rather than copying it: it lives as long as the chooser, and extras or
        // flags added to it before startActivity still count.
        chooser->target = target;
        return JavaValue(JavaRef(chooser));
    }
};

class FileClass final : public JavaClass {
public:
    // The first argument is taken as the full path; others are not read.
    Result<JavaRef> New(std::span<const JavaValue> args) override {
        auto path = Java::Argument<std::string>(args, 0, "File");
        if (!path) {
            return Failure{path.Error()};
        }
        return JavaRef(std::make_shared<FileObject>(*path));
    }
};

class PlayerClass final : public JavaClass {
public:
    explicit PlayerClass(JavaRef activity) : activity(std::move(activity)) {}
    Result<JavaValue> GetStatic(std::string_view field) override {
        if (field == "currentActivity") {
            return JavaValue(activity);
        }
        return Unknown("KorvelPlayer", field);
    }

private:
    // This reference keeps the activity alive once RegisterAndroidClasses has returned, as the
    // activity's own is weak.
    JavaRef activity;
};

class BuildVersion final : public JavaClass {
public:
    Result<JavaValue> GetStatic(std::string_view field) override {
        if (field == "SDK_INT") {
            // A fixed API level, so the app takes the same version-dependent branches on any host.
            return JavaValue(std::int32_t{33});
        }
        return Unknown("Build.VERSION", field);
    }
};

/// A class that only has to exist.
class PresentClass final : public JavaClass {};

/// The app's own activity class: the screen recorder and the media store.
class CustomActivityClass final : public JavaClass {
public:
    // The recorder may be null, for a host that cannot record.
    CustomActivityClass(ScreenRecorder* recorder, MediaStore store)
        : recorder(recorder), store(std::move(store)) {}

    Result<JavaValue> CallStatic(std::string_view method, std::span<const JavaValue> args) override {
        // Comes before the recorder check, so that saving media works without a recorder.
        if (method == "SaveMediaAsync") {
            return SaveMedia(args);
        }
        // From here on each method needs the recorder; without one, even an unknown name gets this
        // Failure.
        if (!recorder) {
            return Failure{"this device records no screen"};
        }
        const JavaValue none{std::monostate{}};
        if (method == "InitializeRecorder") {
            recorder->Initialize();
            return none;
        }
        if (method == "SetVideoBitRate" || method == "SetVideoFrameRate") {
            auto value = Java::Argument<std::int32_t>(args, 0, method);
            if (!value) {
                return Failure{value.Error()};
            }
            method == "SetVideoBitRate" ? recorder->SetBitRate(*value) : recorder->SetFrameRate(*value);
            return none;
        }
        if (method == "SetVideoResolution") {
            auto width = Java::Argument<std::int32_t>(args, 0, method);
            auto height = Java::Argument<std::int32_t>(args, 1, method);
            if (!width || !height) {
                // Neither dimension is applied unless both are valid.
                return Failure{!width ? width.Error() : height.Error()};
            }
            recorder->SetResolution(*width, *height);
            return none;
        }
        if (method == "SetAudioPermission") {
            auto granted = Java::Argument<bool>(args, 0, method);
            if (!granted) {
                return Failure{granted.Error()};
            }
            recorder->SetAudioPermission(*granted);
            return none;
        }
        if (method == "StartRecording") {
            // The path is the second argument; the first is not read.
            auto path = Java::Argument<std::string>(args, 1, method);
            if (!path) {
                return Failure{path.Error()};
            }
            // A recorder that cannot start is reported to the caller, unlike a failed save, which
            // only reaches the log.
            if (Status started = recorder->Start(*path); !started) {
                return Failure{started.Error()};
            }
            return none;
        }
        if (method == "StopRecording") {
            recorder->Stop();
            return none;
        }
        return Unknown(Activity::CustomActivityClassName, method);
    }

private:
    // Bad arguments fail the call itself, while the outcome of the save goes to `report`. Argument
    // 0 is not read.
    Result<JavaValue> SaveMedia(std::span<const JavaValue> args) {
        auto bytes = Java::Argument<JavaBytes>(args, 1, "SaveMediaAsync");
        auto title = Java::Argument<std::string>(args, 2, "SaveMediaAsync");
        auto isVideo = Java::Argument<bool>(args, 3, "SaveMediaAsync");
        if (!bytes || !title || !isVideo) {
            return Failure{!bytes ? bytes.Error() : !title ? title.Error() : isVideo.Error()};
        }
        // The phone's media store fails quietly for the app: only its log says so.
        const auto report = [](Result<std::filesystem::path> saved) {
            if (!saved) {
                Log::Error("The device gallery: {}", saved.Error());
            } else {
                Log::Info("Added to the device gallery: {}", saved->string());
            }
        };
        // As on the phone, the call returns at once: the file is written off the main thread.
        if (AssetSystem* assets = AssetSystem::Current()) {
            // The job may run after this call has returned, so it owns all it needs: a copy of the
            // store and title, and the bytes moved out of the argument to avoid copying a whole
            // picture or video.
            assets->RunInBackground<Result<std::filesystem::path>>(
                nullptr,
                [store = store, bytes = std::move(*bytes), title = *title, isVideo = *isVideo] {
                    return store.Save(bytes, title, isVideo);
                },
                report);
        } else {
            // Without an asset system there is no background to run in, so the save happens here
            // and the caller waits for it.
            report(store.Save(*bytes, *title, *isVideo));
        }
        // Says only that the request was accepted; a background save may still fail.
        return JavaValue(std::monostate{});
    }

    // Not owned: it has to outlive this class's registration.
    ScreenRecorder* recorder;
    MediaStore store;
};

} // namespace

// Takes a request as a chooser does, but only writes it to the log. A request with no file or no
// text shows empty quotes.
void LogShareRequest(const ShareRequest& request) {
    Log::Info("Share chooser ({}): file \"{}\", text \"{}\"; nobody to choose without a display",
              request.type, request.file.string(), request.text);
}

void RegisterAndroidClasses(AndroidClassesOptions options) {
    // One provider serves both the activity and the registered class, so addresses are made and
    // resolved against the same data folder.
    auto provider = std::make_shared<FileProvider>(options.dataFolder);
    auto activity = std::make_shared<ActivityObject>(provider, std::move(options.chooser));
    // Done before registration, so the app cannot reach an activity whose context is still null.
    activity->self = activity;
    Java::RegisterClass(Activity::PlayerClassName, std::make_shared<PlayerClass>(activity));
    Java::RegisterClass(
        Activity::CustomActivityClassName,
        std::make_shared<CustomActivityClass>(options.recorder, MediaStore(options.mediaFolders)));
    Java::RegisterClass("android.content.Intent", std::make_shared<IntentClass>());
    Java::RegisterClass("java.io.File", std::make_shared<FileClass>());
    Java::RegisterClass("androidx.core.content.FileProvider", provider);
    Java::RegisterClass("android.os.Build$VERSION", std::make_shared<BuildVersion>());
    AndroidVideoPlayer::Register();
    // The class is present only if there is a recorder, in line with CustomActivityClass, which
    // refuses recording calls without one.
    if (options.recorder) {
        Java::RegisterClass("android.media.projection.MediaProjectionManager",
                            std::make_shared<PresentClass>());
    }
}

} // namespace korvel
