#pragma once

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"

#include <functional>

namespace korvel::fuzz {

/// One engine for the whole run, its types registered once by `registerTypes`; each input's
/// objects are destroyed again after a frame so that the next input starts from an empty scene.
class SceneHost {
public:
    explicit SceneHost(const std::function<void(TypeRegistry&)>& registerTypes) {
        registerTypes(engine.Types());
    }

    Engine& GetEngine() { return engine; }

    /// Runs one frame with `root` alive, then destroys it.
    void FrameThenClear(GameObject* root) {
        const Handle<GameObject> alive(root);
        engine.Frame(1.0f / 60.0f);
        Clear(alive.Get());
    }

    /// Destroys `root` (if any) and lets a frame pass without it.
    void Clear(GameObject* root) {
        if (root) {
            engine.GetScene().DestroyImmediate(root);
        }
        engine.Frame(1.0f / 60.0f);
    }

private:
    Engine engine;
};

} // namespace korvel::fuzz
