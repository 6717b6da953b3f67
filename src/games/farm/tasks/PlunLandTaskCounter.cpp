/*
 * Fills two counts: the player's own is set once on start from the farm's inventory, while the
 * global one is fetched over HTTP in a coroutine. The answer must be a whole number and large
 * enough before the global labels are switched on. A failure on the way ends the coroutine and
 * leaves those labels as they were.
 */
#include "games/farm/tasks/PlunLandTaskCounter.h"

#include "base/Log.h"
#include "client/Config.h"
#include "engine/gui/graphics/Label.h"
#include "games/farm/PlunLandMain.h"
#include "platform/Http.h"

#include <charconv>
#include <string_view>

namespace Korvel::Farm {

void PlunLandTaskCounter::Describe(korvel::Properties<PlunLandTaskCounter>& properties) {
    properties.Field("PrivateTaskCountText", &PlunLandTaskCounter::PrivateTaskCountText);
    properties.Field("GlobalTopText", &PlunLandTaskCounter::GlobalTopText);
    properties.Field("GlobalBottomText", &PlunLandTaskCounter::GlobalBottomText);
    properties.Field("GlobalTaskCountText", &PlunLandTaskCounter::GlobalTaskCountText);
    properties.Field("TaskCount", &PlunLandTaskCounter::TaskCount);
    properties.Field("TaskCountUrl", &PlunLandTaskCounter::TaskCountUrl);
}

std::string PlunLandTaskCounter::GroupDigits(int count) {
    const std::string digits = std::to_string(count);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A space goes in where the digits left, this one included, are a multiple of three: in
        // 12345 that is at index 2, giving "12 345". The last test keeps -123 from becoming "-
        // 123".
        if (i > 0 && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-') {
            grouped += ' ';
        }
        grouped += digits[i];
    }
    return grouped;
}

void PlunLandTaskCounter::OnStart() {
    if (PrivateTaskCountText) {
        PlunLandMain* main = gameObject().GetComponentInParent<PlunLandMain>();
        // Without a farm root among the parents the label still appears, with 0 done.
        const std::size_t done = main ? main->GetInventory().CompletedTasks.size() : 0;
        PrivateTaskCountText->SetText(std::to_string(done) + "/" + std::to_string(TaskCount));
    }
    updateGlobalTaskCount();
}

void PlunLandTaskCounter::updateGlobalTaskCount() {
    StartTask(fetch());
}

korvel::Task PlunLandTaskCounter::fetch() {
    korvel::HttpRequest get;
    get.url = TaskCountUrl.empty() ? Config::Current().TaskCountURL : TaskCountUrl;
    // With neither address set, no request is sent.
    if (get.url.empty()) {
        co_return;
    }
    const std::shared_ptr<korvel::HttpTransfer> transfer = korvel::Http::Send(std::move(get));
    auto answered = korvel::WaitUntilDone(transfer);
    co_await answered;
    const korvel::HttpResponse& response = transfer->Response();
    if (!response.Succeeded()) {
        korvel::Log::Info("Request error: {}", response.ErrorText());
        co_return;
    }
    std::string_view body = response.body;
    // A text answer often ends in a line break, which the check for a fully read body below would
    // reject.
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r' || body.back() == ' ')) {
        body.remove_suffix(1);
    }
    int count = 0;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), count);
    // The whole body must be the number: "12abc" stops after 12 and is refused, and a value too
    // large for an int comes back as an error.
    if (body.empty() || error != std::errc() || end != body.data() + body.size()) {
        korvel::Log::Info("Parse exception: \"{}\" is not a whole number", body.substr(0, 40));
        co_return;
    }
    showGlobal(count);
}

void PlunLandTaskCounter::showGlobal(int count) {
    // 999 returns here without touching any label, 1000 is shown as "1 000".
    if (count < ShownFrom) {
        return;
    }
    if (GlobalTaskCountText) {
        GlobalTaskCountText->SetText(GroupDigits(count));
        GlobalTaskCountText->gameObject().SetActive(true);
    }
    for (const auto& text : {GlobalBottomText, GlobalTopText}) {
        if (text) {
            text->gameObject().SetActive(true);
        }
    }
}

} // namespace Korvel::Farm
