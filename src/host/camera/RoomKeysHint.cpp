/*
 * Draws a table of keys over the screen while shownAt holds a time. The constructor subscribes
 * DrawOn to the renderer's overlay; FrameStart decides when to show the table and works out its
 * opacity, and DrawOn only reads that state. Asking again while it is up restarts its time.
 */
#include "host/camera/RoomKeysHint.h"

#include "base/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/resources/Texture.h"
#include "engine/render/text/Font.h"
#include "engine/render/text/TextLayout.h"
#include "host/Phone.h"
#include "host/camera/CameraSystem.h"
#include "platform/Files.h"
#include "platform/phone/Screen.h"

#include <algorithm>
#include <vector>

namespace korvel {
namespace {

// One row of the table: keys fill the left column and meaning the right, each wrapped on its own.
struct KeyLine {
    const char* keys;
    const char* meaning;
};

constexpr const char* Title = "The virtual room";
constexpr KeyLine Lines[] = {
    {"W A S D", "walk"},
    {"Right mouse button", "hold it to look around"},
    {"1 to 8", "glide to the poster, marker, can, cloud, farm, tasks, soccer, colouring page"},
    {"Arrows, Q, E", "turn the phone"},
    {"F1", "show these keys again"},
};

/// Lays out `text` with its top-left corner at `topLeft`, wrapped to `width`, and appends its
/// glyphs; returns its height.
float AddText(Font& font, std::string_view text, Vector2 topLeft, float width, float size, Color32 color,
              std::vector<UiVertex>& vertices, std::vector<std::uint32_t>& indices) {
    TextSettings settings;
    settings.size = size;
    // The box reaches from y = -10000 up to 0, so the text starts at 0 and runs down into negative
    // y. Its height leaves the width as the only practical limit.
    settings.box = {0, -10000, width, 10000};
    settings.anchor = TextAnchor::UpperLeft;
    settings.wrap = true;
    const TextLayoutResult layout = LayoutText(font, text, settings);
    // The vectors already hold the glyphs of earlier calls, so only those appended from here on
    // are moved.
    const std::size_t first = vertices.size();
    AppendGlyphQuads(layout, color, 0, vertices, indices);
    for (std::size_t i = first; i < vertices.size(); ++i) {
        vertices[i].position += Vector3(topLeft, 0);
    }
    return layout.size.y;
}

} // namespace

RoomKeysHint::RoomKeysHint(Phone& phone, const CameraSystem& cameras, std::filesystem::path dataFolder)
    : phone(phone), cameras(cameras), marker(dataFolder / "RoomKeysShown") {
    if (RenderSystem* renderer = RenderSystem::Current()) {
        renderer->DrawOverlay.Subscribe(this, [this](SpriteBatch& batch) { DrawOn(batch); });
    }
}

void RoomKeysHint::Show() {
    shownAt = Time::RealtimeSinceStartup();
}

void RoomKeysHint::FrameStart() {
    // Waits for the first frame that has the room as source, then is not repeated in this run.
    if (!firstStartChecked && cameras.Source() == "room") {
        firstStartChecked = true;
        std::error_code error;
        // This overload reports an error as false instead of throwing, so in doubt the keys are
        // shown.
        if (!std::filesystem::exists(marker, error)) {
            Show();
            // If the marker cannot be written, the keys appear again at the next start.
            if (Status kept = Files::Replace(marker, "The virtual room's keys were shown.\n"); !kept) {
                Log::Warning("{}", kept.Error());
            }
        }
    }
    if (phone.Navigation().TakeKeysAsked()) {
        Show();
    }
    if (!Showing()) {
        return;
    }
    const double shown = Time::RealtimeSinceStartup() - shownAt;
    // Fully opaque for the first 7 seconds, then fading: at 7.25 seconds the opacity is 0.75.
    opacity = static_cast<float>(std::clamp(ShownSeconds - shown, 0.0, 1.0));
    if (shown >= ShownSeconds) {
        shownAt = -1;
    }
}

void RoomKeysHint::DrawOn(SpriteBatch& batch) const {
    if (!Showing() || opacity <= 0) {
        return;
    }
    std::shared_ptr<Font> font = Font::Default();
    if (!font) {
        return;
    }
    // Laid out for the phone's 540 pixels across, and scaled with the screen.
    const float screenWidth = static_cast<float>(Screen::Width());
    // The shorter side counts as 540 units, so turning the screen keeps the text size: 1080 by
    // 1920 gives a unit of 2 and a text size of 38.
    const float unit = std::min(screenWidth, static_cast<float>(Screen::Height())) / 540;
    const float size = 19 * unit;
    const float margin = 24 * unit;
    const float padding = 18 * unit;
    const float panelWidth = screenWidth - 2 * margin;
    const float keysWidth = panelWidth * 0.42f;
    const float meaningWidth = panelWidth - 2 * padding - keysWidth;
    const auto alpha = static_cast<std::uint8_t>(255 * opacity);

    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    const float left = margin + padding;
    float y = 0;
    y -= AddText(*font, Title, {left, y}, panelWidth - 2 * padding, size * 1.2f, {255, 214, 102, alpha},
                 vertices, indices);
    y -= size * 0.6f;
    for (const KeyLine& line : Lines) {
        const float keys =
            AddText(*font, line.keys, {left, y}, keysWidth, size, {255, 255, 255, alpha}, vertices, indices);
        const float meaning = AddText(*font, line.meaning, {left + keysWidth, y}, meaningWidth, size,
                                      {215, 222, 235, alpha}, vertices, indices);
        // The taller of the two columns sets the row's height, so a meaning that wraps pushes the
        // next row down.
        y -= std::max(keys, meaning) + size * 0.35f;
    }
    // The panel sits a little above the bottom of the screen; the text was laid out from y = 0 down.
    const float height = -y + 2 * padding;
    const float bottom = margin * 3;
    // Puts the text's y = 0 one padding below the panel's upper edge; height counts the padding
    // twice, which leaves room under the last row too.
    const float top = bottom + height - padding;
    for (UiVertex& vertex : vertices) {
        vertex.position.y += top;
    }
    // Added before the text, which has to lie on top of it.
    batch.AddRect({margin, bottom, panelWidth, height},
                  {12, 16, 26, static_cast<std::uint8_t>(230 * opacity)});
    batch.Add(vertices.data(), vertices.size(), indices.data(), indices.size(), font->Atlas().get(),
              SpriteBatch::TextMaterial().get());
}

} // namespace korvel
