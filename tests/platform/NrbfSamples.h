#pragma once

#include "platform/NrbfGraph.h"

#include <string>
#include <vector>

// The two graphs that the stores keep and one of other values, built as tools/nrbf-check/Korvel.cs
// builds them, with the classes the reader must allow for each. The stores' graphs are laid out by
// the stores' own schemas: the samples give only the values.
namespace korvel::NrbfSamples {

inline constexpr const char* Library = Nrbf::AppLibrary;

Nrbf::Value Drawing();
std::vector<Nrbf::ClassSchema> DrawingClasses();

Nrbf::Value Farm();
std::vector<Nrbf::ClassSchema> FarmClasses();

/// The kinds of value the stores do not use: shared strings, boxed primitives, arrays of each kind.
Nrbf::Value Mixed();
std::vector<Nrbf::ClassSchema> MixedClasses();

/// Empty when `a` and `b` are the same graph, sharing included; otherwise where they differ.
std::string Difference(const Nrbf::Value& a, const Nrbf::Value& b);

} // namespace korvel::NrbfSamples
