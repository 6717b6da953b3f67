#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <memory>
#include <string>

namespace korvel {
class AspectRatioFitter;
class Button;
class GameObject;
class RawImage;
class Texture2D;
class Transform;
class VideoPlayer;
} // namespace korvel

namespace Korvel {

/// A captured video over the whole menu on black, filling the screen with its aspect kept (the
/// edges cropped): a tap pauses and plays, the close button, the back key and the video's end
/// close it.
class FullscreenMoviePlayer final : public korvel::Component {
public:
    static void Describe(korvel::Properties<FullscreenMoviePlayer>& properties);

    static constexpr const char* TemplatePath = "UIPrefabs/Gallery/MoviePlayer";

    korvel::Handle<korvel::RawImage> picture;
    korvel::Handle<korvel::Button> pauseArea;
    korvel::Handle<korvel::Button> closeButton;
    /// Shown while paused.
    korvel::Handle<korvel::GameObject> playIcon;

    /// Opens the player over `menu` on the video at `path`; the one open before closes.
    static FullscreenMoviePlayer* Play(korvel::Transform& menu, const std::string& path);
    /// Closes the open player; false when none is open.
    static bool CloseIfOpen();

    void Close();
    bool Paused() const;

protected:
    void OnStart() override;

private:
    void Open(const std::string& path);
    void TogglePause();

    korvel::Handle<korvel::VideoPlayer> player;
    std::shared_ptr<korvel::Texture2D> texture;
};

} // namespace Korvel
