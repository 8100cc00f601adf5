// Audio: clips are found under the clip folder by resource path, a missing one is reported once
// by name and stays silent, and an AudioSource plays one clip at a time on its own voice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AudioTestFolder.h"
#include "LogCapture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/DeferredAudioPlayer.h"
#include "engine/audio/SilentAudioPlayer.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Voices that play until stopped, and a record of what each played.
class RecordingPlayer final : public AudioPlayer {
public:
    // Play keeps the clip's address and makes no copy, so tests compare `played` with the pointers
    // of clips they still hold. Only Stop turns `playing` off, not the passing of time, so
    // IsPlaying doesn't depend on how short the tone is.
    struct Voice final : AudioVoice {
        std::vector<const AudioClip*> played;
        bool playing = false;
        void Play(const AudioClip& clip) override {
            played.push_back(&clip);
            playing = true;
        }
        void Stop() override { playing = false; }
        bool IsPlaying() const override { return playing; }
    };

    std::unique_ptr<AudioClip> LoadClip(const std::filesystem::path& file,
                                        std::string* error) override {
        // Reading is left to the silent player, so the clips come from real files and a failure
        // fills `error` as that player does.
        return silent_.LoadClip(file, error);
    }
    std::unique_ptr<AudioVoice> CreateVoice() override {
        auto voice = std::make_unique<Voice>();
        // The caller owns the voice and the list keeps a bare pointer, so an entry may be read
        // only while that owner still holds it.
        voices.push_back(voice.get());
        return voice;
    }

    std::vector<Voice*> voices;

private:
    SilentAudioPlayer silent_;
};

// The installed audio is state of the whole process, so TearDown clears it after each test.
// AudioSources inherits that TearDown, which takes its player away from Platform before the member
// is destroyed.
class AudioClips : public ::testing::Test {
protected:
    void SetUp() override { Platform::InstallAudio(nullptr, folder.Path()); }
    void TearDown() override { Platform::InstallAudio(nullptr, {}); }

    AudioTestFolder folder;
};

// Only a path without an extension gains ".wav"; one that climbs out with ".." or is absolute
// gives an empty path. No clip is written here, so the mapping must not depend on the file being
// there.
TEST_F(AudioClips, ResourcePathWithoutExtensionNamesAWavFileUnderTheClipFolder) {
    EXPECT_EQ(AudioClip::FileOf("Sounds/Click"), folder.Path() / "Sounds/Click.wav");
    EXPECT_EQ(AudioClip::FileOf("Sounds/Click.ogg"), folder.Path() / "Sounds/Click.ogg");
    EXPECT_TRUE(AudioClip::FileOf("../Sounds/Click").empty());
    EXPECT_TRUE(AudioClip::FileOf("/etc/passwd").empty());
}

TEST_F(AudioClips, PresentClipLoadsWithItsDurationAndNoMessage) {
    folder.WriteTone("Sounds/Click.wav", 0.25f);
    LogCapture log;
    const auto clip = AudioClip::Load("Sounds/Click");
    ASSERT_TRUE(clip);
    // At 8000 samples a second, 0.25 s is 2000 frames; the tolerance of 0.001 s allows 8 frames
    // either way.
    EXPECT_NEAR(clip->Duration(), 0.25f, 1e-3f);
    EXPECT_EQ(clip->File(), folder.Path() / "Sounds/Click.wav");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioClips, MissingOrOutsideClipGivesOneWarningNamingItAndNoClip) {
    struct Case {
        const char* path;
        std::string named;
    };
    // The first path is valid but has no file, so the warning must give the full file path. The
    // second never becomes a file path, so the warning quotes the resource path.
    const std::vector<Case> cases{
        {"Sounds/Win", (folder.Path() / "Sounds/Win.wav").string()},
        {"../../Win", "\"../../Win\" is outside the clip folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_FALSE(AudioClip::Load(c.path));
        // An ASSERT, because the lines below index the first entry, which an empty log doesn't
        // have.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find(c.named), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find("stays silent"), std::string::npos);
    }
}

// The device opens once, at the first clip or voice or when its owner asks, and what it makes is
// the opened player's; a device that cannot open leaves a silent player that still reads clips.
TEST_F(AudioClips, ADeferredDeviceOpensOnceWhenFirstNeeded) {
    const std::filesystem::path file = folder.WriteTone("Sounds/Click.wav", 0.25f);
    int opened = 0;
    RecordingPlayer* device = nullptr;
    DeferredAudioPlayer deferred([&] {
        ++opened;
        auto made = std::make_unique<RecordingPlayer>();
        device = made.get();
        return made;
    });
    EXPECT_FALSE(deferred.IsOpen());
    EXPECT_EQ(opened, 0) << "nothing opens at the start";
    // The first voice triggers the opening and is made by the opened device, whose list then holds
    // one entry. `voice` is declared after `deferred`, so it is destroyed before the player that
    // made it.
    std::unique_ptr<AudioVoice> voice = deferred.CreateVoice();
    ASSERT_EQ(opened, 1);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->voices.size(), 1u);
    std::string error;
    EXPECT_NE(deferred.LoadClip(file, &error), nullptr) << error;
    // Asking again once the device is open must not run the factory a second time.
    deferred.Open();
    EXPECT_EQ(opened, 1);

    // This factory yields no device but still counts its call, so `opened` reaches 2, one for each
    // deferred player. The failed attempt counts as open, and the later loads and voice must not
    // retry it.
    DeferredAudioPlayer asked([&] {
        ++opened;
        return std::unique_ptr<AudioPlayer>();
    });
    asked.Open();
    EXPECT_TRUE(asked.IsOpen());
    EXPECT_EQ(opened, 2);
    EXPECT_NE(asked.LoadClip(file, &error), nullptr) << error;
    EXPECT_EQ(asked.LoadClip(folder.Path() / "Sounds/Missing.wav", &error), nullptr);
    EXPECT_NE(error.find("Missing.wav"), std::string::npos) << error;
    // The voice and the clip are temporaries that both last until the end of this statement, so
    // the clip is alive throughout Play.
    asked.CreateVoice()->Play(*asked.LoadClip(file, &error));
    EXPECT_EQ(opened, 2);
}

TEST_F(AudioClips, WithoutAnInstalledPlayerSourcesAreSilent) {
    folder.WriteTone("Sounds/Click.wav", 0.25f);
    const auto clip = AudioClip::Load("Sounds/Click");
    ASSERT_TRUE(clip);
    Scene scene;
    AudioSource& source = scene.CreateObject("Source").AddComponent<AudioSource>();
    source.PlayOneShot(*clip);
    EXPECT_FALSE(source.IsPlaying());
}

// This SetUp replaces the base one, and writes the files before loading them. `scene` is declared
// last and so destroyed first, which ends the sources before the clips and the player they use.
class AudioSources : public AudioClips {
protected:
    void SetUp() override {
        Platform::InstallAudio(&player, folder.Path());
        folder.WriteTone("Sounds/A.wav", 0.1f);
        folder.WriteTone("Sounds/B.wav", 0.1f);
        a = AudioClip::Load("Sounds/A");
        b = AudioClip::Load("Sounds/B");
        ASSERT_TRUE(a && b);
    }

    RecordingPlayer player;
    std::unique_ptr<AudioClip> a;
    std::unique_ptr<AudioClip> b;
    Scene scene;
};

// Adding a source creates no voice; its first play does, and later plays reuse it. Three plays
// from two sources therefore leave two voices, listed in the order of the first plays.
TEST_F(AudioSources, EachSourceTakesOneVoiceOnItsFirstPlay) {
    AudioSource& first = scene.CreateObject("First").AddComponent<AudioSource>();
    AudioSource& second = scene.CreateObject("Second").AddComponent<AudioSource>();
    EXPECT_TRUE(player.voices.empty());
    EXPECT_FALSE(first.IsPlaying());

    first.PlayOneShot(*a);
    first.PlayOneShot(*b);
    second.PlayOneShot(*a);
    ASSERT_EQ(player.voices.size(), 2u);
    EXPECT_EQ(player.voices[0]->played, (std::vector<const AudioClip*>{a.get(), b.get()}));
    EXPECT_EQ(player.voices[1]->played, (std::vector<const AudioClip*>{a.get()}));
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());

    first.Stop();
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
}

// The recorded voice never ends by itself, so the false result can't come from the 0.1 s tone
// running out.
TEST_F(AudioSources, DeactivatingTheObjectStopsItsSound) {
    SceneObject& object = scene.CreateObject("Source");
    AudioSource& source = object.AddComponent<AudioSource>();
    source.PlayOneShot(*a);
    object.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace engine
