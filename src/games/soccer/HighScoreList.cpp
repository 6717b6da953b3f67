/*
 * Turns the built-in JSON list into records, shows the leading ones as copies of a template row,
 * and answers ranking questions from those rows. A load parses first and replaces the old rows
 * only then. Each row carries its own record, and the queries read these records rather than the
 * list, so an entry beyond the shown rows counts for nothing.
 */
#include "games/soccer/HighScoreList.h"

#include "base/Json.h"
#include "base/Log.h"
#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace PlunSoccer {
namespace {

constexpr std::size_t RowsShown = 5;

// A field absent from an entry takes its default, but malformed text or a value of the wrong type
// throws, which the caller has to catch.
std::vector<HighScoreDataItem> ParseScores(std::string_view list) {
    // The list is an array; the records live under "scores" of an object.
    const auto wrapped = nlohmann::json::parse("{\"scores\": " + std::string(list) + "}");
    std::vector<HighScoreDataItem> scores;
    for (const auto& entry : wrapped.at("scores")) {
        HighScoreDataItem item;
        item.Name = entry.value("Name", std::string());
        item.Email = entry.value("Email", std::string());
        item.Score = entry.value("Score", 0);
        item.Hash = entry.value("Hash", std::string());
        scores.push_back(std::move(item));
    }
    return scores;
}

} // namespace

// Rows are taken in this order without sorting, so a new entry belongs at the place its score
// gives it.
const char* const HighScoreList::BuiltInList = R"([
  {"Name": "Maalitykki", "IsUser": false, "Score": 20},
  {"Name": "Kaarikuningas", "IsUser": false, "Score": 19},
  {"Name": "Ylänurkka", "IsUser": false, "Score": 17},
  {"Name": "Pallovelho", "IsUser": false, "Score": 17},
  {"Name": "Rankkari", "IsUser": false, "Score": 16},
  {"Name": "Kiertopotku", "IsUser": false, "Score": 15},
  {"Name": "Verkonheiluttaja", "IsUser": false, "Score": 15},
  {"Name": "Tolppa", "IsUser": false, "Score": 14},
  {"Name": "Sivuverkko", "IsUser": false, "Score": 14},
  {"Name": "Aloittelija", "IsUser": false, "Score": 12}
])";

void HighScoreList::Describe(korvel::Properties<HighScoreList>& properties) {
    properties.Field("highScoreItemTemplate", &HighScoreList::highScoreItemTemplate);
}

void HighScoreList::LoadHighScores() {
    try {
        // Parsed before any row is touched: if this throws, the rows of an earlier load stay as
        // they were.
        const std::vector<HighScoreDataItem> scores = ParseScores(BuiltInList);
        for (const auto& row : scoreItems) {
            if (row) {
                row->gameObject().SetActive(false);
                GetScene().Destroy(&row->gameObject());
            }
        }
        scoreItems.clear();
        for (std::size_t i = 0; i < scores.size() && i < RowsShown && highScoreItemTemplate; ++i) {
            korvel::GameObject* copy =
                GetScene().Instantiate(highScoreItemTemplate->gameObject(), &transform());
            copy->SetActive(true);
            copy->transform().SetLocalPosition(highScoreItemTemplate->transform().LocalPosition());
            copy->transform().SetLocalRotation(highScoreItemTemplate->transform().LocalRotation());
            copy->transform().SetLocalScale(highScoreItemTemplate->transform().LocalScale());
            // The first row sits at the template's place and each later one a local unit below its
            // predecessor, so the fourth is 3 units down.
            if (!scoreItems.empty() && scoreItems.back()) {
                copy->transform().SetLocalPosition(scoreItems.back()->transform().LocalPosition() +
                                                   korvel::Vector3(0, -1, 0));
            }
            auto* row = copy->GetComponent<HighScoreItem>();
            scoreItems.emplace_back(row);
            row->SetTexts(scores[i].Name, std::to_string(scores[i].Score));
            row->HighScoreData = scores[i];
            korvel::Log::Info("high score added {}", scores[i].Name);
        }
    } catch (const std::exception&) {
        korvel::Log::Info("Highscores failed");
    }
    // Set after a failure too: ranking then works with whatever rows exist, and with none every
    // score is first.
    highScoresLoaded = true;
}

int HighScoreList::GetScorePosition(int score) const {
    if (!highScoresLoaded) {
        return 1000;
    }
    int position = 1;
    for (const auto& row : scoreItems) {
        // An equal score ranks ahead of the one asked about: against 20, 19, 17, 17 and 16, a 17
        // comes fifth and an 18 third.
        if (row && row->HighScoreData.Score >= score) {
            ++position;
        }
    }
    return position;
}

int HighScoreList::GetOwnBestHighScore(std::string_view userName) const {
    for (const auto& row : scoreItems) {
        if (row && row->HighScoreData.Name == userName) {
            return row->HighScoreData.Score;
        }
    }
    return 0;
}

} // namespace PlunSoccer
