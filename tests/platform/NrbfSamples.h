#pragma once

#include "platform/NrbfGraph.h"

#include <vector>

// A graph of the kinds of value the app's stores do not use (shared strings, boxed primitives,
// arrays of each kind), built as tools/nrbf-check/Korvel.cs builds it, with the classes the reader
// must allow for it. The stores' own graphs are tested beside the stores.
namespace korvel::NrbfSamples {

inline constexpr const char* Library = Nrbf::AppLibrary;

Nrbf::Value Mixed();
std::vector<Nrbf::ClassSchema> MixedClasses();

} // namespace korvel::NrbfSamples
