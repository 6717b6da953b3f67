#pragma once

#include <string>

namespace korvel {

/// What the system's permission dialog says, in the phone's language as a phone's own dialog
/// would: the question and the two answers. Languages without texts of their own get English.
struct PermissionDialogText {
    std::string question;
    std::string allow;
    std::string deny;
};

/// `permission` is the Android name, `language` the system language's English name ("Finnish").
PermissionDialogText PermissionDialogTextFor(const std::string& permission, const std::string& language);

} // namespace korvel
