/*
 * Checks how the setup of one source is copied out of a configuration model and pasted into one
 * source, into the listed ones, or in single parts, and how a zone's input and loop are set. The
 * tests start from a model filled with patterned values, keep an untouched copy of it and compare
 * source by source after the change, so that a write to the wrong place shows. Indexes out of
 * range must read as an empty setup and write nothing. The tests share no state, as each builds
 * its own model.
 */
#include "core/config_image.h"
#include "core/config_model.h"
#include "core/source_setup.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// A model whose ten sources all differ from each other in every part of their setup.
core::ConfigModel distinctSources()
{
    // The defaults come first because the loops fill only the per-source fields; the rest, such as
    // the number of listed sources, stays as SetDefaults leaves it.
    core::ConfigModel model;
    core::SetDefaults(model);
    for (int s = 0; s < core::sourceSlots; ++s) {
        // Sets an input where the sum divides by 3, so source 0 has inputs 0, 3 and 6 in zone 0.
        // Several inputs in one zone are deliberate material for copying, which takes the flags as
        // they are.
        for (int g = 0; g < core::zoneCount; ++g)
            for (int k = 0; k < core::inputCount; ++k)
                model.zoneInput[g][s][k] = (s + g + k) % 3 == 0;
        // The two arrays order their indexes differently: bridging has the source first, output
        // levels the channel first. The levels stay within 0 to 20; source 7 on channel 1 gives
        // (21 + 1) % 21 = 1.
        for (int c = 0; c < core::outputChannelCount; ++c) {
            model.exLoopBridged[s][c] = (s + c) % 2 == 0;
            model.outputLevel[c][s] = (s * 3 + c) % 21;
        }
        // On input 0 the levels run 0, 2, 4 up to 18 over the ten sources, so no two sources agree
        // in this part.
        for (int k = 0; k < core::inputCount; ++k)
            model.inputLevel[s][k] = (s * 2 + k) % 21;
        // Gives actions from -6 to 6, with both signs among them: source 0 has -6 on outlet 0, and
        // source 6 has 0 there. The cast is needed because the sum is an int.
        for (int o = 0; o < core::outletSlots; ++o)
            model.outletAction[o][s] = static_cast<std::int8_t>((s + o) % 13 - 6);
        model.sourceName[s] = "Source " + std::to_string(s);
    }
    return model;
}

TEST(SourceSetup, CopyTakesEveryPartOfTheSetup)
{
    const core::ConfigModel model = distinctSources();
    // The copy drops the source index, wherever it stands in the model's arrays:
    // zoneInput[g][2][k] becomes zoneInput[g][k], and outputLevel[c][2] becomes outputLevel[c].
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
    // Guards the other tests, which rely on comparing setups: an equality that held for any two of
    // them would let those pass without proof.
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
    // Giving source 5 its own setup back must undo the paste completely. Any field changed outside
    // the setup would survive this and show in the image. FillSDdata runs on both models before
    // their images are compared.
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
    // The count is held between 1 and 10: a count of 0 still writes source 0, and 255 writes the
    // ten slots there are and does not run past the arrays.
    for (const Case c : {Case{6, 6}, Case{2, 2}, Case{10, 10}, Case{0, 1}, Case{255, 10}}) {
        const core::ConfigModel before = distinctSources();
        core::ConfigModel model = before;
        model.sourceCount = static_cast<std::uint8_t>(c.count);
        const core::SourceSetup setup = core::copySourceSetup(model, 1);
        core::pasteSourceSetupToAll(model, setup);
        for (int s = 0; s < core::sourceSlots; ++s) {
            // Sources from the limit on must keep what they had. With a count of 2, sources 0 and
            // 1 take the setup and 2 to 9 stay.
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
    // Slots run from 0 to 9, so 10 is the first index past the end. Copying from such an index
    // gives a default setup, and the paste gets a real one from source 3, so that a stray write
    // would be seen.
    for (int s : {-1, 10, 1000}) {
        EXPECT_EQ(core::copySourceSetup(model, s), core::SourceSetup{});
        core::pasteSourceSetup(model, s, core::copySourceSetup(model, 3));
    }
    for (int s = 0; s < core::sourceSlots; ++s)
        EXPECT_EQ(core::copySourceSetup(model, s), core::copySourceSetup(before, s));
}

// Each part writes its own fields and no other, into one source or every listed one.
TEST(SourceSetup, PasteOnePartWritesThatPartOnly)
{
    using Part = core::SetupPart;
    for (Part part : {Part::Levels, Part::Routing, Part::OutletActions})
        for (bool all : {false, true}) {
            // The count of listed sources is the limit used below for pasting to all, so a change
            // to the default count must be followed there.
            const core::ConfigModel before = distinctSources(); // 6 sources listed
            core::ConfigModel model = before;
            const core::SourceSetup copied = core::copySourceSetup(model, 1);
            if (all)
                core::pasteSetupPartToAll(model, copied, part);
            else
                core::pasteSetupPart(model, 4, copied, part);
            for (int s = 0; s < core::sourceSlots; ++s) {
                const core::SourceSetup was = core::copySourceSetup(before, s);
                const core::SourceSetup now = core::copySourceSetup(model, s);
                // Picks what the pasted part should now equal: the copied setup for a source that
                // was a target, its own earlier setup otherwise. The reference is bound to one of
                // two named objects, so nothing is copied and both outlive it.
                const core::SourceSetup& from = (all ? s < 6 : s == 4) ? copied : was;
                // auto makes a copy of the message here, so it stays valid after the temporary it
                // was built from is gone.
                const auto where = ::testing::Message() << "part " << int(part) << (all ? " to all" : "") << ", source " << s;
                // In each line only the fields of the pasted part may follow the source chosen
                // above. Pasting Levels into source 4 gives it both level arrays of source 1,
                // while its routing and outlet actions must still be its own.
                EXPECT_EQ(now.inputLevel, part == Part::Levels ? from.inputLevel : was.inputLevel) << where;
                EXPECT_EQ(now.outputLevel, part == Part::Levels ? from.outputLevel : was.outputLevel) << where;
                EXPECT_EQ(now.zoneInput, part == Part::Routing ? from.zoneInput : was.zoneInput) << where;
                EXPECT_EQ(now.exLoopBridged, part == Part::Routing ? from.exLoopBridged : was.exLoopBridged) << where;
                EXPECT_EQ(now.outletAction, part == Part::OutletActions ? from.outletAction : was.outletAction) << where;
            }
        }
}

// At most one input per zone and both channels of a loop together, as the schematic keeps them.
TEST(SourceSetup, RoutingRulesOfTheSchematic)
{
    core::ConfigModel model = distinctSources();
    // The array takes the zone first and then the source, while the functions take the source
    // first: this is zone 1 of source 3. Reading returns every set input in rising order, even
    // where there are several.
    model.zoneInput[1][3] = {true, false, true, false, true, false, false}; // several, as from a file
    EXPECT_EQ(core::zoneInputs(model, 3, 1), (std::vector<int>{0, 2, 4}));
    const core::ConfigModel before = model;
    // Choosing an input replaces the whole set: 0, 2 and 4 go and 6 alone remains. The value -1
    // chooses none.
    core::setZoneInput(model, 3, 1, 6);
    EXPECT_EQ(core::zoneInputs(model, 3, 1), std::vector<int>{6});
    core::setZoneInput(model, 3, 1, -1);
    EXPECT_TRUE(core::zoneInputs(model, 3, 1).empty());
    // Zone 2 owns channels 4 and 5, that is twice the zone and the one after, and both must switch
    // together.
    core::setZoneBridged(model, 3, 2, true);
    EXPECT_TRUE(model.exLoopBridged[3][4] && model.exLoopBridged[3][5]);
    core::setZoneBridged(model, 3, 2, false);
    EXPECT_FALSE(model.exLoopBridged[3][4] || model.exLoopBridged[3][5]);
    // Only that zone of that source.
    for (int s = 0; s < core::sourceSlots; ++s)
        for (int g = 0; g < core::zoneCount; ++g)
            if (s != 3 || g != 1)
                EXPECT_EQ(model.zoneInput[g][s], before.zoneInput[g][s]);
    // Stops before channels 4 and 5, which were switched for source 3 above, and so covers the
    // channels of zones 0 and 1 for all sources.
    for (int s = 0; s < core::sourceSlots; ++s)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(model.exLoopBridged[s][c], before.exLoopBridged[s][c]);
    // Indexes out of range change nothing.
    const core::ConfigModel kept = model;
    // The last entry uses -2 because -1 is a valid choice meaning no input. Only the first entry
    // names its type; the bare braces after it take the same one.
    for (auto [s, g, k] : {std::array{-1, 0, 0}, {10, 0, 0}, {0, 3, 0}, {0, -1, 0}, {0, 0, 7}, {0, 0, -2}})
        core::setZoneInput(model, s, g, k);
    // Passes the opposite of a value now in the model, so that a call wrongly redirected to source
    // 0, zone 0 would change something and be noticed.
    for (auto [s, g] : {std::array{-1, 0}, {10, 0}, {0, 3}, {0, -1}})
        core::setZoneBridged(model, s, g, !model.exLoopBridged[0][0]);
    for (int s = 0; s < core::sourceSlots; ++s)
        EXPECT_EQ(core::copySourceSetup(model, s), core::copySourceSetup(kept, s));
    // Reading follows the same rule as writing: a source past the last slot has no inputs.
    EXPECT_TRUE(core::zoneInputs(model, 10, 0).empty());
}

} // namespace
