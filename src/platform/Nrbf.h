#pragma once

#include "base/Result.h"
#include "platform/NrbfGraph.h"

#include <span>
#include <string>
#include <string_view>

/// The .NET binary object-graph stream: what BinaryFormatter writes and reads. The stores keep
/// their records in it; the graph's shape is in NrbfGraph.h. For example:
///
///     const Type single = Type::Of(PrimitiveType::Single);
///     auto stream = Write(MakeClass("SerialVector3", AppLibrary, {{"x", single, 1.f}, {"y", single, 2.f}}));
///     const ClassSchema classes[] = {{"SerialVector3", AppLibrary, {{"x", single}, {"y", single}}}};
///     auto root = Read(*stream, {classes});
///     float x = *std::get<ClassPtr>(*root)->Get<float>("x");
namespace korvel::Nrbf {

/// The stream of the graph below `root`, a class object or an array. Fails when a member or an
/// element holds a value that its declared type cannot hold.
Result<std::string> Write(const Value& root);

struct ReadOptions {
    /// The classes the stream may hold; any other class is an error.
    std::span<const ClassSchema> classes;
    /// The longest chain of objects within objects that is accepted.
    int maxDepth = 64;
};

/// Rebuilds the graph of a stream and returns its root, a class object or an array. Fails, with
/// the byte offset and the reason, on a damaged stream, a class that `options` does not allow,
/// members or values of other types than expected, references to missing objects, or cycles.
Result<Value> Read(std::string_view stream, const ReadOptions& options);

} // namespace korvel::Nrbf
