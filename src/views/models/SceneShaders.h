#pragma once

namespace korvel {
class GameObject;
}
namespace KorvelLibrary::Models {
class Content;
}

namespace Korvel::Utils {

/// Applies a content's shader records to the renderers of a model or package under `root`, in
/// record order (a later record replaces an earlier one's shader), inactive objects included so
/// that they reach content that is loaded while hidden. Materials named "forceKeep" keep theirs.
/// Any argument name is set; unreadable ones are logged and skipped. Then "SpecialMaterial"
/// shaders at queue 2000 or below move to 2001.
void ApplySceneShaders(korvel::GameObject& root, const KorvelLibrary::Models::Content& content);

} // namespace Korvel::Utils
