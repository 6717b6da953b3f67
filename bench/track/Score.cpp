// Scores the trackers' answers on the benchmark's cases and prints the comparison table.
//   bench_track_score CASES_DIR   (reads CASES_DIR/*.jsonl and CASES_DIR/results/)
#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

/// A hit: the right target with every corner within this many pixels.
constexpr double HitPixels = 5;

// A file that can't be opened reads as no lines, so a missing results file leaves the cases
// unanswered instead of stopping the run. Malformed JSON does stop it, since json::parse throws
// and nothing here catches it.
std::vector<json> ReadLines(const fs::path& path) {
    std::vector<json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(json::parse(line));
        }
    }
    return lines;
}

// Takes a copy because it sorts, so the caller's list keeps its order. An empty list gives NAN,
// which the table prints as nan.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return NAN;
    }
    std::sort(values.begin(), values.end());
    // The index is the share of the count, rounded down: four values at 0.5 give index 2, the
    // upper of the middle two, and twenty at 0.9 give index 18. The min keeps a share of 1 on the
    // last value.
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * values.size()))];
}

double Median(const std::vector<double>& values) {
    return Percentile(values, 0.5);
}

// cases counts only the frames that hold a target, while ms has an entry for each frame of the
// truth. errors is filled by hits alone, and trackMs leaves out the first frame of each sequence.
struct Score {
    std::map<std::string, std::pair<int, int>> hitsByCategory; // hits, cases
    int hits = 0, cases = 0, falseTargets = 0;
    std::vector<double> errors, ms, trackMs;
    double jitter = NAN;
};

// Walks the truth, not the answers, so two trackers scored on one truth list get the same cases
// and categories, and a result for an unlisted frame changes nothing.
Score Evaluate(const std::vector<json>& truth, const fs::path& resultsPath) {
    std::map<std::string, json> results;
    for (json& line : ReadLines(resultsPath)) {
        results[line["frame"].get<std::string>()] = line;
    }
    Score score;
    std::map<std::string, std::vector<std::array<double, 8>>> rest;
    // Frames met so far in each sequence, answered or not, so the truth has to list a sequence's
    // frames in order.
    std::map<std::string, int> seen;
    for (const json& expected : truth) {
        const std::string frame = expected["frame"];
        const std::string category = expected["category"];
        const bool positive = !expected["target"].is_null();
        const auto found = results.find(frame);
        const json answer = found == results.end() ? json{{"target", nullptr}, {"ms", 0.0}} : found->second;
        const std::string sequence = expected.value("sequence", "");
        const bool firstOfSequence = !sequence.empty() && seen[sequence]++ == 0;
        score.ms.push_back(answer["ms"].get<double>());
        if (!sequence.empty() && !firstOfSequence) {
            score.trackMs.push_back(answer["ms"].get<double>());
        }
        const bool answered = !answer["target"].is_null();
        if (!positive) {
            score.falseTargets += answered;
            continue;
        }
        ++score.cases;
        ++score.hitsByCategory[category].second;
        if (!answered) {
            continue;
        }
        if (answer["target"] != expected["target"]) {
            // A wrong target costs twice: the case is already counted and gets no hit, and the
            // answer is a false target as well.
            ++score.falseTargets;
            continue;
        }
        double worst = 0, sum = 0;
        std::array<double, 8> corners{};
        for (int i = 0; i < 4; ++i) {
            const double dx = answer["corners"][i][0].get<double>() - expected["corners"][i][0].get<double>();
            const double dy = answer["corners"][i][1].get<double>() - expected["corners"][i][1].get<double>();
            const double distance = std::hypot(dx, dy);
            worst = std::max(worst, distance);
            sum += distance;
            corners[2 * i] = answer["corners"][i][0].get<double>();
            corners[2 * i + 1] = answer["corners"][i][1].get<double>();
        }
        // The worst corner decides, not the mean: distances of 1, 2, 3 and 6 px average 3 but
        // miss, as 6 is over the limit. Exactly 5 still hits.
        if (worst <= HitPixels) {
            ++score.hits;
            ++score.hitsByCategory[category].first;
            score.errors.push_back(sum / 4);
            // seen already includes this frame, so the sixth frame of a sequence is the earliest
            // that can count towards jitter.
            if (category == "rest" && seen[sequence] > 5) {
                rest[sequence].push_back(corners);
            }
        }
    }
    // Jitter: how far the corners stray from where they sit on average while nothing moves.
    std::vector<double> jitters;
    for (const auto& [sequence, frames] : rest) {
        if (frames.size() < 10) {
            continue;
        }
        std::array<double, 8> mean{};
        for (const auto& c : frames) {
            for (int k = 0; k < 8; ++k) {
                mean[k] += c[k] / frames.size();
            }
        }
        double sum = 0;
        for (const auto& c : frames) {
            for (int i = 0; i < 4; ++i) {
                sum += std::pow(c[2 * i] - mean[2 * i], 2) + std::pow(c[2 * i + 1] - mean[2 * i + 1], 2);
            }
        }
        // Root mean square distance of a corner from its own mean place. If each corner's x spends
        // half the frames at 100 and half at 102 while y holds still, each distance is 1 and so is
        // the result.
        jitters.push_back(std::sqrt(sum / (frames.size() * 4)));
    }
    if (!jitters.empty()) {
        double sum = 0;
        for (double j : jitters) {
            sum += j;
        }
        // Sequences weigh the same whatever their length. With none long enough, jitter stays NAN.
        score.jitter = sum / jitters.size();
    }
    return score;
}

std::string Percent(int hits, int cases) {
    return cases == 0 ? "-" : fmt::format("{:.0f} % ({}/{})", 100.0 * hits / cases, hits, cases);
}

double ReadNumber(const fs::path& path) {
    std::ifstream in(path);
    // Stays NAN if the file can't be opened or is empty, because the extraction then fails before
    // it writes. Text that is not a number gives 0.
    double value = NAN;
    in >> value;
    return value;
}

} // namespace

int main(int argc, char** argv) {
    const fs::path dir = argc > 1 ? argv[1] : "build/bench-track";
    const std::vector<json> first = ReadLines(dir / "first.jsonl");
    const std::vector<json> sequences = ReadLines(dir / "sequences.jsonl");
    const fs::path results = dir / "results";
    const Score oursFirst = Evaluate(first, results / "ours-first.jsonl");
    const Score orbFirst = Evaluate(first, results / "textbook-first.jsonl");
    const Score oursSequences = Evaluate(sequences, results / "ours-sequences.jsonl");
    const Score orbSequences = Evaluate(sequences, results / "textbook-sequences.jsonl");
    const Score ours100 = Evaluate(first, results / "ours100-first.jsonl");

    std::vector<double> oursErrors = oursFirst.errors, orbErrors = orbFirst.errors;
    oursErrors.insert(oursErrors.end(), oursSequences.errors.begin(), oursSequences.errors.end());
    orbErrors.insert(orbErrors.end(), orbSequences.errors.begin(), orbSequences.errors.end());

    fmt::print("| | textbook ORB | ours |\n|---|---|---|\n");
    fmt::print("| first-sight hits | {} | {} |\n", Percent(orbFirst.hits, orbFirst.cases),
               Percent(oursFirst.hits, oursFirst.cases));
    // at() finds the same categories in the other score because both were built from one truth
    // list, and Evaluate adds a category before it looks at the answer.
    for (const auto& [category, counts] : oursFirst.hitsByCategory) {
        const auto& orb = orbFirst.hitsByCategory.at(category);
        fmt::print("| - {} | {} | {} |\n", category, Percent(orb.first, orb.second),
                   Percent(counts.first, counts.second));
    }
    fmt::print("| hits on hand-held sequences | {} | {} |\n", Percent(orbSequences.hits, orbSequences.cases),
               Percent(oursSequences.hits, oursSequences.cases));
    for (const auto& [category, counts] : oursSequences.hitsByCategory) {
        const auto& orb = orbSequences.hitsByCategory.at(category);
        fmt::print("| - {} | {} | {} |\n", category, Percent(orb.first, orb.second),
                   Percent(counts.first, counts.second));
    }
    fmt::print("| median error (hits) | {:.3f} px | {:.3f} px |\n", Median(orbErrors), Median(oursErrors));
    fmt::print("| jitter at rest | {:.3f} px | {:.3f} px |\n", orbSequences.jitter, oursSequences.jitter);
    fmt::print("| false targets | {} | {} |\n", orbFirst.falseTargets + orbSequences.falseTargets,
               oursFirst.falseTargets + oursSequences.falseTargets);
    const double orbDetect = Median(orbFirst.ms), oursDetect = Median(oursFirst.ms);
    fmt::print("| time to detect (median) | {:.1f} ms | {:.1f} ms ({:.2f} of textbook) |\n", orbDetect,
               oursDetect, oursDetect / orbDetect);
    fmt::print(
        "| time to track a frame (median; 90th percentile) | {:.1f}; {:.1f} ms | {:.2f}; {:.2f} ms |\n",
        Median(orbSequences.trackMs), Percentile(orbSequences.trackMs, 0.9), Median(oursSequences.trackMs),
        Percentile(oursSequences.trackMs, 0.9));
    const double memory8 = ReadNumber(results / "memory8.kb"),
                 memory100 = ReadNumber(results / "memory100.kb");
    // Taking the difference cancels what both runs use regardless of targets; 92 is 100 - 8, and
    // 1024 turns KB into MB. With 20480 and 114688 KB, 94208 / 92 / 1024 gives 1.00 MB a target.
    fmt::print(
        "\nWith 100 targets: time to detect (median) {:.1f} ms ({:.2f} of 8 targets), first-sight hits {}, "
        "false targets {}; memory {:.2f} MB a target ({:.0f} MB with 8, {:.0f} MB with 100).\n",
        Median(ours100.ms), Median(ours100.ms) / oursDetect, Percent(ours100.hits, ours100.cases),
        ours100.falseTargets, (memory100 - memory8) / 92 / 1024, memory8 / 1024, memory100 / 1024);
    return 0;
}
