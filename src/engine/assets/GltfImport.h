#pragma once

#include "base/Result.h"
#include "engine/assets/ModelData.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

/// Reads a file a model refers to by its relative address, which is already checked: it has no
/// scheme, is not absolute and has no "." or ".." part.
using ModelFileReader = std::function<Result<std::string>(std::string_view relativePath)>;

/// Decodes a glTF 2.0 model (.gltf JSON or .glb, told apart by content) into engine-space data:
/// meshes (Draco and meshopt compressed ones included), PBR materials, textures (PNG, JPEG, WebP;
/// a KTX2/Basis texture falls back to its plain picture or is left out), skins and animations.
/// The document is validated before the parser sees it; anything wrong is a failure naming
/// `source` and the reason. Safe on any thread.
Result<ModelData> DecodeGltf(std::string_view bytes, std::string source, const ModelFileReader& reader);

/// The files a model needs besides itself (external buffers and pictures), by relative address,
/// so that they can be fetched before decoding.
Result<std::vector<std::string>> GltfExternalFiles(std::string_view bytes, std::string_view source);

/// Reads files below `folder` only: links and ".." cannot lead out of it.
ModelFileReader FolderReader(std::filesystem::path folder);

/// Reads the model at `file` with a reader confined to its folder.
Result<ModelData> DecodeGltfFile(const std::filesystem::path& file);

} // namespace korvel
