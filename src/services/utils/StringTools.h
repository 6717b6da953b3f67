#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Path and file-name helpers. "/" is the only separator they know; the media cache derives its
/// file keys from them, so their results must not change.
namespace Korvel::Utils::StringTools {

/// The text after the last "/"; the whole input without one ("a/" gives "").
std::string GetFilenameFromPath(std::string_view path);
/// The text before the last "/"; the whole input without one.
std::string GetPathFromFilename(std::string_view path);
/// "a/b/c.png" gives "b_c.png": the file's folder, "_" and the file name. The input unchanged when
/// it has fewer than two "/" or either part is empty.
std::string GetParentFolderSubstring(std::string_view path);
/// The input cut before its last "." when that lies after the last "/"; else unchanged.
std::string RemoveExtension(std::string_view fileName);
/// The text after the last "." anywhere (a "/" may follow it); "" without one.
std::string GetExtension(std::string_view fileName);
/// Split at every "\n", empty parts kept: n line breaks give n + 1 parts.
std::vector<std::string> LineBreakedStringToArray(std::string_view text);
/// A space before every capital (from the second character on) that follows neither a space nor
/// a capital: "AddSpacesFront" gives "Add Spaces Front", "ABCTest" stays.
std::string AddSpacesFrontOfCapitals(std::string_view text);

} // namespace Korvel::Utils::StringTools
