/*
 * Draws a texture as one quad over the object's rectangle, and can size that rectangle to the part
 * of the texture that UvRect selects. What PopulateMesh reads from this class also goes into
 * AddMeshInputs, so a new drawing field belongs in both.
 */
#include "engine/gui/graphics/RawImage.h"

#include "engine/gui/core/ChangeKey.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/render/resources/Texture.h"

namespace korvel {

void RawImage::Describe(Properties<RawImage>& properties) {
    properties.Include<Graphic>();
    properties.Field("Texture", &RawImage::Texture);
    properties.Field("UvRect", &RawImage::UvRect);
}

void RawImage::SetNativeSize() {
    if (!Texture) {
        return;
    }
    RectTransform& rect = rectTransform();
    rect.SetAnchorMax(rect.AnchorMin());
    // Only the selected part counts: a texture 256 wide with a UvRect width of 0.5 gives 128.
    rect.SetSizeDelta({Texture->Width() * UvRect.width, Texture->Height() * UvRect.height});
}

void RawImage::AddMeshInputs(ChangeKey& key) const {
    Graphic::AddMeshInputs(key);
    // The texture is keyed by address, so new pixels in the same texture do not alter this entry.
    key.Add(static_cast<const void*>(Texture.get())).Add(UvRect);
}

void RawImage::PopulateMesh(UiMesh& mesh) {
    UiMeshPart& part = mesh.emplace_back();
    part.texture = Texture;
    const Rect rect = rectTransform().GetRect();
    part.AddQuad(rect.Min(), rect.Max(), UvRect.Min(), UvRect.Max(), ToColor32(Color));
}

} // namespace korvel
