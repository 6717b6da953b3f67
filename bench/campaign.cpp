// Reading a 1 MB campaign: the bare JSON parse, and the whole read into the model (the parse plus
// the mapping). The target: the whole read takes at most twice as long as the bare parse.
#include "base/Text.h"
#include "client/converters/ModelJson.h"
#include "platform/Files.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <stdexcept>
#include <string>

namespace {

/// The sample poster campaign with its triggers repeated, under new identifiers, to 1 MB.
const std::string& LargeCampaign() {
    static const std::string text = [] {
        const auto sample = korvel::Files::ReadText(KORVEL_SAMPLE_CAMPAIGNS "/poster.json");
        if (!sample) {
            throw std::runtime_error(sample.Error());
        }
        nlohmann::json campaign = nlohmann::json::parse(
            korvel::Text::ReplaceAll(*sample, "{files}", "http://127.0.0.1:8080/files/"));
        const nlohmann::json triggers = campaign["Triggers"];
        const std::size_t copies = (1u << 20) / triggers.dump().size() + 1;
        campaign["Triggers"] = nlohmann::json::array();
        for (std::size_t copy = 0; copy < copies; ++copy) {
            for (nlohmann::json trigger : triggers) {
                trigger["Identifier"] = trigger["Identifier"].get<std::string>() + std::to_string(copy);
                campaign["Triggers"].push_back(std::move(trigger));
            }
        }
        return campaign.dump();
    }();
    return text;
}

void BareJsonParse(benchmark::State& state) {
    const std::string& text = LargeCampaign();
    for (auto _ : state) {
        nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end());
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BareJsonParse)->Unit(benchmark::kMillisecond);

void ReadCampaign(benchmark::State& state) {
    const std::string& text = LargeCampaign();
    for (auto _ : state) {
        auto campaign = KorvelLibrary::Converters::ReadCampaign(text, "bench");
        if (!campaign) {
            state.SkipWithError(campaign.Error().c_str());
        }
        benchmark::DoNotOptimize(campaign);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ReadCampaign)->Unit(benchmark::kMillisecond);

/// Both in turn, so that a busy machine slows them alike; the counter "ratio" is the target's
/// figure, at most 2.
void ReadOverParse(benchmark::State& state) {
    const std::string& text = LargeCampaign();
    using Clock = std::chrono::steady_clock;
    Clock::duration parsing{};
    Clock::duration reading{};
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end());
            benchmark::DoNotOptimize(parsed);
        }
        const auto parsed = Clock::now();
        {
            auto campaign = KorvelLibrary::Converters::ReadCampaign(text, "bench");
            benchmark::DoNotOptimize(campaign);
        }
        reading += Clock::now() - parsed;
        parsing += parsed - start;
    }
    state.counters["ratio"] = std::chrono::duration<double>(reading) / std::chrono::duration<double>(parsing);
}
BENCHMARK(ReadOverParse)->Unit(benchmark::kMillisecond);

} // namespace
