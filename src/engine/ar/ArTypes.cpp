#include "engine/ar/ArTypes.h"

#include "engine/ar/ArCamera.h"
#include "engine/ar/Targets.h"
#include "engine/ar/capture/RegionCapture.h"
#include "engine/ar/capture/RenderTextureCamera.h"
#include "engine/ar/cloud/CloudRecognition.h"
#include "engine/ar/planes/ArAnchorManager.h"
#include "engine/ar/planes/ArPlaneManager.h"
#include "engine/ar/planes/ArRaycastManager.h"
#include "engine/ar/planes/ArTrackedImageManager.h"
#include "engine/scene/TypeRegistry.h"

namespace korvel {

void RegisterArTypes(TypeRegistry& types) {
    types.Register<ArCamera>("ArCamera");
    types.Register<VideoBackground>("VideoBackground");
    types.Register<ImageTarget>("ImageTarget");
    types.Register<CylinderTarget>("CylinderTarget");
    types.Register<MarkerTarget>("MarkerTarget");
    types.Register<CloudRecognition>("CloudRecognition");
    types.Register<ArPlaneManager>("ArPlaneManager");
    types.Register<ArPlane>("ArPlane");
    types.Register<ArRaycastManager>("ArRaycastManager");
    types.Register<ArAnchorManager>("ArAnchorManager");
    types.Register<ArAnchor>("ArAnchor");
    types.Register<ArTrackedImageManager>("ArTrackedImageManager");
    types.Register<ArTrackedImage>("ArTrackedImage");
    types.Register<RegionCapture>("RegionCapture");
    types.Register<RenderTextureCamera>("RenderTextureCamera");
}

} // namespace korvel
