#pragma once

#include "base/Maths.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <memory>
#include <vector>

namespace korvel {

class Camera;
class ImageTarget;
class Material;
class Mesh;
class RenderTextureCamera;
class Texture;

/// Straightens a tracked print out of the camera picture. Its own mesh, a square grid of the same
/// vertices as the plane primitive, shows the camera picture; every frame each vertex gets the
/// picture coordinates of the screen point where the matching grid point of the print lies. The
/// RenderTextureCamera below draws that mesh, so its texture holds the print as it looks now, flat,
/// its top edge up. The AR camera does not draw the mesh.
class RegionCapture final : public Component {
public:
    static void Describe(Properties<RegionCapture>& properties);

    /// Where the viewport point `viewport` shows the camera picture: its texture coordinates, when
    /// the picture's plane reaches out to `overflow` (its least viewport x and y, neither above 0)
    /// on the left and bottom and as far on the other sides.
    static Vector2 PictureCoordinates(Vector2 viewport, Vector2 overflow, bool flipX, bool flipY);

    /// The object of the AR camera's video background (its mesh and material).
    Handle<GameObject> BackgroundPlane;
    /// Mirror the picture coordinates horizontally, vertically: for a picture stored mirrored.
    bool FlipX = false;
    bool FlipY = false;
    Handle<Camera> ARCamera;
    /// The content parent of the coloured content, below the print's target.
    Handle<GameObject> ContentParent;

    /// Set up once the fields above are filled. Failures are logged and leave the object idle.
    void Init();
    bool Initialized() const { return initializeComplete; }
    RenderTextureCamera* RenderCamera() const { return rtc.Get(); }

private:
    void OnCreate() override;
    void OnLateUpdate(float deltaTime) override;
    void OnDestroy() override;
    void followPicture();

    bool initializeComplete = false;
    Handle<ImageTarget> imageTargetBehaviour;
    std::shared_ptr<Texture> videoBackgroundTexure;
    std::shared_ptr<Mesh> regionMesh;
    std::shared_ptr<Material> regionMaterial;
    std::vector<Vector3> targetVertices;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    Handle<RenderTextureCamera> rtc;
    Handle<GameObject> tempPlane;
};

} // namespace korvel
