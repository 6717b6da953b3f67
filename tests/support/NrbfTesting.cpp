/*
 * Supports tests of the NRBF reader with stored streams, sample objects, a comparison of object
 * graphs and a damage test. `Difference` walks two graphs together and returns an empty string
 * when they match, or else the path of the first mismatch. It compares shape as well as values:
 * which objects are shared, and where, has to agree on both sides. The damage test feeds the
 * reader cut and altered copies of a stream and counts how many it refuses.
 */
#include "NrbfTesting.h"

#include "platform/Nrbf.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace korvel::NrbfTesting {

using namespace Nrbf;

// Opened as binary so that no byte is translated. A file that cannot be opened gives an empty
// string, not an error.
std::string Fixture(const std::string& name) {
    std::ifstream file(std::string(KORVEL_TEST_DATA) + "/nrbf/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Builds an object from a schema, with `values` in the order of the schema's members. Names and
// types come from the schema; whether a value fits its member's type is not checked here. An
// unknown class or a wrong number of values throws.
ClassPtr Instance(const std::vector<ClassSchema>& classes, const std::string& className,
                  std::vector<Value> values) {
    const auto schema = std::find_if(classes.begin(), classes.end(),
                                     [&](const ClassSchema& each) { return each.name == className; });
    if (schema == classes.end() || schema->members.size() != values.size()) {
        throw std::logic_error("no sample layout for " + className);
    }
    std::vector<Member> members;
    for (std::size_t i = 0; i < values.size(); ++i) {
        members.push_back({schema->members[i].name, schema->members[i].type, std::move(values[i])});
    }
    return MakeClass(schema->name, schema->library, std::move(members));
}

namespace {

/// Compares two graphs, pairing up their objects: an object shared in one must be shared in
/// the same places in the other.
class Comparer {
public:
    // `path` grows on the way down, so a mismatch is reported as, for example, "root.items[2]:
    // different values".
    std::string Compare(const Value& a, const Value& b, const std::string& path) {
        // Once the kinds are known to be equal, each `std::get` on `b` below is sure to succeed.
        if (a.index() != b.index()) {
            return fmt::format("{}: different kinds of value", path);
        }
        if (const auto* x = std::get_if<float>(&a)) {
            // Compares bits, not numbers: a NaN equals the same NaN, while 0.0 and -0.0 differ.
            // With `==` both would come out the other way round.
            return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b))
                       ? ""
                       : fmt::format("{}: {} != {}", path, *x, std::get<float>(b));
        }
        if (const auto* x = std::get_if<double>(&a)) {
            return std::bit_cast<std::uint64_t>(*x) == std::bit_cast<std::uint64_t>(std::get<double>(b))
                       ? ""
                       : fmt::format("{}: {} != {}", path, *x, std::get<double>(b));
        }
        if (const auto* x = std::get_if<DateTime>(&a)) {
            const auto& y = std::get<DateTime>(b);
            // Equal ticks are not enough; the same ticks marked as UTC and as local time count as
            // different.
            return x->ticks == y.ticks && x->kind == y.kind ? "" : fmt::format("{}: different times", path);
        }
        if (const auto* x = std::get_if<ClassPtr>(&a)) {
            // Objects are followed into their contents, since comparing the pointers would call
            // two equal graphs different.
            return Objects(x->get(), std::get<ClassPtr>(b).get(), path);
        }
        if (const auto* x = std::get_if<ArrayPtr>(&a)) {
            return Objects(x->get(), std::get<ArrayPtr>(b).get(), path);
        }
        return a == b ? "" : fmt::format("{}: different values", path);
    }

private:
    template <class Node>
    std::string Objects(const Node* a, const Node* b, const std::string& path) {
        if (!a || !b) {
            return a == b ? "" : fmt::format("{}: null on one side only", path);
        }
        // Records the pair before looking inside. When `a` turns up again, only its partner is
        // checked and its contents are not entered a second time, which is what ends the walk in a
        // graph with cycles.
        const auto [pair, isNew] = pairs.emplace(a, b);
        if (!isNew) {
            return pair->second == b ? "" : fmt::format("{}: shared on one side only", path);
        }
        // Catches sharing that exists in `b` alone. If `a` holds two separate objects where `b`
        // holds one object twice, `pairs` accepts both as new, but the second entry here meets the
        // partner already stored.
        if (!reverse.emplace(b, a).second) {
            return fmt::format("{}: shared on one side only", path);
        }
        return Contents(*a, *b, path);
    }

    std::string Contents(const ClassObject& a, const ClassObject& b, const std::string& path) {
        if (a.name != b.name || a.library != b.library || a.members.size() != b.members.size()) {
            return fmt::format("{}: class {} != {}", path, a.name, b.name);
        }
        // Members are compared by position, so the same members in another order count as a
        // difference.
        for (std::size_t i = 0; i < a.members.size(); ++i) {
            if (a.members[i].name != b.members[i].name || !(a.members[i].type == b.members[i].type)) {
                return fmt::format("{}: member {} differs", path, i);
            }
            auto difference = Compare(a.members[i].value, b.members[i].value, path + "." + a.members[i].name);
            if (!difference.empty()) {
                return difference;
            }
        }
        return "";
    }

    std::string Contents(const ArrayObject& a, const ArrayObject& b, const std::string& path) {
        if (!(a.elementType == b.elementType) || a.elements.size() != b.elements.size()) {
            return fmt::format("{}: arrays of {}[{}] and {}[{}]", path, a.elementType.FullName(),
                               a.elements.size(), b.elementType.FullName(), b.elements.size());
        }
        for (std::size_t i = 0; i < a.elements.size(); ++i) {
            auto difference = Compare(a.elements[i], b.elements[i], fmt::format("{}[{}]", path, i));
            if (!difference.empty()) {
                return difference;
            }
        }
        return "";
    }

    // The keys are untyped so that class objects and arrays fit in one map. The entries hold for
    // one comparison only, which is why `Difference` creates a new `Comparer` each time.
    std::map<const void*, const void*> pairs;
    std::map<const void*, const void*> reverse;
};

} // namespace

std::string Difference(const Value& a, const Value& b) {
    return Comparer().Compare(a, b, "root");
}

void ExpectDamageIsRefused(const std::string& stream, const std::vector<ClassSchema>& classes) {
    // Also catches a fixture that could not be read, as that arrives here empty and would leave
    // the loops with nothing to test.
    ASSERT_FALSE(stream.empty());
    // Tries every proper prefix, from no bytes up to all but the last; the complete stream is left
    // out.
    for (std::size_t size = 0; size < stream.size(); ++size) {
        EXPECT_FALSE(Read(stream.substr(0, size), ReadOptions{classes}).Ok()) << "cut at " << size;
    }
    // Flipped bytes may still read (a float's bits), but must never crash or leak.
    std::size_t refused = 0;
    for (std::size_t offset = 0; offset < stream.size(); ++offset) {
        // Flips the lowest bit, the highest bit and then all bits, each in a new copy, so that a
        // damaged stream differs from the original in one byte.
        for (const int mask : {0x01, 0x80, 0xff}) {
            std::string damaged = stream;
            damaged[offset] = static_cast<char>(damaged[offset] ^ mask);
            refused += Read(damaged, ReadOptions{classes}).Ok() ? 0 : 1;
        }
    }
    // There are three damaged copies per byte, so more than a third must be refused: for a stream
    // of 200 bytes, at least 201 of 600.
    EXPECT_GT(refused, stream.size());
}

} // namespace korvel::NrbfTesting
