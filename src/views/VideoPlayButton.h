#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"

namespace korvel {
class Renderer;
struct RaycastHit;
} // namespace korvel

namespace Korvel {

class SimpleVideoPlayer;

/// What a tap on a video's play button does.
KORVEL_ENUM(PlayButtonAction, None = 0, WhenPaused = 1, Always = 2)

/// The tap-to-play control lying on a video: a square hit area in the middle of the video (its
/// object is a child of the video's, with the video's quad and a collider) and a play icon that
/// shows while the video does not play and is shown. `WhenPaused` only starts a paused video;
/// `Always` toggles it.
class VideoPlayButton final : public korvel::Component {
public:
    PlayButtonAction ButtonAction = PlayButtonAction::WhenPaused;

    /// The icon's renderer; empty until the first frame.
    korvel::Renderer* Icon() const { return rend.Get(); }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void makeIcon();
    void makeSquare();
    void onPlayStateChanged(bool playState);
    void onTapped(const korvel::RaycastHit& hit);

    korvel::Handle<SimpleVideoPlayer> videoPlayer;
    korvel::Handle<korvel::Renderer> rend;
};

} // namespace Korvel
