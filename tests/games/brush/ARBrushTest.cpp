/*
 * Plays touches into a running brush and checks what comes out: stroke objects in the scene, their
 * records in the drawing, and saved files. Start subscribes counts to the brush's stroke count, so
 * counts is the history of the values reported during a test. Draw raises the touch controller's
 * static events, which reach the brush without a pointer to it, and ends by lifting the finger,
 * which commits a stroke in progress. Destroyed objects are looked for after a Step, mostly
 * through handles that then turn false.
 */
#include "BrushFixture.h"

#include "engine/render/components/MeshRenderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Mesh.h"
#include "games/brush/BrushStroke.h"
#include "platform/Files.h"
#include "services/storage/LocalStorage.h"

namespace Korvel::testing {
namespace {

using korvel::Vector2;
using korvel::Vector3;

// Gives null for a missing stroke or one without a mesh filter, otherwise a borrowed pointer that
// the filter's SharedMesh owns. Callers here dereference the result at once, so they must pass a
// stroke that has its mesh.
korvel::Mesh* MeshOf(korvel::GameObject* stroke) {
    auto* filter = stroke ? stroke->GetComponent<korvel::MeshFilter>() : nullptr;
    return filter ? filter->SharedMesh.get() : nullptr;
}

TEST_F(BrushTest, ADragDrawsALitTubeOneUnitInFrontOfTheCamera) {
    auto brush = Start();
    Draw(Line({120, 600}, {420, 520}));
    ASSERT_EQ(counts, std::vector<int>{1});
    FloatBrushDrawingGO* drawing = brush->Drawing();
    ASSERT_EQ(drawing->StrokeCount(), 1);
    ASSERT_EQ(drawing->Drawing.Strokes.size(), 1u);
    korvel::GameObject* stroke = drawing->GetLatestStrokeGO();
    EXPECT_EQ(stroke->Name(), "Stroke");
    EXPECT_EQ(stroke->transform().Parent(), &owner->transform());
    auto* renderer = stroke->GetComponent<korvel::MeshRenderer>();
    EXPECT_TRUE(renderer->Enabled());
    EXPECT_EQ(renderer->SharedMaterial()->GetMainColor(), (korvel::Color{0, 1, 1, 1}));
    EXPECT_EQ(renderer->SharedMaterial()->GetFloat("_Glossiness"), 0.5f);
    EXPECT_GT(MeshOf(stroke)->VertexCount(), 0);
    // The samples lie on the plane one unit in front of the camera, newest first.
    const auto& record = *drawing->Drawing.Strokes[0];
    ASSERT_GT(record.Sections.size(), 2u);
    for (const auto& section : record.Sections) {
        // Points are recorded in world space: the content parent stands at z 2, so in its own
        // space the same sample would have z -1.
        EXPECT_NEAR(section->Point.z, 1.0f, 1e-4f);
    }
    EXPECT_GT(record.Sections.front()->Point.x, record.Sections.back()->Point.x);
    // Halfway gives 2.5, a quarter of the 10 the slider gives at 1, so the size does not grow in
    // step with the slider.
    EXPECT_EQ(record.BrushSize, 2.5f) << "the scale slider starts halfway";
    EXPECT_EQ(record.Red, 0.0f);
    EXPECT_EQ(record.Green, 1.0f);
    // The stroke object stands at its oldest sample, which is the last in the list.
    EXPECT_NEAR(glm::distance(stroke->transform().Position(), record.Sections.back()->Point.ToVector3()), 0,
                1e-5f);
}

TEST_F(BrushTest, OnlyAStrokeInProgressIsCommittedAndALoneSampleLeavesNothing) {
    auto brush = Start();
    // One sample makes a stroke object but no tube, so lifting the finger drops it without
    // reporting a count. The object itself goes with the next step.
    Draw({{200, 500}});
    EXPECT_TRUE(counts.empty());
    Step();
    // Start has moved the panel to the canvas, so a child left here would be a stroke.
    EXPECT_EQ(owner->transform().ChildCount(), 0) << "the hidden stroke of one sample is gone";

    Draw(Line({100, 500}, {400, 500}));
    // A pinch, or any other touch, ends later: the drawn stroke is not committed again.
    Touch::TouchController::TouchEnded().Raise();
    Touch::TouchController::TouchEnded().Raise();
    EXPECT_EQ(counts, std::vector<int>{1});
    EXPECT_EQ(brush->Drawing()->Drawing.Strokes.size(), 1u);
}

TEST_F(BrushTest, SamplesCloserThanTheShapesSpacingAreDropped) {
    // The two larger sizes give a hundredth of the scale, 2.5 to 0.025 and 10 to 0.1. For 0.1 that
    // would be 0.001, but the spacing expected there is 0.005.
    for (auto [scale, spacing] : {std::pair{0.1f, 0.005f}, {2.5f, 0.025f}, {10.0f, 0.1f}}) {
        EXPECT_FLOAT_EQ(BrushStroke::MinDistanceFor(scale), spacing) << scale;
    }
    auto brush = Start();
    // About 1.2 mm apart on the drawing plane: well inside the 25 mm spacing of the default size.
    Draw(Line({270, 480}, {275, 480}, 6));
    // The six samples span 5 pixels in total, about 6 mm, so none of them gets 25 mm away from the
    // first.
    EXPECT_TRUE(counts.empty()) << "one sample kept";
    // 340 pixels in 39 steps are about 8.7 pixels or 10 mm each, so roughly every third sample is
    // far enough from the last one kept.
    Draw(Line({100, 480}, {440, 480}, 40));
    const auto& sections = brush->Drawing()->Drawing.Strokes.at(0)->Sections;
    // Written as i + 1 < size() because size() - 1 would wrap round to a huge number for an empty
    // list.
    for (std::size_t i = 0; i + 1 < sections.size(); ++i) {
        EXPECT_GT(glm::distance(sections[i]->Point.ToVector3(), sections[i + 1]->Point.ToVector3()), 0.025f);
    }
}

TEST_F(BrushTest, UndoAndClearFollowTheStrokeCount) {
    auto brush = Start();
    brush->Undo();
    EXPECT_TRUE(counts.empty()) << "nothing to undo";
    Draw(Line({100, 600}, {400, 600}));
    Draw(Line({100, 400}, {400, 400}));
    // Undo drops the record and reports the count at once, while the object is checked after a
    // step. A handle can tell that it is gone, where a raw pointer would dangle.
    korvel::Handle<korvel::GameObject> second(brush->Drawing()->GetLatestStrokeGO());
    brush->Undo();
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(brush->Drawing()->Drawing.Strokes.size(), 1u);
    Step();
    EXPECT_FALSE(second);
    brush->Clear();
    // Unlike Undo, Clear reports a count even when the drawing is already empty, hence the second
    // 0 below.
    brush->Clear();
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 0, 0}));
    EXPECT_EQ(brush->Drawing()->StrokeCount(), 0);
}

/// Drawn on a content parent that is turned and moved: saving, loading into a fresh brush and
/// saving again gives the same records, and the rebuilt strokes stand where the drawn ones did.
TEST_F(BrushTest, ASavedDrawingLoadsInPlaceAndSavesAgainUnchanged) {
    // With a turned and moved parent, local and world placement differ, so mixing them up in
    // saving or loading would put the strokes somewhere else.
    owner->transform().SetPosition({0.3f, -0.2f, 2});
    owner->transform().SetEulerAngles({10, 35, 0});
    auto brush = Start();
    Draw(Line({100, 600}, {400, 500}));
    brush->Panel()->currentBrush = FloatBrushType::Star;
    Draw(Line({150, 300}, {300, 450}));
    // The positions are copied out because the stroke objects do not outlive the first brush.
    std::vector<Vector3> drawnAt;
    for (const auto& stroke : brush->Drawing()->StrokeGOs) {
        drawnAt.push_back(stroke->transform().Position());
    }
    brush->Save("loop");
    const std::string path = (data.path / "FloatBrushSaves" / "loop.fbd").string();
    ASSERT_TRUE(std::filesystem::exists(path));

    // The old brush has to be gone before the next Start: while Instance is set, a new brush
    // destroys itself.
    scene.Destroy(brush.Get());
    Step();
    EXPECT_EQ(ARBrush::Instance(), nullptr);
    auto again = Start();
    ASSERT_EQ(ARBrush::Instance(), again.Get());
    // Load takes the path of a file, whereas Save takes a bare name and adds the folder and the
    // .fbd ending.
    again->Load(path);
    ASSERT_EQ(again->Drawing()->StrokeCount(), 2);
    EXPECT_EQ(counts.back(), 2);
    for (int i = 0; i < 2; ++i) {
        korvel::GameObject* stroke = again->Drawing()->StrokeGOs[i].Get();
        EXPECT_NEAR(glm::distance(stroke->transform().Position(), drawnAt[i]), 0, 1e-5f);
        EXPECT_TRUE(stroke->GetComponent<korvel::MeshRenderer>()->Enabled());
    }
    EXPECT_EQ(again->Drawing()->Drawing.Strokes[1]->BrushType, static_cast<int>(FloatBrushType::Star));
    again->Save("loop-again");
    const auto first = LocalStorage::LoadFloatBrushDrawing(path);
    const auto second = LocalStorage::LoadFloatBrushDrawing(data.path / "FloatBrushSaves" / "loop-again.fbd");
    ASSERT_TRUE(first && second);
    ASSERT_EQ(second->Strokes.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const auto& a = *first->Strokes[i];
        const auto& b = *second->Strokes[i];
        EXPECT_NEAR(glm::distance(a.LocalPosition.ToVector3(), b.LocalPosition.ToVector3()), 0, 1e-5f) << i;
        EXPECT_NEAR(glm::distance(a.LocalEulers.ToVector3(), b.LocalEulers.ToVector3()), 0, 1e-3f) << i;
        EXPECT_EQ(a.Sections.size(), b.Sections.size());
    }
    // Loading adds to what is there: the same file twice shows every stroke twice.
    again->Load(path);
    EXPECT_EQ(again->Drawing()->StrokeCount(), 4);
}

TEST_F(BrushTest, ADamagedFileLoadsNothingAndAnUnknownShapeIsSkipped) {
    auto brush = Start();
    Draw(Line({100, 600}, {400, 600}));
    const std::filesystem::path folder = data.path / "FloatBrushSaves";
    // Nothing has been saved in this test's fresh data folder, so the saves folder has to be made
    // first.
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(korvel::Files::Replace(folder / "broken.fbd", std::string("AAEAAAD/////AQAAAAAAAAAM")));
    // Emptied so that the stroke drawn above does not hide whether the failed load reports a
    // count.
    counts.clear();
    brush->Load((folder / "broken.fbd").string());
    EXPECT_TRUE(counts.empty());
    EXPECT_EQ(brush->Drawing()->StrokeCount(), 1) << "the drawing keeps its strokes";

    // Copying the drawing copies shared pointers, so odd still shares its records with the live
    // drawing. The unknown stroke is therefore a new record, and setting its type leaves the drawn
    // one alone.
    FloatBrushDrawing odd = brush->Drawing()->Drawing;
    odd.Name = "odd";
    auto unknown = std::make_shared<FloatBrushStroke>(*odd.Strokes[0]);
    unknown->BrushType = 9;
    // Placed first, so the loader has to get past it to reach the known stroke: 1 drawn + 1 loaded
    // = 2.
    odd.Strokes.insert(odd.Strokes.begin(), unknown);
    LocalStorage::SaveFloatBrushDrawing(odd);
    brush->Load((folder / "odd.fbd").string());
    EXPECT_EQ(brush->Drawing()->StrokeCount(), 2) << "the known stroke is added";
    EXPECT_TRUE(Logged("unknown brush 9"));
}

TEST_F(BrushTest, ALongStrokeGoesOnAsANewOneAtTheVertexLimit) {
    auto brush = Start();
    brush->Panel()->currentBrush = FloatBrushType::Torus;
    // Round and round, about 4 cm a sample: more samples than one tube may hold.
    std::vector<Vector2> points;
    // A step of 0.14 radians on a radius of 220 pixels is about 31 pixels or 37 mm, more than the
    // 25 mm spacing, so no sample is dropped.
    for (int i = 0; i < 700; ++i) {
        const float turn = static_cast<float>(i) * 0.14f;
        points.emplace_back(270 + 220 * std::cos(turn), 480 + 220 * std::sin(turn));
    }
    // Raised one by one because Draw would end the touch and commit the stroke itself.
    for (const Vector2& point : points) {
        Touch::TouchController::SwipeMovedToPoint().Raise(point);
    }
    ASSERT_EQ(counts, std::vector<int>{1}) << "committed without lifting the finger";
    korvel::GameObject* committed = brush->Drawing()->GetLatestStrokeGO();
    // Each border edge gives two vertices to a ring, so the pipe's 96 edges add 192 at a time. The
    // count may pass the limit by that much before the stroke is split.
    EXPECT_LE(MeshOf(committed)->VertexCount(), ARBrush::VertexLimit + 96 * 2) << "one ring past the limit";
    EXPECT_GT(MeshOf(committed)->VertexCount(), ARBrush::VertexLimit);
    korvel::GameObject* going = brush->StrokeInProgress();
    ASSERT_TRUE(going);
    // The new stroke starts where the old one ended: with its last segment.
    const auto& old = brush->Drawing()->Drawing.Strokes[0]->Sections;
    // Sections run newest first, so old[1] is the last sample but one. Both tubes cover the
    // stretch from old[1] to old[0], which leaves no gap at the join.
    EXPECT_NEAR(glm::distance(going->transform().Position(), old[1]->Point.ToVector3()), 0, 1e-5f);
    Touch::TouchController::TouchEnded().Raise();
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
}

TEST_F(BrushTest, OneBrushAtATimeAndTrackingHidesTheStrokes) {
    auto first = Start();
    korvel::GameObject* other = scene.CreateObject("OtherParent");
    // Start steps once after Init, and by then the second brush is gone and its handle is false.
    EXPECT_FALSE(Start(other)) << "a second brush destroys itself";
    EXPECT_EQ(ARBrush::Instance(), first.Get());
    Draw(Line({100, 600}, {400, 600}));
    EXPECT_EQ(first->Drawing()->StrokeCount(), 1) << "the first keeps working";

    korvel::Handle<korvel::GameObject> stroke(first->Drawing()->GetLatestStrokeGO());
    // Losing tracking switches the stroke object off but keeps it, so finding the target again
    // brings the same stroke back.
    first->OnTrackingLost();
    EXPECT_FALSE(stroke->ActiveSelf());
    first->OnTrackingFound();
    EXPECT_TRUE(stroke->ActiveSelf());

    // Started again, the brush shuts down: its panel and strokes go, and a new one may start.
    korvel::Handle<korvel::GameObject> panel(&first->Panel()->gameObject());
    first->Init();
    Step(2);
    EXPECT_FALSE(panel);
    EXPECT_FALSE(stroke);
    EXPECT_FALSE(first);
    EXPECT_EQ(ARBrush::Instance(), nullptr);
    // Instance is empty again, so this brush is kept, although the same parent was refused above.
    auto next = Start(other);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->Drawing());
}

} // namespace
} // namespace Korvel::testing
