#include "core/document_state.h"

#include "core/config_image.h"
#include "support/model_compare.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

class DocumentStateTest : public ::testing::Test {
protected:
    ConfigModel model = testsupport::factoryModel();
    DocumentState doc;
    void SetUp() override { doc.reset(model); }
};

TEST_F(DocumentStateTest, ModifiedExactlyWhileTheImageDiffersFromTheBaseline)
{
    EXPECT_FALSE(doc.isModified(model));
    model.inputLevel[3][2] = 7;
    EXPECT_TRUE(doc.isModified(model));
    model.inputLevel[3][2] = 0; // undone by hand
    EXPECT_FALSE(doc.isModified(model));

    // Editor state is not part of the document.
    model.currentSource = 5;
    model.currentFileName = "elsewhere.tvc";
    EXPECT_FALSE(doc.isModified(model));

    model.languageIndex = 0;
    doc.saved(model, "/tmp/a.tvc");
    EXPECT_FALSE(doc.isModified(model));
    EXPECT_EQ(doc.file(), "/tmp/a.tvc");
    EXPECT_TRUE(doc.hasFile());
    model.languageIndex = 1; // back to the state before the save: now a change
    EXPECT_TRUE(doc.isModified(model));
}

TEST_F(DocumentStateTest, EachRecordedChangeIsOneStepAndUndoRedoWalkThem)
{
    EXPECT_FALSE(doc.record(model)); // nothing changed
    std::vector<ConfigModel> states{model};
    for (int s = 0; s < 5; ++s) {
        model.outputLevel[AL][s] = 3 + s;
        model.sourceName[s] = "name " + std::to_string(s);
        EXPECT_TRUE(doc.record(model));
        states.push_back(model);
    }
    EXPECT_EQ(doc.undoCount(), 5u);
    EXPECT_FALSE(doc.canRedo());

    model.currentSource = 9;
    for (int i = 4; i >= 0; --i) {
        ASSERT_TRUE(doc.undo(model));
        EXPECT_TRUE(sameDocument(model, states[static_cast<std::size_t>(i)])) << i;
        EXPECT_EQ(model.currentSource, 9); // editor state stays
    }
    EXPECT_FALSE(doc.undo(model));
    EXPECT_EQ(testsupport::savedDifferences(model, states[0]), "");
    for (std::size_t i = 1; i <= 5; ++i) {
        ASSERT_TRUE(doc.redo(model));
        EXPECT_EQ(testsupport::savedDifferences(model, states[i]), "") << i;
    }
    EXPECT_FALSE(doc.redo(model));
}

TEST_F(DocumentStateTest, UndoFirstRecordsAnUnrecordedChange)
{
    const ConfigModel start = model;
    model.volumeStep = 10;
    ASSERT_TRUE(doc.undo(model)); // the pending change is the step undone
    EXPECT_EQ(model.volumeStep, start.volumeStep);
    ASSERT_TRUE(doc.redo(model));
    EXPECT_EQ(model.volumeStep, 10);
}

TEST_F(DocumentStateTest, ANewChangeAfterUndoDropsTheRedoSteps)
{
    model.fadeHardness = 2;
    doc.record(model);
    model.fadeHardness = 0;
    doc.record(model);
    doc.undo(model);
    EXPECT_TRUE(doc.canRedo());
    model.displayColour = 7;
    EXPECT_TRUE(doc.record(model));
    EXPECT_FALSE(doc.canRedo());
    EXPECT_EQ(doc.undoCount(), 2u);
    doc.undo(model);
    EXPECT_EQ(model.fadeHardness, 2);
    EXPECT_EQ(model.displayColour, 1);
}

TEST_F(DocumentStateTest, AGroupIsOneStepHoweverManyRecordsItHolds)
{
    doc.beginGroup();
    for (int v = 1; v <= 20; ++v) {
        model.inputLevel[0][0] = v;
        EXPECT_FALSE(doc.record(model));
    }
    doc.beginGroup(); // nested
    doc.endGroup();
    EXPECT_TRUE(doc.inGroup());
    EXPECT_FALSE(doc.undo(model)); // no undo in the middle of a session
    doc.endGroup();
    EXPECT_TRUE(doc.record(model));
    EXPECT_EQ(doc.undoCount(), 1u);
    doc.undo(model);
    EXPECT_EQ(model.inputLevel[0][0], 0);
}

TEST_F(DocumentStateTest, RecordsWithTheSameKeyExtendOneStepUntilSealed)
{
    int fieldA = 0, fieldB = 0;
    for (const char* typed : {"A", "AC", "AC ", "AC X"}) {
        model.outletName[0] = typed;
        doc.record(model, &fieldA);
    }
    EXPECT_EQ(doc.undoCount(), 1u);
    model.outletName[1] = "B";
    doc.record(model, &fieldB); // another field: another step
    model.outletName[0] = "AC XY";
    doc.record(model, &fieldA);
    EXPECT_EQ(doc.undoCount(), 3u);
    doc.seal();
    model.outletName[0] = "AC XYZ";
    doc.record(model, &fieldA);
    EXPECT_EQ(doc.undoCount(), 4u);

    doc.undo(model);
    doc.undo(model);
    doc.undo(model);
    EXPECT_EQ(model.outletName[0], "AC X");
    EXPECT_EQ(model.outletName[1], "AC OUT 2");
    doc.undo(model);
    EXPECT_EQ(model.outletName[0], "AC OUT 1");
}

TEST_F(DocumentStateTest, ResetStartsAFreshHistory)
{
    model.memoryCount = 5;
    doc.record(model);
    doc.reset(model, "loaded.tvc");
    EXPECT_FALSE(doc.canUndo());
    EXPECT_FALSE(doc.canRedo());
    EXPECT_FALSE(doc.isModified(model));
    EXPECT_EQ(doc.file(), "loaded.tvc");
    doc.reset(testsupport::factoryModel());
    EXPECT_FALSE(doc.hasFile());
}

TEST_F(DocumentStateTest, TheOldestStepsGoBeyondTheLimit)
{
    DocumentState small(3);
    small.reset(model);
    for (int v = 1; v <= 5; ++v) {
        model.mutingDifference = static_cast<std::uint8_t>(20 * v);
        small.record(model);
    }
    EXPECT_EQ(small.undoCount(), 3u);
    while (small.undo(model)) {
    }
    EXPECT_EQ(model.mutingDifference, 40);
}

TEST_F(DocumentStateTest, NamesCountWholeAndTheChangedSourceIsFound)
{
    ConfigModel other = model;
    other.sourceName[4] = "0123456789abcdeF"; // 16 bytes
    ConfigModel cut = other;
    cut.sourceName[4] = "0123456789abcdeG"; // differs in the byte the image does not keep
    EXPECT_EQ(imageOf(other), imageOf(cut));
    EXPECT_FALSE(sameDocument(other, cut));
    EXPECT_EQ(changedSource(other, cut), 4);

    EXPECT_EQ(changedSource(model, model), -1);
    other = model;
    other.outletAction[3][7] = -2;
    EXPECT_EQ(changedSource(model, other), 7);
    other = model;
    other.zoneInput[ZoneC][2][6] = true;
    other.outputLevel[CR][8] = 4;
    EXPECT_EQ(changedSource(model, other), 2);
    other = model;
    other.displayBrightness = 0;
    EXPECT_EQ(changedSource(model, other), -1);
    EXPECT_FALSE(sameDocument(model, other));
}

} // namespace

// Typing in a field and undoing it there brings the model back to the state
// before the typing: the history goes back with it and keeps the typing to
// be redone; without the field's key, the same model is a new step.
TEST_F(DocumentStateTest, TypingUndoneInItsFieldGoesBackOneStep)
{
    const int field = 0;
    model.inputLevel[0][0] = 4;
    doc.record(model);
    const ConfigModel before = model;
    model.outletName[0] += "a";
    EXPECT_TRUE(doc.record(model, &field));
    model.outletName[0] += "b";
    EXPECT_TRUE(doc.record(model, &field)); // the same step
    const ConfigModel typed = model;
    EXPECT_EQ(doc.undoCount(), 2u);

    model = before; // the field's own undo
    EXPECT_TRUE(doc.record(model, &field));
    EXPECT_EQ(doc.undoCount(), 1u);
    EXPECT_EQ(doc.redoCount(), 1u);
    EXPECT_TRUE(doc.redo(model));
    EXPECT_TRUE(sameDocument(model, typed));

    model = before; // the same change without the field: an edit of its own
    EXPECT_TRUE(doc.record(model));
    EXPECT_EQ(doc.undoCount(), 3u);
    EXPECT_FALSE(doc.canRedo());
}

// A step keeps the values only: what showing a restored state writes into
// the model is seen as a difference from the current state, and the editor
// state is no part of it.
TEST_F(DocumentStateTest, TheCurrentStateHoldsTheValuesWithoutEditorState)
{
    model.memoryName[1].clear();
    model.inputLevel[1][1] = 6;
    model.currentSource = 3;
    ASSERT_TRUE(doc.record(model));
    EXPECT_TRUE(doc.holdsCurrent(model));
    model.currentSource = 7;
    model.currentFileName = "elsewhere.tvc";
    EXPECT_TRUE(doc.holdsCurrent(model));
    model.memoryName[1] = "Memory B"; // as a language switch would name it
    EXPECT_FALSE(doc.holdsCurrent(model));
    model.memoryName[1].clear();
    model.irRoutingEnabled = 1;
    EXPECT_FALSE(doc.holdsCurrent(model));
}

// What the boxes showed goes with the step that was made or extended, and
// comes back with it.
TEST_F(DocumentStateTest, EachStepKeepsWhatTheBoxesShowed)
{
    doc.reset(model, {}, {{9, 2}});
    model.encoderResolution = 64;
    ASSERT_TRUE(doc.record(model, nullptr, {}));
    model.volumeStep = 6;
    ASSERT_TRUE(doc.record(model, nullptr, {{0, 1}}));
    EXPECT_FALSE(doc.record(model, nullptr, {{0, 2}})); // no change: the step stays as it was
    EXPECT_EQ(doc.current().shown, (ShownPositions{{0, 1}}));
    ASSERT_TRUE(doc.undo(model));
    EXPECT_TRUE(doc.current().shown.empty());
    ASSERT_TRUE(doc.undo(model));
    EXPECT_EQ(doc.current().shown, (ShownPositions{{9, 2}}));
    ASSERT_TRUE(doc.redo(model));
    ASSERT_TRUE(doc.redo(model));
    EXPECT_EQ(doc.current().shown, (ShownPositions{{0, 1}}));
}

// The typing a field undid itself is the step to be redone, until anything
// else happens; the step open for typing is the field's until sealed.
TEST_F(DocumentStateTest, TheOpenAndTheUndoneTypingAreKnownByTheirField)
{
    const int field = 0;
    const int other = 0;
    const ConfigModel before = model;
    model.outletName[2] += "ABC";
    ASSERT_TRUE(doc.record(model, &field));
    EXPECT_EQ(doc.openKey(), &field);
    EXPECT_EQ(doc.undoneKey(), nullptr);
    model = before;
    ASSERT_TRUE(doc.record(model, &field));
    EXPECT_EQ(doc.openKey(), nullptr);
    EXPECT_EQ(doc.undoneKey(), &field);
    model.outletName[3] += "X";
    ASSERT_TRUE(doc.record(model, &other));
    EXPECT_EQ(doc.undoneKey(), nullptr);
    EXPECT_EQ(doc.openKey(), &other);
    doc.seal();
    EXPECT_EQ(doc.openKey(), nullptr);
}
