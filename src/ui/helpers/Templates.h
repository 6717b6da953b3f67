#pragma once

#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"

#include <string_view>

namespace Korvel {

/// Makes the template at `path` under `parent` and gives its root's T; null, with the reason in the
/// log under `what`, when the template is broken or its root has no T (then nothing is left over).
template <class T>
T* InstantiateWith(std::string_view path, korvel::Transform* parent, std::string_view what) {
    auto made = korvel::Resources::Instantiate(path, parent);
    if (!made) {
        korvel::Log::Error("{}: {}", what, made.Error());
        return nullptr;
    }
    T* component = (*made)->GetComponent<T>();
    if (!component) {
        korvel::Log::Error("{}: the template {} lacks the component it is made for", what, path);
        (*made)->GetScene().Destroy(*made);
    }
    return component;
}

} // namespace Korvel
