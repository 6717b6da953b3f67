#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace korvel {

/// Work that is still running off the main thread: transfers, decoding, loading. Drivers and tests
/// wait for it to be done ("settle"). Transfers (Http::PendingCount) are always counted; other
/// systems add a probe that says how much of theirs is pending. Per engine, main thread only.
namespace PendingWork {

/// Tells how many pieces of work of one kind are pending.
using Probe = std::function<std::size_t()>;

/// Adds a probe under a name for messages ("video decoding"); returns its id for RemoveProbe.
int AddProbe(std::string name, Probe probe);
void RemoveProbe(int id);

/// Everything pending now.
std::size_t Count();
/// What is pending, for a message: "2 transfers, 1 video decoding"; empty when nothing is.
std::string Describe();

} // namespace PendingWork
} // namespace korvel
