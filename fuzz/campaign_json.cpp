// The backend's answers and the stored campaign and trigger files.
#include "FuzzInput.h"

#include "client/converters/ModelJson.h"

using namespace KorvelLibrary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = korvel::fuzz::Text(data, size);
    if (auto campaign = Converters::ReadCampaign(text, "fuzz")) {
        // A stored campaign must read back as what was stored. (The first trip may drop what the
        // file forms cannot hold, such as prizes, which they write without their kind.)
        const std::string stored = Converters::WriteCampaign(*campaign);
        auto read = Converters::ReadCampaign(stored, "stored");
        if (!read) {
            korvel::fuzz::Fail("a stored campaign does not read back: " + read.Error());
        }
        const std::string restored = Converters::WriteCampaign(*read);
        auto again = Converters::ReadCampaign(restored, "restored");
        if (!again || Converters::WriteCampaign(*again) != restored) {
            korvel::fuzz::Fail("a campaign changes on its way through its file:\n" + restored);
        }
    }
    if (auto trigger = Converters::ReadTrigger(text, "fuzz")) {
        const std::string written = Converters::WriteTrigger(*trigger);
        if (!Converters::ReadTrigger(written, "written")) {
            korvel::fuzz::Fail("a written trigger does not read back:\n" + written);
        }
    }
    (void)Converters::ReadCampaignList(text, "fuzz");
    (void)Converters::ReadSummaryCampaigns(text, "fuzz");
    (void)Converters::ReadAuthenticationResponse(text, "fuzz");
    (void)Converters::ReadPresignedUrl(text, "fuzz");
    (void)Converters::ReadPresentationInfo(text, "fuzz");
    return 0;
}
