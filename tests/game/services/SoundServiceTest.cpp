// SoundService: each sound type gets one source and one clip load on its first play; a type
// restarts itself while types overlap; the sound setting silences and stops; a missing clip or
// template is named once and leaves that sound silent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../engine/audio/LogCapture.h"
#include "SoundWorld.h"
#include "engine/core/SceneObject.h"
#include "game/services/SoundService.h"
#include "game/services/SoundSource.h"

namespace game {
namespace {

using Calls = std::vector<std::string>;

// Plays sounds through a SoundService and judges it by what the player recorded, namely clips
// loaded and calls made on each voice, and by the sources that appear under the parent object. The
// clips are written and the parent is created before Initialize, because the data handed over
// holds the parent's handle. Sources are made by the first play of a type, not by Initialize, so a
// fresh service leaves the parent without children.
class Sounds : public SoundWorld {
protected:
    Sounds() {
        WriteClip("Click");
        WriteClip("Win");
        parent = &scene.CreateObject("Sounds");
        service.Initialize(Data(kTemplate));
    }

    // The parent must exist before this is called. Two options are deliberate traps: BoxPick names
    // a clip that the fixture does not write, and Click is listed again with the clip "Win", so
    // taking the later option would load the wrong file.
    SoundData Data(const std::string& sourceTemplate) const {
        SoundData data;
        data.Parent = parent->Handle();
        data.SourceTemplate = sourceTemplate;
        data.Sounds = {{SoundType::Click, "Click"},
                       {SoundType::Win, "Win"},
                       {SoundType::BoxPick, "Missing"},
                       {SoundType::Click, "Win"}};
        return data;
    }

    engine::SceneObject* parent = nullptr;
    SoundService service;
};

TEST_F(Sounds, FirstPlayMakesOneSourceUnderTheParentAndLoadsTheFirstOptionsClipOnce) {
    service.PlaySound(SoundType::Click);
    service.PlaySound(SoundType::Click);

    ASSERT_EQ(parent->Children().size(), 1u);
    EXPECT_TRUE(parent->Children()[0]->GetComponent<SoundSource>());
    // The option's name "Click" becomes Sounds/Click.wav under the folder. A single entry after
    // two plays means the second reused the loaded clip.
    EXPECT_EQ(player.loads, (std::vector<std::filesystem::path>{folder / "Sounds/Click.wav"}));
    ASSERT_EQ(player.voices.size(), 1u);
    // The second play cuts off the first.
    EXPECT_EQ(player.voices[0]->calls, (Calls{"play Click", "stop", "play Click"}));
}

TEST_F(Sounds, DifferentTypesPlayAtTheSameTime) {
    service.PlaySound(SoundType::Win);
    service.PlaySound(SoundType::Click);
    ASSERT_EQ(player.voices.size(), 2u);
    // Voices are numbered in the order of first play, so 0 is Win here. Its calls hold no "stop",
    // so starting Click did not cut it off.
    EXPECT_EQ(player.voices[0]->calls, (Calls{"play Win"}));
    EXPECT_EQ(player.voices[1]->calls, (Calls{"play Click"}));
    EXPECT_TRUE(player.voices[0]->playing);
    EXPECT_TRUE(player.voices[1]->playing);
}

TEST_F(Sounds, TypeWithoutAnOptionPlaysNothingAndMakesNothing) {
    engine::LogCapture log;
    // Lose has no option in the data. That counts as a choice and not an error, hence the empty
    // log.
    service.PlaySound(SoundType::Lose);
    EXPECT_TRUE(parent->Children().empty());
    EXPECT_TRUE(player.loads.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Sounds, SwitchingSoundOffStopsWhatPlaysAndSilencesLaterPlaysUntilOnAgain) {
    service.PlaySound(SoundType::Win);
    service.PlaySound(SoundType::Click);
    soundHandler.ChangeStatus();
    EXPECT_FALSE(player.voices[0]->playing);
    EXPECT_FALSE(player.voices[1]->playing);

    service.PlaySound(SoundType::Win);
    // The "stop" comes from switching off; the play requested while off adds nothing after it.
    EXPECT_EQ(player.voices[0]->calls, (Calls{"play Win", "stop"}));

    // Switching on resumes nothing; the next play is heard.
    soundHandler.ChangeStatus();
    EXPECT_FALSE(player.voices[0]->playing);
    service.PlaySound(SoundType::Win);
    EXPECT_EQ(player.voices[0]->calls, (Calls{"play Win", "stop", "play Win"}));
}

TEST_F(Sounds, WhileOffTheFirstPlayStillMakesTheSourceSoTheClipLoadsOnce) {
    soundHandler.ChangeStatus();
    // This play is silent but still makes the source and loads the clip, so the audible one below
    // finds both ready: one load, and a single "play Click".
    service.PlaySound(SoundType::Click);
    soundHandler.ChangeStatus();
    service.PlaySound(SoundType::Click);
    EXPECT_EQ(player.loads.size(), 1u);
    ASSERT_EQ(player.voices.size(), 1u);
    EXPECT_EQ(player.voices[0]->calls, (Calls{"play Click"}));
}

TEST_F(Sounds, MissingClipIsNamedOnceAndOnlyThatSoundIsSilent) {
    engine::LogCapture log;
    service.PlaySound(SoundType::BoxPick);
    service.PlaySound(SoundType::BoxPick);
    // Two plays give one warning, so the service must remember the failure and not try or report
    // the clip again.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find((folder / "Sounds/Missing.wav").string()), std::string::npos)
        << log.Lines()[0].text;
    EXPECT_TRUE(player.voices.empty());

    service.PlaySound(SoundType::Click);
    ASSERT_EQ(player.voices.size(), 1u);
    EXPECT_EQ(player.voices[0]->calls, (Calls{"play Click"}));
}

TEST_F(Sounds, SourceTemplateThatCannotBeBuiltIsNamedOnceAndTheSoundIsSilent) {
    struct Case {
        const char* name;
        const char* file;
        const char* text;
        std::string expected;
    };
    // A null file writes nothing and leaves the path at Prefabs/Nothing. The other rows fail
    // later: Plain can be built but has no SoundSource, and Bare has one without the AudioSource
    // it needs.
    const std::vector<Case> cases{
        {"missing template", nullptr, nullptr, "Prefabs/Nothing.json: missing"},
        {"no SoundSource", "Prefabs/Plain.json", R"({"components": [{"type": "AudioSource"}]})",
         "Prefabs/Plain: the sound source template has no SoundSource"},
        {"SoundSource without AudioSource", "Prefabs/Bare.json",
         R"({"components": [{"type": "SoundSource"}]})", "needs an AudioSource"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = "Prefabs/Nothing";
        if (c.file) {
            std::ofstream(folder / c.file) << c.text;
            // Templates are named without their extension, so "Prefabs/Plain.json" is passed on as
            // "Prefabs/Plain".
            path = std::filesystem::path(c.file).replace_extension().string();
        }
        // Each row gets its own service, since one that has already failed for Click would not
        // report it again.
        SoundService broken;
        broken.Initialize(Data(path));
        engine::LogCapture log;
        broken.PlaySound(SoundType::Click);
        broken.PlaySound(SoundType::Click);
        // A source that was built and then turned down stays under the parent until destruction is
        // carried out, so flush before counting children.
        scene.FlushDestroyed();
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(c.expected), std::string::npos) << log.Lines()[0].text;
        EXPECT_TRUE(parent->Children().empty());
        EXPECT_TRUE(player.voices.empty());
    }
}

TEST_F(Sounds, SourceDestroyedWithItsParentLeavesTheSoundSilent) {
    service.PlaySound(SoundType::Click);
    scene.Destroy(*parent);
    scene.FlushDestroyed();
    // The source went with its parent, and this play must neither reach it nor load the clip
    // again. `parent` itself no longer points at a live object, so only the player is looked at.
    service.PlaySound(SoundType::Click);
    EXPECT_EQ(player.loads.size(), 1u);
}

}  // namespace
}  // namespace game
