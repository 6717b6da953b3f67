#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <string>

namespace korvel {
class TextMesh;
}

namespace PlunSoccer {

/// One entry of the top list.
struct HighScoreDataItem {
    std::string Name;
    std::string Email;
    int Score = 0;
    std::string Hash;
};

/// A row of the top list: a name and a score in 3-D text.
class HighScoreItem final : public korvel::Component {
public:
    static void Describe(korvel::Properties<HighScoreItem>& properties);

    korvel::Handle<korvel::TextMesh> nameText;
    korvel::Handle<korvel::TextMesh> scoreText;
    HighScoreDataItem HighScoreData;

    void SetTexts(std::string name, std::string score);
};

} // namespace PlunSoccer
