/*
 * Turns template JSON into live object trees, and live trees back into JSON. Parse and FromJson
 * wrap the JSON in an immutable Template; Instantiate hands it to a builder that walks the nodes
 * recursively, creates objects and components, and queues the component fields until the whole
 * tree stands. A nested template goes through the same walk with its own queue and its own root
 * for references, while the create hooks are started once, by the outermost build. TreeContext
 * translates between objects and paths in both directions, so Capture writes references in the
 * form the builder resolves.
 */
#include "engine/scene/Template.h"

#include "base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace korvel {

Result<std::shared_ptr<const Template>> Template::Parse(std::string_view text, std::string source) {
    auto json = ParseJson(text, source);
    if (!json) {
        return Failure{json.Error()};
    }
    if (!json->is_object()) {
        return Failure{source + ": a template is a JSON object"};
    }
    return FromJson(std::move(*json), std::move(source));
}

std::shared_ptr<const Template> Template::FromJson(Json root, std::string source) {
    // The constructor is private, which rules out make_shared for the Template itself. The JSON is
    // held as const, so pointers into its nodes stay valid for as long as the Template lives.
    return std::shared_ptr<const Template>(
        new Template(std::make_shared<const Json>(std::move(root)), std::move(source)));
}

namespace {

// Counts child levels and template steps together. The root is depth 0, so depth 32 still builds
// and 33 fails; this is what ends the recursion when a template names itself.
constexpr int MaxNesting = 32;
const char* const NodeKeys[] = {"name",     "active", "layer",    "tag",      "position",
                                "rotation", "scale",  "template", "children", "components"};

class TreeContext final : public ReferenceContext {
public:
    explicit TreeContext(GameObject* root) : root(root) {}
    GameObject* FindInTree(std::string_view path) const override {
        if (path.empty() || path == ".") {
            return root;
        }
        // Paths start below the root, so the root's own name is not part of them.
        Transform* found = root->transform().Find(path);
        return found ? &found->gameObject() : nullptr;
    }
    std::shared_ptr<Asset> LoadAsset(std::string_view path, std::type_index type) const override {
        auto asset = Resources::LoadAsset(path, type);
        return asset ? *asset : nullptr;
    }
    // Climbs from the object to the root collecting names, then joins them in reverse: for a Label
    // inside Panel the names are "Label", "Panel" and the result is "Panel/Label". The root itself
    // gives "", which FindInTree maps back to the root. An object outside the tree runs out of
    // parents and gives nullopt.
    std::optional<std::string> PathInTree(const GameObject& object) const override {
        std::vector<std::string> names;
        for (const Transform* at = &object.transform(); at; at = at->Parent()) {
            if (&at->gameObject() == root) {
                std::string path;
                for (auto it = names.rbegin(); it != names.rend(); ++it) {
                    path += path.empty() ? *it : "/" + *it;
                }
                return path;
            }
            names.push_back(at->gameObject().Name());
        }
        return std::nullopt;
    }

private:
    GameObject* root;
};

Result<Vector3> ReadVector(const Json& node, const char* key, Vector3 fallback) {
    const auto it = node.find(key);
    if (it == node.end()) {
        return fallback;
    }
    Vector3 value;
    // A vector holds no references, so the plain base context is enough here.
    if (Status status = ValueCodec<Vector3>::FromJson(value, *it, ReferenceContext()); !status) {
        return Failure{fmt::format("\"{}\": {}", key, status.Error())};
    }
    return value;
}

} // namespace

/// Builds a tree from a template: every object and component first, then the fields (so that
/// references find their targets), then the hooks, children first.
class TemplateBuilder {
public:
    TemplateBuilder(Scene& scene, std::string source) : scene(scene), source(std::move(source)) {}

    Result<GameObject*> Build(const Json& node, Transform* parent) {
        GameObject* root = nullptr;
        Status status = BuildTree(node, parent, 0, root);
        if (!status) {
            // The root may exist even though the build failed, because BuildNode fills it in
            // before it reads the rest of the node. It is null only when the failure came before
            // any object was made.
            if (root) {
                scene.DestroyObjectNow(*root);
            }
            return Failure{fmt::format("{}: {}", source, status.Error())};
        }
        scene.RunCreateHooks(*root);
        return root;
    }

private:
    // A component whose fields still wait to be read. The node points into the template's JSON, so
    // the queue must not outlive that template; BuildTree empties its purpose before returning,
    // while its caller still holds the JSON.
    struct PendingFields {
        Component* component;
        const TypeEntry* entry;
        const Json* node;
        std::string where;
    };

    // Builds the tree of `node` with its fields set, without hooks; `made` is its root, set as
    // soon as it exists so that a failure can take it away again.
    Status BuildTree(const Json& node, Transform* parent, int depth, GameObject*& made) {
        std::vector<PendingFields> fields;
        Status status = BuildNode(node, parent, depth, made, fields, "");
        if (!status) {
            return status;
        }
        // Made only after BuildNode returns, when each object of this tree exists, so a field may
        // refer to a sibling or child that comes later in the JSON.
        const TreeContext context(made);
        for (const PendingFields& pending : fields) {
            // AddComponent has already consumed "type" and "enabled"; they are named here because
            // they are not properties.
            status = pending.entry->properties.ReadJson(pending.entry->self(pending.component), *pending.node,
                                                        context, "type,enabled");
            if (!status) {
                return Failure{
                    fmt::format("{} of \"{}\": {}", pending.entry->name, pending.where, status.Error())};
            }
        }
        return {};
    }

    Status BuildNode(const Json& node, Transform* parent, int depth, GameObject*& made,
                     std::vector<PendingFields>& fields, const std::string& path) {
        if (depth > MaxNesting) {
            return Failure{"templates nest too deep (a template that contains itself?)"};
        }
        // Needed although Parse checks the top level: FromJson takes any JSON, and the entries of
        // "children" arrive here unchecked.
        if (!node.is_object()) {
            return Failure{fmt::format("\"{}\": an object must be a JSON object", path)};
        }
        for (auto it = node.begin(); it != node.end(); ++it) {
            // A misspelt key such as "postion" fails the build instead of being silently ignored.
            if (std::find(std::begin(NodeKeys), std::end(NodeKeys), it.key()) == std::end(NodeKeys)) {
                return Failure{fmt::format("\"{}\": unknown key \"{}\"", path, it.key())};
            }
        }
        const std::string name = node.contains("name") && node["name"].is_string()
                                     ? node["name"].get<std::string>()
                                     : std::string("GameObject");
        if (const auto nested = node.find("template"); nested != node.end()) {
            if (!nested->is_string()) {
                return Failure{fmt::format("\"{}\": \"template\" must be a resource path", path)};
            }
            auto inner = Resources::LoadTemplate(nested->get<std::string>());
            if (!inner) {
                return Failure{inner.Error()};
            }
            // Calls BuildTree and not Build, so the copy's hooks wait for the outermost build. The
            // copy's fields are read before this node's own components and children are added, and
            // its references resolve from the copy's root: "" there means the copy, not the outer
            // tree. On failure the partly built copy stays reachable through the outer root or
            // `made`, so the outermost Build can remove it.
            TemplateBuilder nestedBuilder(scene, (*inner)->Source());
            Status status = nestedBuilder.BuildTree((*inner)->Root(), parent, depth + 1, made);
            if (!status) {
                return Failure{fmt::format("{}: {}", (*inner)->Source(), status.Error())};
            }
            // Without this test a node that gives no name would rename the copy to the default
            // "GameObject".
            if (node.contains("name")) {
                made->SetName(name);
            }
        } else {
            made = scene.CreateObject(name, parent);
        }
        GameObject& object = *made;

        if (const auto active = node.find("active"); active != node.end()) {
            if (!active->is_boolean()) {
                return Failure{fmt::format("\"{}\": \"active\" must be true or false", path)};
            }
            object.activeSelf = active->get<bool>();
        }
        if (const auto layer = node.find("layer"); layer != node.end()) {
            if (!layer->is_number_integer() || layer->get<int>() < 0 || layer->get<int>() > 31) {
                return Failure{fmt::format("\"{}\": \"layer\" must be 0 to 31", path)};
            }
            object.SetLayer(layer->get<int>());
        }
        if (const auto tag = node.find("tag"); tag != node.end() && tag->is_string()) {
            object.SetTag(tag->get<std::string>());
        }
        Transform& transform = object.transform();
        // The present pose is the fallback, so a key left out keeps the value of a nested copy, or
        // of a new object. All three are read before any is applied.
        auto position = ReadVector(node, "position", transform.LocalPosition());
        auto rotation = ReadVector(node, "rotation", transform.LocalEulerAngles());
        auto scale = ReadVector(node, "scale", transform.LocalScale());
        for (const auto* value : {&position, &rotation, &scale}) {
            if (!*value) {
                return Failure{fmt::format("\"{}\": {}", path, value->Error())};
            }
        }
        transform.SetLocalPosition(*position);
        // Unlike position and scale, rotation is not written back unchanged: a trip through Euler
        // angles could alter the copy's quaternion slightly.
        if (node.contains("rotation")) {
            transform.SetLocalEulerAngles(*rotation);
        }
        transform.SetLocalScale(*scale);

        if (const auto components = node.find("components"); components != node.end()) {
            if (!components->is_array()) {
                return Failure{fmt::format("\"{}\": \"components\" must be a list", path)};
            }
            for (const Json& description : *components) {
                Status status = AddComponent(object, description, fields, path);
                if (!status) {
                    return status;
                }
            }
        }
        if (const auto children = node.find("children"); children != node.end()) {
            if (!children->is_array()) {
                return Failure{fmt::format("\"{}\": \"children\" must be a list", path)};
            }
            for (const Json& child : *children) {
                GameObject* childObject = nullptr;
                // Only used to build the path for failure messages, where a nameless child shows
                // as "?". Below the root, whose path is empty, this gives "Panel" and then
                // "Panel/Label".
                const std::string childName =
                    child.is_object() && child.contains("name") && child["name"].is_string()
                        ? child["name"].get<std::string>()
                        : std::string("?");
                Status status = BuildNode(child, &transform, depth + 1, childObject, fields,
                                          path.empty() ? childName : path + "/" + childName);
                if (!status) {
                    return status;
                }
            }
        }
        // Runs after the children are built, when they were settled against a parent whose own
        // flag was not final. Settling walks down again, so an inactive parent turns its whole
        // subtree off whatever the children computed earlier.
        SettleActivity(object);
        return {};
    }

    Status AddComponent(GameObject& object, const Json& description, std::vector<PendingFields>& fields,
                        const std::string& path) {
        if (!description.is_object() || !description.contains("type") || !description["type"].is_string()) {
            return Failure{fmt::format("\"{}\": each component needs a \"type\"", path)};
        }
        const std::string type = description["type"].get<std::string>();
        const TypeEntry* entry = scene.Types().Find(type);
        // An abstract type is registered without a create function, so it is refused just like an
        // unknown name.
        if (!entry || !entry->create) {
            return Failure{fmt::format("\"{}\": no component type \"{}\"", path, type)};
        }
        auto component = entry->create();
        if (const auto enabled = description.find("enabled"); enabled != description.end()) {
            if (!enabled->is_boolean()) {
                return Failure{fmt::format("\"{}\": \"enabled\" must be true or false", path)};
            }
            // Set before the component is attached, so the scene sees the final value from the
            // start.
            component->enabled = enabled->get<bool>();
        }
        // The raw pointer is taken first, because the move below gives ownership away and the
        // queue still needs the component.
        Component* raw = component.get();
        scene.AttachComponent(object, std::move(component), false);
        fields.push_back({raw, entry, &description, path});
        return {};
    }

    // Activity flags follow the parent; no component is enabled yet, so no hook runs.
    static void SettleActivity(GameObject& object) {
        const Transform* parent = object.transform().Parent();
        object.activeInHierarchy = object.activeSelf && (!parent || parent->gameObject().activeInHierarchy);
        for (Transform* child : object.transform().Children()) {
            SettleActivity(child->gameObject());
        }
    }

    Scene& scene;
    std::string source;
};

Result<GameObject*> Scene::Instantiate(const Template& source, Transform* parent) {
    TemplateBuilder builder(*this, source.Source());
    return builder.Build(source.Root(), parent);
}

// Writes a full copy of the tree: objects that came from a nested template are written out in
// place, with no "template" key. Activity, layer and tag appear only when they differ from active,
// 0 and "Untagged"; name and pose are written for each object.
Json Template::Capture(const GameObject& root, const TypeRegistry& types) {
    // The cast only satisfies the context's pointer type; writing paths merely compares against
    // the root.
    const TreeContext context(const_cast<GameObject*>(&root));
    // A std::function rather than a plain lambda, because the body calls itself by name for the
    // children.
    std::function<Json(const GameObject&)> capture = [&](const GameObject& object) {
        Json node = Json::object();
        node["name"] = object.Name();
        if (!object.ActiveSelf()) {
            node["active"] = false;
        }
        if (object.Layer() != 0) {
            node["layer"] = object.Layer();
        }
        if (object.Tag() != "Untagged") {
            node["tag"] = object.Tag();
        }
        const Transform& transform = object.transform();
        ValueCodec<Vector3>::ToJson(transform.LocalPosition(), node["position"], context);
        ValueCodec<Vector3>::ToJson(transform.LocalEulerAngles(), node["rotation"], context);
        ValueCodec<Vector3>::ToJson(transform.LocalScale(), node["scale"], context);
        Json components = Json::array();
        for (const Component* component : object.Components()) {
            const TypeEntry* entry = types.Find(*component);
            if (!entry) {
                Log::Warning("{} of {} is not registered and is left out of the template",
                             ShortTypeName(*component), object.Name());
                continue;
            }
            Json description = Json::object();
            description["type"] = entry->name;
            if (!component->Enabled()) {
                description["enabled"] = false;
            }
            // The property table works on the pointer type it was registered with, so the
            // component goes through the entry's own conversion first.
            entry->properties.WriteJson(entry->self(const_cast<Component*>(component)), description, context);
            components.push_back(std::move(description));
        }
        if (!components.empty()) {
            node["components"] = std::move(components);
        }
        Json children = Json::array();
        for (const Transform* child : transform.Children()) {
            children.push_back(capture(child->gameObject()));
        }
        if (!children.empty()) {
            node["children"] = std::move(children);
        }
        return node;
    };
    return capture(root);
}

} // namespace korvel
