/*
 * Fills the type registry with the content views and their helper components, tying each class to
 * a fixed string name. The names are written out by hand, so renaming a class does not change the
 * name it is looked up by.
 */
#include "views/ViewTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "views/ExternalVideo.h"
#include "views/OfflinePackage.h"
#include "views/PanoramaImage.h"
#include "views/PanoramaVideo.h"
#include "views/SimpleImage.h"
#include "views/SimpleTextureLoader.h"
#include "views/SimpleVideo.h"
#include "views/SimpleVideoPlayer.h"
#include "views/TextBox.h"
#include "views/VideoPlayButton.h"
#include "views/audio/Audio.h"
#include "views/audio/AudioPlayer.h"
#include "views/audio/AudioVisualiser.h"
#include "views/audio/SimpleAudioLoader.h"
#include "views/models/AnimatorPlayer.h"
#include "views/models/AssetBundle.h"
#include "views/models/AssetModel.h"
#include "views/models/SimpleBundleLoader.h"

namespace Korvel {

// The part after "Korvel." does not mirror the C++ namespace: the classes all live in Korvel
// itself. A new view must be added here under the exact name its users ask for.
void RegisterViewTypes(korvel::TypeRegistry& types) {
    types.Register<SimpleImage>("Korvel.Views.SimpleImage");
    types.Register<SimpleVideo>("Korvel.Views.SimpleVideo");
    types.Register<PanoramaImage>("Korvel.Views.PanoramaImage");
    types.Register<PanoramaVideo>("Korvel.Views.PanoramaVideo");
    types.Register<ExternalVideo>("Korvel.Views.ExternalVideo");
    // Players and other helpers go under "Korvel.Utils.", which keeps them apart from the names
    // built from a content kind.
    types.Register<SimpleVideoPlayer>("Korvel.Utils.SimpleVideoPlayer");
    types.Register<TextBox>("Korvel.Views.TextBox");
    types.Register<Audio>("Korvel.Views.Audio");
    types.Register<AudioPlayer>("Korvel.Utils.AudioPlayer");
    types.Register<AudioVisualiser>("Korvel.Utils.AudioVisualiser");
    // The loaders have a prefix of their own, "Korvel.Comm.".
    types.Register<SimpleAudioLoader>("Korvel.Comm.SimpleAudioLoader");
    types.Register<VideoPlayButton>("Korvel.VideoPlayButton");
    types.Register<AssetModel>("Korvel.Views.AssetModel");
    types.Register<AssetBundle>("Korvel.Views.AssetBundle");
    types.Register<AnimatorPlayer>("Korvel.Utils.AnimatorPlayer");
    types.Register<SimpleBundleLoader>("Korvel.Comm.SimpleBundleLoader");
    types.Register<OfflinePackage>("Korvel.Views.OfflinePackage");
    types.Register<SimpleTextureLoader>("Korvel.Comm.SimpleTextureLoader");
}

} // namespace Korvel
