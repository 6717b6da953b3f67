/*
 * Loads a picture through a temporary texture loader and, once its size is known, builds a quad
 * for it. LoadContent starts the fetch; GotTexture builds the quad, ends the load and removes the
 * loader. The material's main texture doubles as the record of the picture's size, which
 * ResetTransform reads back later. Edit mode runs a repeating task that refreshes the transparent
 * order.
 */
#include "views/SimpleImage.h"

#include "client/models/ContentTypes.h"
#include "core/content/ContentParent.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Shader.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/Scene.h"
#include "views/MeshTools.h"
#include "views/SimpleTextureLoader.h"

#include <limits>

namespace Korvel {

using namespace korvel;
namespace Models = KorvelLibrary::Models;

void SimpleImage::SetProperties() {
    const auto* content =
        dynamic_cast<const KorvelLibrary::Models::ContentTypes::SimpleImage*>(Content.get());
    ImageUrl = content ? content->ImageUrl.value_or("") : "";
    ThumbnailURL = content ? content->ThumbnailUrl.value_or("") : "";
}

void SimpleImage::LoadContent() {
    SimpleTextureLoader::StartFor(*this, textureLoader, "SimpleTextureLoader", ImageUrl,
                                  &SimpleImage::GotTexture);
}

void SimpleImage::GotTexture(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) {
        ShowContentError();
    } else {
        if (textureLoader) {
            textureLoader->TextureLoaded.Unsubscribe(this);
        }
        CreateDisplayMesh(texture->Width(), texture->Height());
        // No null check is needed: CreateDisplayMesh has just had showMesh give this object a
        // renderer and a material.
        GetComponent<MeshRenderer>()->SharedMaterial()->SetMainTexture(texture);
    }
    // Must follow the quad, because ending the load applies the shader records to the renderers
    // that exist by then.
    ContentLoaded(true);
    if (textureLoader) {
        GetScene().Destroy(&textureLoader->gameObject());
        textureLoader.Reset();
    }
}

void SimpleImage::CreateDisplayMesh(int textureWidth, int textureHeight) {
    // The quad always takes part in the transparent order, whatever its shader records say.
    isTransparent = true;
    showMesh("Transparent", MeshTools::CreateQuadXZ(1, 1));

    // The conditional makes a temporary, either a copy of the record's placement or a default one,
    // and the reference keeps it alive to the end of the method.
    const Models::Transform& placement =
        Content && Content->Transform ? *Content->Transform : Models::Transform();
    // Position and rotation are set only when the record has them; otherwise the object keeps its
    // current ones.
    if (placement.Position) {
        transform().SetLocalPosition({placement.Position->X, placement.Position->Y, placement.Position->Z});
    }
    if (placement.Rotation) {
        transform().SetLocalEulerAngles(
            {placement.Rotation->X, placement.Rotation->Y, placement.Rotation->Z});
    }
    const Models::Scale scale = placement.Scale ? *placement.Scale : Models::Scale();
    // One unusable axis discards all three: (2, 0, 2) with a 1920 x 1080 picture becomes about
    // (1.78, 1, 1).
    if (aboutZero(scale.X) || aboutZero(scale.Y) || aboutZero(scale.Z)) {
        // A unit-deep quad as wide as the picture's aspect ratio.
        const float aspect =
            textureHeight > 0 ? static_cast<float>(textureWidth) / static_cast<float>(textureHeight) : 1;
        transform().SetLocalScale({aspect, 1, 1});
    } else {
        transform().SetLocalScale({scale.X, scale.Y, scale.Z});
    }
}

bool SimpleImage::aboutZero(float value) {
    // The limit is the smallest positive float, so tiny but ordinary scales such as 0.0001 still
    // count as usable.
    return value <= std::numeric_limits<float>::denorm_min();
}

// Goes back to the picture's own shape, not to the scale in the content record. Before a picture
// is there, or after a failed load, the aspect stays 1.
void SimpleImage::ResetTransform() {
    float aspect = 1;
    if (auto* renderer = GetComponent<MeshRenderer>(); renderer && renderer->SharedMaterial()) {
        if (const auto texture = renderer->SharedMaterial()->MainTexture();
            texture && texture->Height() > 0) {
            aspect = static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
        }
    }
    transform().SetLocalPosition({0, 0.001f, 0});
    transform().SetLocalScale({aspect, 1, 1});
    transform().SetLocalEulerAngles({0, 0, 0});
}

void SimpleImage::ResetShader() {
    if (auto* renderer = GetComponent<MeshRenderer>(); renderer && renderer->GetMaterial()) {
        renderer->GetMaterial()->SetShader(Shader::FindOrMissing("Transparent"));
    }
}

void SimpleImage::SetEditMode(bool isOn) {
    const bool wasOn = editMode;
    AbstractView::SetEditMode(isOn);
    // Only the change from off to on starts the task, so repeated calls with true do not stack up
    // loops.
    if (isOn && !wasOn) {
        StartTask(UpdateQueue());
    }
}

Task SimpleImage::UpdateQueue() {
    // The flag is read before each wait, so one more update can follow after edit mode is switched
    // off.
    while (editMode) {
        auto pause = WaitSeconds(0.1);
        co_await pause;
        UpdateRenderQueuePositions();
    }
}

void SimpleImage::OnDestroy() {
    // The picture is this view's; it goes with the quad's material.
    if (auto* renderer = GetComponent<MeshRenderer>(); renderer && renderer->SharedMaterial()) {
        renderer->SharedMaterial()->SetMainTexture(nullptr);
    }
    // Covers a view destroyed before its picture arrived; GotTexture has otherwise emptied the
    // handle.
    if (textureLoader) {
        GetScene().Destroy(&textureLoader->gameObject());
    }
}

} // namespace Korvel
