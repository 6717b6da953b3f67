/*
 * Builds the permission dialog's question by putting a phrase for the permission into a Finnish or
 * an English sentence.
 */
#include "host/PermissionDialogText.h"

#include "platform/phone/Permissions.h"

namespace korvel {

PermissionDialogText PermissionDialogTextFor(const std::string& permission, const std::string& language) {
    const bool finnish = language == "Finnish";
    std::string what;
    if (permission == Permissions::Camera) {
        what = finnish ? "ottaa kuvia ja kuvata videoita" : "take pictures and record video";
    } else if (permission == Permissions::Location) {
        what = finnish ? "käyttää laitteen sijaintia" : "access this device's location";
    } else if (permission == Permissions::Microphone) {
        what = finnish ? "tallentaa ääntä" : "record audio";
    } else if (permission == Permissions::Storage) {
        what = finnish ? "käyttää laitteen kuvia ja mediaa" : "access photos and media on your device";
    } else {
        // A permission without a phrase is shown by its raw name, as in "Allow Korvel to use X?"
        // for X.
        what = (finnish ? "käyttää oikeutta " : "use ") + permission;
    }
    if (finnish) {
        // The order follows the struct's fields: question, allow, deny.
        return {"Saako Korvel " + what + "?", "Salli", "Älä salli"};
    }
    return {"Allow Korvel to " + what + "?", "Allow", "Don't allow"};
}

} // namespace korvel
