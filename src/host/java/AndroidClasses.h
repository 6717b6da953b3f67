#pragma once

#include "host/java/MediaStore.h"
#include "platform/phone/JavaBridge.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace korvel {

class ScreenRecorder;

/// What the share chooser is given: the content type, the shared file (a path the app's file
/// provider may hand out; empty for a text) and the text.
struct ShareRequest {
    std::string type;
    std::filesystem::path file;
    std::string text;
};

/// The system's share chooser: the window's, or the headless one that logs the request.
using ShareChooser = std::function<void(const ShareRequest&)>;

struct AndroidClassesOptions {
    /// The app's data folder: its file provider hands out the capture folders in it.
    std::filesystem::path dataFolder;
    ShareChooser chooser;
    MediaStore::Folders mediaFolders;
    /// Null: the device cannot record its screen.
    ScreenRecorder* recorder = nullptr;
};

/// Registers the Java side that sharing, the device gallery and the screen recorder call: the
/// player's current activity (with its application context and startActivity), the app's own
/// activity class (recorder and media store), Intent, File, FileProvider, the API level and the
/// media-projection class that tells screen recording is possible, and the video player.
void RegisterAndroidClasses(AndroidClassesOptions options);

/// The headless chooser: nobody can choose, so the request is logged.
void LogShareRequest(const ShareRequest& request);

} // namespace korvel
