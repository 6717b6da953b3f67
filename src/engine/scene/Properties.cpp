/*
 * Moves field values between C++ objects, JSON and plain text. A PropertyTable applies its
 * Property entries to untyped object pointers: ReadJson looks up the property for each key, while
 * WriteJson and CopyAll run through the entries in order. The detail functions wrap the JSON
 * library behind callbacks and simple values, and each ValueCodec specialisation converts one
 * value type in both directions. A codec that refuses its input leaves the destination unchanged.
 * Failures travel up as Status values, gaining the field name or list index on the way.
 */
#include "engine/scene/Properties.h"

#include "base/Text.h"
#include "engine/scene/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace korvel {

// ---- Table --------------------------------------------------------------------------------------

const Property* PropertyTable::Find(std::string_view name) const {
    // A linear search by exact name; Add keeps names unique, so at most one entry can match.
    for (const auto& property : properties) {
        if (property->Name() == name) {
            return property.get();
        }
    }
    return nullptr;
}

void PropertyTable::Add(std::unique_ptr<Property> property) {
    // A derived class may bind a name its base bound: the later binding wins.
    for (auto& existing : properties) {
        if (existing->Name() == property->Name()) {
            // Replaced in place, so the field keeps its position: a base that binds a and b, with
            // a bound again by the derived class, still yields a, then b.
            existing = std::move(property);
            return;
        }
    }
    properties.push_back(std::move(property));
}

void PropertyTable::CopyAll(void* target, const void* source, const ReferenceContext& context) const {
    // The pointers carry no type, so both must point to objects of the kind this table was bound
    // for.
    for (const auto& property : properties) {
        property->Copy(target, source, context);
    }
}

Status PropertyTable::ReadJson(void* self, const Json& members, const ReferenceContext& context,
                               std::string_view ignoredKeys) const {
    if (!members.is_object()) {
        return Failure{"expected an object of fields"};
    }
    // These keys are skipped before the lookup, so they may name things the table does not know.
    // The comparison is exact.
    const auto ignored = Text::Split(ignoredKeys, ',', true);
    // Driven by the keys present: a field that the JSON does not mention keeps its current value.
    for (auto it = members.begin(); it != members.end(); ++it) {
        if (std::find(ignored.begin(), ignored.end(), it.key()) != ignored.end()) {
            continue;
        }
        const Property* property = Find(it.key());
        if (!property) {
            return Failure{fmt::format("no field \"{}\"", it.key())};
        }
        // The first failure stops the reading, but fields set before it stay set; a caller that
        // needs all or nothing must work on a spare object.
        if (Status status = property->SetFromJson(self, it.value(), context); !status) {
            return Failure{fmt::format("field \"{}\": {}", it.key(), status.Error())};
        }
    }
    return {};
}

void PropertyTable::WriteJson(const void* self, Json& out, const ReferenceContext& context) const {
    // An existing object is kept, so members the caller has already put there survive unless a
    // property has the same name.
    if (!out.is_object()) {
        out = Json::object();
    }
    for (const auto& property : properties) {
        // Indexing creates the member as null when it is missing, and the property fills it in
        // place.
        property->ToJson(self, out[property->Name()], context);
    }
}

// ---- JSON helpers -------------------------------------------------------------------------------

namespace detail {

Status ReadJsonArray(const Json& value, const std::function<Status(const Json&)>& each) {
    if (!value.is_array()) {
        return Failure{"expected a list"};
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Stops at the first bad item. The index counts from 0, so a failure in the second item
        // reads "item 1: ...".
        if (Status status = each(value[i]); !status) {
            return Failure{fmt::format("item {}: {}", i, status.Error())};
        }
    }
    return {};
}

void WriteJsonArray(Json& out, std::size_t count, const std::function<void(Json&, std::size_t)>& each) {
    out = Json::array();
    for (std::size_t i = 0; i < count; ++i) {
        // A null placeholder is appended first so that the callback can write straight into the
        // list's own element. The callback must not add to the list itself, as that could move the
        // element it is writing to.
        out.push_back(nullptr);
        each(out.back(), i);
    }
}

bool IsJsonNull(const Json& value) {
    return value.is_null();
}
void SetJsonNull(Json& out) {
    out = nullptr;
}

Result<std::string> ReadJsonString(const Json& value) {
    if (!value.is_string()) {
        return Failure{"expected text"};
    }
    return value.get<std::string>();
}

void WriteJsonString(Json& out, std::string_view text) {
    out = std::string(text);
}
std::string TextOfJson(const std::function<void(Json&)>& fill) {
    Json json;
    fill(json);
    return DumpJson(json);
}

// The parsed document lives only until this function returns, so the callback must copy what it
// wants to keep. It is not called at all when parsing fails.
Status WithJsonFromText(std::string_view text, const std::function<Status(const Json&)>& use) {
    auto json = ParseJson(text, "value");
    if (!json) {
        return Failure{json.Error()};
    }
    return use(*json);
}

std::string AssetPath(const Asset* asset) {
    // No asset is written as an empty path.
    return asset ? asset->Path() : std::string();
}

} // namespace detail

// ---- Scalars ------------------------------------------------------------------------------------

namespace {

Result<std::vector<float>> Floats(const Json& json, std::size_t minimum, std::size_t maximum) {
    // The size is checked before any item is read, so on success callers may index up to the
    // minimum without a further check. Only the quaternion and colour codecs pass a range and have
    // to look at the size again.
    if (!json.is_array() || json.size() < minimum || json.size() > maximum) {
        return Failure{fmt::format("expected a list of {} to {} numbers", minimum, maximum)};
    }
    std::vector<float> values;
    for (const Json& item : json) {
        // Whole numbers count as numbers too, so [1, 2] is as good as [1.0, 2.0].
        if (!item.is_number()) {
            return Failure{"expected numbers"};
        }
        values.push_back(item.get<float>());
    }
    return values;
}

// "(1, 2, 3)", "1,2,3" or "1 2 3": the forms vectors take as argument texts.
std::optional<std::vector<float>> FloatsFromText(std::string_view text, std::size_t count) {
    std::string cleaned;
    for (char c : text) {
        // Brackets, commas and semicolons all become blanks, so "(1, 2, 3)" turns into " 1  2  3 "
        // and the split has to drop the empty pieces. Brackets need not be paired: "1, 2)" reads
        // like "1 2".
        cleaned.push_back(c == '(' || c == ')' || c == ';' ? ' ' : (c == ',' ? ' ' : c));
    }
    std::vector<float> values;
    for (const std::string& part : Text::Split(cleaned, ' ', true)) {
        const auto value = Text::ParseFloat(part);
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
    }
    // The count must match exactly. Callers rely on this to index the result, and the quaternion
    // codec to tell angles from components.
    if (values.size() != count) {
        return std::nullopt;
    }
    return values;
}

std::string FloatsToText(std::initializer_list<float> values) {
    std::string text;
    for (float value : values) {
        // An empty text marks the first value, which gets no separator in front.
        text += text.empty() ? Text::FormatFloat(value) : ", " + Text::FormatFloat(value);
    }
    return "(" + text + ")";
}

} // namespace

bool ValueCodec<bool>::FromText(bool& value, std::string_view text) {
    // Exactly "true" is true; any other text is false.
    value = text == "true";
    // This never reports a failure: "1" and "True" also succeed, and give false.
    return true;
}
std::string ValueCodec<bool>::ToText(const bool& value) {
    return value ? "true" : "false";
}
Status ValueCodec<bool>::FromJson(bool& value, const Json& json, const ReferenceContext&) {
    // Stricter than the text form: 0, 1 and the string "true" are refused here.
    if (!json.is_boolean()) {
        return Failure{"expected true or false"};
    }
    value = json.get<bool>();
    return {};
}
void ValueCodec<bool>::ToJson(const bool& value, Json& json, const ReferenceContext&) {
    json = value;
}

bool ValueCodec<int>::FromText(int& value, std::string_view text) {
    const auto parsed = Text::ParseInt(text);
    // The target is written only after a successful parse, so a caller can keep a default in it
    // and ignore a failure. The other number codecs work the same way.
    if (parsed) {
        value = *parsed;
    }
    return parsed.has_value();
}
std::string ValueCodec<int>::ToText(const int& value) {
    return std::to_string(value);
}
Status ValueCodec<int>::FromJson(int& value, const Json& json, const ReferenceContext&) {
    // The JSON library tells whole numbers from floating-point ones by how they are written, so 3
    // is accepted and 3.0 is refused.
    if (!json.is_number_integer()) {
        return Failure{"expected a whole number"};
    }
    value = json.get<int>();
    return {};
}
void ValueCodec<int>::ToJson(const int& value, Json& json, const ReferenceContext&) {
    json = value;
}

bool ValueCodec<std::int64_t>::FromText(std::int64_t& value, std::string_view text) {
    const auto parsed = Text::ParseInteger(text);
    if (parsed) {
        value = *parsed;
    }
    return parsed.has_value();
}
std::string ValueCodec<std::int64_t>::ToText(const std::int64_t& value) {
    return std::to_string(value);
}
Status ValueCodec<std::int64_t>::FromJson(std::int64_t& value, const Json& json, const ReferenceContext&) {
    // The same rule as for int: a number written with a fraction or exponent is refused, even if
    // its value is whole.
    if (!json.is_number_integer()) {
        return Failure{"expected a whole number"};
    }
    value = json.get<std::int64_t>();
    return {};
}
void ValueCodec<std::int64_t>::ToJson(const std::int64_t& value, Json& json, const ReferenceContext&) {
    json = value;
}

bool ValueCodec<float>::FromText(float& value, std::string_view text) {
    const auto parsed = Text::ParseFloat(text);
    if (parsed) {
        value = *parsed;
    }
    return parsed.has_value();
}
std::string ValueCodec<float>::ToText(const float& value) {
    return Text::FormatFloat(value);
}
Status ValueCodec<float>::FromJson(float& value, const Json& json, const ReferenceContext&) {
    // Any JSON number will do, so a field may be written as 2 instead of 2.0.
    if (!json.is_number()) {
        return Failure{"expected a number"};
    }
    value = json.get<float>();
    return {};
}
void ValueCodec<float>::ToJson(const float& value, Json& json, const ReferenceContext&) {
    json = value;
}

bool ValueCodec<double>::FromText(double& value, std::string_view text) {
    const auto parsed = Text::ParseDouble(text);
    if (parsed) {
        value = *parsed;
    }
    return parsed.has_value();
}
std::string ValueCodec<double>::ToText(const double& value) {
    return Text::FormatDouble(value);
}
Status ValueCodec<double>::FromJson(double& value, const Json& json, const ReferenceContext&) {
    if (!json.is_number()) {
        return Failure{"expected a number"};
    }
    value = json.get<double>();
    return {};
}
void ValueCodec<double>::ToJson(const double& value, Json& json, const ReferenceContext&) {
    json = value;
}

bool ValueCodec<std::string>::FromText(std::string& value, std::string_view text) {
    // Taken as it stands, with surrounding blanks kept and an empty text allowed.
    value = std::string(text);
    return true;
}
std::string ValueCodec<std::string>::ToText(const std::string& value) {
    return value;
}
Status ValueCodec<std::string>::FromJson(std::string& value, const Json& json, const ReferenceContext&) {
    // Null reads as the empty string. ToJson writes that back as "", so the difference between
    // null and empty is lost in a round trip.
    if (json.is_null()) {
        value.clear();
        return {};
    }
    if (!json.is_string()) {
        return Failure{"expected text"};
    }
    value = json.get<std::string>();
    return {};
}
void ValueCodec<std::string>::ToJson(const std::string& value, Json& json, const ReferenceContext&) {
    json = value;
}

bool ValueCodec<Vector2>::FromText(Vector2& value, std::string_view text) {
    // Exactly two numbers are needed; "1, 2, 3" is refused rather than cut short.
    const auto values = FloatsFromText(text, 2);
    if (values) {
        value = {(*values)[0], (*values)[1]};
    }
    return values.has_value();
}
std::string ValueCodec<Vector2>::ToText(const Vector2& value) {
    return FloatsToText({value.x, value.y});
}
Status ValueCodec<Vector2>::FromJson(Vector2& value, const Json& json, const ReferenceContext&) {
    auto values = Floats(json, 2, 2);
    if (!values) {
        return Failure{values.Error()};
    }
    value = {(*values)[0], (*values)[1]};
    return {};
}
void ValueCodec<Vector2>::ToJson(const Vector2& value, Json& json, const ReferenceContext&) {
    // A braced list of plain numbers becomes a JSON array, the [x, y] form that FromJson expects.
    // The vector, rectangle, rotation and colour writers below depend on the same rule.
    json = {value.x, value.y};
}

bool ValueCodec<Vector3>::FromText(Vector3& value, std::string_view text) {
    const auto values = FloatsFromText(text, 3);
    if (values) {
        value = {(*values)[0], (*values)[1], (*values)[2]};
    }
    return values.has_value();
}
std::string ValueCodec<Vector3>::ToText(const Vector3& value) {
    return FloatsToText({value.x, value.y, value.z});
}
Status ValueCodec<Vector3>::FromJson(Vector3& value, const Json& json, const ReferenceContext&) {
    // Equal limits make the length exact, so a two-number list does not pass as a vector with z
    // left at 0.
    auto values = Floats(json, 3, 3);
    if (!values) {
        return Failure{values.Error()};
    }
    value = {(*values)[0], (*values)[1], (*values)[2]};
    return {};
}
void ValueCodec<Vector3>::ToJson(const Vector3& value, Json& json, const ReferenceContext&) {
    json = {value.x, value.y, value.z};
}

bool ValueCodec<Vector4>::FromText(Vector4& value, std::string_view text) {
    const auto values = FloatsFromText(text, 4);
    if (values) {
        value = {(*values)[0], (*values)[1], (*values)[2], (*values)[3]};
    }
    return values.has_value();
}
std::string ValueCodec<Vector4>::ToText(const Vector4& value) {
    return FloatsToText({value.x, value.y, value.z, value.w});
}
Status ValueCodec<Vector4>::FromJson(Vector4& value, const Json& json, const ReferenceContext&) {
    // The order is x, y, z, w, the same as in the text form and in ToJson.
    auto values = Floats(json, 4, 4);
    if (!values) {
        return Failure{values.Error()};
    }
    value = {(*values)[0], (*values)[1], (*values)[2], (*values)[3]};
    return {};
}
void ValueCodec<Vector4>::ToJson(const Vector4& value, Json& json, const ReferenceContext&) {
    json = {value.x, value.y, value.z, value.w};
}

// Rectangles: x, y, width, height.
bool ValueCodec<Rect>::FromText(Rect& value, std::string_view text) {
    const auto values = FloatsFromText(text, 4);
    if (values) {
        // The last two numbers are a size, not a second corner: "10, 20, 100, 50" reaches from x
        // 10 to 110 and from y 20 to 70.
        value = {(*values)[0], (*values)[1], (*values)[2], (*values)[3]};
    }
    return values.has_value();
}
std::string ValueCodec<Rect>::ToText(const Rect& value) {
    return FloatsToText({value.x, value.y, value.width, value.height});
}
Status ValueCodec<Rect>::FromJson(Rect& value, const Json& json, const ReferenceContext&) {
    auto values = Floats(json, 4, 4);
    if (!values) {
        return Failure{values.Error()};
    }
    value = {(*values)[0], (*values)[1], (*values)[2], (*values)[3]};
    return {};
}
void ValueCodec<Rect>::ToJson(const Rect& value, Json& json, const ReferenceContext&) {
    json = {value.x, value.y, value.width, value.height};
}

// Rotations: three Euler angles in degrees, or four quaternion components x, y, z, w.
bool ValueCodec<Quaternion>::FromText(Quaternion& value, std::string_view text) {
    // The number of values alone selects the form, and since the count must match exactly, no text
    // can fit both.
    if (const auto euler = FloatsFromText(text, 3)) {
        value = Euler((*euler)[0], (*euler)[1], (*euler)[2]);
        return true;
    }
    if (const auto q = FloatsFromText(text, 4)) {
        // The constructor takes w first while the text has it last, hence index 3 in front.
        // Normalising lets input of any non-zero length stand for a rotation: "0 0 0 2" becomes w
        // = 1 with x, y and z at 0.
        value = glm::normalize(Quaternion((*q)[3], (*q)[0], (*q)[1], (*q)[2]));
        return true;
    }
    return false;
}
std::string ValueCodec<Quaternion>::ToText(const Quaternion& value) {
    // Four components are written, so reading the text back takes the quaternion branch; angles
    // given as input do not come back as angles.
    return FloatsToText({value.x, value.y, value.z, value.w});
}
Status ValueCodec<Quaternion>::FromJson(Quaternion& value, const Json& json, const ReferenceContext&) {
    auto values = Floats(json, 3, 4);
    if (!values) {
        return Failure{values.Error()};
    }
    const auto& v = *values;
    // The same two forms as in FromText, chosen by the list's length: Floats has already limited
    // it to 3 or 4, so anything but 3 means components, again with w moved to the front.
    value = v.size() == 3 ? Euler(v[0], v[1], v[2]) : glm::normalize(Quaternion(v[3], v[0], v[1], v[2]));
    return {};
}
void ValueCodec<Quaternion>::ToJson(const Quaternion& value, Json& json, const ReferenceContext&) {
    json = {value.x, value.y, value.z, value.w};
}

namespace {
// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ColorFromHex(std::string_view text) {
    text = Text::Trim(text);
    // Length 7 is the sign and three pairs of digits, 9 is the sign and four pairs. The short form
    // "#RGB" is refused.
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) {
        return std::nullopt;
    }
    // Alpha starts at 255, so a six-digit colour, which never reaches the fourth channel, is
    // opaque.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    // The number of pairs: (7 - 1) / 2 = 3 or (9 - 1) / 2 = 4, so i stays within the four
    // channels.
    for (std::size_t i = 0; i < (text.size() - 1) / 2; ++i) {
        unsigned value = 0;
        for (std::size_t k = 0; k < 2; ++k) {
            // Pair i starts at 1 + 2 * i, after the sign: green, i = 1, uses characters 3 and 4.
            const char c = text[1 + i * 2 + k];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) {
                return std::nullopt;
            }
            // The first digit of a pair is the high one: "80" gives 8, then 8 * 16 + 0 = 128. Two
            // digits reach at most 15 * 16 + 15 = 255, which fits the byte below.
            value = value * 16 + static_cast<unsigned>(digit);
        }
        channels[i] = static_cast<std::uint8_t>(value);
    }
    return ToColor(Color32{channels[0], channels[1], channels[2], channels[3]});
}
} // namespace

bool ValueCodec<Color>::FromText(Color& value, std::string_view text) {
    if (const auto hex = ColorFromHex(text)) {
        value = *hex;
        return true;
    }
    // With the prefix removed, "RGBA(1, 0, 0, 1)" is an ordinary list of numbers. Alpha is
    // required here, unlike in the JSON list, where it may be left out.
    if (const auto rgba =
            FloatsFromText(Text::ReplaceAll(Text::ReplaceAll(text, "RGBA", ""), "rgba", ""), 4)) {
        value = {(*rgba)[0], (*rgba)[1], (*rgba)[2], (*rgba)[3]};
        return true;
    }
    return false;
}
std::string ValueCodec<Color>::ToText(const Color& value) {
    // Written as numbers rather than hex, which would round the channels to bytes; FromText
    // accepts this form.
    return "RGBA" + FloatsToText({value.r, value.g, value.b, value.a});
}
Status ValueCodec<Color>::FromJson(Color& value, const Json& json, const ReferenceContext&) {
    // In JSON a string must be the hex form; the "RGBA(...)" text that FromText takes is refused
    // here, and numbers belong in a list.
    if (json.is_string()) {
        if (const auto hex = ColorFromHex(json.get<std::string>())) {
            value = *hex;
            return {};
        }
        return Failure{"expected #RRGGBB or #RRGGBBAA"};
    }
    auto values = Floats(json, 3, 4);
    if (!values) {
        return Failure{values.Error()};
    }
    const auto& v = *values;
    // A list of three is an opaque colour: [1, 0, 0] gives alpha 1.
    value = {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
    return {};
}
void ValueCodec<Color>::ToJson(const Color& value, Json& json, const ReferenceContext&) {
    json = {value.r, value.g, value.b, value.a};
}

bool ValueCodec<DateTime>::FromText(DateTime& value, std::string_view text) {
    auto parsed = DateTime::ParseIso8601(text);
    // ISO 8601 is tried first and RFC 1123 only when that fails; the value is touched only if one
    // of them succeeds.
    if (!parsed) {
        parsed = DateTime::ParseRfc1123(text);
    }
    if (parsed) {
        value = *parsed;
    }
    return parsed.has_value();
}
std::string ValueCodec<DateTime>::ToText(const DateTime& value) {
    return value.ToIso8601();
}
Status ValueCodec<DateTime>::FromJson(DateTime& value, const Json& json, const ReferenceContext&) {
    // The type test must come first, because get would throw on a value that is not a string.
    // Reading goes through FromText, so an RFC 1123 date is accepted here as well.
    if (!json.is_string() || !FromText(value, json.get<std::string>())) {
        return Failure{"expected an ISO 8601 date and time"};
    }
    return {};
}
void ValueCodec<DateTime>::ToJson(const DateTime& value, Json& json, const ReferenceContext&) {
    // The same text as ToText, whichever of the two forms the value was read from.
    json = value.ToIso8601();
}

} // namespace korvel
