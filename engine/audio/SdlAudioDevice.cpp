// SdlAudioDevice: clips are mixer chunks, voices are mixer channels handed out and taken back.
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/SilentAudioPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kInitialMixerChannels = 8;

void SetError(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    }
}

class SdlClip final : public AudioClip {
public:
    SdlClip(std::filesystem::path file, float duration, Mix_Chunk* chunk)
        : AudioClip(std::move(file), duration), chunk_(chunk) {}
    // The mixer stops every channel still playing the chunk before freeing it.
    ~SdlClip() override { Mix_FreeChunk(chunk_); }

    Mix_Chunk* Chunk() const { return chunk_; }

private:
    Mix_Chunk* chunk_;
};

class SdlVoice final : public AudioVoice {
public:
    // The voice holds its channel from construction to destruction, even while nothing plays, so
    // two live voices cannot cut each other off.
    explicit SdlVoice(SdlAudioDevice& device) : device_(device), channel_(device.TakeChannel()) {}
    ~SdlVoice() override {
        // Halted before it is returned: otherwise the next voice given this number would start out
        // with the old sound still playing.
        Mix_HaltChannel(channel_);
        device_.ReturnChannel(channel_);
    }

    void Play(const AudioClip& clip) override {
        // A clip of another player has no chunk to play.
        if (const auto* sdlClip = dynamic_cast<const SdlClip*>(&clip)) {
            // Zero extra loops means one pass. Naming the channel, rather than -1 for a free one,
            // replaces what it was playing.
            Mix_PlayChannel(channel_, sdlClip->Chunk(), 0);
        }
    }
    void Stop() override { Mix_HaltChannel(channel_); }
    bool IsPlaying() const override { return Mix_Playing(channel_) != 0; }

private:
    SdlAudioDevice& device_;
    int channel_;
};

// The mixer converts a chunk to the device's format on loading, so its length is measured against
// the opened format, not the file's. With 16-bit stereo at 44100 Hz a frame is 4 bytes, and 176400
// bytes last one second.
float DurationOf(const Mix_Chunk& chunk) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) {
        return 0;
    }
    const int bytesPerFrame = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    return static_cast<float>(chunk.alen) / static_cast<float>(frequency * bytesPerFrame);
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
    // The mixer's state is process-wide, so two devices would hand out the same channel numbers
    // and the first one destroyed would close the other's output.
    if (open_) {
        SetError(error, "the sound device is open already");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SetError(error, std::string("SDL audio could not start: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        SetError(error, std::string("no sound device opened: ") + Mix_GetError());
        // Balances the successful SDL_InitSubSystem above, so a failed opening leaves no audio
        // subsystem running.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kInitialMixerChannels);
    open_ = true;
    // The constructor is private, out of reach of std::make_unique.
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
}

std::unique_ptr<AudioPlayer> SdlAudioDevice::OpenOrSilent() {
    std::string error;
    if (auto device = Open(&error)) {
        return device;
    }
    Log::Info(error + "; the game plays without sound");
    return std::make_unique<SilentAudioPlayer>();
}

SdlAudioDevice::~SdlAudioDevice() {
    // Undoes Open in reverse order; -1 halts all channels. Clearing open_ last lets a later Open
    // succeed.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

std::unique_ptr<AudioClip> SdlAudioDevice::LoadClip(const std::filesystem::path& file,
                                                    std::string* error) {
    const RegularFile::Reading reading = RegularFile::Read(file, ReadLimits::kSound);
    if (!reading) {
        SetError(error, file.string() + ": " + reading.Reason);
        return nullptr;
    }
    // The stream reads the bytes of reading in place without copying them, so reading has to stay
    // alive until the stream is closed. An empty file gives no stream and is reported here.
    SDL_RWops* stream =
        SDL_RWFromConstMem(reading.Text->data(), static_cast<int>(reading.Text->size()));
    if (!stream) {
        SetError(error, file.string() + ": cannot be read (" + SDL_GetError() + ")");
        return nullptr;
    }
    // Closed here rather than by the mixer, which leaks the stream of a file it cannot decode.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 0);
    SDL_RWclose(stream);
    if (!chunk) {
        SetError(error, file.string() + ": cannot be decoded (" + Mix_GetError() + ")");
        return nullptr;
    }
    return std::make_unique<SdlClip>(file, DurationOf(*chunk), chunk);
}

std::unique_ptr<AudioVoice> SdlAudioDevice::CreateVoice() {
    return std::make_unique<SdlVoice>(*this);
}

// Returned channels are reused first, the latest one first. Otherwise the next unused number is
// given out, so channelsInUse_ counts the numbers ever created and does not drop when a voice
// goes.
int SdlAudioDevice::TakeChannel() {
    if (!freeChannels_.empty()) {
        const int channel = freeChannels_.back();
        freeChannels_.pop_back();
        return channel;
    }
    const int channel = channelsInUse_++;
    // Passing -1 only asks for the current count. With 8 allocated, the ninth voice gets channel
    // 8, channelsInUse_ becomes 9 and the mixer grows to max(9, 16) = 16.
    const int allocated = Mix_AllocateChannels(-1);
    if (channelsInUse_ > allocated) {
        Mix_AllocateChannels(std::max(channelsInUse_, 2 * allocated));
    }
    return channel;
}

void SdlAudioDevice::ReturnChannel(int channel) {
    freeChannels_.push_back(channel);
}

}  // namespace engine
