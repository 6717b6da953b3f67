/*
 * Reads and writes the farm inventory as one file and hands out a single live copy of it. Loading
 * runs the file's text through Base64, then the object graph reader, then the conversion to an
 * inventory; saving takes the same steps backwards. Load falls back to a start set when there is
 * no file or a step fails, and shares its result through a weak pointer kept in static storage.
 * Load, Save and Clear log their failures, while LoadClass and SaveClass return them to the
 * caller.
 */
#include "games/farm/save/PlunLandStorage.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "games/farm/save/PlunLandSaveGraph.h"
#include "platform/Files.h"
#include "platform/Hash.h"
#include "platform/Nrbf.h"
#include "platform/phone/Application.h"

#include <system_error>

namespace Korvel::Farm::PlunLandStorage {
namespace {

/// The inventory that a root has loaded and still holds.
struct LiveInventory {
    // Weak, so it does not keep the inventory alive: once the last holder lets go, the next Load
    // reads the file again.
    std::weak_ptr<PlunLandInventory> inventory;
};

const char* const ErrorPrefix = "Caught PlunLand Storage Exception: ";

struct StartItem {
    const char* id;
    // Ground position and turn about the y axis. StartSet puts 0 between x and z, so the barn of
    // the normal set gets position (0, 0, 1.34) and rotation (0, 180, 0).
    float x, z, angle;
    // Handed on to CreatePrefilledItem; set for the same five ids in both tables.
    bool unique;
};

// The farm a new player finds.
constexpr StartItem StartItems[] = {
    {"yuvo", 0, 1.05f, 140, true},        {"vanilla", -0.8f, 0.85f, 125, true},
    {"mango", -0.5f, 0.9f, 200, true},    {"mustikka", 0.8f, 1.1f, 230, true},
    {"paaryna", 0.5f, 1.2f, 132, true},   {"birch", -0.6f, 1.2f, 0, false},
    {"pine", -1.2f, 1.1f, 0, false},      {"pine", -1.25f, 0.2f, 20, false},
    {"spruce", 1.2f, 1.2f, 0, false},     {"spruce", 1.25f, 0.3f, 220, false},
    {"barn", 0, 1.34f, 180, false},       {"pond", 1, 0.8f, 200, false},
    {"bird_house", -1, 0.6f, 140, false}, {"fence", 0.08f, 0.85f, 0, false},
    {"fence", -0.12f, 0.85f, 0, false},   {"fence", -0.22f, 0.95f, 90, false},
    {"fence", -0.22f, 1.145f, 90, false}, {"bunny", 0, 0.7f, 180, false},
    {"grass", 0.25f, 0.85f, 20, false},
};

// One of every kind, for trying the farm out.
constexpr StartItem DebugItems[] = {
    {"barn", -1, 1, 180, false},
    {"birch", -0.8f, 1, 180, false},
    {"bunny", -0.6f, 1, 180, false},
    {"cow", -0.4f, 1, 180, false},
    {"crops", -0.2f, 1, 180, false},
    {"fence", 0, 1, 180, false},
    {"gate", 0.2f, 1, 180, false},
    {"grass", 0.4f, 1, 180, false},
    {"haybale", 0.6f, 1, 180, false},
    {"hen", 0.8f, 1, 180, false},
    {"pig", 1, 1, 180, false},
    {"pine", -1, 0.7f, 180, false},
    {"spruce", -0.8f, 0.7f, 180, false},
    {"sunflower", -0.6f, 0.7f, 180, false},
    {"truck", -0.4f, 0.7f, 180, false},
    {"windmill", -0.2f, 0.7f, 180, false},
    {"recycler", 0, 0.7f, 180, false},
    {"pond", 0.4f, 0.7f, 180, false},
    {"flamingos", 0.6f, 0.7f, 180, false},
    {"outhouse", 0.8f, 0.7f, 180, false},
    {"harvester", 1, 0.7f, 180, false},
    {"greenhouse", -1, 0.4f, 180, false},
    {"daisy", -0.8f, 0.4f, 180, false},
    {"bull", -0.6f, 0.4f, 180, false},
    {"apiary", -0.4f, 0.4f, 180, false},
    {"flowerbed", -0.2f, 0.4f, 180, false},
    {"tractor", 0, 0.4f, 180, false},
    {"appletree", 0.2f, 0.4f, 180, false},
    {"compost", 0.4f, 0.4f, 180, false},
    {"doghouse", 0.6f, 0.4f, 180, false},
    {"gnome", 0.8f, 0.4f, 180, false},
    {"insecthotel", 1, 0.4f, 180, false},
    {"waterhose", 1, -0.3f, 180, false},
    {"karpassieni", 0, -0.3f, 180, false},
    {"goat", -1, -0.3f, 180, false},
    {"sheep", -1, 0, 180, false},
    {"robotmover", -0.8f, 0, 180, false},
    {"chicks", -0.6f, 0, 180, false},
    {"yuvo", -0.4f, 0, 180, true},
    {"vanilla", -0.2f, 0, 180, true},
    {"mango", 0, 0, 180, true},
    {"paaryna", 0.2f, 0, 180, true},
    {"mustikka", 0.4f, 0, 180, true},
    {"horse", -1, -0.6f, 180, false},
    {"rooster", -0.6f, -0.6f, 180, false},
    {"wheelbarrow", -0.2f, -0.6f, 180, false},
    {"vegetable_garden", 0.2f, -0.6f, 180, false},
    {"bird_house", 0.6f, -0.6f, 180, false},
    {"flagpole", 0, -0.8f, 180, false},
    {"dorv", 0, -1, 180, false},
    {"dorvcamera", 0, -1.2f, 180, false},
    {"dorvdog", 0.3f, -1.4f, 180, false},
    {"dorvtrampoline", -0.3f, -1.4f, 180, false},
};

/// Keeps an unreadable save for whoever wants to look at it, out of the way of the next save.
void MoveAside(const std::filesystem::path& path) {
    // The suffix is appended to the full name, giving Inventory.plunlanddata.unreadable in the
    // same folder. A failed move is only logged, and Load goes on with the start set.
    std::filesystem::path aside = path;
    aside += ".unreadable";
    if (korvel::Status moved = korvel::Files::Move(path, aside); !moved) {
        korvel::Log::Error("{}{}", ErrorPrefix, moved.Error());
    }
}

} // namespace

std::filesystem::path SavePath() {
    return korvel::Application::PersistentDataPath() / "PlunLand" / "Inventory.plunlanddata";
}

PlunLandInventory StartSet(bool debug) {
    PlunLandInventory inventory;
    // Generic because the two tables are arrays of different lengths and so of different types.
    const auto add = [&](const auto& items) {
        for (const StartItem& item : items) {
            inventory.CreatePrefilledItem(item.id, {item.x, 0, item.z}, {0, item.angle, 0}, item.unique);
        }
    };
    if (debug) {
        add(DebugItems);
    } else {
        add(StartItems);
    }
    return inventory;
}

korvel::Result<std::optional<PlunLandInventory>> LoadClass(const std::filesystem::path& filepath) {
    std::error_code error;
    // No file is a success holding an empty optional, which lets Load tell a new player from a
    // broken save; only the latter is moved aside.
    if (!std::filesystem::exists(filepath, error)) {
        return std::optional<PlunLandInventory>();
    }
    auto text = korvel::Files::ReadText(filepath);
    if (!text) {
        return korvel::Failure{text.Error()};
    }
    auto stream = korvel::Base64::Decode(*text);
    if (!stream) {
        return korvel::Failure{stream.Error()};
    }
    korvel::Nrbf::ReadOptions options;
    options.classes = SaveGraph::Classes();
    auto root = korvel::Nrbf::Read(*stream, options);
    if (!root) {
        return korvel::Failure{root.Error()};
    }
    auto inventory = SaveGraph::FromGraph(*root);
    if (!inventory) {
        return korvel::Failure{inventory.Error()};
    }
    return std::optional<PlunLandInventory>(std::move(*inventory));
}

// A failed write returns before Replace is reached, so the existing file is not touched.
korvel::Status SaveClass(const PlunLandInventory& data, const std::filesystem::path& filepath) {
    auto stream = korvel::Nrbf::Write(SaveGraph::ToGraph(data));
    if (!stream) {
        return korvel::Failure{stream.Error()};
    }
    return korvel::Files::Replace(filepath, korvel::Base64::Encode(*stream));
}

std::shared_ptr<PlunLandInventory> Load(bool debug) {
    LiveInventory& live = korvel::Static<LiveInventory>();
    // While someone still holds the inventory, the file and the debug flag are both ignored.
    if (auto held = live.inventory.lock()) {
        return held;
    }
    auto inventory = std::make_shared<PlunLandInventory>();
    const std::filesystem::path path = SavePath();
    auto saved = LoadClass(path);
    if (!saved) {
        korvel::Log::Info("{}{}", ErrorPrefix, saved.Error());
        // Has to happen before anyone saves: the next Save would replace the unreadable file with
        // the start set's data.
        MoveAside(path);
        *inventory = StartSet(debug);
    } else if (*saved) {
        *inventory = std::move(**saved);
    } else {
        *inventory = StartSet(debug);
    }
    // A start set is shared in the same way but not written here; it reaches the file with the
    // first Save.
    live.inventory = inventory;
    return inventory;
}

void Save(const PlunLandInventory& inventory) {
    const std::filesystem::path path = SavePath();
    std::error_code error;
    // Makes the folder on first use; one that already exists is no error.
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        korvel::Log::Error("{}{}", ErrorPrefix, error.message());
        return;
    }
    if (korvel::Status saved = SaveClass(inventory, path); !saved) {
        korvel::Log::Error("{}{}", ErrorPrefix, saved.Error());
    }
}

void Clear() {
    std::error_code error;
    // Removing a file that is not there sets no error, so clearing twice logs nothing. A holder's
    // later Save writes the file again, and Load keeps returning an inventory that is still held.
    std::filesystem::remove(SavePath(), error);
    if (error) {
        korvel::Log::Error("{}{}", ErrorPrefix, error.message());
    }
}

} // namespace Korvel::Farm::PlunLandStorage
