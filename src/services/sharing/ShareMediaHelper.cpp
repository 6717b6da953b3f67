/*
 * Builds Android send intents through Java calls and opens the system's chooser for them. Both
 * share methods start from SendIntent, add their extras and end in StartChooser. Must and
 * MustObject turn a failed Java call into an exception, so one catch per method covers the steps
 * of its intent. A text share answers through the ShareCompleted event, while a media share only
 * logs its failure.
 */
#include "services/sharing/ShareMediaHelper.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "platform/phone/Activity.h"
#include "services/storage/PictureWrites.h"

namespace Korvel {
namespace {

using korvel::Java::Call;
using korvel::Java::CallStatic;
using korvel::Java::GetStatic;

constexpr const char* IntentClass = "android.content.Intent";
constexpr const char* ChooserTitle = "Share Via";

struct ShareState {
    korvel::Event<bool> completed;
};

/// The value, or the reason it failed as an exception: a failing step ends the share.
korvel::JavaValue Must(korvel::Result<korvel::JavaValue> value) {
    if (!value) {
        throw std::runtime_error(value.Error());
    }
    return std::move(*value);
}

korvel::JavaRef MustObject(korvel::Result<korvel::JavaRef> value) {
    if (!value) {
        throw std::runtime_error(value.Error());
    }
    return std::move(*value);
}

korvel::JavaRef SendIntent(const std::string& type) {
    korvel::JavaRef intent = MustObject(korvel::Java::New(IntentClass));
    Must(Call(intent, "setAction", Must(GetStatic(IntentClass, "ACTION_SEND"))));
    Must(Call(intent, "setType", type));
    return intent;
}

// The intent must be complete by now: createChooser copies the read grant into the chooser's own
// intent when it is called, so a flag added afterwards would not reach it.
void StartChooser(const korvel::JavaRef& intent) {
    korvel::JavaValue chooser = Must(CallStatic(IntentClass, "createChooser", intent, ChooserTitle));
    Must(Call(MustObject(korvel::Activity::Current()), "startActivity", chooser));
}

} // namespace

korvel::Event<bool>& ShareMediaHelper::ShareCompleted() {
    return korvel::Static<ShareState>().completed;
}

void ShareMediaHelper::ShareMedia(const std::string& path, bool isVideo, const std::string& extraText) {
    // A capture just taken may still be on its way to the disk.
    PictureWrites::Wait(path);
    try {
        korvel::JavaRef intent = SendIntent(isVideo ? "video/*" : "image/*");
        korvel::JavaRef context = MustObject(korvel::Activity::ApplicationContext());
        const korvel::JavaValue packageName = Must(Call(context, "getPackageName"));
        const std::string* name = std::get_if<std::string>(&packageName);
        // getUriForFile accepts only an authority declared in the app's manifest, so the two must
        // agree: package "com.example.app" gives "com.example.app.fileprovider".
        const std::string authority = (name ? *name : std::string()) + ".fileprovider";
        korvel::JavaRef file = MustObject(korvel::Java::New("java.io.File", path));
        korvel::JavaValue uri =
            Must(CallStatic("androidx.core.content.FileProvider", "getUriForFile", context, authority, file));
        if (!extraText.empty()) {
            Must(Call(intent, "putExtra", Must(GetStatic(IntentClass, "EXTRA_TEXT")), extraText));
        }
        Must(Call(intent, "putExtra", Must(GetStatic(IntentClass, "EXTRA_STREAM")), uri));
        // The receiving app has no rights of its own to the file; this flag lets it read the
        // content URI put in EXTRA_STREAM.
        Must(Call(intent, "addFlags", Must(GetStatic(IntentClass, "FLAG_GRANT_READ_URI_PERMISSION"))));
        StartChooser(intent);
    } catch (const std::exception& error) {
        korvel::Log::Error("Sharing {}: {}", path, error.what());
    }
}

void ShareMediaHelper::ShareText(const std::string& text) {
    if (text.empty()) {
        return;
    }
    try {
        korvel::JavaRef intent = SendIntent("text/plain");
        Must(Call(intent, "putExtra", Must(GetStatic(IntentClass, "EXTRA_TEXT")), text));
        StartChooser(intent);
    } catch (const std::exception& error) {
        korvel::Log::Error("Sharing a text: {}", error.what());
        // Whoever waits for the answer hears of the failure rather than nothing.
        ShareCompleted().Raise(false);
        return;
    }
    // Raised outside the try, so an exception from a listener is not taken for a failed share and
    // answered a second time with false.
    ShareCompleted().Raise(true);
}

} // namespace Korvel
