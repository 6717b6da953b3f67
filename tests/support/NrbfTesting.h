#pragma once

#include "platform/NrbfGraph.h"

#include <string>
#include <vector>

// What the tests of every store kept as an object graph share: the fixtures that the system
// library's serialiser wrote (tools/nrbf-check), a comparison of graphs, and the damage check.
namespace korvel::NrbfTesting {

/// The bytes of tests/data/nrbf/`name`; empty when it is missing.
std::string Fixture(const std::string& name);

/// An object of `className` laid out by its schema in `classes`: `values` in the schema's member
/// order, so that a sample gives only the values, never the layout again. Throws when the schema
/// is missing or has another number of members.
Nrbf::ClassPtr Instance(const std::vector<Nrbf::ClassSchema>& classes, const std::string& className,
                        std::vector<Nrbf::Value> values);

/// Empty when `a` and `b` are the same graph, sharing included; otherwise where they differ.
std::string Difference(const Nrbf::Value& a, const Nrbf::Value& b);

/// Expects every truncation of `stream` to be refused, and flipped bytes never to crash the reader
/// and mostly to be refused.
void ExpectDamageIsRefused(const std::string& stream, const std::vector<Nrbf::ClassSchema>& classes);

} // namespace korvel::NrbfTesting
