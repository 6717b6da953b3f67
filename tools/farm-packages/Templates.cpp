/*
 * Builds the JSON trees that describe scene objects, as plain values with no shared state. Object
 * makes the common node, which Part and ButtonObject fill with component lists, while Rect,
 * Stretch, Image, Text and FarmButton each return one component, tagged by its "type" key. Results
 * nest by being passed as components or children of another Object call, so a tree is built from
 * the leaves up.
 */
#include "Templates.h"

namespace farm_art {

Json Object(const std::string& name, Vec3 position, Vec3 scale, Vec3 rotation, std::vector<Json> components,
            std::vector<Json> children) {
    Json object = {{"name", name}, {"position", position}, {"scale", scale}, {"rotation", rotation}};
    // An empty list leaves its key out altogether, so a bare object has just its name and pose.
    if (!components.empty()) {
        object["components"] = components;
    }
    if (!children.empty()) {
        object["children"] = children;
    }
    return object;
}

Json Part(const std::string& name, const std::string& shape, const std::string& material, Vec3 position,
          Vec3 scale, Vec3 rotation) {
    return Object(name, position, scale, rotation,
                  {{{"type", "MeshFilter"}, {"Mesh", "Models/" + shape + ".glb"}},
                   {{"type", "MeshRenderer"}, {"Materials", {material}}}});
}

Json Rect(std::array<float, 2> anchor, std::array<float, 2> position, std::array<float, 2> size) {
    // Both anchors are the same point, so the rectangle does not grow with its parent and `size`
    // is its whole size.
    return {{"type", "RectTransform"}, {"AnchorMin", anchor},          {"AnchorMax", anchor},
            {"Pivot", {0.5, 0.5}},     {"AnchoredPosition", position}, {"SizeDelta", size}};
}

Json Stretch() {
    return {{"type", "RectTransform"}, {"AnchorMin", {0, 0}}, {"AnchorMax", {1, 1}}, {"SizeDelta", {0, 0}}};
}

Json Image(const std::string& sprite, std::array<float, 4> colour, bool raycast) {
    Json image = {{"type", "UiImage"}, {"Color", colour}, {"RaycastTarget", raycast}};
    // Without a sprite the key is absent; ButtonObject uses this for a plain coloured face.
    if (!sprite.empty()) {
        image["Sprite"] = sprite;
    }
    return image;
}

Json Text(const std::string& text, int size, std::array<float, 4> colour, const std::string& alignment) {
    // Labels take no raycasts, so a caption does not cover the button image under it.
    return {{"type", "Label"},        {"Text", text},    {"FontSize", size},
            {"Alignment", alignment}, {"Color", colour}, {"RaycastTarget", false}};
}

Json ButtonObject(const std::string& name, const std::string& caption, std::array<float, 2> anchor,
                  std::array<float, 2> position, std::array<float, 2> size, std::array<float, 4> colour,
                  std::vector<Json> extra) {
    std::vector<Json> components = {Rect(anchor, position, size), Image("", colour), {{"type", "Button"}}};
    components.insert(components.end(), extra.begin(), extra.end());
    std::vector<Json> children;
    if (!caption.empty()) {
        children.push_back(Object("Caption", {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                                  {Stretch(), Text(caption, 46, {0.12f, 0.12f, 0.12f, 1})}));
    }
    return Object(name, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, components, children);
}

Json Inactive(Json object) {
    // The parameter is a copy, so the caller's object stays active.
    object["active"] = false;
    return object;
}

Json FarmButton(const std::string& action) {
    return {{"type", "PlunLandUIButton"}, {"actionType", action}};
}

} // namespace farm_art
