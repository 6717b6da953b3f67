/*
 * Finds near neighbours of 256-bit descriptors through several hash tables, each keyed by its own
 * random choice of bits. Building files every descriptor in each table as a sorted run of slots. A
 * query gathers candidates from its matching buckets, thins them out by fingerprint and only then
 * measures full distances. Build and query must use the same key and fingerprint functions, and
 * the descriptor rows are read in place throughout.
 */
#include "vision/internal/Features.h"

#include <bit>
#include <cstring>
#include <random>

namespace korvel::vision {
namespace {

// More tables raise recall, more key bits shrink the buckets. Treating bits as independent, a
// descriptor with 10% of its bits changed keeps a 15-bit key with chance 0.9^15, about 0.21, and
// so meets the query in at least one of 8 tables about 84% of the time; with 25% changed, about
// 10%.
constexpr int Tables = 8;
constexpr int KeyBits = 15;
/// Differences allowed in the 32 fingerprint bits: a match within 64 of 256 bits differs in about
/// 8 of them, an unrelated descriptor in about 16.
constexpr int FingerprintDistance = 12;
/// Buckets holding more than this many references are passed over, and a query compares itself with
/// at most this many candidates.
constexpr std::uint32_t CrowdedBucket = 64;
constexpr std::size_t MaximumCandidates = 192;

// The low half of the last word. Stored slots and queries must take the same bits, or the
// comparison means nothing.
std::uint32_t Fingerprint(const std::array<std::uint64_t, 4>& bits) {
    return static_cast<std::uint32_t>(bits[3]);
}

} // namespace

// Three levels 1.3 apart, covering a size range of 1.69. Patch size and the two-point comparison
// match FrameDetector's, which keeps the descriptors of both comparable by Hamming distance.
cv::Ptr<cv::Feature2D> ReferenceDetector(int count) {
    return cv::ORB::create(count, 1.3f, 3, 31, 0, 2, cv::ORB::HARRIS_SCORE, 31, 15);
}

// FAST scores are cheaper than Harris ones, and the higher threshold of 25 passes over weaker
// corners. The fourth level widens the size range to about 2.2.
cv::Ptr<cv::Feature2D> FrameDetector(int count) {
    return cv::ORB::create(count, 1.3f, 4, 31, 0, 2, cv::ORB::FAST_SCORE, 31, 25);
}

// Numbers all rows in one sequence, then fills each table with a counting sort. Models of 3, 0 and
// 5 rows give firstEntries {0, 3, 3, 8}. Only the address of the first row is kept, so a model's
// rows must lie in memory without gaps.
void FeatureIndex::Build(const std::vector<const cv::Mat*>& descriptors) {
    firstEntries.assign(1, 0);
    rows.clear();
    for (const cv::Mat* model : descriptors) {
        firstEntries.push_back(firstEntries.back() + static_cast<std::uint32_t>(model->rows));
        rows.push_back(model->rows > 0 ? model->ptr() : nullptr);
    }
    const std::size_t size = Size();
    // A fixed seed makes repeated builds choose the same key bits.
    std::mt19937 random(20240611);
    std::vector<int> positions(256);
    for (int i = 0; i < 256; ++i) {
        positions[i] = i;
    }
    keyBits.assign(Tables, {});
    starts.assign(Tables, {});
    buckets.assign(Tables, {});
    auto bitsOf = [this](std::uint32_t entry) {
        Bits bits;
        std::memcpy(bits.data(), Row(entry), sizeof(bits));
        return bits;
    };
    for (int table = 0; table < Tables; ++table) {
        std::shuffle(positions.begin(), positions.end(), random);
        // Taking the front of a shuffled list guarantees 15 different positions.
        keyBits[table].assign(positions.begin(), positions.begin() + KeyBits);
        std::vector<std::uint32_t>& start = starts[table];
        // Counts go one place to the right, so the running sum turns them into bucket starts. Keys
        // 2, 0, 2 give 0, 1, 1, 3: bucket 0 is [0, 1), bucket 1 is empty and bucket 2 is [1, 3).
        // The extra element gives the last bucket an end.
        start.assign((1u << KeyBits) + 1, 0);
        std::vector<std::uint32_t> keys(size);
        for (std::size_t i = 0; i < size; ++i) {
            keys[i] = Key(bitsOf(static_cast<std::uint32_t>(i)), table);
            ++start[keys[i] + 1];
        }
        for (std::size_t k = 1; k < start.size(); ++k) {
            start[k] += start[k - 1];
        }
        // Write positions are advanced in a copy, since `start` must keep the bucket borders for
        // queries.
        std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
        buckets[table].resize(size);
        for (std::size_t i = 0; i < size; ++i) {
            buckets[table][fill[keys[i]]++] = {static_cast<std::uint32_t>(i),
                                               Fingerprint(bitsOf(static_cast<std::uint32_t>(i)))};
        }
    }
}

// Finds the last model starting at or before `entry`. With {0, 3, 3, 8}, entry 3 is feature 0 of
// model 2; the empty model 1 is passed over, so its null row pointer is not used.
FeatureIndex::Entry FeatureIndex::At(std::uint32_t entry) const {
    const auto model = static_cast<std::uint32_t>(
        std::upper_bound(firstEntries.begin(), firstEntries.end(), entry) - firstEntries.begin() - 1);
    return {model, entry - firstEntries[model]};
}

const std::uint8_t* FeatureIndex::Row(std::uint32_t entry) const {
    const Entry at = At(entry);
    return rows[at.model] + static_cast<std::size_t>(at.feature) * sizeof(Bits);
}

std::uint32_t FeatureIndex::Key(const Bits& value, int table) const {
    std::uint32_t key = 0;
    for (int position : keyBits[table]) {
        // Position 70 reads bit 6 of word 1.
        key = (key << 1) | ((value[position >> 6] >> (position & 63)) & 1u);
    }
    return key;
}

// Leaves `out` sorted by distance, nearest first. `count` must be at least 1, because a full list
// is compared through its last element.
void FeatureIndex::Query(const std::uint8_t* descriptor, int maximumDistance, int count,
                         std::vector<Match>& out) const {
    out.clear();
    if (Size() == 0) {
        return;
    }
    Bits query;
    std::memcpy(query.data(), descriptor, sizeof(query));
    const std::uint32_t fingerprint = Fingerprint(query);
    // The memory is what costs here: ask for every bucket and descriptor before reading any.
    std::array<std::uint32_t, Tables> keys;
    for (int table = 0; table < Tables; ++table) {
        keys[table] = Key(query, table);
        __builtin_prefetch(&starts[table][keys[table]]);
    }
    std::array<std::uint32_t, MaximumCandidates> candidates;
    std::size_t found = 0;
    for (int table = 0; table < Tables && found < MaximumCandidates; ++table) {
        const std::uint32_t begin = starts[table][keys[table]], end = starts[table][keys[table] + 1];
        // A descriptor that many references share says little about which target is in sight.
        if (end - begin > CrowdedBucket) {
            continue;
        }
        for (std::uint32_t i = begin; i < end && found < MaximumCandidates; ++i) {
            const Slot& slot = buckets[table][i];
            if (std::popcount(slot.fingerprint ^ fingerprint) <= FingerprintDistance) {
                __builtin_prefetch(Row(slot.entry));
                candidates[found++] = slot.entry;
            }
        }
    }
    for (std::size_t c = 0; c < found; ++c) {
        const std::uint32_t entry = candidates[c];
        Bits other;
        std::memcpy(other.data(), Row(entry), sizeof(other));
        const int distance = std::popcount(other[0] ^ query[0]) + std::popcount(other[1] ^ query[1]) +
                             std::popcount(other[2] ^ query[2]) + std::popcount(other[3] ^ query[3]);
        // An entry can be a candidate once for each table, so repeats are dropped here.
        if (distance > maximumDistance ||
            std::any_of(out.begin(), out.end(), [entry](const Match& m) { return m.entry == entry; })) {
            continue;
        }
        if (static_cast<int>(out.size()) < count) {
            out.push_back({entry, distance});
        } else if (distance < out.back().distance) {
            out.back() = {entry, distance};
        } else {
            continue;
        }
        // Moves the new last element forward to its place; on equal distances the earlier one
        // stays ahead.
        for (std::size_t k = out.size() - 1; k > 0 && out[k].distance < out[k - 1].distance; --k) {
            std::swap(out[k], out[k - 1]);
        }
    }
}

// Covers slots and bucket starts: 64 bytes an entry plus about 1 MB for the tables. The
// descriptors belong to the models and are left out.
std::size_t FeatureIndex::Footprint() const {
    return Size() * sizeof(Slot) * Tables +
           static_cast<std::size_t>(Tables) * sizeof(std::uint32_t) * ((1u << KeyBits) + 1);
}

} // namespace korvel::vision
