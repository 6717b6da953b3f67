/*
 * Turns a picture into triangles for a UI rectangle: stretched, sliced by its borders, tiled, or
 * filled in part. PopulateMesh opens one mesh part and hands it to the routine for Type, with
 * Simple as the fallback where slicing or tiling does not apply. Sprite pixels become canvas units
 * through PixelsPerUnit, which drawing, native size and preferred size share. DrawingRect serves
 * Simple, Filled and the alpha hit test, so they agree on where an aspect-preserving picture lies.
 * AddMeshInputs and AddLayoutInputs mirror what the mesh and the preferred sizes read, so a new
 * input belongs in the matching one.
 */
#include "engine/gui/graphics/UiImage.h"

#include "engine/gui/core/Canvas.h"
#include "engine/gui/core/CanvasScaler.h"
#include "engine/gui/core/ChangeKey.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/render/resources/Texture.h"

#include <algorithm>
#include <cmath>

namespace korvel {
namespace {

/// Maps a point of `rect` to the matching texture coordinate of `uv`.
Vector2 UvAt(Vector2 point, const Rect& rect, const Rect& uv) {
    // An axis of zero size maps to the start of `uv` instead of dividing by zero. Points outside
    // the rectangle are extrapolated, not clamped.
    const float u = rect.width != 0 ? (point.x - rect.x) / rect.width : 0;
    const float v = rect.height != 0 ? (point.y - rect.y) / rect.height : 0;
    return {uv.x + u * uv.width, uv.y + v * uv.height};
}

UiVertex Corner(Vector2 point, const Rect& rect, const Rect& uv, Color32 color) {
    return {{point.x, point.y, 0}, UvAt(point, rect, uv), color};
}

/// Where a ray from `center` (inside or on the edge of `rect`) leaves it.
Vector2 ExitPoint(const Rect& rect, Vector2 center, Vector2 direction) {
    // Finds the distance to the side the ray faces on each axis and keeps the nearer. A unit
    // direction has at least one sizeable component, so this starting value is always replaced.
    float t = 1e30f;
    // The threshold drops components that are only rounding noise. The cosine of 90 degrees comes
    // out as a tiny non-zero number, and a ray going straight up from the left edge would
    // otherwise seem to leave at once through that edge.
    if (direction.x > 1e-6f) {
        t = std::min(t, (rect.x + rect.width - center.x) / direction.x);
    } else if (direction.x < -1e-6f) {
        t = std::min(t, (rect.x - center.x) / direction.x);
    }
    if (direction.y > 1e-6f) {
        t = std::min(t, (rect.y + rect.height - center.y) / direction.y);
    } else if (direction.y < -1e-6f) {
        t = std::min(t, (rect.y - center.y) / direction.y);
    }
    // Rounding may put the centre slightly past an edge; the distance is then held at zero, so the
    // ray does not run backwards.
    return center + direction * std::max(0.0f, t);
}

Vector2 Direction(float degrees) {
    return {std::cos(degrees * Deg2Rad), std::sin(degrees * Deg2Rad)};
}

/// The part of `rect` swept by a ray about `center` from `startDegrees` through `sweepDegrees`
/// (negative: clockwise), as a fan of triangles.
void FanFill(UiMeshPart& part, const Rect& rect, const Rect& uv, Color32 color, Vector2 center,
             float startDegrees, float sweepDegrees) {
    if (std::abs(sweepDegrees) < 1e-3f || rect.width <= 0 || rect.height <= 0) {
        return;
    }
    // Outline points paired with how many degrees into the sweep they lie, so that sorting gives
    // the order in which the ray meets them.
    std::vector<std::pair<float, Vector2>> boundary;
    boundary.emplace_back(0.0f, ExitPoint(rect, center, Direction(startDegrees)));
    const float sign = sweepDegrees < 0 ? -1.0f : 1.0f;
    const float reach = std::abs(sweepDegrees);
    // Corners inside the sweep have to join the outline, or the triangle between two exit points
    // would cut them off.
    for (Vector2 corner : {rect.Min(), Vector2(rect.x, rect.y + rect.height), rect.Max(),
                           Vector2(rect.x + rect.width, rect.y)}) {
        const Vector2 offset = corner - center;
        // A corner at the centre has no direction. This happens with Radial90, which turns about a
        // corner.
        if (std::abs(offset.x) < 1e-4f && std::abs(offset.y) < 1e-4f) {
            continue;
        }
        const float angle = std::atan2(offset.y, offset.x) * Rad2Deg;
        // Measures the angle in the direction of the sweep, from 0 up to 360. Clockwise from -90,
        // a corner at 180 gives -270, which becomes 90.
        float along = std::fmod((angle - startDegrees) * sign, 360.0f);
        if (along < 0) {
            along += 360.0f;
        }
        // Corners on the first or last ray are left out, since the exit points already stand there
        // and a second copy would add an empty triangle.
        if (along > 1e-3f && along < reach - 1e-3f) {
            boundary.emplace_back(along, corner);
        }
    }
    boundary.emplace_back(reach, ExitPoint(rect, center, Direction(startDegrees + sweepDegrees)));
    std::sort(boundary.begin(), boundary.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const UiVertex hub = Corner(center, rect, uv, color);
    for (std::size_t i = 0; i + 1 < boundary.size(); ++i) {
        const UiVertex a = Corner(boundary[i].second, rect, uv, color);
        const UiVertex b = Corner(boundary[i + 1].second, rect, uv, color);
        // Clockwise seen from the front: the sweep's own turning decides the order.
        if (sign < 0) {
            part.AddTriangle(hub, a, b);
        } else {
            part.AddTriangle(hub, b, a);
        }
    }
}

} // namespace

void UiImage::Describe(Properties<UiImage>& properties) {
    properties.Include<Graphic>();
    properties.Field("Sprite", &UiImage::Sprite);
    properties.Field("Type", &UiImage::Type);
    properties.Field("PreserveAspect", &UiImage::PreserveAspect);
    properties.Field("FillCenter", &UiImage::FillCenter);
    properties.Field("FillMethod", &UiImage::FillMethod);
    properties.Field("FillAmount", &UiImage::FillAmount).Range(0, 1);
    properties.Field("FillClockwise", &UiImage::FillClockwise);
    properties.Field("FillOrigin", &UiImage::FillOrigin).Range(0, 3);
    properties.Field("PixelsPerUnitMultiplier", &UiImage::PixelsPerUnitMultiplier);
    properties.Field("AlphaHitTestMinimumThreshold", &UiImage::AlphaHitTestMinimumThreshold).Range(0, 1);
}

// Sprite pixels per canvas unit: a sprite with 200 pixels per unit against a reference of 100
// gives 2, so 64 pixels take up 32 units. The reference comes from the root canvas's scaler, or is
// 100 without one.
float UiImage::PixelsPerUnit() const {
    float reference = 100;
    if (Canvas* found = canvas()) {
        if (const auto* scaler = found->RootCanvas()->GetComponent<CanvasScaler>()) {
            reference = scaler->ReferencePixelsPerUnit;
        }
    }
    const float spritePixels = Sprite ? Sprite->PixelsPerUnit() : 100;
    // Callers divide by this result, so it has to stay above zero. Sprite holds only positive
    // values, and a reference that is not positive gives 1.
    return reference > 0 ? spritePixels / reference : 1;
}

void UiImage::SetNativeSize() {
    if (!Sprite) {
        return;
    }
    RectTransform& rect = rectTransform();
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta(Sprite->Size() / PixelsPerUnit());
}

float UiImage::PreferredWidth() const {
    if (!Sprite) {
        return 0;
    }
    // Sliced and tiled pictures can stretch or repeat their middle, so they ask only for their two
    // borders: 12 and 12 pixels at 2 pixels per unit make 12 units.
    if (Type == ImageType::Sliced || Type == ImageType::Tiled) {
        return (Sprite->Border().x + Sprite->Border().z) / PixelsPerUnit();
    }
    return Sprite->Size().x / PixelsPerUnit();
}

float UiImage::PreferredHeight() const {
    if (!Sprite) {
        return 0;
    }
    if (Type == ImageType::Sliced || Type == ImageType::Tiled) {
        return (Sprite->Border().y + Sprite->Border().w) / PixelsPerUnit();
    }
    return Sprite->Size().y / PixelsPerUnit();
}

void UiImage::AddLayoutInputs(ChangeKey& key) const {
    key.Add(static_cast<const void*>(Sprite.get())).Add(Type).Add(PixelsPerUnit());
}

void UiImage::AddMeshInputs(ChangeKey& key) const {
    Graphic::AddMeshInputs(key);
    key.Add(static_cast<const void*>(Sprite.get()))
        .Add(Type)
        .Add(PreserveAspect)
        .Add(FillCenter)
        .Add(FillMethod)
        .Add(Mathf::Clamp01(FillAmount))
        .Add(FillClockwise)
        .Add(FillOrigin)
        .Add(PixelsPerUnitMultiplier)
        .Add(PixelsPerUnit());
    if (Sprite) {
        key.Add(static_cast<const void*>(Sprite->GetTexture().get()));
    }
}

Rect UiImage::DrawingRect() const {
    const RectTransform& rect = rectTransform();
    Rect drawn = rect.GetRect();
    // Each ratio needs a height above zero, so otherwise the full rectangle is used.
    if (!PreserveAspect || !Sprite || Sprite->Size().y <= 0 || drawn.height <= 0) {
        return drawn;
    }
    const float spriteRatio = Sprite->Size().x / Sprite->Size().y;
    const float rectRatio = drawn.width / drawn.height;
    // The relatively wider sprite keeps the full width and loses height; otherwise the width
    // shrinks. The pivot shares out the spare room: a 200 by 100 sprite in a 100 by 100 rectangle
    // becomes 50 high, and a pivot y of 0.5 raises it by 25.
    if (spriteRatio > rectRatio) {
        const float oldHeight = drawn.height;
        drawn.height = drawn.width / spriteRatio;
        drawn.y += (oldHeight - drawn.height) * rect.Pivot().y;
    } else {
        const float oldWidth = drawn.width;
        drawn.width = drawn.height * spriteRatio;
        drawn.x += (oldWidth - drawn.width) * rect.Pivot().x;
    }
    return drawn;
}

void UiImage::PopulateMesh(UiMesh& mesh) {
    UiMeshPart& part = mesh.emplace_back();
    part.texture = Sprite ? Sprite->GetTexture() : nullptr;
    const Color32 color = ToColor32(Color);
    // Sliced reads Sprite without a null check and relies on this test being made first.
    const bool bordered = Sprite && Sprite->Border() != Vector4(0);
    switch (Type) {
    case ImageType::Simple:
        Simple(part, color);
        break;
    case ImageType::Sliced:
        if (bordered) {
            Sliced(part, color);
        } else {
            Simple(part, color);
        }
        break;
    case ImageType::Tiled:
        Tiled(part, color);
        break;
    case ImageType::Filled:
        Filled(part, color);
        break;
    }
}

void UiImage::Simple(UiMeshPart& part, Color32 color) const {
    const Rect drawn = DrawingRect();
    const Rect uv = Sprite ? Sprite->UvRect() : Rect{0, 0, 1, 1};
    part.AddQuad(drawn.Min(), drawn.Max(), uv.Min(), uv.Max(), color);
}

void UiImage::Sliced(UiMeshPart& part, Color32 color) const {
    const Rect rect = rectTransform().GetRect();
    const Rect uv = Sprite->UvRect();
    const Vector2 spriteSize = Sprite->Size();
    // A larger multiplier makes the borders thinner: with PixelsPerUnit 1 and a multiplier of 2, a
    // 10 pixel border takes 5 units. The lower limit keeps a zero multiplier from dividing by
    // zero.
    const float unitsPerPixel = 1.0f / (PixelsPerUnit() * std::max(1e-4f, PixelsPerUnitMultiplier));
    Vector4 border = Sprite->Border() * unitsPerPixel;
    // Borders wider than the rectangle shrink together, so that the corners still meet.
    for (int axis = 0; axis < 2; ++axis) {
        const float size = axis == 0 ? rect.width : rect.height;
        const float sum = border[axis] + border[axis + 2];
        if (sum > size && sum > 0) {
            // Borders of 30 and 10 in a width of 20 are scaled by 0.5 to 15 and 5, which keeps
            // their proportion.
            const float scale = std::max(0.0f, size) / sum;
            border[axis] *= scale;
            border[axis + 2] *= scale;
        }
    }
    const float xs[4] = {rect.x, rect.x + border.x, rect.x + rect.width - border.z, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + border.y, rect.y + rect.height - border.w, rect.y + rect.height};
    const Vector4 pixelBorder = Sprite->Border();
    // The texture is cut at the sprite's own pixel borders, not the shrunken ones, so a corner
    // that had to shrink still shows its whole picture.
    const float us[4] = {uv.x, uv.x + uv.width * pixelBorder.x / spriteSize.x,
                         uv.x + uv.width * (1 - pixelBorder.z / spriteSize.x), uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + uv.height * pixelBorder.y / spriteSize.y,
                         uv.y + uv.height * (1 - pixelBorder.w / spriteSize.y), uv.y + uv.height};
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (!FillCenter && x == 1 && y == 1) {
                continue;
            }
            // Cells without area are skipped, such as the middle column when the side borders take
            // up the whole width.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) {
                continue;
            }
            part.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]},
                         color);
        }
    }
}

void UiImage::Tiled(UiMeshPart& part, Color32 color) const {
    // Without a sprite there is no tile size, so the rectangle is drawn as a plain quad.
    if (!Sprite) {
        Simple(part, color);
        return;
    }
    const Rect rect = rectTransform().GetRect();
    const Rect uv = Sprite->UvRect();
    const Vector2 tile = Sprite->Size() / (PixelsPerUnit() * std::max(1e-4f, PixelsPerUnitMultiplier));
    if (tile.x <= 0 || tile.y <= 0 || rect.width <= 0 || rect.height <= 0) {
        return;
    }
    // Too many tiles would only make noise: keep to a sensible count.
    const float columns = std::ceil(rect.width / tile.x);
    const float rows = std::ceil(rect.height / tile.y);
    // A grid of 64 by 64 is exactly 4096 and is still tiled; beyond that, one stretched picture is
    // drawn.
    if (columns * rows > 4096) {
        Simple(part, color);
        return;
    }
    // The small margin keeps accumulated rounding from adding a sliver of a tile at the far edge.
    // Repeating with separate quads, not texture wrapping, also works for a sprite that is only
    // part of its texture.
    for (float y = rect.y; y < rect.y + rect.height - 1e-4f; y += tile.y) {
        const float top = std::min(y + tile.y, rect.y + rect.height);
        for (float x = rect.x; x < rect.x + rect.width - 1e-4f; x += tile.x) {
            const float right = std::min(x + tile.x, rect.x + rect.width);
            // The last tile in a row or column is cropped, not squeezed: a width of 250 with tiles
            // of 100 leaves 50, which shows half of the picture's width.
            const Vector2 uvMax(uv.x + uv.width * (right - x) / tile.x,
                                uv.y + uv.height * (top - y) / tile.y);
            part.AddQuad({x, y}, {right, top}, uv.Min(), uvMax, color);
        }
    }
}

void UiImage::Filled(UiMeshPart& part, Color32 color) const {
    const float amount = Mathf::Clamp01(FillAmount);
    if (amount <= 0) {
        return;
    }
    const Rect drawn = DrawingRect();
    const Rect uv = Sprite ? Sprite->UvRect() : Rect{0, 0, 1, 1};
    const Vector2 min = drawn.Min();
    const Vector2 max = drawn.Max();
    switch (FillMethod) {
    case FillMethod::Horizontal:
    case FillMethod::Vertical: {
        const int axis = FillMethod == FillMethod::Horizontal ? 0 : 1;
        Vector2 low = min;
        Vector2 high = max;
        const float length = (max[axis] - min[axis]) * amount;
        // Only 1 fills from the right or top; any other origin fills from the left or bottom.
        if (FillOrigin == 1) {
            low[axis] = max[axis] - length;
        } else {
            high[axis] = min[axis] + length;
        }
        // Texture coordinates are taken at the cut corners, so a partial fill uncovers the picture
        // without squashing it.
        part.AddQuad(low, high, UvAt(low, drawn, uv), UvAt(high, drawn, uv), color);
        return;
    }
    case FillMethod::Radial90: {
        // The corner it turns about, and the clockwise start.
        static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float starts[4] = {90, 0, -90, 180};
        const int origin = std::clamp(FillOrigin, 0, 3);
        const Vector2 center = min + (max - min) * corners[origin];
        // Going anticlockwise starts at the other end of the same quarter: origin 0 runs from 90
        // down to 0 clockwise, and from 0 up to 90 otherwise.
        const float start = FillClockwise ? starts[origin] : starts[origin] - 90;
        FanFill(part, drawn, uv, color, center, start, (FillClockwise ? -90.0f : 90.0f) * amount);
        return;
    }
    case FillMethod::Radial180: {
        // The centre is the middle of an edge: bottom, left, top, right for origins 0 to 3.
        static const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float starts[4] = {180, 90, 0, -90};
        const int origin = std::clamp(FillOrigin, 0, 3);
        const Vector2 center = min + (max - min) * edges[origin];
        // Both directions cover the same half. Origin 0 runs clockwise from 180 over the top to 0,
        // or from 0 back to 180.
        const float start = FillClockwise ? starts[origin] : starts[origin] - 180;
        FanFill(part, drawn, uv, color, center, start, (FillClockwise ? -180.0f : 180.0f) * amount);
        return;
    }
    case FillMethod::Radial360: {
        // Origins 0 to 3 start at the bottom, right, top and left. A full turn has no other end to
        // begin from, so both directions share the start.
        static const float starts[4] = {-90, 0, 90, 180};
        const float start = starts[std::clamp(FillOrigin, 0, 3)];
        FanFill(part, drawn, uv, color, (min + max) * 0.5f, start,
                (FillClockwise ? -360.0f : 360.0f) * amount);
        return;
    }
    }
}

bool UiImage::IsRaycastLocationValid(Vector2 localPoint) const {
    if (AlphaHitTestMinimumThreshold <= 0 || !Sprite) {
        return true;
    }
    auto* texture = dynamic_cast<const Texture2D*>(Sprite->GetTexture().get());
    // Without pixels to read, the alpha test cannot reject anything and the point counts as a hit.
    if (!texture || texture->RawData().empty()) {
        return true;
    }
    const Rect drawn = DrawingRect();
    if (drawn.width <= 0 || drawn.height <= 0) {
        return false;
    }
    const Rect uv = Sprite->UvRect();
    const Vector2 at = UvAt(localPoint, drawn, uv);
    // Clamping keeps the far edge inside the texture: coordinate 1 in a width of 64 gives 64,
    // which becomes column 63.
    const int x = std::clamp(static_cast<int>(at.x * texture->Width()), 0, texture->Width() - 1);
    const int y = std::clamp(static_cast<int>(at.y * texture->Height()), 0, texture->Height() - 1);
    // Alpha runs from 0 to 255, so a threshold of 0.5 means 127.5: 128 is hit and 127 is missed.
    return texture->GetPixel32(x, y).a >= AlphaHitTestMinimumThreshold * 255.0f;
}

} // namespace korvel
