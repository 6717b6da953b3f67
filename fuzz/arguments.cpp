// Behaviour arguments as campaigns carry them: texts read into every kind of property of every
// behaviour the app knows. The first byte picks the behaviour; each later line is NAME=VALUE, or
// a NAME alone for an argument without a value.
#include "FuzzInput.h"
#include "SceneHost.h"

#include "app/FirstScene.h"
#include "client/models/Behavior.h"
#include "contracts/RecordLoader.h"
#include "engine/scene/TypeRegistry.h"

#include <algorithm>

namespace {

constexpr std::string_view Family = "Korvel.Behaviours.";

std::vector<std::string> BehaviourNames(const korvel::TypeRegistry& types) {
    std::vector<std::string> names;
    for (const korvel::TypeEntry* entry : types.All()) {
        if (entry->name.starts_with(Family) && entry->name.find('.', Family.size()) == std::string::npos) {
            names.push_back(entry->name.substr(Family.size()));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = korvel::fuzz::Text(data, size);
    static korvel::fuzz::SceneHost host(korvel::RegisterAppTypes);
    static const std::vector<std::string> names = BehaviourNames(host.GetEngine().Types());
    if (text.empty() || names.empty()) {
        return 0;
    }
    KorvelLibrary::Models::Behavior record;
    record.Name = names[static_cast<unsigned char>(text.front()) % names.size()];
    text.remove_prefix(1);
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find('\n'));
        text.remove_prefix(std::min(text.size(), line.size() + 1));
        auto argument = std::make_shared<KorvelLibrary::Models::BehaviorArgument>();
        const auto equals = line.find('=');
        argument->Name = std::string(line.substr(0, equals));
        if (equals != std::string_view::npos) {
            argument->Value = std::string(line.substr(equals + 1));
        }
        record.Arguments->push_back(argument);
    }
    if (korvel::Component* component = Korvel::RecordLoader::LoadBehaviourObject(record)) {
        // Read as data, not run: as the app reads a behaviour's arguments for its lists.
        host.Clear(&component->gameObject());
    }
    return 0;
}
