// The binary object-graph files the brush (and the games) save and read back.
#include "FuzzInput.h"

#include "contracts/records/FloatBrushDrawingGraph.h"
#include "platform/Nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = korvel::fuzz::Text(data, size);
    auto root = korvel::Nrbf::Read(bytes, {Korvel::FloatBrushDrawingClasses()});
    if (!root) {
        return 0;
    }
    auto drawing = Korvel::FloatBrushDrawingFromGraph(*root);
    if (!drawing) {
        return 0;
    }
    // A drawing that was read saves, and its file reads back as the same drawing.
    auto written = korvel::Nrbf::Write(Korvel::ToGraph(*drawing));
    if (!written) {
        korvel::fuzz::Fail("a drawing that was read cannot be saved: " + written.Error());
    }
    auto again = korvel::Nrbf::Read(*written, {Korvel::FloatBrushDrawingClasses()});
    if (!again || !Korvel::FloatBrushDrawingFromGraph(*again)) {
        korvel::fuzz::Fail("a saved drawing does not read back");
    }
    auto rewritten = korvel::Nrbf::Write(Korvel::ToGraph(*Korvel::FloatBrushDrawingFromGraph(*again)));
    if (!rewritten || *rewritten != *written) {
        korvel::fuzz::Fail("a drawing changes on its way through its file");
    }
    return 0;
}
