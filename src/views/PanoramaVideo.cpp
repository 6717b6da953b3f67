/*
 * Gives the video player its panorama parts: the address with a quality suffix, the loop range and
 * the inward sphere as display. Showing the mesh comes before placing it, and the shader reset
 * covers child renderers as well.
 */
#include "views/PanoramaVideo.h"

#include "client/Config.h"
#include "client/models/ContentTypes.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Shader.h"
#include "engine/scene/GameObject.h"
#include "views/MeshTools.h"

namespace Korvel {

using namespace korvel;
namespace Models = KorvelLibrary::Models;

PanoramaVideo::PanoramaVideo() {
    finishProgressOnLoad = false;
    resortInEditMode = false;
}

void PanoramaVideo::SetProperties() {
    const auto* content = dynamic_cast<const Models::ContentTypes::PanoramaVideo*>(Content.get());
    // Fields keep their earlier values when the record is of another kind.
    if (!content) {
        return;
    }
    // The suffix follows the address directly; no separator is added here.
    VideoUrl = content->VideoUrl.value_or("") + Config::VideoQualityVersions[2];
    ThumbnailURL = content->ThumbnailUrl.value_or("");
    loop = content->Loop;
    loopStart = content->LoopStartTime;
    loopEnd = content->LoopEndTime;
}

void PanoramaVideo::buildDisplay() {
    showMesh("Unlit", MeshTools::CreateSphereInvertedUV());
    applyPlacement();
}

void PanoramaVideo::ResetShader() {
    // Shader records can reach all renderers below the view, so the reset does too, skipping those
    // without a material.
    for (auto* renderer : gameObject().GetComponentsInChildren<Renderer>(true)) {
        if (renderer->GetMaterial()) {
            renderer->GetMaterial()->SetShader(Shader::FindOrMissing("Unlit/Texture"));
        }
    }
}

} // namespace Korvel
