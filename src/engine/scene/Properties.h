#pragma once

// Property tables: one per class, binding members (never strings) for backend arguments,
// template fields, copying and editor hints.
//
//     static void Describe(Properties<OnDelay>& properties) {
//         properties.Argument("Seconds", &OnDelay::Seconds).Range(0, 500);
//     }

#include "base/DateTime.h"
#include "base/Json.h"
#include "base/Maths.h"
#include "base/Result.h"
#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace korvel {

class Asset;
class Object;

/// How a property finds what its references name: objects by path inside the tree being built,
/// copied or written, and assets by resource path.
class ReferenceContext {
public:
    virtual ~ReferenceContext() = default;
    /// Building from a template: the object at `path` below the tree's root ("" is the root).
    virtual GameObject* FindInTree(std::string_view /*path*/) const { return nullptr; }
    virtual std::shared_ptr<Asset> LoadAsset(std::string_view /*path*/, std::type_index /*type*/) const {
        return nullptr;
    }
    /// Copying: the copy of `original` when it lies inside the copied tree, else `original`.
    virtual Object* MapCopy(Object* original) const { return original; }
    /// Writing a template: the path of `object` below the root, or nothing when it lies outside.
    virtual std::optional<std::string> PathInTree(const GameObject& /*object*/) const { return std::nullopt; }
};

struct PropertyHints {
    std::optional<double> min;
    std::optional<double> max;
    /// How an editor offers values ("SelectFromBehaviours", "Color", ...); empty for plain entry.
    std::string hint;
};

/// One bound member. `self` points at an object of the table's class.
class Property {
public:
    Property(std::string name, bool argument) : name(std::move(name)), argument(argument) {}
    virtual ~Property() = default;

    const std::string& Name() const { return name; }
    /// Whether a backend record may set it (every property is a template field).
    bool IsArgument() const { return argument; }
    const PropertyHints& Hints() const { return hints; }
    PropertyHints& MutableHints() { return hints; }

    /// "bool", "int", "float", "string", "Vector3", an enum's choices, ...
    virtual std::string TypeName() const = 0;
    /// Whether the member is an enum (named by its members rather than by a type).
    virtual bool IsEnum() const { return false; }
    /// Writes `text`, read in the invariant culture; false (and nothing written) when it doesn't convert.
    virtual bool SetFromText(void* self, std::string_view text) const = 0;
    virtual std::string ToText(const void* self) const = 0;
    virtual Status SetFromJson(void* self, const Json& value, const ReferenceContext& context) const = 0;
    virtual void ToJson(const void* self, Json& out, const ReferenceContext& context) const = 0;
    virtual void Copy(void* target, const void* source, const ReferenceContext& context) const = 0;

private:
    std::string name;
    bool argument;
    PropertyHints hints;
};

class PropertyTable {
public:
    const std::vector<std::unique_ptr<Property>>& All() const { return properties; }
    /// By exact name.
    const Property* Find(std::string_view name) const;
    void Add(std::unique_ptr<Property> property);

    /// Every property of `source` into `target` (both of the table's class).
    void CopyAll(void* target, const void* source, const ReferenceContext& context) const;
    /// Sets the members named in a JSON object; unknown names fail.
    Status ReadJson(void* self, const Json& members, const ReferenceContext& context,
                    std::string_view ignoredKeys = {}) const;
    void WriteJson(const void* self, Json& out, const ReferenceContext& context) const;

private:
    std::vector<std::unique_ptr<Property>> properties;
};

/// Conversions of one member type. Specialised below for the supported types.
template <class V, class Enable = void>
struct ValueCodec;

namespace detail {
// JSON access that keeps the full JSON header out of every includer.
Status ReadJsonArray(const Json& value, const std::function<Status(const Json& element)>& each);
void WriteJsonArray(Json& out, std::size_t count,
                    const std::function<void(Json& element, std::size_t index)>& each);
bool IsJsonNull(const Json& value);
void SetJsonNull(Json& out);
Result<std::string> ReadJsonString(const Json& value);
void WriteJsonString(Json& out, std::string_view text);
/// The JSON text of what `fill` writes.
std::string TextOfJson(const std::function<void(Json&)>& fill);
/// Parses `text` and hands the JSON to `use`.
Status WithJsonFromText(std::string_view text, const std::function<Status(const Json&)>& use);
} // namespace detail

#define KORVEL_SCALAR_CODEC(Type, Name)                                                                      \
    template <>                                                                                              \
    struct ValueCodec<Type> {                                                                                \
        static std::string TypeName() { return Name; }                                                       \
        static bool FromText(Type& value, std::string_view text);                                            \
        static std::string ToText(const Type& value);                                                        \
        static Status FromJson(Type& value, const Json& json, const ReferenceContext& context);              \
        static void ToJson(const Type& value, Json& json, const ReferenceContext& context);                  \
        static void Copy(Type& target, const Type& source, const ReferenceContext&) { target = source; }     \
    };

KORVEL_SCALAR_CODEC(bool, "bool")
KORVEL_SCALAR_CODEC(int, "int")
KORVEL_SCALAR_CODEC(std::int64_t, "long")
KORVEL_SCALAR_CODEC(float, "float")
KORVEL_SCALAR_CODEC(double, "double")
KORVEL_SCALAR_CODEC(std::string, "string")
KORVEL_SCALAR_CODEC(Vector2, "Vector2")
KORVEL_SCALAR_CODEC(Vector3, "Vector3")
KORVEL_SCALAR_CODEC(Vector4, "Vector4")
/// [x, y, width, height].
KORVEL_SCALAR_CODEC(Rect, "Rect")
KORVEL_SCALAR_CODEC(Quaternion, "Quaternion")
KORVEL_SCALAR_CODEC(Color, "Color")
KORVEL_SCALAR_CODEC(DateTime, "DateTime")
#undef KORVEL_SCALAR_CODEC

/// Enums declared with KORVEL_ENUM: by name, or by number.
template <class E>
struct ValueCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const EnumInfo& Info() { return DescribeEnum(E{}); }
    static std::string TypeName() {
        std::string names;
        for (const auto& [name, value] : Info().Entries()) {
            names += names.empty() ? name : "|" + name;
        }
        return names;
    }
    static bool FromText(E& value, std::string_view text) {
        const auto parsed = Info().Parse(text);
        if (parsed) {
            value = static_cast<E>(*parsed);
        }
        return parsed.has_value();
    }
    static std::string ToText(const E& value) { return Info().Name(static_cast<int>(value)); }
    static Status FromJson(E& value, const Json& json, const ReferenceContext&) {
        auto text = detail::ReadJsonString(json);
        if (!text) {
            return Failure{text.Error()};
        }
        if (!FromText(value, *text)) {
            return Failure{"\"" + *text + "\" is not one of " + TypeName()};
        }
        return {};
    }
    static void ToJson(const E& value, Json& json, const ReferenceContext&) {
        detail::WriteJsonString(json, ToText(value));
    }
    static void Copy(E& target, const E& source, const ReferenceContext&) { target = source; }
};

template <class V>
class Properties;

/// A plain record with its own table: `static void Describe(Properties<V>&)`.
template <class V>
concept DescribedRecord = std::is_class_v<V> && requires(Properties<V>& properties) {
    V::Describe(properties);
};

template <DescribedRecord V>
const PropertyTable& RecordTable();

/// Records: JSON objects of their members.
template <DescribedRecord V>
struct ValueCodec<V, void> {
    static const PropertyTable& Table() { return RecordTable<V>(); }
    static std::string TypeName() { return "record"; }
    static bool FromText(V& value, std::string_view text) {
        return detail::WithJsonFromText(
                   text, [&](const Json& json) { return FromJson(value, json, ReferenceContext()); })
            .Ok();
    }
    static std::string ToText(const V& value) {
        return detail::TextOfJson([&](Json& json) { ToJson(value, json, ReferenceContext()); });
    }
    static Status FromJson(V& value, const Json& json, const ReferenceContext& context) {
        return Table().ReadJson(&value, json, context);
    }
    static void ToJson(const V& value, Json& json, const ReferenceContext& context) {
        Table().WriteJson(&value, json, context);
    }
    static void Copy(V& target, const V& source, const ReferenceContext& context) {
        Table().CopyAll(&target, &source, context);
    }
};

template <class V>
struct ValueCodec<std::vector<V>> {
    static std::string TypeName() { return "list of " + ValueCodec<V>::TypeName(); }
    static bool FromText(std::vector<V>& value, std::string_view text) {
        return detail::WithJsonFromText(
                   text, [&](const Json& json) { return FromJson(value, json, ReferenceContext()); })
            .Ok();
    }
    static std::string ToText(const std::vector<V>& value) {
        return detail::TextOfJson([&](Json& json) { ToJson(value, json, ReferenceContext()); });
    }
    static Status FromJson(std::vector<V>& value, const Json& json, const ReferenceContext& context) {
        std::vector<V> read;
        Status status = detail::ReadJsonArray(json, [&](const Json& element) {
            V item{};
            Status itemStatus = ValueCodec<V>::FromJson(item, element, context);
            read.push_back(std::move(item));
            return itemStatus;
        });
        if (status) {
            value = std::move(read);
        }
        return status;
    }
    static void ToJson(const std::vector<V>& value, Json& json, const ReferenceContext& context) {
        detail::WriteJsonArray(json, value.size(), [&](Json& element, std::size_t i) {
            ValueCodec<V>::ToJson(value[i], element, context);
        });
    }
    static void Copy(std::vector<V>& target, const std::vector<V>& source, const ReferenceContext& context) {
        target.resize(source.size());
        for (std::size_t i = 0; i < source.size(); ++i) {
            ValueCodec<V>::Copy(target[i], source[i], context);
        }
    }
};

/// References to scene objects and components: a path within the tree in templates, remapped
/// into the copy when a tree is copied.
template <class T>
struct ValueCodec<Handle<T>> {
    static T* Pick(GameObject* object) {
        if (!object) {
            return nullptr;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            return object;
        } else {
            return object->GetComponent<T>();
        }
    }
    static std::string TypeName() { return "reference"; }
    static bool FromText(Handle<T>&, std::string_view) { return false; }
    static std::string ToText(const Handle<T>& value) { return value ? value->Name() : std::string(); }
    static Status FromJson(Handle<T>& value, const Json& json, const ReferenceContext& context) {
        if (detail::IsJsonNull(json)) {
            value = nullptr;
            return {};
        }
        auto path = detail::ReadJsonString(json);
        if (!path) {
            return Failure{path.Error()};
        }
        T* target = Pick(context.FindInTree(*path));
        if (!target) {
            return Failure{"nothing of the right type at \"" + *path + "\""};
        }
        value = target;
        return {};
    }
    static void ToJson(const Handle<T>& value, Json& json, const ReferenceContext& context) {
        const GameObject* object = nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            object = value.Get();
        } else if (value) {
            object = &dynamic_cast<const Component&>(*value.Get()).gameObject();
        }
        const auto path = object ? context.PathInTree(*object) : std::nullopt;
        if (path) {
            detail::WriteJsonString(json, *path);
        } else {
            detail::SetJsonNull(json);
        }
    }
    static void Copy(Handle<T>& target, const Handle<T>& source, const ReferenceContext& context) {
        if (!source) {
            target = nullptr;
            return;
        }
        Object* original = dynamic_cast<Object*>(source.Get());
        target = original ? dynamic_cast<T*>(context.MapCopy(original)) : source.Get();
    }
};

/// Shared assets (textures, materials, meshes, clips) by resource path.
template <class A>
struct ValueCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static std::string TypeName() { return "asset"; }
    static bool FromText(std::shared_ptr<A>&, std::string_view) { return false; }
    static std::string ToText(const std::shared_ptr<A>& value);
    static Status FromJson(std::shared_ptr<A>& value, const Json& json, const ReferenceContext& context) {
        if (detail::IsJsonNull(json)) {
            value.reset();
            return {};
        }
        auto path = detail::ReadJsonString(json);
        if (!path) {
            return Failure{path.Error()};
        }
        value = std::dynamic_pointer_cast<A>(context.LoadAsset(*path, typeid(A)));
        if (!value) {
            return Failure{"no asset \"" + *path + "\""};
        }
        return {};
    }
    static void ToJson(const std::shared_ptr<A>& value, Json& json, const ReferenceContext&) {
        const std::string text = ToText(value);
        if (text.empty()) {
            detail::SetJsonNull(json);
        } else {
            detail::WriteJsonString(json, text);
        }
    }
    static void Copy(std::shared_ptr<A>& target, const std::shared_ptr<A>& source, const ReferenceContext&) {
        target = source;
    }
};

/// A property bound to a member of type V, reached from the table's object through `access`.
template <class V>
class MemberProperty final : public Property {
public:
    MemberProperty(std::string name, bool argument, std::function<V*(void*)> access)
        : Property(std::move(name), argument), access(std::move(access)) {}

    std::string TypeName() const override { return ValueCodec<V>::TypeName(); }
    bool IsEnum() const override { return std::is_enum_v<V>; }
    bool SetFromText(void* self, std::string_view text) const override {
        V value = *access(self);
        if (!ValueCodec<V>::FromText(value, text)) {
            return false;
        }
        *access(self) = std::move(value);
        return true;
    }
    std::string ToText(const void* self) const override {
        return ValueCodec<V>::ToText(*access(const_cast<void*>(self)));
    }
    Status SetFromJson(void* self, const Json& json, const ReferenceContext& context) const override {
        V value = *access(self);
        Status status = ValueCodec<V>::FromJson(value, json, context);
        if (status) {
            *access(self) = std::move(value);
        }
        return status;
    }
    void ToJson(const void* self, Json& json, const ReferenceContext& context) const override {
        ValueCodec<V>::ToJson(*access(const_cast<void*>(self)), json, context);
    }
    void Copy(void* target, const void* source, const ReferenceContext& context) const override {
        ValueCodec<V>::Copy(*access(target), *access(const_cast<void*>(source)), context);
    }

private:
    std::function<V*(void*)> access;
};

/// Chained settings of a property just added.
class PropertyBuilder {
public:
    explicit PropertyBuilder(Property& property) : property(property) {}
    PropertyBuilder& Range(double min, double max) {
        property.MutableHints().min = min;
        property.MutableHints().max = max;
        return *this;
    }
    PropertyBuilder& Hint(std::string hint) {
        property.MutableHints().hint = std::move(hint);
        return *this;
    }

private:
    Property& property;
};

/// The table of class T, as its Describe fills it.
template <class T>
class Properties {
public:
    explicit Properties(PropertyTable& table, std::function<T*(void*)> self = DefaultSelf)
        : table(table), self(std::move(self)) {}

    /// A member that backend records, templates and copies may set.
    template <class V, class C>
    PropertyBuilder Argument(std::string name, V C::*member) {
        return Bind(std::move(name), true, member);
    }
    /// A member that templates and copies set, but backend records may not.
    template <class V, class C>
    PropertyBuilder Field(std::string name, V C::*member) {
        return Bind(std::move(name), false, member);
    }
    /// Adds the properties of base class B, as its own Describe gives them.
    template <class B>
    void Include() {
        static_assert(std::is_base_of_v<B, T>);
        Properties<B> base(table, [outer = self](void* object) -> B* { return outer(object); });
        B::Describe(base);
    }

private:
    static T* DefaultSelf(void* object) { return static_cast<T*>(object); }

    template <class V, class C>
    PropertyBuilder Bind(std::string name, bool argument, V C::*member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        auto property = std::make_unique<MemberProperty<V>>(
            std::move(name), argument, [outer = self, member](void* object) -> V* {
                return &(static_cast<C*>(outer(object))->*member);
            });
        Property& added = *property;
        table.Add(std::move(property));
        return PropertyBuilder(added);
    }

    PropertyTable& table;
    std::function<T*(void*)> self;
};

template <DescribedRecord V>
const PropertyTable& RecordTable() {
    static const PropertyTable table = [] {
        PropertyTable built;
        Properties<V> properties(built);
        V::Describe(properties);
        return built;
    }();
    return table;
}

namespace detail {
std::string AssetPath(const Asset* asset);
}

template <class A>
std::string ValueCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>>::ToText(
    const std::shared_ptr<A>& value) {
    return detail::AssetPath(value.get());
}

} // namespace korvel
