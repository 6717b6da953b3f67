// The JSON records the app keeps in its data folder, and its preference file.
#include "FuzzInput.h"

#include "contracts/records/CompetitionResponse.h"
#include "contracts/records/MissionData.h"
#include "platform/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = korvel::fuzz::Text(data, size);
    if (auto mission = Korvel::MissionDataFromJson(text, "fuzz")) {
        const std::string written = Korvel::ToJson(*mission);
        auto again = Korvel::MissionDataFromJson(written, "written");
        if (!again || Korvel::ToJson(*again) != written) {
            korvel::fuzz::Fail("a mission record changes on its way through its file:\n" + written);
        }
    }
    if (auto response = Korvel::CompetitionResponseFromJson(text, "fuzz")) {
        const std::string written = Korvel::ToJson(*response);
        auto again = Korvel::CompetitionResponseFromJson(written, "written");
        if (!again || Korvel::ToJson(*again) != written) {
            korvel::fuzz::Fail("a competition record changes on its way through its file:\n" + written);
        }
    }
    const auto file = korvel::fuzz::AsFile(text, "prefs.json");
    // A damaged file is moved aside and the store starts empty; it must never fail to open.
    if (auto opened = korvel::Preferences::Open(file); !opened) {
        korvel::fuzz::Fail("the preferences do not open: " + opened.Error());
    }
    return 0;
}
