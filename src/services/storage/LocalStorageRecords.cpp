/*
 * Saves, loads and deletes missions, competitions and brush drawings, one file per record.
 * Missions and competitions are JSON text passed through a scrambling step; drawings are object
 * graphs in the .NET binary format (NRBF), stored as Base64 text. Names that become file names are
 * checked before the path is used. Disk errors are shown to the user, while damaged content is
 * logged and left out of the result.
 */
#include "services/storage/LocalStorage.h"

#include "base/Log.h"
#include "base/Text.h"
#include "contracts/records/FloatBrushDrawingGraph.h"
#include "platform/Files.h"
#include "platform/Hash.h"
#include "platform/Nrbf.h"
#include "services/utils/StringTools.h"

namespace Korvel {
namespace {

std::filesystem::path RecordFile(const char* folder, const std::string& name, const char* extension) {
    return LocalStorage::Folder(folder) / (name + extension);
}

/// Writes a record's JSON scrambled, replacing the file whole.
void SaveRecord(const char* folder, const std::string& name, const char* extension, const std::string& json) {
    if (!LocalStorage::CheckPlainName(name, "record name")) {
        return;
    }
    // LoadRecords decodes with this same function, so it has to remain its own inverse or saved
    // records become unreadable.
    const std::string bytes = LocalStorage::ScrambleRecordText(json);
    if (korvel::Status written = korvel::Files::Replace(RecordFile(folder, name, extension), bytes);
        !written) {
        LocalStorage::ShowIOExceptionToUser(written.Error());
    }
}

/// Every record file of a folder whose lower-cased extension is `extension`, decoded; files whose
/// decoded text is empty are skipped, damaged ones logged and skipped.
template <class Record, class Parse>
std::vector<Record> LoadRecords(const char* folder, std::string_view extension, Parse parse) {
    std::vector<Record> records;
    auto entries = korvel::Files::List(LocalStorage::Folder(folder));
    if (!entries) {
        LocalStorage::ShowIOExceptionToUser(entries.Error());
        return records;
    }
    for (const auto& entry : *entries) {
        const std::string name = entry.path.filename().string();
        if (entry.isFolder ||
            korvel::Text::ToLowerAscii(Utils::StringTools::GetExtension(name)) != extension) {
            continue;
        }
        auto bytes = korvel::Files::ReadText(entry.path);
        if (!bytes) {
            LocalStorage::ShowIOExceptionToUser(bytes.Error());
            continue;
        }
        const std::string json = LocalStorage::ScrambleRecordText(*bytes);
        // An empty file is passed over before parsing, so it is not logged as damaged.
        if (json.empty()) {
            continue;
        }
        auto record = parse(json, entry.path.string());
        if (!record) {
            korvel::Log::Error("Damaged record skipped: {}", record.Error());
            continue;
        }
        records.push_back(std::move(*record));
    }
    return records;
}

void RemoveFile(const std::filesystem::path& path) {
    if (korvel::Status removed = korvel::Files::Remove(path); !removed) {
        LocalStorage::ShowIOExceptionToUser(removed.Error());
    }
}

} // namespace

void LocalStorage::SaveMissionProgress(const MissionData& mission) {
    SaveRecord(SavedMissionsFolder, mission.ID, ".mission", ToJson(mission));
}

std::vector<MissionData> LocalStorage::LoadMissions() {
    return LoadRecords<MissionData>(SavedMissionsFolder, "mission", &MissionDataFromJson);
}

// Removes the file of a deletable mission. Any other mission is flagged as deleted and saved
// again, so the record stays on disk and keeps that state. LoadRecords does not look at the flag,
// so code that lists missions has to take account of it.
void LocalStorage::DeleteMission(MissionData& mission) {
    if (mission.Deletable) {
        if (CheckPlainName(mission.ID, "mission id")) {
            RemoveFile(RecordFile(SavedMissionsFolder, mission.ID, ".mission"));
        }
        return;
    }
    mission.Deleted = true;
    SaveMissionProgress(mission);
}

// UniquePriceId names the file, so DeleteCompetition must be given that same value to find it.
void LocalStorage::SaveCompetition(const CompetitionResponse& competition) {
    SaveRecord(SavedCompetitionsFolder, competition.UniquePriceId, ".competition", ToJson(competition));
}

std::vector<CompetitionResponse> LocalStorage::LoadCompetitions() {
    return LoadRecords<CompetitionResponse>(SavedCompetitionsFolder, "competition",
                                            &CompetitionResponseFromJson);
}

void LocalStorage::DeleteCompetition(const std::string& id) {
    // Runs before the id is checked, so the folder exists afterwards even when the id is refused.
    if (korvel::Status created = korvel::Files::CreateFolders(Folder(SavedCompetitionsFolder)); !created) {
        ShowIOExceptionToUser(created.Error());
        return;
    }
    if (CheckPlainName(id, "competition id")) {
        RemoveFile(RecordFile(SavedCompetitionsFolder, id, ".competition"));
    }
}

// Turns the graph into a byte stream, then into Base64 text, and LoadClass undoes these steps in
// reverse order. A graph that cannot be written is logged before the file is touched, so an
// earlier version stays in place.
void LocalStorage::SaveClass(const korvel::Nrbf::Value& graph, const std::filesystem::path& path) {
    auto stream = korvel::Nrbf::Write(graph);
    if (!stream) {
        korvel::Log::Error("{}: not saved: {}", path.string(), stream.Error());
        return;
    }
    if (korvel::Status written = korvel::Files::Replace(path, korvel::Base64::Encode(*stream)); !written) {
        ShowIOExceptionToUser(written.Error());
    }
}

// Returns nothing when the file is missing, unreadable, not valid Base64 or not a readable graph.
// A missing file is passed over quietly; the other cases are shown or logged. `classes` supplies
// the class layouts the reader works with, so it has to suit the kind of graph stored at `path`.
std::optional<korvel::Nrbf::Value>
LocalStorage::LoadClass(const std::filesystem::path& path,
                        std::span<const korvel::Nrbf::ClassSchema> classes) {
    std::error_code missing;
    if (!std::filesystem::is_regular_file(path, missing)) {
        return std::nullopt;
    }
    auto text = korvel::Files::ReadText(path);
    if (!text) {
        ShowIOExceptionToUser(text.Error());
        return std::nullopt;
    }
    auto stream = korvel::Base64::Decode(*text);
    if (!stream) {
        korvel::Log::Error("{}: not read: {}", path.string(), stream.Error());
        return std::nullopt;
    }
    auto graph = korvel::Nrbf::Read(*stream, {classes});
    if (!graph) {
        korvel::Log::Error("{}: not read: {}", path.string(), graph.Error());
        return std::nullopt;
    }
    // Moves the graph out of the local result instead of copying it.
    return std::move(*graph);
}

void LocalStorage::SaveFloatBrushDrawing(const FloatBrushDrawing& drawing) {
    // A drawing without a name is treated as having an empty one and goes through the same name
    // check.
    const std::string name = drawing.Name.value_or("");
    if (!CheckPlainName(name, "drawing name")) {
        return;
    }
    if (korvel::Status created = korvel::Files::CreateFolders(Folder(FloatBrushFolder)); !created) {
        ShowIOExceptionToUser(created.Error());
        return;
    }
    SaveClass(ToGraph(drawing), Folder(FloatBrushFolder) / (name + ".fbd"));
}

// Adds one stage to LoadClass: the generic graph must also convert to a drawing. A file can
// therefore be a readable graph and still give nothing here, with the reason logged.
std::optional<FloatBrushDrawing> LocalStorage::LoadFloatBrushDrawing(const std::filesystem::path& path) {
    auto graph = LoadClass(path, FloatBrushDrawingClasses());
    if (!graph) {
        return std::nullopt;
    }
    auto drawing = FloatBrushDrawingFromGraph(*graph);
    if (!drawing) {
        korvel::Log::Error("{}: not read: {}", path.string(), drawing.Error());
        return std::nullopt;
    }
    return std::move(*drawing);
}

void LocalStorage::DeleteFloatBrushDrawing(const std::filesystem::path& path) {
    // The path comes from GetSavedFloatBrushPaths; anything outside the drawings' folder is refused.
    if (!korvel::Files::IsInside(path, Folder(FloatBrushFolder))) {
        korvel::Log::Error("Refused to delete {}: not a saved drawing", path.string());
        return;
    }
    RemoveFile(path);
}

// Returns full paths, ready for LoadFloatBrushDrawing and DeleteFloatBrushDrawing. Unlike
// LoadRecords, the extension is compared without lowering its case, so "a.FBD" is not listed.
std::vector<std::string> LocalStorage::GetSavedFloatBrushPaths() {
    std::vector<std::string> paths;
    auto entries = korvel::Files::List(Folder(FloatBrushFolder));
    if (!entries) {
        ShowIOExceptionToUser(entries.Error());
        return paths;
    }
    for (const auto& entry : *entries) {
        if (!entry.isFolder && Utils::StringTools::GetExtension(entry.path.filename().string()) == "fbd") {
            paths.push_back(entry.path.string());
        }
    }
    return paths;
}

} // namespace Korvel
