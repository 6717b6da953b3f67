/*
 * Fills one row of the top list from strings its caller has already formatted; either text may be
 * unset, and the other is still written.
 */
#include "games/soccer/HighScoreItem.h"

#include "engine/render/components/TextMesh.h"

namespace PlunSoccer {

void HighScoreItem::Describe(korvel::Properties<HighScoreItem>& properties) {
    properties.Field("nameText", &HighScoreItem::nameText);
    properties.Field("scoreText", &HighScoreItem::scoreText);
}

void HighScoreItem::SetTexts(std::string name, std::string score) {
    if (nameText) {
        nameText->Text = std::move(name);
    }
    if (scoreText) {
        scoreText->Text = std::move(score);
    }
}

} // namespace PlunSoccer
