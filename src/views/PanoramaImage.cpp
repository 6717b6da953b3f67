/*
 * Fetches one picture through a temporary texture loader and shows it on the inward sphere.
 * LoadContent starts the fetch and GotTexture finishes it, with or without a picture, ending the
 * load and disposing of the loader. The answer can come during the loading call itself, for
 * instance with an empty address or a cached picture.
 */
#include "views/PanoramaImage.h"

#include "client/models/ContentTypes.h"
#include "core/content/ContentParent.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Shader.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/Scene.h"
#include "views/MeshTools.h"
#include "views/SimpleTextureLoader.h"

namespace Korvel {

using namespace korvel;

void PanoramaImage::SetProperties() {
    const auto* content =
        dynamic_cast<const KorvelLibrary::Models::ContentTypes::PanoramaImage*>(Content.get());
    // A record of another kind empties both addresses; the loader answers an empty image address
    // with no texture, which leads to the error notice.
    ImageUrl = content ? content->ImageUrl.value_or("") : "";
    ThumbnailURL = content ? content->ThumbnailUrl.value_or("") : "";
}

void PanoramaImage::LoadContent() {
    SimpleTextureLoader::StartFor(*this, textureLoader, "PanoramaTextureLoader", ImageUrl,
                                  &PanoramaImage::GotTexture);
}

void PanoramaImage::GotTexture(const std::shared_ptr<Texture2D>& texture) {
    CreateDisplayMesh();
    if (!texture) {
        ShowContentError();
        ContentLoaded(true);
    } else {
        if (textureLoader) {
            textureLoader->TextureLoaded.Unsubscribe(this);
        }
        ContentLoaded(true);
        // Looked up again after ContentLoaded, which applies the shader records and raises
        // ViewLoaded, so the picture goes on the material in use by then.
        if (auto* renderer = GetComponent<MeshRenderer>(); renderer && renderer->SharedMaterial()) {
            renderer->SharedMaterial()->SetMainTexture(texture);
        }
    }
    if (textureLoader) {
        GetScene().Destroy(&textureLoader->gameObject());
        textureLoader.Reset();
    }
}

void PanoramaImage::CreateDisplayMesh() {
    showMesh("Unlit", MeshTools::CreateSphereInvertedUV());
    applyPlacement();
}

void PanoramaImage::ResetShader() {
    if (auto* renderer = GetComponent<MeshRenderer>(); renderer && renderer->GetMaterial()) {
        renderer->GetMaterial()->SetShader(Shader::FindOrMissing("Unlit"));
    }
}

void PanoramaImage::OnDestroy() {
    // Still set only while a load is unfinished; the loader has its own object, which must go too.
    if (textureLoader) {
        GetScene().Destroy(&textureLoader->gameObject());
    }
}

} // namespace Korvel
