/*
 * Adds up the work still pending: HTTP transfers, asked for directly, plus whatever each
 * registered probe reports at that moment. Nothing is cached, so Count and Describe call the
 * probes afresh each time, in the order they were added.
 */
#include "platform/PendingWork.h"

#include "base/Statics.h"
#include "platform/Http.h"

#include <fmt/format.h>

#include <vector>

namespace korvel::PendingWork {
namespace {
struct Entry {
    int id;
    std::string name;
    Probe probe;
};
struct Probes {
    std::vector<Entry> entries;
    // The last id handed out. It never goes back down, so a removed probe's id is not given to a
    // later one.
    int lastId = 0;
};
} // namespace

int AddProbe(std::string name, Probe probe) {
    Probes& probes = Static<Probes>();
    probes.entries.push_back({++probes.lastId, std::move(name), std::move(probe)});
    return probes.lastId;
}

void RemoveProbe(int id) {
    auto& entries = Static<Probes>().entries;
    std::erase_if(entries, [id](const Entry& entry) { return entry.id == id; });
}

std::size_t Count() {
    std::size_t count = Http::PendingCount();
    // A probe must not add or remove probes: that would change the vector under this loop.
    for (const Entry& entry : Static<Probes>().entries) {
        count += entry.probe();
    }
    return count;
}

std::string Describe() {
    std::vector<std::string> parts;
    if (std::size_t transfers = Http::PendingCount()) {
        parts.push_back(fmt::format("{} transfer{}", transfers, transfers == 1 ? "" : "s"));
    }
    for (const Entry& entry : Static<Probes>().entries) {
        // Kinds with nothing pending are left out.
        if (std::size_t count = entry.probe()) {
            parts.push_back(fmt::format("{} {}", count, entry.name));
        }
    }
    std::string text;
    for (const std::string& part : parts) {
        text += text.empty() ? part : ", " + part;
    }
    return text;
}

} // namespace korvel::PendingWork
