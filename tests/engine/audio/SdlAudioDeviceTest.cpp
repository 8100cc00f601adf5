// SdlAudioDevice on SDL's dummy audio driver (set for every test): voices play, restart and
// stop; bad clips are named; without a usable device the game gets the silent player.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AudioTestFolder.h"
#include "LogCapture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/SilentAudioPlayer.h"

namespace engine {
namespace {

// The test runner sets the dummy driver; a test started by hand gets it too.
void UseDummyDriver() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// Long enough that a clip started in the test is still playing when the test looks.
constexpr float kClipSeconds = 3.0f;

class SdlAudio : public ::testing::Test {
protected:
    void SetUp() override {
        UseDummyDriver();
        std::string error;
        device = SdlAudioDevice::Open(&error);
        ASSERT_TRUE(device) << error;
        clip = device->LoadClip(folder.WriteTone("tone.wav", kClipSeconds), &error);
        ASSERT_TRUE(clip) << error;
    }

    AudioTestFolder folder;
    std::unique_ptr<SdlAudioDevice> device;
    std::unique_ptr<AudioClip> clip;
};

TEST_F(SdlAudio, ClipKeepsItsDurationAfterConversionToTheDeviceFormat) {
    EXPECT_NEAR(clip->Duration(), kClipSeconds, 0.01f);
}

TEST_F(SdlAudio, VoicePlaysUntilStoppedAndVoicesPlayTogether) {
    auto first = device->CreateVoice();
    auto second = device->CreateVoice();
    EXPECT_FALSE(first->IsPlaying());
    first->Play(*clip);
    second->Play(*clip);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());

    first->Stop();
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
    first->Play(*clip);
    first->Play(*clip);
    EXPECT_TRUE(first->IsPlaying());
}

TEST_F(SdlAudio, MoreVoicesThanTheMixerStartsWithEachGetAChannel) {
    std::vector<std::unique_ptr<AudioVoice>> voices;
    for (int i = 0; i < 20; ++i) {
        voices.push_back(device->CreateVoice());
        voices.back()->Play(*clip);
    }
    for (const auto& voice : voices) {
        EXPECT_TRUE(voice->IsPlaying());
    }
    // A channel given back is handed out again, and silent until played.
    voices.erase(voices.begin() + 3);
    auto again = device->CreateVoice();
    EXPECT_FALSE(again->IsPlaying());
    again->Play(*clip);
    EXPECT_TRUE(again->IsPlaying());
}

TEST_F(SdlAudio, FreeingAPlayingClipEndsItsPlayback) {
    auto voice = device->CreateVoice();
    voice->Play(*clip);
    clip.reset();
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(SdlAudio, ClipOfAnotherPlayerIsNotPlayed) {
    SilentAudioPlayer silent;
    std::string error;
    const auto foreign = silent.LoadClip(folder.Path() / "tone.wav", &error);
    ASSERT_TRUE(foreign) << error;
    auto voice = device->CreateVoice();
    voice->Play(*foreign);
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(SdlAudio, MissingAndUndecodableFilesAreNamed) {
    std::string error;
    EXPECT_FALSE(device->LoadClip(folder.Path() / "absent.wav", &error));
    EXPECT_NE(error.find("absent.wav: missing file"), std::string::npos) << error;

    std::ofstream(folder.Path() / "noise.wav") << "not a sound";
    EXPECT_FALSE(device->LoadClip(folder.Path() / "noise.wav", &error));
    EXPECT_NE(error.find("noise.wav: cannot be decoded"), std::string::npos) << error;
}

TEST_F(SdlAudio, OnlyOneDeviceOpensAtATime) {
    std::string error;
    EXPECT_FALSE(SdlAudioDevice::Open(&error));
    EXPECT_EQ(error, "the sound device is open already");
}

TEST(SdlAudioFallback, NoUsableDriverGivesTheSilentPlayerWithOneInformationLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    const std::unique_ptr<AudioPlayer> player = SdlAudioDevice::OpenOrSilent();
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    EXPECT_TRUE(dynamic_cast<SilentAudioPlayer*>(player.get()));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_NE(log.Lines()[0].text.find("no-such-driver"), std::string::npos);
    EXPECT_NE(log.Lines()[0].text.find("without sound"), std::string::npos);

    // A device opens again once the driver is there.
    std::string error;
    EXPECT_TRUE(SdlAudioDevice::Open(&error)) << error;
}

}  // namespace
}  // namespace engine
