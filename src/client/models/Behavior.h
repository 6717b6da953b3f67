#pragma once

#include "client/models/Nullable.h"

namespace KorvelLibrary::Models {

// Named records with text arguments: the behaviours of triggers and content, the restrictions of
// content, and its shader settings. The values are always text; whoever builds a component from
// a record converts them to its property types.

class BehaviorArgument {
public:
    String Name;
    String Value;
    Ref<BehaviorArgument> Clone() const;
};

/// A behaviour by its type name, with its arguments in backend order.
class Behavior {
public:
    String Name;
    List<BehaviorArgument> Arguments = NewList<BehaviorArgument>();
    /// A copy with copies of the arguments.
    Ref<Behavior> Clone() const;
};

class RestrictionArgument {
public:
    String Name;
    String Value;
};

/// A restriction by its type name: a rule that decides whether its content is shown.
class Restriction {
public:
    String Name;
    List<RestrictionArgument> Arguments = NewList<RestrictionArgument>();
};

class ShaderArgument {
public:
    /// A shader property name.
    String Name;
    String Value;
    Ref<ShaderArgument> Clone() const;
};

/// A shader by name, with the values of its properties.
class Shader {
public:
    String Name;
    List<ShaderArgument> Arguments = NewList<ShaderArgument>();
    /// A copy with copies of the arguments.
    Ref<Shader> Clone() const;
};

/// A new list of copies of a list's elements (missing elements stay missing); missing for a
/// missing list.
template <class T>
List<T> CloneEach(const List<T>& list) {
    if (!list) {
        return nullptr;
    }
    auto copy = std::make_shared<std::vector<Ref<T>>>();
    copy->reserve(list->size());
    for (const Ref<T>& element : *list) {
        copy->push_back(element ? element->Clone() : nullptr);
    }
    return copy;
}

} // namespace KorvelLibrary::Models
