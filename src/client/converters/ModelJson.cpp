/*
 * Turns the backend's JSON into model records and back, and supplies the editor hints of their
 * members. A read picks ReadValue by the type of the target; for a record it looks up each JSON
 * key in the table built by that type's Describe, and writing walks the same table the other way.
 * Triggers, content items and prizes first choose their class from a discriminator. Reading moves
 * strings and objects out of the Json it is given, so a document can be read only once. The first
 * problem ends the read and gathers its path on the way out.
 */
#include "client/converters/ModelJson.h"

#include "base/Text.h"
#include "client/converters/LoopTimeConverter.h"
#include "client/models/ContentTypes.h"
#include "client/validation/Hints.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <typeinfo>

namespace KorvelLibrary::Converters {

using korvel::Failure;
using korvel::Json;
using korvel::Result;
using Validation::HintAttributes::Hints;
using namespace Models;
using namespace Models::ContentTypes;
using namespace Models::TriggerTypes;
using Models::PrizeTypes::GiveawayPrize;

// Every record type has one member table: its members bound by member pointer, with their JSON
// keys and editor hints. The same table reads, writes and describes the record.

namespace {

// ---------------------------------------------------------------------------------------------
// Problems: why a read failed and where. Success costs a null pointer.

struct Problem {
    /// Member names and indices from the document's root: "Triggers[2].Contents[0].Loop".
    std::string path;
    std::string reason;
};
using Outcome = std::unique_ptr<Problem>;

// The path starts empty: whoever finds a problem knows only the value at hand, and the callers add
// its place through Within and AtIndex.
Outcome Fail(std::string reason) {
    return std::make_unique<Problem>(Problem{{}, std::move(reason)});
}

// Puts a member name in front of the path while a problem passes outward; null, meaning success,
// goes through untouched. A bad Loop in the first content item of the third trigger grows from
// "Loop" to "[0].Loop", "Contents[0].Loop", "[2].Contents[0].Loop" and at last
// "Triggers[2].Contents[0].Loop".
Outcome Within(Outcome problem, std::string_view key) {
    if (problem) {
        std::string& path = problem->path;
        if (path.empty() || path.front() == '[') {
            path.insert(0, key);
        } else {
            path.insert(0, std::string(key) + ".");
        }
    }
    return problem;
}

// The counterpart for array elements. A dot follows the bracket only when a member name comes
// next, so an element that is itself wrong gives "[2]" and a member inside it "[2].Name".
Outcome AtIndex(Outcome problem, std::size_t index) {
    if (problem) {
        std::string& path = problem->path;
        const bool joined = path.empty() || path.front() == '[';
        path.insert(0, fmt::format("[{}]{}", index, joined ? "" : "."));
    }
    return problem;
}

const char* KindOf(const Json& json) {
    switch (json.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::string:
        return "text";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "a number";
    default:
        return "binary data";
    }
}

Outcome Expected(std::string_view what, const Json& json) {
    return Fail(fmt::format("expected {}, found {}", what, KindOf(json)));
}

/// A number written as text in the invariant form; commas between the integer digits are group
/// separators ("1,500.00"). With `nonFinite`, also "NaN", "Infinity" and "-Infinity".
std::optional<double> ParseNumberText(std::string_view text, bool nonFinite) {
    text = korvel::Text::Trim(text);
    if (nonFinite) {
        if (text == "NaN") {
            return std::numeric_limits<double>::quiet_NaN();
        }
        if (text == "Infinity") {
            return std::numeric_limits<double>::infinity();
        }
        if (text == "-Infinity") {
            return -std::numeric_limits<double>::infinity();
        }
    }
    // The text is copied without its commas: "1,500.00" becomes "1500.00" and then 1500. Their
    // spacing is not checked, so "1,5" reads as 15.
    std::string plain;
    plain.reserve(text.size());
    bool inInteger = true;
    for (char c : text) {
        // At the point or the exponent mark the integer digits are over, and a comma from there on
        // means the text is no number: "1.5,0" fails.
        if (c == '.' || c == 'e' || c == 'E') {
            inInteger = false;
        }
        if (c == ',') {
            if (!inInteger) {
                return std::nullopt;
            }
            continue;
        }
        plain.push_back(c);
    }
    return korvel::Text::ParseDouble(plain);
}

// ---------------------------------------------------------------------------------------------
// Reading values. Declared together so that the templates below see every overload.

Outcome ReadValue(Json& json, String& out);
Outcome ReadValue(Json& json, int& out);
Outcome ReadValue(Json& json, float& out);
Outcome ReadValue(Json& json, double& out);
Outcome ReadValue(Json& json, bool& out);
Outcome ReadValue(Json& json, OptionalDateTime& out);
Outcome ReadValue(Json& json, JsonObject& out);
Outcome ReadValue(Json& json, std::optional<std::map<std::string, std::string>>& out);
Outcome ReadValue(Json& json, Ref<Trigger>& out);
Outcome ReadValue(Json& json, Ref<Content>& out);
Outcome ReadValue(Json& json, Ref<Prize>& out);
// Overload resolution prefers the plain overloads above for Trigger, Content and Prize, so this
// template serves the records whose class is fixed. Without those declarations a list of triggers
// would come here and ask for a table of Trigger itself, which has none.
template <class R>
Outcome ReadValue(Json& json, Ref<R>& out);
template <class R>
Outcome ReadValue(Json& json, List<R>& out);

void WriteValue(const String& value, Json& out);
void WriteValue(int value, Json& out);
void WriteValue(float value, Json& out);
void WriteValue(double value, Json& out);
void WriteValue(bool value, Json& out);
void WriteValue(const OptionalDateTime& value, Json& out);
void WriteValue(const JsonObject& value, Json& out);
void WriteValue(const std::optional<std::map<std::string, std::string>>& value, Json& out);
void WriteValue(const Ref<Trigger>& value, Json& out);
void WriteValue(const Ref<Content>& value, Json& out);
void WriteValue(const Ref<Prize>& value, Json& out);
template <class R>
void WriteValue(const Ref<R>& value, Json& out);
template <class R>
void WriteValue(const List<R>& value, Json& out);

// Text members take any scalar: the number 7 becomes "7" and true becomes "True". Null means
// missing, which is not the same as empty text. Objects and arrays fail.
Outcome ReadValue(Json& json, String& out) {
    switch (json.type()) {
    case Json::value_t::null:
        out.reset();
        return nullptr;
    case Json::value_t::string:
        // The string is moved, which leaves the document's own string unspecified. A value that is
        // needed afterwards, such as a discriminator, has to be taken before this runs.
        out = std::move(json.get_ref<std::string&>());
        return nullptr;
    case Json::value_t::boolean:
        out = json.get<bool>() ? "True" : "False";
        return nullptr;
    case Json::value_t::number_integer:
        out = std::to_string(json.get<std::int64_t>());
        return nullptr;
    case Json::value_t::number_unsigned:
        out = std::to_string(json.get<std::uint64_t>());
        return nullptr;
    case Json::value_t::number_float:
        out = korvel::Text::FormatDouble(json.get<double>());
        return nullptr;
    default:
        return Expected("text", json);
    }
}

// Accepts an integer in whatever form the document gives it, as long as it is whole and fits: 3,
// 3.0 and "3" all give 3, while 3.5 and 2147483648 fail. Null fails too, since an int has no
// missing state; only an absent key keeps the member's initial value.
Outcome ReadValue(Json& json, int& out) {
    constexpr auto low = std::numeric_limits<int>::min();
    constexpr auto high = std::numeric_limits<int>::max();
    switch (json.type()) {
    case Json::value_t::number_integer: {
        const auto value = json.get<std::int64_t>();
        if (value < low || value > high) {
            return Fail(fmt::format("{} is out of range for a 32-bit integer", value));
        }
        out = static_cast<int>(value);
        return nullptr;
    }
    case Json::value_t::number_unsigned: {
        const auto value = json.get<std::uint64_t>();
        // The bound is widened instead of the value being narrowed: cast to a signed type,
        // 18446744073709551615 would turn into -1 and pass the test.
        if (value > static_cast<std::uint64_t>(high)) {
            return Fail(fmt::format("{} is out of range for a 32-bit integer", value));
        }
        out = static_cast<int>(value);
        return nullptr;
    }
    case Json::value_t::number_float: {
        const double value = json.get<double>();
        // The range test has to come before the cast, because converting a double outside the
        // range of int is undefined. NaN is caught by the first comparison, being unequal even to
        // itself.
        if (value != std::floor(value) || value < low || value > high) {
            return Fail(fmt::format("{} is not a 32-bit integer", value));
        }
        out = static_cast<int>(value);
        return nullptr;
    }
    case Json::value_t::string: {
        const auto value = korvel::Text::ParseInteger(json.get_ref<const std::string&>());
        if (!value || *value < low || *value > high) {
            return Fail(fmt::format("\"{}\" is not a 32-bit integer", json.get_ref<const std::string&>()));
        }
        out = static_cast<int>(*value);
        return nullptr;
    }
    default:
        return Expected("an integer", json);
    }
}

// A number may also come as text, which is how loop times are written: "1,500.00" gives 1500.
// `out` is assigned only on success, so a bad text leaves the member as it was.
Outcome ReadNumber(Json& json, double& out, bool nonFinite) {
    if (json.is_number()) {
        out = json.get<double>();
        return nullptr;
    }
    if (json.is_string()) {
        const auto value = ParseNumberText(json.get_ref<const std::string&>(), nonFinite);
        if (!value) {
            return Fail(fmt::format("\"{}\" is not a number", json.get_ref<const std::string&>()));
        }
        out = *value;
        return nullptr;
    }
    return Expected("a number", json);
}

Outcome ReadValue(Json& json, float& out) {
    double value = 0;
    // Floats allow "NaN", "Infinity" and "-Infinity", since WriteNumber and the loop time writer
    // put such values out as these texts.
    if (Outcome problem = ReadNumber(json, value, true)) {
        return problem;
    }
    out = static_cast<float>(value);
    return nullptr;
}

Outcome ReadValue(Json& json, double& out) {
    return ReadNumber(json, out, false);
}

// Besides true and false this takes integers, where everything but 0 is true, and the two words in
// any letter case. A number held as floating point fails, even 1.0, and so does null.
Outcome ReadValue(Json& json, bool& out) {
    switch (json.type()) {
    case Json::value_t::boolean:
        out = json.get<bool>();
        return nullptr;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        out = json.get<std::int64_t>() != 0;
        return nullptr;
    case Json::value_t::string: {
        const std::string_view text = korvel::Text::Trim(json.get_ref<const std::string&>());
        if (korvel::Text::EqualsIgnoreCase(text, "true") || korvel::Text::EqualsIgnoreCase(text, "false")) {
            out = korvel::Text::EqualsIgnoreCase(text, "true");
            return nullptr;
        }
        return Fail(fmt::format("\"{}\" is not true or false", text));
    }
    default:
        return Expected("true or false", json);
    }
}

// Null and empty text both mean no date. Any other text has to parse; one that does not fails the
// whole read and is not turned into a missing date.
Outcome ReadValue(Json& json, OptionalDateTime& out) {
    if (json.is_null()) {
        out.reset();
        return nullptr;
    }
    if (!json.is_string()) {
        return Expected("an ISO 8601 date", json);
    }
    const std::string& text = json.get_ref<const std::string&>();
    if (text.empty()) {
        out.reset();
        return nullptr;
    }
    const auto parsed = korvel::DateTime::ParseIso8601(text);
    if (!parsed) {
        return Fail(fmt::format("\"{}\" is not an ISO 8601 date", text));
    }
    out = parsed;
    return nullptr;
}

/// Free objects are kept as read and written back whole. Copying and writing JSON recurse once
/// per level, so an object nested deeper than this would overflow the stack when it is stored.
constexpr int MaxFreeObjectDepth = 100;

/// Whether `json` has more than `limit` levels of objects and arrays; walks without recursing.
bool NestsDeeperThan(const Json& json, int limit) {
    // An explicit stack replaces recursion, so the check cannot itself overflow on deep input. The
    // root counts as level 1: an object with 99 more nested inside it passes a limit of 100, and
    // with one more it fails.
    std::vector<std::pair<const Json*, int>> pending{{&json, 1}};
    while (!pending.empty()) {
        // The pair is copied because pop_back destroys the element; a reference to it would dangle
        // for the rest of the loop.
        const auto [value, depth] = pending.back();
        pending.pop_back();
        if (!value->is_structured()) {
            continue;
        }
        if (depth > limit) {
            return true;
        }
        for (const Json& child : *value) {
            pending.emplace_back(&child, depth + 1);
        }
    }
    return false;
}

Outcome ReadValue(Json& json, JsonObject& out) {
    if (json.is_null()) {
        out = nullptr;
        return nullptr;
    }
    if (!json.is_object()) {
        return Expected("an object", json);
    }
    if (NestsDeeperThan(json, MaxFreeObjectDepth)) {
        return Fail(fmt::format("nested deeper than {} levels", MaxFreeObjectDepth));
    }
    // Taken whole, with its keys and value types as they came. Moving it avoids a copy of the tree
    // and leaves the document without it.
    out = std::make_shared<Json>(std::move(json));
    return nullptr;
}

Outcome ReadValue(Json& json, std::optional<std::map<std::string, std::string>>& out) {
    if (json.is_null()) {
        out.reset();
        return nullptr;
    }
    if (!json.is_object()) {
        return Expected("an object", json);
    }
    // Filled locally and handed over at the end, so a failure halfway leaves the member unchanged.
    // Each value goes through the text reader: 5 becomes "5", and null becomes empty text because
    // the map has no missing values.
    std::map<std::string, std::string> fields;
    for (auto& [key, value] : json.get_ref<Json::object_t&>()) {
        String text;
        if (Outcome problem = ReadValue(value, text)) {
            return Within(std::move(problem), key);
        }
        fields[key] = text.value_or("");
    }
    out = std::move(fields);
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Member tables.

struct Field {
    /// The member's name, as hints name it.
    std::string_view name;
    /// Its JSON key; most are the name.
    std::string_view key;
    // Hints only describe the member to those who ask HintsOf; reading and writing never check
    // them. A Rotation with an X of 400 is read as 400 in spite of its range of 0 to 360.
    Hints hints;
    /// Null for a member that JSON never fills (derived, or set through another member).
    Outcome (*read)(void* record, Json& value) = nullptr;
    /// Null for a member that is never written.
    void (*write)(const void* record, Json& out) = nullptr;
    /// A member that the record's kind adds; the trigger and prize writers put these apart.
    bool ofKind = false;
};

struct Table {
    std::vector<Field> fields;

    /// The member that reads `key`: the exact key first, then ignoring letter case.
    const Field* Match(std::string_view key) const {
        // Two passes, so that an exact spelling wins over a member earlier in the table that
        // differs only in letter case. "imageUrl" finds ImageUrl in the second.
        for (const Field& field : fields) {
            if (field.key == key) {
                return &field;
            }
        }
        for (const Field& field : fields) {
            if (korvel::Text::EqualsIgnoreCase(field.key, key)) {
                return &field;
            }
        }
        return nullptr;
    }
};

/// `record` points at the whole object of the table's type.
Outcome ReadObjectWith(const Table& table, Json& object, void* record) {
    // The loop runs over the document's keys, not the table: an unknown key is passed over, and a
    // member whose key is absent keeps what the constructor gave it. If "Name" and "name" are both
    // present, both are read into the same member, and for a text the one visited later stays.
    for (auto& [key, value] : object.get_ref<Json::object_t&>()) {
        const Field* field = table.Match(key);
        if (field && field->read) {
            if (Outcome problem = field->read(record, value)) {
                return Within(std::move(problem), key);
            }
        }
    }
    return nullptr;
}

void WriteObjectWith(const Table& table, const void* record, Json& out) {
    out = Json::object();
    for (const Field& field : table.fields) {
        if (field.write) {
            field.write(record, out[std::string(field.key)]);
        }
    }
}

// Makes one plain function for each member, so that a table can hold its address. The cast from
// void* is valid only if `record` is the address of an R, the type the table was built for; the
// address of a base part of the object may be a different one.
template <class R, auto Member>
Outcome ReadMember(void* record, Json& value) {
    return ReadValue(value, static_cast<R*>(record)->*Member);
}

template <class R, auto Member>
void WriteMember(const void* record, Json& out) {
    WriteValue(static_cast<const R*>(record)->*Member, out);
}

template <class R, auto Member>
void WriteLoopTime(const void* record, Json& out) {
    out = LoopTimeConverter::Format(static_cast<const R*>(record)->*Member);
}

/// Fills a table: `table.template Add<&R::Name>("Name").MaxLength(100)`.
template <class R>
class Builder {
public:
    explicit Builder(Table& table) : table(table) {}

    // An empty `key` means that the JSON key is the name. Both are kept as views in tables that
    // live until the program ends, so pass string literals. The kind flag is copied at this
    // moment, which is why KindMembers affects only the members added later.
    template <auto Member>
    Builder& Add(std::string_view name, std::string_view key = {}) {
        table.fields.push_back(
            {name, key.empty() ? name : key, {}, &ReadMember<R, Member>, &WriteMember<R, Member>, ofKind});
        return *this;
    }
    /// A loop time: read as any float, written as text with two decimals.
    template <auto Member>
    Builder& AddLoopTime(std::string_view name) {
        Add<Member>(name);
        table.fields.back().write = &WriteLoopTime<R, Member>;
        return *this;
    }
    /// A member with a reader and writer of its own; either may be null.
    Builder& Custom(std::string_view name, Outcome (*read)(void*, Json&), void (*write)(const void*, Json&)) {
        table.fields.push_back({name, name, {}, read, write, ofKind});
        return *this;
    }
    /// A member outside JSON that carries hints.
    Builder& HintOnly(std::string_view name) { return Custom(name, nullptr, nullptr); }
    /// The members added from now on are the ones the kind adds.
    Builder& KindMembers() {
        // There is no switch back, so a table has to add its shared members first.
        ofKind = true;
        return *this;
    }

    // The hint setters change the member added last, so each has to follow its own Add: in
    // `Add<A>("A").Add<B>("B").Hidden()` only B is hidden. Before the first Add there is no member
    // to change, and Last would reach into an empty vector.
    Builder& CanBeNull(bool value = true) {
        Last().CanBeNull = value;
        return *this;
    }
    Builder& DefaultDateOffsetInDays(int days) {
        Last().DefaultDateOffsetInDays = days;
        return *this;
    }
    Builder& Hidden() {
        Last().IsHidden = true;
        return *this;
    }
    Builder& ReadOnly() {
        Last().IsReadOnly = true;
        return *this;
    }
    Builder& Url() {
        Last().IsUrl = true;
        return *this;
    }
    Builder& Length(std::optional<int> min, std::optional<int> max) {
        Last().MinimumLength = min;
        Last().MaximumLength = max;
        return *this;
    }
    Builder& IntRange(std::optional<int> min, std::optional<int> max) {
        Last().MinimumIntValue = min;
        Last().MaximumIntValue = max;
        return *this;
    }
    Builder& FloatRange(std::optional<float> min, std::optional<float> max) {
        Last().MinimumFloatValue = min;
        Last().MaximumFloatValue = max;
        return *this;
    }

private:
    Hints& Last() { return table.fields.back().hints; }

    Table& table;
    bool ofKind = false;
};

template <class R>
void Describe(Builder<R>& table);

// Every table's specialisation is declared before any table is used.
#define KORVEL_DESCRIBED(Record)                                                                             \
    template <>                                                                                              \
    void Describe(Builder<Record>& table);
// C++ wants a specialisation declared before the first use that would instantiate the template. A
// new record type therefore needs a line here, a Describe below and, if its hints are asked for
// elsewhere, a line in the list at the end.
KORVEL_DESCRIBED(Position)
KORVEL_DESCRIBED(Rotation)
KORVEL_DESCRIBED(Scale)
KORVEL_DESCRIBED(Transform)
KORVEL_DESCRIBED(Color)
KORVEL_DESCRIBED(BehaviorArgument)
KORVEL_DESCRIBED(Behavior)
KORVEL_DESCRIBED(RestrictionArgument)
KORVEL_DESCRIBED(Restriction)
KORVEL_DESCRIBED(ShaderArgument)
KORVEL_DESCRIBED(Shader)
KORVEL_DESCRIBED(AssetUrl)
KORVEL_DESCRIBED(DeviceUrl)
KORVEL_DESCRIBED(SimpleImage)
KORVEL_DESCRIBED(SimpleVideo)
KORVEL_DESCRIBED(AssetModel)
KORVEL_DESCRIBED(AssetBundle)
KORVEL_DESCRIBED(PanoramaImage)
KORVEL_DESCRIBED(PanoramaVideo)
KORVEL_DESCRIBED(OfflinePackage)
KORVEL_DESCRIBED(Audio)
KORVEL_DESCRIBED(TextBox)
KORVEL_DESCRIBED(ExternalVideo)
KORVEL_DESCRIBED(CloudImage)
KORVEL_DESCRIBED(CloudMark)
KORVEL_DESCRIBED(Addressable)
KORVEL_DESCRIBED(CloudFrustum)
KORVEL_DESCRIBED(WebARImage)
KORVEL_DESCRIBED(GiveawayPrize)
KORVEL_DESCRIBED(Competition)
KORVEL_DESCRIBED(SecurityMethod)
KORVEL_DESCRIBED(Company)
KORVEL_DESCRIBED(PresentationObject)
KORVEL_DESCRIBED(PresentationInfo)
KORVEL_DESCRIBED(Campaign)
KORVEL_DESCRIBED(SummaryCampaign)
KORVEL_DESCRIBED(User)
KORVEL_DESCRIBED(AuthenticationResponse)
KORVEL_DESCRIBED(PresignedUrl)
#undef KORVEL_DESCRIBED

template <class R>
const Table& TableOf() {
    // Built once, on the first call, and shared by later reads, writes and hint lookups; C++ makes
    // this initialisation thread-safe. Building takes only the addresses of the members' readers
    // and writers, so a record that contains other records does not build their tables here.
    static const Table table = [] {
        Table built;
        Builder<R> builder(built);
        Describe<R>(builder);
        return built;
    }();
    return table;
}

template <class R>
Outcome ReadObject(Json& object, R& record) {
    return ReadObjectWith(TableOf<R>(), object, &record);
}

// Null clears the member, even one that the constructor filled, while an absent key leaves it
// alone. Because an existing record is filled in place, a transform that gives only its Scale
// keeps the constructor's position and rotation.
template <class R>
Outcome ReadValue(Json& json, Ref<R>& out) {
    if (json.is_null()) {
        out = nullptr;
        return nullptr;
    }
    if (!json.is_object()) {
        return Expected("an object", json);
    }
    // A record that the constructor made (a content item's transform) is filled in place.
    if (!out) {
        out = std::make_shared<R>();
    }
    return ReadObject(json, *out);
}

// Each element is read into a Ref of its own and added even when it comes back missing, from null
// or from an unknown kind. Positions therefore match the document as long as the list started
// empty.
template <class R>
Outcome ReadValue(Json& json, List<R>& out) {
    if (json.is_null()) {
        out = nullptr;
        return nullptr;
    }
    if (!json.is_array()) {
        return Expected("an array", json);
    }
    // A list that the constructor made is appended to.
    if (!out) {
        out = NewList<R>();
    }
    auto& elements = json.get_ref<Json::array_t&>();
    out->reserve(out->size() + elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        Ref<R> element;
        if (Outcome problem = ReadValue(elements[i], element)) {
            return AtIndex(std::move(problem), i);
        }
        out->push_back(std::move(element));
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Writing values.

/// Floats go out as the shortest text that reads back as the same float ("0.1", not
/// "0.10000000149011612"); values without digits as the texts "NaN", "Infinity", "-Infinity".
void WriteNumber(double value, std::string shortest, Json& out) {
    // JSON has no notation for values without digits, so they travel as text, which the float
    // reader accepts.
    if (std::isnan(value)) {
        out = "NaN";
    } else if (std::isinf(value)) {
        out = value > 0 ? "Infinity" : "-Infinity";
    } else if (value == std::floor(value) && std::fabs(value) < 9e15) {
        // Whole numbers go out as integers, 5.0 as 5. The bound of 9e15 lies below 2 to the power
        // of 53, up to which a double holds each integer exactly, and well inside the range of
        // int64, so the cast loses nothing.
        out = static_cast<std::int64_t>(value);
    } else {
        // The shortest text is parsed again as a double. The float 0.1 widens to
        // 0.10000000149011612, but its text "0.1" gives the double 0.1. Should the text not parse,
        // the widened value goes out.
        out = korvel::Text::ParseDouble(shortest).value_or(value);
    }
}

void WriteValue(const String& value, Json& out) {
    if (value) {
        out = *value;
    } else {
        out = nullptr;
    }
}

void WriteValue(int value, Json& out) {
    out = value;
}

void WriteValue(float value, Json& out) {
    WriteNumber(value, korvel::Text::FormatFloat(value), out);
}

void WriteValue(double value, Json& out) {
    WriteNumber(value, korvel::Text::FormatDouble(value), out);
}

void WriteValue(bool value, Json& out) {
    out = value;
}

void WriteValue(const OptionalDateTime& value, Json& out) {
    if (value) {
        out = value->ToIso8601();
    } else {
        out = nullptr;
    }
}

void WriteValue(const JsonObject& value, Json& out) {
    if (value) {
        out = *value;
    } else {
        out = nullptr;
    }
}

void WriteValue(const std::optional<std::map<std::string, std::string>>& value, Json& out) {
    if (value) {
        out = Json::object();
        for (const auto& [key, text] : *value) {
            out[key] = text;
        }
    } else {
        out = nullptr;
    }
}

template <class R>
void WriteValue(const Ref<R>& value, Json& out) {
    if (value) {
        WriteObjectWith(TableOf<R>(), value.get(), out);
    } else {
        out = nullptr;
    }
}

template <class R>
void WriteValue(const List<R>& value, Json& out) {
    // Missing and empty lists stay apart as null and []. The array is sized first and each element
    // is then written into its slot, a missing one as null.
    if (!value) {
        out = nullptr;
        return;
    }
    out = Json::array();
    auto& elements = out.get_ref<Json::array_t&>();
    elements.resize(value->size());
    for (std::size_t i = 0; i < value->size(); ++i) {
        WriteValue((*value)[i], elements[i]);
    }
}

// ---------------------------------------------------------------------------------------------
// Kinds: triggers, content items and prizes name their record class on the wire.

template <class Base>
struct Kind {
    // Compared exactly, letter case included, so "CloudImage" does not name a trigger kind.
    std::string_view discriminator;
    const std::type_info& type;
    const Table& (*table)();
    Ref<Base> (*make)();
};

template <class K, class Base>
Ref<Base> Make() {
    return std::make_shared<K>();
}

// One K supplies the type, the table and the maker, so an entry cannot pair the table of one class
// with a record of another.
template <class K, class Base>
Kind<Base> KindEntry(std::string_view discriminator) {
    return {discriminator, typeid(K), &TableOf<K>, &Make<K, Base>};
}

// A new trigger kind takes an entry here, with the array size raised, and a Describe for its class
// that is also declared among the specialisations above.
const std::array<Kind<Trigger>, 5>& TriggerKinds() {
    static const std::array<Kind<Trigger>, 5> kinds = {
        KindEntry<CloudImage, Trigger>("cloudimage"),   KindEntry<CloudMark, Trigger>("cloudmark"),
        KindEntry<Addressable, Trigger>("addressable"), KindEntry<CloudFrustum, Trigger>("cloudfrustum"),
        KindEntry<WebARImage, Trigger>("webarimage"),
    };
    return kinds;
}

const std::array<Kind<Content>, 10>& ContentKinds() {
    static const std::array<Kind<Content>, 10> kinds = {
        KindEntry<SimpleImage, Content>("SimpleImage"),
        KindEntry<SimpleVideo, Content>("SimpleVideo"),
        KindEntry<ExternalVideo, Content>("ExternalVideo"),
        KindEntry<PanoramaImage, Content>("PanoramaImage"),
        KindEntry<PanoramaVideo, Content>("PanoramaVideo"),
        KindEntry<Audio, Content>("Audio"),
        KindEntry<TextBox, Content>("TextBox"),
        KindEntry<AssetModel, Content>("AssetModel"),
        KindEntry<AssetBundle, Content>("AssetBundle"),
        KindEntry<OfflinePackage, Content>("OfflinePackage"),
    };
    return kinds;
}

const std::array<Kind<Prize>, 1>& PrizeKinds() {
    static const std::array<Kind<Prize>, 1> kinds = {KindEntry<GiveawayPrize, Prize>("giveaway")};
    return kinds;
}

template <class Base, std::size_t N>
const Kind<Base>* KindByName(const std::array<Kind<Base>, N>& kinds, std::string_view discriminator) {
    for (const Kind<Base>& kind : kinds) {
        if (kind.discriminator == discriminator) {
            return &kind;
        }
    }
    return nullptr;
}

// typeid on a reference to a polymorphic object gives its actual class, and the match is exact. A
// class derived from a listed one is not found, so its record would be written as null.
template <class Base, std::size_t N>
const Kind<Base>* KindByType(const std::array<Kind<Base>, N>& kinds, const Base& record) {
    for (const Kind<Base>& kind : kinds) {
        if (kind.type == typeid(record)) {
            return &kind;
        }
    }
    return nullptr;
}

/// The discriminator under `key` as text (numbers and booleans as their text); nothing for a
/// missing key or null. An object or array fails the read.
Outcome DiscriminatorOf(const Json::object_t& object, const char* key, String& out) {
    // DiscriminatorWithFallback passes the same `out` twice. Without this reset, empty text found
    // under the first key would remain when the second key is absent.
    out.reset();
    const auto found = object.find(key);
    if (found == object.end() || found->second.is_null()) {
        return nullptr;
    }
    const Json& value = found->second;
    if (value.is_object() || value.is_array()) {
        return Within(Expected("text naming a kind", value), key);
    }
    if (value.is_string()) {
        // Copied and not moved, because ReadKind reads the same value again into the record's
        // member.
        out = value.get<std::string>();
    } else if (value.is_boolean()) {
        out = value.get<bool>() ? "True" : "False";
    } else {
        // A number takes its JSON text, 5 giving "5". That matches no listed name, so the element
        // ends up missing and the read goes on.
        out = value.dump();
    }
    return nullptr;
}

/// Moves the members of a "Config" object (or, for triggers, "config") up into `object` and
/// removes it; a member that is there already fails the read.
Outcome FoldConfig(Json::object_t& object, bool lowerCaseToo) {
    // The tables know only flat members: {"behavior": "cloudmark", "config": {"imageUrl": "a"}} is
    // turned into one object with both keys, read in a single pass. If both spellings are present,
    // only "Config" is folded.
    auto config = object.find("Config");
    if (config == object.end() && lowerCaseToo) {
        config = object.find("config");
    }
    if (config == object.end()) {
        return nullptr;
    }
    // Key and value are taken before the erase, which destroys the entry that holds them. Erasing
    // before the loop also lets an inner member that is itself called "Config" move up without a
    // clash.
    const std::string configKey = config->first;
    Json folded = std::move(config->second);
    object.erase(config);
    // A Config that is null, text or an array is dropped without a problem.
    if (folded.is_object()) {
        for (auto& [key, value] : folded.get_ref<Json::object_t&>()) {
            // emplace does not replace an existing entry but reports it. The comparison is exact,
            // so "Name" beside the Config and "name" inside it do not clash here; both are later
            // read into the same member.
            if (!object.emplace(key, std::move(value)).second) {
                return Fail(fmt::format("\"{}\" is given both in \"{}\" and beside it", key, configKey));
            }
        }
    }
    return nullptr;
}

template <class Base, std::size_t N>
Outcome ReadKind(const std::array<Kind<Base>, N>& kinds, const String& discriminator, Json& json,
                 Ref<Base>& out) {
    const Kind<Base>* kind = discriminator ? KindByName(kinds, *discriminator) : nullptr;
    if (!kind) {
        // A kind this version does not know: a missing element, and the document reads on.
        return nullptr;
    }
    Ref<Base> record = kind->make();
    // The dynamic_cast to void* gives the address of the complete object, which is what the
    // table's readers cast back from. The address of the Base part may differ.
    if (Outcome problem = ReadObjectWith(kind->table(), json, dynamic_cast<void*>(record.get()))) {
        return problem;
    }
    // Handed over only after a complete read, so a failed one leaves `out` missing instead of half
    // filled.
    out = std::move(record);
    return nullptr;
}

/// The discriminator under `first`, or under `second` when the first is missing, null or empty.
Outcome DiscriminatorWithFallback(const Json::object_t& object, const char* first, const char* second,
                                  String& out) {
    if (Outcome problem = DiscriminatorOf(object, first, out)) {
        return problem;
    }
    // Empty text counts as absent: {"behavior": "", "Behavior": "cloudmark"} gives a CloudMark. An
    // object or array under the first key fails at once, without a look at the second.
    if (!out || out->empty()) {
        return DiscriminatorOf(object, second, out);
    }
    return nullptr;
}

Outcome ReadValue(Json& json, Ref<Trigger>& out) {
    out = nullptr;
    if (json.is_null()) {
        return nullptr;
    }
    if (!json.is_object()) {
        return Expected("an object", json);
    }
    auto& object = json.get_ref<Json::object_t&>();
    // Folding comes first so that a behavior given inside the config is found too, and so that the
    // kind's table sees flat members. The path of a later problem therefore does not mention
    // "Config".
    if (Outcome problem = FoldConfig(object, true)) {
        return problem;
    }
    String discriminator;
    if (Outcome problem = DiscriminatorWithFallback(object, "behavior", "Behavior", discriminator)) {
        return problem;
    }
    if (Outcome problem = ReadKind(TriggerKinds(), discriminator, json, out)) {
        return problem;
    }
    // Both keys also match the member; it keeps the value that chose the kind, which request
    // addresses are made of.
    if (out) {
        out->Behavior = discriminator;
    }
    return nullptr;
}

// Content items are flat in the document, with no Config to fold. The discriminator is looked up
// before ReadKind, which moves the strings out of the object.
Outcome ReadValue(Json& json, Ref<Content>& out) {
    out = nullptr;
    if (json.is_null()) {
        return nullptr;
    }
    if (!json.is_object()) {
        return Expected("an object", json);
    }
    String discriminator;
    if (Outcome problem =
            DiscriminatorWithFallback(json.get_ref<const Json::object_t&>(), "type", "Type", discriminator)) {
        return problem;
    }
    if (Outcome problem = ReadKind(ContentKinds(), discriminator, json, out)) {
        return problem;
    }
    if (out) {
        // "type" and "Type" both match this member, so without the assignment the item could hold
        // another text than the one that chose its class.
        out->Type = discriminator;
    }
    return nullptr;
}

// Fewer spellings are taken than for triggers: only "Config" is folded and only "type" names the
// kind. A prize with just "Type" has no discriminator and comes back missing.
Outcome ReadValue(Json& json, Ref<Prize>& out) {
    out = nullptr;
    if (json.is_null()) {
        return nullptr;
    }
    if (!json.is_object()) {
        return Expected("an object", json);
    }
    auto& object = json.get_ref<Json::object_t&>();
    if (Outcome problem = FoldConfig(object, false)) {
        return problem;
    }
    String discriminator;
    if (Outcome problem = DiscriminatorOf(object, "type", discriminator)) {
        return problem;
    }
    if (Outcome problem = ReadKind(PrizeKinds(), discriminator, json, out)) {
        return problem;
    }
    if (out) {
        out->Type = discriminator;
    }
    return nullptr;
}

// Changes only the first character, and only A to Z: "ImageUrl" becomes "imageUrl". Reading
// accepts this form because Table::Match ignores letter case in its second pass.
std::string LowerFirst(std::string_view name) {
    std::string key(name);
    if (!key.empty() && key[0] >= 'A' && key[0] <= 'Z') {
        key[0] = static_cast<char>(key[0] - 'A' + 'a');
    }
    return key;
}

/// The members that are not null, the record's own in `out` and the kind's in `kindOut`, under
/// `keyOf(name)`; `skip` names a member left out.
template <class KeyOf>
void WriteNonNull(const Table& table, const void* record, Json& out, Json& kindOut, std::string_view skip,
                  KeyOf keyOf) {
    for (const Field& field : table.fields) {
        if (!field.write || field.name == skip) {
            continue;
        }
        // Written into a value of its own first, because only the result shows whether the member
        // is null. Writing straight into the object would leave a key with null behind.
        Json value;
        field.write(record, value);
        if (!value.is_null()) {
            (field.ofKind ? kindOut : out)[keyOf(field.name)] = std::move(value);
        }
    }
}

// A missing trigger and a class outside TriggerKinds both give null. The members shared by all
// triggers stand beside "behavior", and those added after KindMembers go into "config", which is
// written even when it is empty, as for an Addressable.
void WriteValue(const Ref<Trigger>& value, Json& out) {
    const Kind<Trigger>* kind = value ? KindByType(TriggerKinds(), *value) : nullptr;
    if (!kind) {
        out = nullptr;
        return;
    }
    out = Json::object();
    Json config = Json::object();
    // Behavior is left out of the walk because it is written from the kind afterwards: the
    // record's class decides, whatever text the member holds.
    WriteNonNull(kind->table(), dynamic_cast<const void*>(value.get()), out, config, "Behavior", LowerFirst);
    out["behavior"] = std::string(kind->discriminator);
    out["config"] = std::move(config);
}

// Written flat through the table, null members included. The discriminator is the record's own
// Type member, not the name in ContentKinds, so Type has to hold that name for the item to be read
// back as the same class.
void WriteValue(const Ref<Content>& value, Json& out) {
    const Kind<Content>* kind = value ? KindByType(ContentKinds(), *value) : nullptr;
    if (!kind) {
        out = nullptr;
        return;
    }
    WriteObjectWith(kind->table(), dynamic_cast<const void*>(value.get()), out);
}

void WriteValue(const Ref<Prize>& value, Json& out) {
    const Kind<Prize>* kind = value ? KindByType(PrizeKinds(), *value) : nullptr;
    if (!kind) {
        out = nullptr;
        return;
    }
    out = Json::object();
    Json config = Json::object();
    // The member names as they are: "Name", not the "Nane" that reading expects.
    WriteNonNull(kind->table(), dynamic_cast<const void*>(value.get()), out, config, "Type",
                 [](std::string_view name) { return std::string(name); });
    out["Config"] = std::move(config);
}

// ---------------------------------------------------------------------------------------------
// The tables.

template <>
void Describe(Builder<Position>& t) {
    t.Add<&Position::X>("X").Add<&Position::Y>("Y").Add<&Position::Z>("Z");
}

template <>
void Describe(Builder<Rotation>& t) {
    t.Add<&Rotation::X>("X").FloatRange(0, 360);
    t.Add<&Rotation::Y>("Y").FloatRange(0, 360);
    t.Add<&Rotation::Z>("Z").FloatRange(0, 360);
}

template <>
void Describe(Builder<Scale>& t) {
    t.Add<&Scale::X>("X").Add<&Scale::Y>("Y").Add<&Scale::Z>("Z");
}

template <>
void Describe(Builder<Transform>& t) {
    t.Add<&Transform::Scale>("Scale")
        .Add<&Transform::Position>("Position")
        .Add<&Transform::Rotation>("Rotation");
}

template <>
void Describe(Builder<Color>& t) {
    t.Add<&Color::Red>("Red").FloatRange(0, 1);
    t.Add<&Color::Green>("Green").FloatRange(0, 1);
    t.Add<&Color::Blue>("Blue").FloatRange(0, 1);
    t.Add<&Color::Alpha>("Alpha").FloatRange(0, 1);
}

template <>
void Describe(Builder<BehaviorArgument>& t) {
    t.Add<&BehaviorArgument::Name>("Name").Add<&BehaviorArgument::Value>("Value");
}

template <>
void Describe(Builder<Behavior>& t) {
    t.Add<&Behavior::Name>("Name").Add<&Behavior::Arguments>("Arguments");
}

template <>
void Describe(Builder<RestrictionArgument>& t) {
    t.Add<&RestrictionArgument::Name>("Name").Add<&RestrictionArgument::Value>("Value");
}

template <>
void Describe(Builder<Restriction>& t) {
    t.Add<&Restriction::Name>("Name").Add<&Restriction::Arguments>("Arguments");
}

template <>
void Describe(Builder<ShaderArgument>& t) {
    t.Add<&ShaderArgument::Name>("Name").Add<&ShaderArgument::Value>("Value");
}

template <>
void Describe(Builder<Shader>& t) {
    t.Add<&Shader::Name>("Name").Add<&Shader::Arguments>("Arguments");
}

template <>
void Describe(Builder<AssetUrl>& t) {
    t.Add<&AssetUrl::Format>("Format").Add<&AssetUrl::Url>("Url");
}

template <>
void Describe(Builder<DeviceUrl>& t) {
    t.Add<&DeviceUrl::Device>("Device").Add<&DeviceUrl::Url>("Url");
}

/// The members of every content item, after those of its kind.
template <class K>
void DescribeContent(Builder<K>& t) {
    // `t` depends on K, so the word `template` is needed for the compiler to take the following <
    // as the start of template arguments and not as a comparison.
    t.template Add<&Content::Id>("Id").Hidden();
    t.template Add<&Content::Name>("Name").CanBeNull().Length(std::nullopt, 100);
    t.template Add<&Content::Transform>("Transform");
    t.template Add<&Content::Behaviors>("Behaviors");
    t.template Add<&Content::Shaders>("Shaders");
    t.template Add<&Content::Restrictions>("Restrictions");
    t.template Add<&Content::Localization>("Localization").Length(2, 5).Hidden();
    t.template Add<&Content::Order>("Order").Hidden();
}

template <>
void Describe(Builder<SimpleImage>& t) {
    t.Add<&Content::Type>("Type");
    t.Add<&SimpleImage::ImageUrl>("ImageUrl").Url();
    t.Add<&SimpleImage::ThumbnailUrl>("ThumbnailUrl").Url();
    DescribeContent(t);
}

template <>
void Describe(Builder<SimpleVideo>& t) {
    t.Add<&Content::Type>("Type");
    t.Add<&SimpleVideo::VideoUrl>("VideoUrl").Url();
    t.Add<&SimpleVideo::ThumbnailUrl>("ThumbnailUrl").Url();
    t.Add<&SimpleVideo::Loop>("Loop");
    t.AddLoopTime<&SimpleVideo::LoopStartTime>("LoopStartTime").FloatRange(0, std::nullopt);
    t.AddLoopTime<&SimpleVideo::LoopEndTime>("LoopEndTime").FloatRange(0, std::nullopt);
    t.Add<&SimpleVideo::Resolution>("Resolution");
    DescribeContent(t);
}

template <>
void Describe(Builder<AssetModel>& t) {
    t.Add<&Content::Type>("Type");
    t.Add<&AssetModel::AssetUrls>("AssetUrls");
    t.Add<&AssetModel::ThumbnailUrl>("ThumbnailUrl").Url();
    DescribeContent(t);
}

template <>
void Describe(Builder<AssetBundle>& t) {
    t.Add<&Content::Type>("Type");
    t.Add<&AssetBundle::DeviceUrls>("DeviceUrls");
    t.Add<&AssetBundle::ThumbnailUrl>("ThumbnailUrl").Url();
    DescribeContent(t);
}

template <>
void Describe(Builder<PanoramaImage>& t) {
    t.Add<&Content::Type>("Type");
    t.Add<&PanoramaImage::ImageUrl>("ImageUrl").Url();
    t.Add<&PanoramaImage::ThumbnailUrl>("ThumbnailUrl").Url();
    DescribeContent(t);
}

template <>
void Describe(Builder<PanoramaVideo>& t) {
    t.Add<&Content::Type>("Type");
    t.Add<&PanoramaVideo::VideoUrl>("VideoUrl").Url();
    t.Add<&PanoramaVideo::ThumbnailUrl>("ThumbnailUrl").Url();
    t.Add<&PanoramaVideo::Loop>("Loop");
    t.AddLoopTime<&PanoramaVideo::LoopStartTime>("LoopStartTime").FloatRange(0, std::nullopt);
    t.AddLoopTime<&PanoramaVideo::LoopEndTime>("LoopEndTime").FloatRange(0, std::nullopt);
    DescribeContent(t);
}

template <>
void Describe(Builder<OfflinePackage>& t) {
    t.Add<&Content::Type>("Type");
    t.Add<&OfflinePackage::DeviceUrls>("DeviceUrls");
    DescribeContent(t);
}

template <>
void Describe(Builder<Audio>& t) {
    t.Add<&Content::Type>("Type");
    t.Add<&Audio::AudioUrl>("AudioUrl").Url();
    t.Add<&Audio::Loop>("Loop");
    t.AddLoopTime<&Audio::LoopStartTime>("LoopStartTime").FloatRange(0, std::nullopt);
    t.AddLoopTime<&Audio::LoopEndTime>("LoopEndTime").FloatRange(0, std::nullopt);
    DescribeContent(t);
}

template <>
void Describe(Builder<TextBox>& t) {
    t.Add<&Content::Type>("Type");
    t.Add<&TextBox::Text>("Text");
    t.Add<&TextBox::Width>("Width").IntRange(1, 500);
    t.Add<&TextBox::Height>("Height").IntRange(1, 500);
    t.Add<&TextBox::FontFace>("FontFace").Hidden().Length(1, std::nullopt);
    t.Add<&TextBox::TextUrl>("TextUrl").Hidden();
    t.Add<&TextBox::FontSize>("FontSize").IntRange(1, std::nullopt);
    t.Add<&TextBox::FontColor>("FontColor");
    t.Add<&TextBox::LineSpacing>("LineSpacing");
    DescribeContent(t);
}

template <>
void Describe(Builder<ExternalVideo>& t) {
    t.Add<&Content::Type>("Type");
    t.Add<&ExternalVideo::VideoUrl>("VideoUrl").Url();
    t.Add<&ExternalVideo::Loop>("Loop");
    DescribeContent(t);
}

/// The members of every trigger, then the kind's own.
template <class K>
void DescribeTrigger(Builder<K>& t) {
    t.template Add<&Trigger::Id>("Id").Hidden();
    t.template Add<&Trigger::Name>("Name").Length(std::nullopt, 100).CanBeNull();
    t.template Add<&Trigger::Behavior>("Behavior").Hidden();
    t.template Add<&Trigger::Identifier>("Identifier").Length(std::nullopt, 32).Hidden();
    t.template Add<&Trigger::ScaleFactor>("ScaleFactor").FloatRange(0, std::nullopt);
    t.template Add<&Trigger::Contents>("Contents");
    t.template Add<&Trigger::Behaviors>("Behaviors");
    t.template Add<&Trigger::Order>("Order").Hidden();
    // Has to stay last here, and a trigger's table has to call this function first: whatever the
    // table adds afterwards then counts as the kind's own and is written inside "config".
    t.KindMembers();
}

template <>
void Describe(Builder<CloudImage>& t) {
    DescribeTrigger(t);
    t.Add<&CloudImage::StarRating>("StarRating").ReadOnly();
    t.Add<&CloudImage::ImageUrl>("ImageUrl").Url();
}

template <>
void Describe(Builder<CloudMark>& t) {
    DescribeTrigger(t);
    t.Add<&CloudMark::ImageUrl>("ImageUrl").Url();
}

template <>
void Describe(Builder<Addressable>& t) {
    DescribeTrigger(t);
}

template <>
void Describe(Builder<CloudFrustum>& t) {
    DescribeTrigger(t);
    t.Add<&CloudFrustum::ImageUrl>("ImageUrl").Url();
    t.Add<&CloudFrustum::TopRadius>("TopRadius").FloatRange(0, std::nullopt);
    t.Add<&CloudFrustum::BottomRadius>("BottomRadius").FloatRange(0, std::nullopt);
    t.Add<&CloudFrustum::Height>("Height").FloatRange(0, std::nullopt);
}

template <>
void Describe(Builder<WebARImage>& t) {
    DescribeTrigger(t);
    t.Add<&WebARImage::ImageUrl>("ImageUrl").Url();
}

template <>
void Describe(Builder<GiveawayPrize>& t) {
    t.Add<&Prize::Id>("Id").Hidden();
    t.Add<&Prize::Name>("Name", "Nane");
    t.Add<&Prize::Type>("Type").Hidden();
    t.Add<&Prize::ClaimedAt>("ClaimedAt");
    t.Add<&Prize::ValidFrom>("ValidFrom");
    t.Add<&Prize::ValidTo>("ValidTo");
    t.Add<&Prize::ResponseWin>("ResponseWin");
    // Chance, added after this, is written inside "Config". Reading finds it in either place,
    // since folding makes the object flat first.
    t.KindMembers();
    t.Add<&GiveawayPrize::Chance>("Chance");
}

template <>
void Describe(Builder<Competition>& t) {
    t.Add<&Competition::Id>("Id").Hidden();
    // Reads and writes use "type", while hints still name the member "Type". A document with
    // "Type" is accepted as well, through the match that ignores letter case.
    t.Add<&Competition::Type>("Type", "type");
    t.Add<&Competition::Name>("Name");
    t.Add<&Competition::ResponseWin>("ResponseWin");
    t.Add<&Competition::ResponseLoss>("ResponseLoss");
    t.Add<&Competition::ResponseAllClaimed>("ResponseAllClaimed");
    t.Add<&Competition::ValidFrom>("ValidFrom");
    t.Add<&Competition::ValidTo>("ValidTo");
    t.Add<&Competition::Prizes>("Prizes");
}

template <>
void Describe(Builder<SecurityMethod>& t) {
    // The method follows from the value alone, and the value (a code or password) is never written.
    t.Custom("Method", nullptr, [](const void* record, Json& out) {
        WriteValue(static_cast<const SecurityMethod*>(record)->Method(), out);
    });
    // Goes through SetValue because the method is derived from the value and has no reader of its
    // own. The lambdas capture nothing, which lets them convert to the plain function pointers
    // that Custom takes.
    t.Custom(
        "Value",
        [](void* record, Json& value) -> Outcome {
            String text;
            if (Outcome problem = ReadValue(value, text)) {
                return problem;
            }
            static_cast<SecurityMethod*>(record)->SetValue(std::move(text));
            return nullptr;
        },
        nullptr);
}

template <>
void Describe(Builder<Company>& t) {
    t.Add<&Company::Id>("Id").Add<&Company::Name>("Name").Add<&Company::Assigned>("Assigned");
}

template <>
void Describe(Builder<PresentationObject>& t) {
    t.Add<&PresentationObject::Name>("Name").Length(5, 100);
    t.Add<&PresentationObject::ImageUrl>("ImageUrl").Url();
    t.Add<&PresentationObject::Trigger>("Trigger");
}

template <>
void Describe(Builder<PresentationInfo>& t) {
    t.Add<&PresentationInfo::Name>("Name").Length(5, 100);
    t.Add<&PresentationInfo::Description>("Description").Length(5, 1500);
    t.Add<&PresentationInfo::ShortDescription>("ShortDescription").Length(5, 100);
    t.Add<&PresentationInfo::ImageUrl>("ImageUrl").Url();
    t.Add<&PresentationInfo::PresentationObjects>("PresentationObjects");
}

template <>
void Describe(Builder<Campaign>& t) {
    t.Add<&Campaign::Id>("Id").Hidden();
    t.Add<&Campaign::Company>("Company");
    t.Add<&Campaign::Name>("Name").Length(5, 100).CanBeNull(false);
    t.Add<&Campaign::CreatedDate>("CreatedDate").Hidden();
    t.Add<&Campaign::UpdatedDate>("UpdatedDate").Hidden();
    t.Add<&Campaign::Triggers>("Triggers");
    t.Add<&Campaign::Competitions>("Competitions");
    t.Add<&Campaign::CanBeSaved>("CanBeSaved");
    t.Add<&Campaign::SecurityMethod>("SecurityMethod").Hidden().CanBeNull();
    t.Add<&Campaign::PresentationInfo>("PresentationInfo").CanBeNull();
    t.Add<&Campaign::PublishStartDate>("PublishStartDate").DefaultDateOffsetInDays(0);
    t.Add<&Campaign::PublishEndDate>("PublishEndDate").DefaultDateOffsetInDays(365);
    // With neither reader nor writer, the key is ignored in a document and never written. The
    // entry only carries its hint to HintsOf<Campaign>.
    t.HintOnly("AuthenticationMethod").Hidden();
}

template <>
void Describe(Builder<SummaryCampaign>& t) {
    t.Add<&SummaryCampaign::Id>("Id").Add<&SummaryCampaign::Name>("Name");
    t.Add<&SummaryCampaign::CreatedDate>("CreatedDate").Add<&SummaryCampaign::UpdatedDate>("UpdatedDate");
    t.Add<&SummaryCampaign::NumberOfTriggers>("NumberOfTriggers");
    t.Add<&SummaryCampaign::NumberOfContentItems>("NumberOfContentItems");
    t.Add<&SummaryCampaign::ThumbnailUrl>("ThumbnailUrl");
}

template <>
void Describe(Builder<User>& t) {
    t.Add<&User::Email>("Email").Add<&User::Admin>("Admin").Add<&User::Companies>("Companies");
}

template <>
void Describe(Builder<AuthenticationResponse>& t) {
    // The key has to be given here, because the match that ignores letter case does not bridge the
    // underscore between "access_token" and "AccessToken".
    t.Add<&AuthenticationResponse::AccessToken>("AccessToken", "access_token");
    t.Add<&AuthenticationResponse::User>("User");
}

template <>
void Describe(Builder<PresignedUrl>& t) {
    t.Add<&PresignedUrl::Url>("Url").Add<&PresignedUrl::Fields>("Fields");
}

// ---------------------------------------------------------------------------------------------
// Documents.

Failure FailureOf(std::string_view source, const Problem& problem) {
    // A problem at the root has no path, so the text goes straight from the source to the reason.
    // Otherwise the path stands between them, as in "source: Triggers[2].Name: reason".
    if (problem.path.empty()) {
        return Failure{fmt::format("{}: {}", source, problem.reason)};
    }
    return Failure{fmt::format("{}: {}: {}", source, problem.path, problem.reason)};
}

template <class T>
Result<T> ReadRoot(Json& json, std::string_view source) {
    // The JSON library reports errors by throwing, while callers get a Result, so its exceptions
    // end here as a Failure. A root of null is no failure: it gives a missing record or list.
    try {
        T value{};
        if (Outcome problem = ReadValue(json, value)) {
            return FailureOf(source, *problem);
        }
        return value;
    } catch (const Json::exception& error) {
        return Failure{fmt::format("{}: {}", source, error.what())};
    }
}

template <class T>
Result<T> ReadText(std::string_view text, std::string_view source) {
    Result<Json> parsed = korvel::ParseJson(text, source);
    if (!parsed) {
        return Failure{parsed.Error()};
    }
    return ReadRoot<T>(*parsed, source);
}

template <class T>
std::string WriteText(const T& value) {
    Json json;
    WriteValue(value, json);
    return korvel::DumpJson(json);
}

} // namespace

Result<Ref<Campaign>> ReadCampaign(std::string_view text, std::string_view source) {
    return ReadText<Ref<Campaign>>(text, source);
}

Result<List<Campaign>> ReadCampaignList(std::string_view text, std::string_view source) {
    return ReadText<List<Campaign>>(text, source);
}

Result<List<SummaryCampaign>> ReadSummaryCampaigns(std::string_view text, std::string_view source) {
    return ReadText<List<SummaryCampaign>>(text, source);
}

Result<Ref<AuthenticationResponse>> ReadAuthenticationResponse(std::string_view text,
                                                               std::string_view source) {
    return ReadText<Ref<AuthenticationResponse>>(text, source);
}

Result<Ref<PresignedUrl>> ReadPresignedUrl(std::string_view text, std::string_view source) {
    return ReadText<Ref<PresignedUrl>>(text, source);
}

// Null and a trigger of an unknown kind both succeed with a missing trigger, so a caller has to
// test the Ref as well as the Result.
Result<Ref<Trigger>> ReadTrigger(std::string_view text, std::string_view source) {
    return ReadText<Ref<Trigger>>(text, source);
}

Result<Ref<PresentationInfo>> ReadPresentationInfo(std::string_view text, std::string_view source) {
    return ReadText<Ref<PresentationInfo>>(text, source);
}

// The overloads that take a Json read an already parsed document and take it apart: strings and
// free objects are moved out and Config objects folded. The caller cannot read it again, not even
// after a failure.
Result<Ref<Campaign>> ReadCampaign(Json& json, std::string_view source) {
    return ReadRoot<Ref<Campaign>>(json, source);
}

Result<Ref<Trigger>> ReadTrigger(Json& json, std::string_view source) {
    return ReadRoot<Ref<Trigger>>(json, source);
}

Result<Ref<PresentationInfo>> ReadPresentationInfo(Json& json, std::string_view source) {
    return ReadRoot<Ref<PresentationInfo>>(json, source);
}

std::string WriteCampaign(const Ref<Campaign>& campaign) {
    return WriteText(campaign);
}

std::string WriteTrigger(const Ref<Trigger>& trigger) {
    return WriteText(trigger);
}

std::string WritePresentationInfo(const Ref<PresentationInfo>& presentation) {
    return WriteText(presentation);
}

void WriteCampaign(const Ref<Campaign>& campaign, Json& out) {
    WriteValue(campaign, out);
}

void WriteTrigger(const Ref<Trigger>& trigger, Json& out) {
    WriteValue(trigger, out);
}

void WritePresentationInfo(const Ref<PresentationInfo>& presentation, Json& out) {
    WriteValue(presentation, out);
}

} // namespace KorvelLibrary::Converters

namespace KorvelLibrary::Helpers::ObjectHelper {

// A deep copy by way of JSON in memory, sharing nothing with the source. It holds only what the
// written form keeps: loop times are rounded to two decimals, 1.234 coming back as 1.23, and the
// value of a SecurityMethod, which is never written, is absent. A missing source gives a missing
// copy.
template <class T>
korvel::Result<Models::Ref<T>> CloneBySerialization(const Models::Ref<T>& source) {
    korvel::Json json;
    Converters::WriteValue(source, json);
    return Converters::ReadRoot<Models::Ref<T>>(json, "a copy");
}

// The template's body stands in this file and uses functions local to it, so the types it serves
// are listed here. Another type needs a line of its own.
template korvel::Result<Models::Ref<Models::Campaign>>
CloneBySerialization(const Models::Ref<Models::Campaign>&);
template korvel::Result<Models::Ref<Models::Trigger>>
CloneBySerialization(const Models::Ref<Models::Trigger>&);
template korvel::Result<Models::Ref<Models::PresentationInfo>>
CloneBySerialization(const Models::Ref<Models::PresentationInfo>&);

} // namespace KorvelLibrary::Helpers::ObjectHelper

namespace KorvelLibrary::Validation::HintAttributes {

template <class R>
const std::vector<MemberHints>& HintsOf() {
    // Collected from the table once, on the first call, leaving out members without hints. The
    // returned reference stays valid until the program ends.
    static const std::vector<MemberHints> hints = [] {
        std::vector<MemberHints> found;
        for (const Converters::Field& field : Converters::TableOf<R>().fields) {
            if (field.hints.Any()) {
                found.push_back({field.name, field.hints});
            }
        }
        return found;
    }();
    return hints;
}

#define KORVEL_HINTS_OF(Record) template const std::vector<MemberHints>& HintsOf<Record>();
// Each line makes one HintsOf available outside this file. A record that is not listed still
// compiles where its hints are asked for, but does not link.
KORVEL_HINTS_OF(Models::Campaign)
KORVEL_HINTS_OF(Models::SummaryCampaign)
KORVEL_HINTS_OF(Models::PresentationInfo)
KORVEL_HINTS_OF(Models::PresentationObject)
KORVEL_HINTS_OF(Models::SecurityMethod)
KORVEL_HINTS_OF(Models::Company)
KORVEL_HINTS_OF(Models::TriggerTypes::CloudImage)
KORVEL_HINTS_OF(Models::TriggerTypes::CloudMark)
KORVEL_HINTS_OF(Models::TriggerTypes::Addressable)
KORVEL_HINTS_OF(Models::TriggerTypes::CloudFrustum)
KORVEL_HINTS_OF(Models::TriggerTypes::WebARImage)
KORVEL_HINTS_OF(Models::ContentTypes::SimpleImage)
KORVEL_HINTS_OF(Models::ContentTypes::SimpleVideo)
KORVEL_HINTS_OF(Models::ContentTypes::AssetModel)
KORVEL_HINTS_OF(Models::ContentTypes::AssetBundle)
KORVEL_HINTS_OF(Models::ContentTypes::PanoramaImage)
KORVEL_HINTS_OF(Models::ContentTypes::PanoramaVideo)
KORVEL_HINTS_OF(Models::ContentTypes::OfflinePackage)
KORVEL_HINTS_OF(Models::ContentTypes::Audio)
KORVEL_HINTS_OF(Models::ContentTypes::TextBox)
KORVEL_HINTS_OF(Models::ContentTypes::ExternalVideo)
KORVEL_HINTS_OF(Models::AssetUrl)
KORVEL_HINTS_OF(Models::DeviceUrl)
KORVEL_HINTS_OF(Models::Behavior)
KORVEL_HINTS_OF(Models::BehaviorArgument)
KORVEL_HINTS_OF(Models::Restriction)
KORVEL_HINTS_OF(Models::RestrictionArgument)
KORVEL_HINTS_OF(Models::Shader)
KORVEL_HINTS_OF(Models::ShaderArgument)
KORVEL_HINTS_OF(Models::Transform)
KORVEL_HINTS_OF(Models::Position)
KORVEL_HINTS_OF(Models::Rotation)
KORVEL_HINTS_OF(Models::Scale)
KORVEL_HINTS_OF(Models::Color)
KORVEL_HINTS_OF(Models::Competition)
KORVEL_HINTS_OF(Models::PrizeTypes::GiveawayPrize)
KORVEL_HINTS_OF(Models::User)
KORVEL_HINTS_OF(Models::AuthenticationResponse)
KORVEL_HINTS_OF(Models::PresignedUrl)
#undef KORVEL_HINTS_OF

} // namespace KorvelLibrary::Validation::HintAttributes
