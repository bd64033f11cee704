/*
 * Checks how a source's setup is copied out of a ConfigModel and pasted back into one source or
 * several. A helper fills a model by formulas, and the pasting tests keep an untouched copy of it
 * as their yardstick. The first test compares copySourceSetup with the model field by field; the
 * others then use that function to compare whole setups, so when several tests fail, look at the
 * first one first.
 */
#include "core/config_image.h"
#include "core/config_model.h"
#include "core/source_setup.h"

#include <gtest/gtest.h>

namespace {

// A model whose ten sources all differ from each other in every part of their setup.
core::ConfigModel distinctSources()
{
    core::ConfigModel model;
    core::SetDefaults(model);
    // The source index s changes place from array to array: it comes second in zoneInput,
    // outputLevel and outletAction, but first in exLoopBridged and inputLevel.
    for (int s = 0; s < core::sourceSlots; ++s) {
        for (int g = 0; g < core::zoneCount; ++g)
            for (int k = 0; k < core::inputCount; ++k)
                model.zoneInput[g][s][k] = (s + g + k) % 3 == 0;
        for (int c = 0; c < core::outputChannelCount; ++c) {
            model.exLoopBridged[s][c] = (s + c) % 2 == 0;
            model.outputLevel[c][s] = (s * 3 + c) % 21;
        }
        for (int k = 0; k < core::inputCount; ++k)
            model.inputLevel[s][k] = (s * 2 + k) % 21;
        // Yields actions from -6 to 6; source 2 at outlet 0 gets 2 % 13 - 6 = -4.
        for (int o = 0; o < core::outletSlots; ++o)
            model.outletAction[o][s] = static_cast<std::int8_t>((s + o) % 13 - 6);
        model.sourceName[s] = "Source " + std::to_string(s);
    }
    return model;
}

TEST(SourceSetup, CopyTakesEveryPartOfTheSetup)
{
    const core::ConfigModel model = distinctSources();
    const core::SourceSetup setup = core::copySourceSetup(model, 2);
    for (int g = 0; g < core::zoneCount; ++g)
        for (int k = 0; k < core::inputCount; ++k)
            EXPECT_EQ(setup.zoneInput[g][k], model.zoneInput[g][2][k]);
    for (int c = 0; c < core::outputChannelCount; ++c) {
        EXPECT_EQ(setup.exLoopBridged[c], model.exLoopBridged[2][c]);
        EXPECT_EQ(setup.outputLevel[c], model.outputLevel[c][2]);
    }
    for (int k = 0; k < core::inputCount; ++k)
        EXPECT_EQ(setup.inputLevel[k], model.inputLevel[2][k]);
    for (int o = 0; o < core::outletSlots; ++o)
        EXPECT_EQ(setup.outletAction[o], model.outletAction[o][2]);
    // Catches a copy that ignores its index: the input levels of source 2 start at 4, those of
    // source 5 at 10.
    EXPECT_NE(setup, core::copySourceSetup(model, 5));
}

TEST(SourceSetup, PasteIntoOneSourceChangesNothingElse)
{
    const core::ConfigModel before = distinctSources();
    core::ConfigModel model = before;
    core::pasteSourceSetup(model, 5, core::copySourceSetup(model, 2));

    EXPECT_EQ(core::copySourceSetup(model, 5), core::copySourceSetup(before, 2));
    EXPECT_EQ(model.sourceName[5], "Source 5"); // the name stays
    for (int s = 0; s < core::sourceSlots; ++s) {
        if (s != 5) {
            EXPECT_EQ(core::copySourceSetup(model, s), core::copySourceSetup(before, s)) << "source " << s;
        }
    }
    // Everything outside the per-source setup is untouched too.
    core::ConfigModel restored = model;
    // With its old setup back in source 5, the model must give the same image as the untouched
    // one. Both go through FillSDdata first, so that the two images are made in the same way.
    core::pasteSourceSetup(restored, 5, core::copySourceSetup(before, 5));
    core::FillSDdata(restored);
    core::ConfigModel original = before;
    core::FillSDdata(original);
    EXPECT_EQ(restored.configImage, original.configImage);
}

TEST(SourceSetup, PasteToAllWritesEveryListedSourceOnly)
{
    struct Case {
        int count;
        int written; // sources 0..written-1 receive the setup
    };
    // The count is held between 1 and 10: 0 still writes source 0, and 255 stops at the last slot.
    for (const Case c : {Case{6, 6}, Case{2, 2}, Case{10, 10}, Case{0, 1}, Case{255, 10}}) {
        const core::ConfigModel before = distinctSources();
        core::ConfigModel model = before;
        model.sourceCount = static_cast<std::uint8_t>(c.count);
        const core::SourceSetup setup = core::copySourceSetup(model, 1);
        core::pasteSourceSetupToAll(model, setup);
        for (int s = 0; s < core::sourceSlots; ++s) {
            const core::SourceSetup expected = s < c.written ? setup : core::copySourceSetup(before, s);
            EXPECT_EQ(core::copySourceSetup(model, s), expected) << "count " << c.count << ", source " << s;
            EXPECT_EQ(model.sourceName[s], before.sourceName[s]);
        }
    }
}

TEST(SourceSetup, SourcesOutsideTheModelAreIgnored)
{
    const core::ConfigModel before = distinctSources();
    core::ConfigModel model = before;
    // The values lie just below the first slot, just past the last one and far beyond it.
    for (int s : {-1, 10, 1000}) {
        EXPECT_EQ(core::copySourceSetup(model, s), core::SourceSetup{});
        // Pastes a real setup, not an empty one, so a stray write would carry source 3's values
        // into another slot.
        core::pasteSourceSetup(model, s, core::copySourceSetup(model, 3));
    }
    for (int s = 0; s < core::sourceSlots; ++s)
        EXPECT_EQ(core::copySourceSetup(model, s), core::copySourceSetup(before, s));
}

} // namespace
