// Cache eviction: half of N cached files must go to bring the cache under its 10 MiB limit. The
// sizes are chosen so that exactly N/2 files go whatever N is, and the remaining size is checked
// against a fresh measurement of the folder, so a running total that drifted would fail the run.
// Time per file evicted should stay flat as N grows (linear eviction); MeasureCache gives the cost
// of one measurement, which re-measuring after each delete would pay N/2 times.
#include "base/Clock.h"
#include "platform/Files.h"
#include "platform/phone/Application.h"
#include "platform/phone/Device.h"
#include "services/ServicesConfig.h"
#include "services/storage/LocalStorage.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace Korvel {
namespace {
namespace fs = std::filesystem;

constexpr std::int64_t KeptBytes = 10'240'000; // what N/2 files hold together
constexpr std::int64_t FolderBytes = 245'760;  // a sub-folder that counts but is never evicted

class CacheFolder {
public:
    CacheFolder() {
        std::string pattern = (fs::temp_directory_path() / "korvel-bench-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        korvel::Application::State().persistentDataPath = root;
    }
    ~CacheFolder() { fs::remove_all(root); }

    void Fill(int files) {
        fs::remove_all(root / LocalStorage::CacheFolder);
        const fs::path cache = root / LocalStorage::CacheFolder;
        fs::create_directories(cache / "videos");
        std::ofstream(cache / "videos/clip.mp4", std::ios::binary) << std::string(FolderBytes, 'v');
        const std::string contents(static_cast<std::size_t>(2 * KeptBytes / files), 'p');
        const korvel::DateTime start =
            *korvel::DateTime::FromCivil(2026, 1, 1, 0, 0, 0, 0, korvel::DateTimeKind::Utc);
        for (int i = 0; i < files; ++i) {
            // Access times in a shuffled order, so that eviction has to sort them.
            const fs::path file = cache / ("img" + std::to_string(i) + ".png");
            std::ofstream(file, std::ios::binary) << contents;
            (void)korvel::Files::Touch(file, start.AddSeconds(static_cast<double>((i * 7919) % files)));
        }
    }

    fs::path root;
};

void EvictHalf(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    CacheFolder folder;
    LocalStorage::SetCacheLimit(0); // 10 MiB
    for (auto _ : state) {
        state.PauseTiming();
        folder.Fill(files);
        state.ResumeTiming();
        LocalStorage::LimitCache();
        state.PauseTiming();
        const auto measured = korvel::Files::FolderSize(folder.root / LocalStorage::CacheFolder);
        const auto left = std::distance(fs::directory_iterator(folder.root / LocalStorage::CacheFolder),
                                        fs::directory_iterator());
        if (!measured || static_cast<std::int64_t>(*measured) != KeptBytes + FolderBytes ||
            left != files / 2 + 1) {
            state.SkipWithError("eviction left the wrong files");
        }
        state.ResumeTiming();
    }
    state.SetComplexityN(files);
    state.counters["evicted"] = files / 2;
    // Seconds per evicted file: flat across N when eviction is linear.
    state.counters["per_evicted"] = benchmark::Counter(
        files / 2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(EvictHalf)
    ->Arg(1250)
    ->Arg(2500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Complexity(benchmark::oN);

// One measurement of the whole cache: what re-measuring after every delete would cost each time.
void MeasureCache(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    CacheFolder folder;
    folder.Fill(files);
    for (auto _ : state) {
        benchmark::DoNotOptimize(LocalStorage::GetCacheSize());
    }
}
BENCHMARK(MeasureCache)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Korvel
