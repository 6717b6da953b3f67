#pragma once

#include "base/Event.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

struct ApplicationState {
    std::string version = "0.1.0";
    /// The app's private data folder, kept between runs.
    std::filesystem::path persistentDataPath;
    /// A folder for caches that the system may clear.
    std::filesystem::path temporaryCachePath;
    /// Frames per second the app asks for; -1 for the platform's default.
    int targetFrameRate = -1;
    bool quitRequested = false;
    /// The deep link the app was last opened with; empty when none.
    std::string absoluteUrl;
    /// Opens an address with the system (the host's); false when it refused. Null: nothing opens.
    std::function<bool(const std::string& url)> openUrl;
    /// Every address the app asked to open, in order.
    std::vector<std::string> openedUrls;
};

/// The app as the system sees it. Pause and resume are the engine's ApplicationPaused event.
/// Per engine, main thread only.
namespace Application {
const std::string& Version();
const std::filesystem::path& PersistentDataPath();
const std::filesystem::path& TemporaryCachePath();
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);
/// Asks the host to end the app after this frame.
void Quit();
bool QuitRequested();

/// Opens a web address (or a store page) with the system's browser or the app registered for it.
/// Only absolute addresses of the schemes http, https, mailto, tel and market are opened.
bool OpenUrl(std::string_view url);

const std::string& AbsoluteUrl();
/// Raised on the main thread for each deep link that arrives while the app runs.
Event<const std::string&>& DeepLinkActivated();
/// Makes `url` the current deep link and raises DeepLinkActivated (main thread; post to it from
/// elsewhere with MainThread::Poster()).
void ActivateDeepLink(const std::string& url);

/// The state itself: the host fills it in and reads the requests.
ApplicationState& State();
} // namespace Application
} // namespace korvel
