#pragma once

#include "client/models/Content.h"

namespace KorvelLibrary::Models::ContentTypes {

/// The kinds by number. Nothing takes it: kinds are told apart by `Type` and by their classes.
enum class ContentType {
    SimpleImage = 0,
    SimpleVideo = 1,
    AssetBundle = 2,
    AssetModel = 3,
    PanoramaImage = 4,
    PanoramaVideo = 5,
    OfflinePackage = 6,
    Audio = 7,
    TextBox = 8,
    ExternalVideo = 9,
};

class SimpleImage final : public Content {
public:
    SimpleImage() : Content("SimpleImage") {}
    String ImageUrl;
    String ThumbnailUrl;
    Ref<Content> Clone() const override;
};

class SimpleVideo final : public Content {
public:
    SimpleVideo() : Content("SimpleVideo") {}
    String VideoUrl;
    String ThumbnailUrl;
    bool Loop = false;
    /// Seconds.
    float LoopStartTime = 0;
    float LoopEndTime = 0;
    /// The requested video quality, as a VideoResolution name.
    String Resolution;
    Ref<Content> Clone() const override;
};

/// A 3-D model.
class AssetModel final : public Content {
public:
    AssetModel() : Content("AssetModel") {}
    List<AssetUrl> AssetUrls = NewList<AssetUrl>();
    String ThumbnailUrl;
    Ref<Content> Clone() const override;
};

/// A scene package, one file per platform.
class AssetBundle final : public Content {
public:
    AssetBundle() : Content("AssetBundle") {}
    List<DeviceUrl> DeviceUrls = NewList<DeviceUrl>();
    String ThumbnailUrl;
    Ref<Content> Clone() const override;
};

/// A 360-degree picture.
class PanoramaImage final : public Content {
public:
    PanoramaImage() : Content("PanoramaImage") {}
    String ImageUrl;
    String ThumbnailUrl;
    Ref<Content> Clone() const override;
};

/// A 360-degree video.
class PanoramaVideo final : public Content {
public:
    PanoramaVideo() : Content("PanoramaVideo") {}
    String VideoUrl;
    String ThumbnailUrl;
    bool Loop = false;
    /// Seconds.
    float LoopStartTime = 0;
    float LoopEndTime = 0;
    Ref<Content> Clone() const override;
};

/// A package of the trigger's content saved for use without a connection, one file per platform.
class OfflinePackage final : public Content {
public:
    OfflinePackage() : Content("OfflinePackage") {}
    List<DeviceUrl> DeviceUrls = NewList<DeviceUrl>();
    Ref<Content> Clone() const override;
};

class Audio final : public Content {
public:
    Audio() : Content("Audio") {}
    String AudioUrl;
    bool Loop = false;
    /// Seconds.
    float LoopStartTime = 0;
    float LoopEndTime = 0;
    Ref<Content> Clone() const override;
};

class TextBox final : public Content {
public:
    TextBox() : Content("TextBox") {}
    String Text;
    int Width = 0;
    int Height = 0;
    String FontFace;
    /// When set, the text is loaded from this address.
    String TextUrl;
    int FontSize = 0;
    Ref<Models::Color> FontColor;
    /// A decimal number in the backend; a double holds every value it sends.
    double LineSpacing = 0;
    Ref<Content> Clone() const override;
};

/// A video hosted elsewhere.
class ExternalVideo final : public Content {
public:
    ExternalVideo() : Content("ExternalVideo") {}
    String VideoUrl;
    bool Loop = false;
    Ref<Content> Clone() const override;
};

} // namespace KorvelLibrary::Models::ContentTypes
