/*
 * Turns a dataset's XML file into checked target declarations, sorting the bad ones out as it
 * goes. ReadDatasetDescription loads and parses the file, then hands each element under the root
 * to ReadTarget, which uses ReadFile for the picture's path and ReadSize for lengths. Those
 * helpers return a bare reason; ReadTarget puts the element and target name before it, and the
 * outer function puts the file's path before that. An element's failure is kept as a line of text
 * and the loop goes on, while an unreadable file, broken XML or a missing root ends the whole
 * read.
 */
#include "vision/DatasetDescription.h"

#include "base/Text.h"
#include "platform/Files.h"

#include <fmt/core.h>
#include <pugixml.hpp>

#include <cmath>
#include <set>

namespace korvel::vision {
namespace {

/// A positive, finite size in metres from the attribute, or the reason there is none.
Result<float> ReadSize(const pugi::xml_node& node, const char* attribute) {
    const pugi::xml_attribute value = node.attribute(attribute);
    if (!value) {
        return Failure{fmt::format("missing {}", attribute)};
    }
    const std::optional<float> size = Text::ParseFloat(value.value());
    // The finite test is needed beside the sign test: NaN compares false with `<= 0` and infinity
    // is positive, so both would pass without it.
    if (!size || !std::isfinite(*size) || *size <= 0) {
        return Failure{fmt::format("{} \"{}\" is not a positive size in metres", attribute, value.value())};
    }
    return *size;
}

/// The picture's path when `name` stays inside `folder`.
Result<std::filesystem::path> ReadFile(const pugi::xml_node& node, const std::filesystem::path& folder) {
    // pugixml gives an empty string for an absent attribute, so the one check below covers both a
    // missing and an empty `file`.
    const std::string name = node.attribute("file").value();
    if (name.empty()) {
        return Failure{"missing file"};
    }
    const std::filesystem::path relative(name);
    const std::filesystem::path path = folder / relative;
    // Joining a folder with an absolute path drops the folder, so absolute names are refused
    // outright; relative ones are judged after joining, where `..` steps count.
    if (relative.is_absolute() || !Files::IsInside(path, folder)) {
        return Failure{fmt::format("file \"{}\" lies outside the dataset's folder", name)};
    }
    return path;
}

Result<TargetDescription> ReadTarget(const pugi::xml_node& node, const std::filesystem::path& folder) {
    TargetDescription target;
    // A view into the parsed document's memory, valid while the caller's document lives.
    const std::string_view element = node.name();
    if (element == "image") {
        target.kind = TargetKind::Image;
    } else if (element == "marker") {
        target.kind = TargetKind::Marker;
    } else if (element == "cylinder") {
        target.kind = TargetKind::Cylinder;
    } else {
        return Failure{fmt::format("unknown element <{}>", element)};
    }
    // The name is read before the file and sizes because `fail` quotes it in every later reason.
    target.name = node.attribute("name").value();
    if (target.name.empty()) {
        return Failure{fmt::format("<{}> without a name", element)};
    }
    auto fail = [&](const std::string& reason) {
        return Failure{fmt::format("{} \"{}\": {}", element, target.name, reason)};
    };
    if (target.kind != TargetKind::Marker) {
        Result<std::filesystem::path> file = ReadFile(node, folder);
        if (!file) {
            return fail(file.Error());
        }
        // Only the path is stored here; the picture itself is not opened.
        target.file = *file;
    }
    if (target.kind == TargetKind::Cylinder) {
        // Each attribute is paired with the field it fills, and the first bad one ends the read,
        // so a cylinder with several faults reports one of them.
        for (auto [attribute, size] :
             {std::pair{"side", &target.side}, std::pair{"topDiameter", &target.topDiameter},
              std::pair{"bottomDiameter", &target.bottomDiameter}}) {
            Result<float> value = ReadSize(node, attribute);
            if (!value) {
                return fail(value.Error());
            }
            *size = *value;
        }
        // The side is measured along the slope, so it must exceed the difference of the radii for
        // the shape to have any height. Diameters 0.10 and 0.06 differ by 0.02 in radius: a side
        // of 0.02 would be a flat ring and is refused, while 0.03 leaves a height of about 0.022.
        if (std::abs(target.topDiameter - target.bottomDiameter) / 2 >= target.side) {
            return fail("the side is shorter than the difference of the radii");
        }
        // Cylinders leave here because they carry no width; what follows is for images and
        // markers.
        return target;
    }
    Result<float> width = ReadSize(node, "width");
    if (!width) {
        return fail(width.Error());
    }
    target.width = *width;
    if (target.kind == TargetKind::Marker) {
        // An absent family reads as empty and is refused as unknown, so there is no default
        // family.
        target.family = node.attribute("family").value();
        if (target.family != "tag36h11") {
            return fail(fmt::format("unknown marker family \"{}\" (known: tag36h11)", target.family));
        }
    }
    return target;
}

} // namespace

Result<DatasetDescription> ReadDatasetDescription(const std::filesystem::path& file) {
    Result<std::string> text = Files::ReadText(file);
    if (!text) {
        return Failure{text.Error()};
    }
    pugi::xml_document document;
    // load_buffer parses a copy of its own, so `text` stays unchanged.
    const pugi::xml_parse_result parsed = document.load_buffer(text->data(), text->size());
    if (!parsed) {
        return Failure{fmt::format("{}: not a dataset description: {} at byte {}", file.string(),
                                   parsed.description(), parsed.offset)};
    }
    const pugi::xml_node root = document.child("dataset");
    if (!root) {
        return Failure{fmt::format("{}: not a dataset description: no <dataset> element", file.string())};
    }
    DatasetDescription dataset;
    dataset.name = file.stem().string();
    // A bare file name has an empty parent, which would be no usable folder to join with or
    // compare against. So "lobby.xml" gives "." and "sets/lobby.xml" gives "sets"; the name is
    // "lobby" in both.
    dataset.folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    // One set for all three kinds: an image and a marker cannot share a name.
    std::set<std::string> names;
    for (const pugi::xml_node& node : root.children()) {
        // Text between the elements also shows up as child nodes and is no target.
        if (node.type() != pugi::node_element) {
            continue;
        }
        Result<TargetDescription> target = ReadTarget(node, dataset.folder);
        // A name is taken only once its element has read well, so a failed element does not block
        // a later one of the same name. Of two good ones, the first is kept and the second becomes
        // a failure.
        if (!target) {
            dataset.failures.push_back(fmt::format("{}: {}", file.string(), target.Error()));
        } else if (!names.insert(target->name).second) {
            dataset.failures.push_back(
                fmt::format("{}: the name \"{}\" is used twice", file.string(), target->name));
        } else {
            dataset.targets.push_back(std::move(*target));
        }
    }
    // This is a success even when no target was good; the caller has to look at `targets` and
    // `failures`.
    return dataset;
}

} // namespace korvel::vision
