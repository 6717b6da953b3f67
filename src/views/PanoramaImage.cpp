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
    ImageUrl = content ? content->ImageUrl.value_or("") : "";
    ThumbnailURL = content ? content->ThumbnailUrl.value_or("") : "";
}

void PanoramaImage::LoadContent() {
    GameObject* loaderObject = GetScene().CreateObject("PanoramaTextureLoader");
    auto* loader = loaderObject->AddComponent<SimpleTextureLoader>();
    textureLoader = loader;
    loader->TextureLoaded.Subscribe(
        this, [this](const std::shared_ptr<Texture2D>& texture) { GotTexture(texture); });
    loader->LoadTextureFromURL(ImageUrl);
    // A cached picture has already ended the load, and its loader is on its way out.
    const ContentParent* parent = gameObject().GetComponentInParent<ContentParent>();
    if (textureLoader && parent && parent->Loader) {
        textureLoader->ReportProgressTo(parent->Loader.Get());
    }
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
    auto* renderer = GetComponent<MeshRenderer>();
    if (!renderer) {
        renderer = gameObject().AddComponent<MeshRenderer>();
    }
    renderer->SetSharedMaterial(std::make_shared<Material>("Unlit"));
    auto* filter = GetComponent<MeshFilter>();
    if (!filter) {
        filter = gameObject().AddComponent<MeshFilter>();
    }
    filter->SetMesh(MeshTools::CreateSphereInvertedUV());
    applyPlacement();
}

void PanoramaImage::ResetShader() {
    if (auto* renderer = GetComponent<MeshRenderer>(); renderer && renderer->GetMaterial()) {
        renderer->GetMaterial()->SetShader(Shader::FindOrMissing("Unlit"));
    }
}

void PanoramaImage::OnDestroy() {
    if (textureLoader) {
        GetScene().Destroy(&textureLoader->gameObject());
    }
}

} // namespace Korvel
