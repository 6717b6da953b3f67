#pragma once

#include "base/Maths.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace korvel {

class Material;
class Texture;

/// A corner of a batched quad or triangle: position (pixels from the bottom-left for overlays,
/// world units in a world-space batch), texture coordinates and an sRGB colour as authored.
struct UiVertex {
    Vector3 position{0};
    Vector2 uv{0};
    Color32 color{255, 255, 255, 255};
};

/// Draws many textured, coloured triangles in few draw calls: consecutive additions with the same
/// texture, material, clip rectangle and mask go into one. The UI toolkit, text and lens flares
/// draw through it. Stencil masks nest: shapes added between BeginMask and EndMask only mark the
/// stencil, and later draws show only inside every open mask. Main thread.
class SpriteBatch {
public:
    SpriteBatch();
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    /// Starts a batch into the bound target of `targetSize` pixels. With `depthTest`, draws are
    /// hidden behind what the depth buffer holds (world-space UI); without, they cover everything.
    void Begin(const Matrix4& viewProjection, Vector2Int targetSize, bool depthTest);
    /// Draws what is pending and restores the state others expect.
    void End();

    /// Triangles, three indices each, clockwise seen from the front (both faces are drawn).
    /// `texture` null means white; `material` null means "UI/Default". The texture replaces the
    /// material's "_MainTex".
    void Add(const UiVertex* vertices, std::size_t vertexCount, const std::uint32_t* indices,
             std::size_t indexCount, Texture* texture, Material* material = nullptr);
    /// One quad: bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const UiVertex (&corners)[4], Texture* texture, Material* material = nullptr);
    /// An axis-aligned rectangle in one colour, with texture coordinates `uv` (0..1 by default).
    void AddRect(Rect rect, Color32 color, Texture* texture = nullptr, Rect uv = {0, 0, 1, 1},
                 Material* material = nullptr, float z = 0);

    /// Clips later draws to `rect`, in target pixels from the bottom-left; nothing clears it.
    void SetClipRect(std::optional<Rect> rect);
    void BeginMask();
    void EndMask();
    /// Removes the innermost mask again.
    void PopMask();
    int MaskDepth() const { return maskDepth; }

    /// Draws what is pending.
    void Flush();
    /// Draw calls made since Begin.
    int DrawCalls() const { return drawCalls; }

    /// The materials the UI toolkit draws with: "UI/Default" and the distance-field "UI/Text".
    static std::shared_ptr<Material> DefaultMaterial();
    static std::shared_ptr<Material> TextMaterial();

private:
    enum class StencilMode { None, Test, Mark, Unmark };
    struct Run {
        Texture* texture = nullptr;
        Material* material = nullptr;
        std::optional<Rect> clip;
        StencilMode stencil = StencilMode::None;
        int stencilRef = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
    };
    struct MaskShape {
        std::vector<UiVertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    void Append(const UiVertex* vertices, std::size_t vertexCount, const std::uint32_t* indices,
                std::size_t indexCount, Texture* texture, Material* material, StencilMode stencil, int ref);
    void DrawRun(const Run& run);
    StencilMode CurrentMode() const;

    Matrix4 viewProjection{1};
    Vector2Int targetSize{0, 0};
    bool depthTest = false;
    bool begun = false;
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Run> runs;
    std::optional<Rect> clip;
    int maskDepth = 0;
    bool markingMask = false;
    std::vector<std::vector<MaskShape>> maskShapes;
    int drawCalls = 0;
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
};

} // namespace korvel
