// SoundWorld: what the sound service needs around it: a template folder with the sound source
// template, clip files, a scene manager, the registered sound setting, and an audio player
// whose voices play until stopped and record what they did.
#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/RegisterAudioComponents.h"
#include "engine/audio/SilentAudioPlayer.h"
#include "engine/audio/WavFile.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/SceneManager.h"
#include "game/services/ISoundHandler.h"
#include "game/services/ServiceComponents.h"
#include "tests/support/TempFolder.h"

namespace game {

// Lets sound tests run without an audio device and read back what the game asked of one.
// RecordingPlayer passes clip loading on to a silent player and hands out voices that log their
// calls instead of sounding. SoundWorld puts that player, a scene manager and a temporary folder
// in place around the code under test: its constructor writes the template, registers the
// component types and then installs everything on the platform. Its destructor empties the scene
// first and uninstalls afterwards.
class RecordingPlayer final : public engine::AudioPlayer {
public:
    struct Voice final : engine::AudioVoice {
        // "play NAME" and "stop", in order.
        std::vector<std::string> calls;
        // Changes only in Play and Stop, so a clip never ends by itself: a test that needs one to
        // finish must stop the voice or clear this flag.
        bool playing = false;
        void Play(const engine::AudioClip& clip) override {
            calls.push_back("play " + clip.File().stem().string());
            playing = true;
        }
        void Stop() override {
            calls.push_back("stop");
            playing = false;
        }
        bool IsPlaying() const override { return playing; }
    };

    std::unique_ptr<engine::AudioClip> LoadClip(const std::filesystem::path& file,
                                                std::string* error) override {
        // Noted before the load is tried, so failed and repeated loads are listed too.
        loads.push_back(file);
        return silent_.LoadClip(file, error);
    }
    std::unique_ptr<engine::AudioVoice> CreateVoice() override {
        auto voice = std::make_unique<Voice>();
        // The caller owns the voice; this is only a view of it, to be read while that owner is
        // alive.
        voices.push_back(voice.get());
        return voice;
    }

    std::vector<std::filesystem::path> loads;
    std::vector<Voice*> voices;

private:
    engine::SilentAudioPlayer silent_;
};

class SoundWorld : public ServicesTest {
protected:
    static constexpr const char* kTemplate = "Prefabs/SoundSource";

    SoundWorld() {
        std::filesystem::create_directories(folder / "Prefabs");
        // The stream is a temporary that closes at the end of this statement, so the template is
        // complete on disk before it can be read.
        std::ofstream(folder / "Prefabs/SoundSource.json") << R"({"name": "SoundSource",
                   "components": [{"type": "AudioSource"}, {"type": "SoundSource"}]})";
        engine::RegisterAudioComponents(components);
        RegisterServiceComponents(components);
        engine::Platform::InstallScenes(&scenes);
        engine::Platform::InstallAudio(&player, folder);
        HandlerContainer::Container().Register<ISoundHandler>(&soundHandler);
    }
    ~SoundWorld() override {
        // The sources' voices belong to the player.
        for (engine::SceneObject* root : scene.Roots()) {
            scene.Destroy(*root);
        }
        // The flush has to come before the player is uninstalled, and the player member itself is
        // destroyed only after this body.
        scene.FlushDestroyed();
        engine::Platform::InstallAudio(nullptr, {});
        engine::Platform::InstallScenes(nullptr);
    }

    void WriteClip(const std::string& name) {
        std::filesystem::create_directories(folder / "Sounds");
        engine::WavFile wav;
        wav.SampleRate = 8000;
        for (int i = 0; i < 800; ++i) {
            // Peaks stay within 6000 either way, far inside the 16-bit limit of 32767, so the cast
            // cannot overflow.
            wav.Samples.push_back(static_cast<std::int16_t>(6000 * std::sin(0.3 * i)));
        }
        std::string error;
        EXPECT_TRUE(wav.Write(folder / "Sounds" / (name + ".wav"), &error)) << error;
    }

    // Templates and clips share the folder.
    tests::TempFolder temp{"sound"};
    // Refers into temp, and resources and scenes are built from the members above them, so the
    // declaration order here matters.
    const std::filesystem::path& folder = temp.Path();
    engine::ComponentRegistry components;
    engine::ResourceStore resources{folder};
    engine::SceneManager scenes{scene, resources, components};
    RecordingPlayer player;
};

}  // namespace game
