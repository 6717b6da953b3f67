#pragma once

#include "base/Json.h"
#include "base/Result.h"

#include <memory>
#include <string>
#include <string_view>

namespace korvel {

class GameObject;
class TypeRegistry;

/// A parsed object template: a JSON tree of objects with their components and fields.
///
///     {"name": "Popup", "active": true, "layer": 5, "tag": "Untagged",
///      "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
///      "components": [{"type": "Image", "enabled": true, "Color": [1, 1, 1, 1]}],
///      "children": [{"name": "Label", "template": "Generic/Label"}]}
///
/// "rotation" holds Euler degrees. A component's other keys are its properties; a reference is a
/// path within the tree ("Panel/Label", "" for the root) or, for assets, a resource path. A node
/// with "template" starts as a copy of that template, then takes the node's own keys: its name,
/// pose and activity replace the copy's, its components and children are added.
class Template {
public:
    /// Parses JSON text; `source` names the file in failures.
    static Result<std::shared_ptr<const Template>> Parse(std::string_view text, std::string source);
    static std::shared_ptr<const Template> FromJson(Json root, std::string source);
    /// The template of a live tree, as Parse would read it back.
    static Json Capture(const GameObject& root, const TypeRegistry& types);

    const Json& Root() const { return *root; }
    const std::string& Source() const { return source; }

private:
    Template(std::shared_ptr<const Json> root, std::string source)
        : root(std::move(root)), source(std::move(source)) {}
    std::shared_ptr<const Json> root;
    std::string source;
};

} // namespace korvel
