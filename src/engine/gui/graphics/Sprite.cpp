/*
 * Builds sprites from a texture and pixel measurements, either directly through Create or by
 * resource path through Load. Load starts with a sprite over the whole texture, then lets an
 * optional JSON description override its fields one by one. The combined result is checked only
 * after the last key, because the rectangle and the borders depend on each other and may come in
 * either order.
 */
#include "engine/gui/graphics/Sprite.h"

#include "base/Json.h"
#include "engine/render/resources/Texture.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace korvel {
namespace {

// Fails unless the value is an array of exactly `count` numbers, so callers can index the result
// without checking its length.
Result<std::vector<float>> ReadNumbers(const Json& value, std::size_t count, std::string_view what) {
    if (!value.is_array() || value.size() != count) {
        return Failure{fmt::format("\"{}\" must be {} numbers", what, count)};
    }
    std::vector<float> numbers;
    for (const Json& element : value) {
        if (!element.is_number()) {
            return Failure{fmt::format("\"{}\" must be {} numbers", what, count)};
        }
        numbers.push_back(element.get<float>());
    }
    return numbers;
}

} // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    // Zero, negative and NaN all fail this comparison and become 100, which keeps the value usable
    // as a divisor.
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    sprite->border = glm::max(border, Vector4(0));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
    // The size must be read before the texture is moved into the other Create. A null texture
    // gives an empty rectangle.
    const Rect whole{0, 0, texture ? static_cast<float>(texture->Width()) : 0.0f,
                     texture ? static_cast<float>(texture->Height()) : 0.0f};
    return Create(std::move(texture), whole);
}

Rect Sprite::UvRect() const {
    // Without a usable size there is nothing to divide by, so the full range is returned.
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) {
        return {0, 0, 1, 1};
    }
    const auto w = static_cast<float>(texture->Width());
    const auto h = static_cast<float>(texture->Height());
    // For example, a rectangle at x 32, 32 wide, in a texture 128 wide starts at 0.25 and spans
    // 0.25.
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

Result<std::shared_ptr<Asset>> Sprite::Load(std::string_view resourcePath) {
    auto texture = Resources::Load<Texture2D>(resourcePath);
    if (!texture) {
        return Failure{texture.Error()};
    }
    auto sprite = Create(*texture);
    // The description is optional: when it cannot be read, the whole picture is the sprite.
    auto description = Resources::ReadBytes(resourcePath, {".sprite"});
    if (!description) {
        return std::shared_ptr<Asset>(sprite);
    }
    const std::string source = std::string(resourcePath) + ".sprite";
    // With exceptions turned off, a syntax error yields a discarded value, which the next test
    // turns into a Failure.
    Json json = Json::parse(*description, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return Failure{source + ": not a JSON object"};
    }
    for (const auto& [key, value] : json.items()) {
        if (key == "border" || key == "rect") {
            auto numbers = ReadNumbers(value, 4, key);
            if (!numbers) {
                return Failure{source + ": " + numbers.Error()};
            }
            const auto& n = *numbers;
            if (key == "border") {
                // Negative borders are raised to zero here, as in Create, so the sums checked
                // below cannot be lowered by them.
                sprite->border = glm::max(Vector4(n[0], n[1], n[2], n[3]), Vector4(0));
            } else {
                sprite->rect = {n[0], n[1], n[2], n[3]};
            }
        } else if (key == "pivot") {
            auto numbers = ReadNumbers(value, 2, key);
            if (!numbers) {
                return Failure{source + ": " + numbers.Error()};
            }
            sprite->pivot = {(*numbers)[0], (*numbers)[1]};
        } else if (key == "pixelsPerUnit") {
            if (!value.is_number() || value.get<float>() <= 0) {
                return Failure{source + ": \"pixelsPerUnit\" must be a positive number"};
            }
            sprite->pixelsPerUnit = value.get<float>();
        } else {
            // Unknown keys are errors, so a misspelt name is reported rather than ignored.
            return Failure{source + ": unknown key \"" + key + "\""};
        }
    }
    const Rect& r = sprite->rect;
    const Vector4& b = sprite->border;
    if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || r.x + r.width > sprite->texture->Width() ||
        r.y + r.height > sprite->texture->Height()) {
        return Failure{source + ": the rect lies outside the picture"};
    }
    // Opposite borders may meet but not overlap: in a rectangle 32 wide, 16 and 16 pass, while 20
    // and 16 fail.
    if (b.x + b.z > r.width || b.y + b.w > r.height) {
        return Failure{source + ": the borders are wider than the picture"};
    }
    sprite->SetPath(std::string(resourcePath));
    return std::shared_ptr<Asset>(sprite);
}

} // namespace korvel
