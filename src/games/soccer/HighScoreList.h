#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "games/soccer/HighScoreItem.h"

#include <string>
#include <string_view>
#include <vector>

namespace PlunSoccer {

/// The game's fixed top list, of which the first five are shown as rows below this object.
/// Nothing is ever added to it: scores are ranked against it only.
class HighScoreList final : public korvel::Component {
public:
    static void Describe(korvel::Properties<HighScoreList>& properties);

    /// The row copied for each entry shown (kept inactive in the package).
    korvel::Handle<HighScoreItem> highScoreItemTemplate;

    /// Rebuilds the shown rows from the built-in list.
    void LoadHighScores();
    /// 1 + the shown rows scoring at least `score`; 1000 before the first load.
    int GetScorePosition(int score) const;
    /// The score of the first shown row named exactly `userName`, else 0.
    int GetOwnBestHighScore(std::string_view userName) const;
    bool HighScoresLoaded() const { return highScoresLoaded; }
    const std::vector<korvel::Handle<HighScoreItem>>& Rows() const { return scoreItems; }

    /// The built-in list: ten entries, best first.
    static const char* const BuiltInList;

private:
    bool highScoresLoaded = false;
    std::vector<korvel::Handle<HighScoreItem>> scoreItems;
};

} // namespace PlunSoccer
