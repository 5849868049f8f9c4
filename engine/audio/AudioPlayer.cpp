#include "engine/audio/AudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>

#include "engine/base/Files.h"
#include "engine/base/HeldStream.h"
#include "engine/base/Log.h"
#include "engine/base/MadeAhead.h"
#include "engine/base/WorkQueue.h"
#include "engine/platform/PlatformLog.h"

namespace eng {
namespace {

// SDL_mixer's loaders must not run on two threads at once: they share the decoders' state, and
// the worker decoding an effect while the main thread made another on the spot (one it needed
// before the worker reached it, as a slow machine does at the end of the splash) broke the heap.
// Every load, of an effect or of the music, takes its turn.
std::mutex& loaderTurn() {
    static std::mutex turn;
    return turn;
}

// The effect read from the stream (which it closes), or null with what the mixer said.
Mix_Chunk* loadChunk(SDL_RWops* rw, std::string& error) {
    std::lock_guard<std::mutex> turn(loaderTurn());
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) error = SDL_GetError();
    return chunk;
}

const char* const kTag = "Audio";

// An effect is decoded whole into memory: its file must be an effect's size. (Music streams.)
bool effectFits(SDL_RWops* rw) {
    const Sint64 size = SDL_RWsize(rw);
    return size >= 0 && size <= AudioPlayer::kMaxEffectBytes;
}
constexpr int kChannels = 32;
// Pitches outside this range are clamped: a tiny pitch would stretch a sound without bound.
constexpr float kMinPitch = 0.25f;
constexpr float kMaxPitch = 4.0f;

struct Effect {
    std::string file;
    Mix_Chunk* chunk;
};

struct FreeChunk {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

// An effect decoded on the worker: its samples, or why not (SDL's error on that thread).
struct Decoded {
    std::unique_ptr<Mix_Chunk, FreeChunk> chunk;
    std::string error;
};

// An effect being decoded ahead, and where it was read from: one asked for after the pack changed
// is loaded again from where it lives now.
struct AheadEffect {
    std::string file;
    std::string from;
    std::shared_ptr<MadeAhead<Decoded>> decoded;
};

// A pitched copy of an effect lives as long as its channel plays it.
struct PitchedCopy {
    int channel = -1;
    Mix_Chunk* chunk = nullptr;
    std::vector<int16_t> samples;
};

// Linear resampling of interleaved 16-bit frames: playing them at the same rate changes the pitch.
std::vector<int16_t> resample(const Mix_Chunk* chunk, int channels, float pitch) {
    size_t frames = chunk->alen / (sizeof(int16_t) * channels);
    const auto* in = reinterpret_cast<const int16_t*>(chunk->abuf);
    size_t outFrames = static_cast<size_t>(static_cast<double>(frames) / pitch);
    std::vector<int16_t> out(outFrames * channels);
    for (size_t i = 0; i < outFrames; ++i) {
        double at = static_cast<double>(i) * pitch;
        size_t a = std::min(static_cast<size_t>(at), frames - 1);
        size_t b = std::min(a + 1, frames - 1);
        double t = at - static_cast<double>(a);
        for (int c = 0; c < channels; ++c) {
            double v = in[a * channels + c] * (1.0 - t) + in[b * channels + c] * t;
            out[i * channels + c] = static_cast<int16_t>(std::lround(v));
        }
    }
    return out;
}

}  // namespace

struct AudioPlayer::State {
    enum class Device { Unknown, Open, Missing };
    Device device = Device::Unknown;
    std::vector<Effect> effects;
    std::vector<std::string> failed;
    std::vector<std::unique_ptr<PitchedCopy>> pitched;
    // Effects being decoded ahead, in the order asked, and the thread decoding them.
    std::vector<AheadEffect> ahead;
    std::unique_ptr<WorkQueue> worker;
    Mix_Music* music = nullptr;
    std::string musicFile;
    bool paused = false;

    bool open();
    void close();
    Mix_Chunk* effect(const std::string& file);
    SDL_RWops* openFile(const std::string& file);
    SDL_RWops* openEffect(const std::string& file);
    std::vector<AheadEffect>::iterator findAhead(const std::string& file);
    Mix_Chunk* takeAhead(std::vector<AheadEffect>::iterator at);
    void dropAhead();
    void loadFailed(const std::string& file, const char* why, const std::string& error);
    void sweepPitched();
    Mix_Chunk* pitchedCopy(Mix_Chunk* chunk, float pitch, PitchedCopy*& copy);
};

bool AudioPlayer::State::open() {
    if (device != Device::Unknown) return device == Device::Open;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ENG_LOG("Audio: no audio device (%s); sound is off", SDL_GetError());
        device = Device::Missing;
        return false;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        PlatformLog::debug(kTag, "no MP3 decoder of its own (%s)", Mix_GetError());
    }
    // 16-bit samples are what pitched copies are made of. The dummy device (headless) plays into
    // nothing: its thread sleeps a buffer's length at a time and closing waits for it, so it gets
    // a short buffer.
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    const int buffer = driver && SDL_strcmp(driver, "dummy") == 0 ? 64 : 1024;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, buffer) != 0) {
        ENG_LOG("Audio: no audio device (%s); sound is off", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device = Device::Missing;
        return false;
    }
    Mix_AllocateChannels(kChannels);
    PlatformLog::debug(kTag, "device open on driver %s", SDL_GetCurrentAudioDriver());
    device = Device::Open;
    return true;
}

void AudioPlayer::State::close() {
    dropAhead();
    worker.reset();
    if (device == Device::Open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& copy : pitched) Mix_FreeChunk(copy->chunk);
        for (auto& e : effects) Mix_FreeChunk(e.chunk);
        if (music) Mix_FreeMusic(music);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    pitched.clear();
    effects.clear();
    failed.clear();
    music = nullptr;
    musicFile.clear();
    paused = false;
    device = Device::Unknown;
}

SDL_RWops* AudioPlayer::State::openFile(const std::string& file) {
    SDL_RWops* rw = Files::open(file);
    if (!rw) loadFailed(file, "cannot open the file", SDL_GetError());
    return rw;
}

SDL_RWops* AudioPlayer::State::openEffect(const std::string& file) {
    SDL_RWops* rw = openFile(file);
    if (!rw || effectFits(rw)) return rw;
    loadFailed(file, "too large for an effect",
               std::to_string(SDL_RWsize(rw)) + " bytes, more than " + std::to_string(kMaxEffectBytes));
    SDL_RWclose(rw);
    return nullptr;
}

std::vector<AheadEffect>::iterator AudioPlayer::State::findAhead(const std::string& file) {
    auto at = std::find_if(ahead.begin(), ahead.end(), [&file](const AheadEffect& a) { return a.file == file; });
    if (at == ahead.end() || at->from == Files::fullPath(file)) return at;
    at->decoded->drop();
    ahead.erase(at);
    return ahead.end();
}

Mix_Chunk* AudioPlayer::State::takeAhead(std::vector<AheadEffect>::iterator at) {
    const std::string file = at->file;
    Decoded decoded = at->decoded->take();
    ahead.erase(at);
    if (!decoded.chunk) {
        loadFailed(file, "not a sound it can decode", decoded.error);
        return nullptr;
    }
    effects.push_back({file, decoded.chunk.release()});
    return effects.back().chunk;
}

void AudioPlayer::State::dropAhead() {
    // Waits for the one the worker may have in hand: it decodes for the device about to close.
    for (AheadEffect& a : ahead) a.decoded->drop();
    ahead.clear();
}

void AudioPlayer::State::loadFailed(const std::string& file, const char* why, const std::string& error) {
    // Named once: a missing shot sound must not flood the log at every shot.
    if (std::find(failed.begin(), failed.end(), file) != failed.end()) return;
    failed.push_back(file);
    ENG_LOG("Audio: cannot load sound %s (%s: %s)", Files::fullPath(file).c_str(), why, error.c_str());
}

Mix_Chunk* AudioPlayer::State::effect(const std::string& file) {
    for (auto& e : effects) {
        if (e.file == file) return e.chunk;
    }
    if (std::find(failed.begin(), failed.end(), file) != failed.end()) return nullptr;
    if (auto inHand = findAhead(file); inHand != ahead.end()) return takeAhead(inHand);
    SDL_RWops* rw = openEffect(file);
    if (!rw) return nullptr;
    std::string error;
    Mix_Chunk* chunk = loadChunk(rw, error);
    if (!chunk) {
        loadFailed(file, "not a sound it can decode", error);
        return nullptr;
    }
    effects.push_back({file, chunk});
    return chunk;
}

void AudioPlayer::State::sweepPitched() {
    std::erase_if(pitched, [](const std::unique_ptr<PitchedCopy>& copy) {
        bool playing = copy->channel >= 0 && Mix_Playing(copy->channel) && Mix_GetChunk(copy->channel) == copy->chunk;
        if (playing) return false;
        Mix_FreeChunk(copy->chunk);
        return true;
    });
}

Mix_Chunk* AudioPlayer::State::pitchedCopy(Mix_Chunk* chunk, float pitch, PitchedCopy*& copy) {
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    if (format != AUDIO_S16SYS || channels <= 0 || chunk->alen < sizeof(int16_t) * channels) return chunk;
    auto made = std::make_unique<PitchedCopy>();
    made->samples = resample(chunk, channels, pitch);
    made->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(made->samples.data()),
                                    static_cast<Uint32>(made->samples.size() * sizeof(int16_t)));
    if (!made->chunk) return chunk;
    copy = made.get();
    pitched.push_back(std::move(made));
    return copy->chunk;
}

AudioPlayer& AudioPlayer::instance() {
    // Never destroyed: the device must not be closed after SDL itself has shut down at exit.
    static AudioPlayer* player = new AudioPlayer();
    return *player;
}

AudioPlayer::AudioPlayer() : state_(std::make_unique<State>()) {}

AudioPlayer::~AudioPlayer() { state_->close(); }

void AudioPlayer::playBackgroundMusic(const std::string& file, bool loop) {
    if (!state_->open()) {
        PlatformLog::debug(kTag, "no device: music %s", file.c_str());
        return;
    }
    if (state_->music && state_->musicFile != file) stopBackgroundMusic(true);
    if (!state_->music) {
        SDL_RWops* rw = state_->openFile(file);
        if (!rw) return;
        std::string error;
        {
            std::lock_guard<std::mutex> turn(loaderTurn());
            state_->music = Mix_LoadMUS_RW(rw, 1);
            if (!state_->music) error = SDL_GetError();
        }
        if (!state_->music) {
            state_->loadFailed(file, "not music it can decode", error);
            return;
        }
        state_->musicFile = file;
    }
    if (Mix_PlayMusic(state_->music, loop ? -1 : 1) != 0) {
        ENG_LOG("Audio: cannot play music %s (%s)", file.c_str(), Mix_GetError());
        return;
    }
    if (state_->paused) Mix_PauseMusic();
}

void AudioPlayer::stopBackgroundMusic(bool releaseData) {
    if (state_->device != State::Device::Open) {
        if (state_->device == State::Device::Missing) PlatformLog::debug(kTag, "no device: stop music");
        return;
    }
    Mix_HaltMusic();
    if (releaseData && state_->music) {
        Mix_FreeMusic(state_->music);
        state_->music = nullptr;
        state_->musicFile.clear();
    }
}

bool AudioPlayer::isBackgroundMusicPlaying() const {
    return state_->device == State::Device::Open && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

std::string AudioPlayer::backgroundMusicFile() const { return state_->musicFile; }

int AudioPlayer::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (!state_->open()) {
        PlatformLog::debug(kTag, "no device: effect %s", file.c_str());
        return -1;
    }
    state_->sweepPitched();
    Mix_Chunk* chunk = state_->effect(file);
    if (!chunk) return -1;
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        PlatformLog::debug(kTag, "every channel busy: %s not played", file.c_str());
        return -1;
    }
    // Volume and panning go on the channel before it starts, so no sample plays unset.
    gain = std::clamp(std::isfinite(gain) ? gain : 1.0f, 0.0f, 1.0f);
    pan = std::clamp(std::isfinite(pan) ? pan : 0.0f, -1.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
    auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(channel, left, right);

    pitch = std::clamp(std::isfinite(pitch) ? pitch : 1.0f, kMinPitch, kMaxPitch);
    PitchedCopy* copy = nullptr;
    if (std::fabs(pitch - 1.0f) > 1e-3f) chunk = state_->pitchedCopy(chunk, pitch, copy);
    int played = Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    if (played < 0) {
        ENG_LOG("Audio: cannot play %s (%s)", file.c_str(), Mix_GetError());
        return -1;
    }
    if (copy) copy->channel = played;
    if (state_->paused) Mix_Pause(played);
    return played;
}

bool AudioPlayer::preloadEffect(const std::string& file) {
    if (!state_->open()) {
        PlatformLog::debug(kTag, "no device: preload %s", file.c_str());
        return false;
    }
    return state_->effect(file) != nullptr;
}

void AudioPlayer::decodeEffectsAhead(const std::vector<std::string>& files) {
    if (!state_->open()) {
        for (const std::string& file : files) PlatformLog::debug(kTag, "no device: preload %s", file.c_str());
        return;
    }
    // One thread: the effects are small, and decoding them must not crowd the game's own.
    if (!state_->worker) state_->worker = std::make_unique<WorkQueue>(1);
    for (const std::string& file : files) {
        const auto& cached = state_->effects;
        if (std::any_of(cached.begin(), cached.end(), [&file](const Effect& e) { return e.file == file; }) ||
            std::find(state_->failed.begin(), state_->failed.end(), file) != state_->failed.end() ||
            state_->findAhead(file) != state_->ahead.end())
            continue;
        // One that cannot be opened, or is too large, is left to its first play or preload, to say
        // so then.
        SDL_RWops* rw = Files::open(file);
        if (!rw) continue;
        if (!effectFits(rw)) {
            SDL_RWclose(rw);
            continue;
        }
        auto stream = std::make_shared<HeldStream>(rw);
        auto decoded = std::make_shared<MadeAhead<Decoded>>([stream] {
            Decoded made;
            made.chunk.reset(loadChunk(stream->take(), made.error));
            return made;
        });
        state_->ahead.push_back({file, Files::fullPath(file), decoded});
        state_->worker->post([decoded] { decoded->makeOnWorker(); });
    }
}

void AudioPlayer::takeEffectsDecodedAhead() {
    while (!state_->ahead.empty()) static_cast<void>(state_->takeAhead(state_->ahead.begin()));
}

void AudioPlayer::stopAllEffects() {
    if (state_->device != State::Device::Open) {
        if (state_->device == State::Device::Missing) PlatformLog::debug(kTag, "no device: stop effects");
        return;
    }
    Mix_HaltChannel(-1);
    state_->sweepPitched();
}

int AudioPlayer::playingEffectCount() const {
    if (state_->device != State::Device::Open) return 0;
    int sounding = 0;
    for (int channel = 0; channel < kChannels; ++channel)
        if (Mix_Playing(channel) && !Mix_Paused(channel)) ++sounding;
    return sounding;
}

void AudioPlayer::pause() {
    if (state_->paused) return;
    state_->paused = true;
    if (state_->device != State::Device::Open) return;
    // The mixer marks a paused channel with the tick of the pause, and tick 0 reads as not paused:
    // a pause in SDL's first millisecond would hold nothing.
    while (SDL_GetTicks64() == 0) SDL_Delay(1);
    Mix_PauseMusic();
    Mix_Pause(-1);
    PlatformLog::debug(kTag, "paused");
}

void AudioPlayer::resume() {
    if (!state_->paused) return;
    state_->paused = false;
    if (state_->device != State::Device::Open) return;
    // Only channels pause() held are paused; music that was stopped does not start again.
    Mix_ResumeMusic();
    Mix_Resume(-1);
    PlatformLog::debug(kTag, "resumed");
}

bool AudioPlayer::isPaused() const { return state_->paused; }

std::vector<std::string> AudioPlayer::cachedEffects() const {
    std::vector<std::string> names;
    for (const auto& e : state_->effects) names.push_back(e.file);
    return names;
}

void AudioPlayer::unloadAllEffects() {
    if (state_->device != State::Device::Open) return;
    state_->dropAhead();
    Mix_HaltChannel(-1);
    state_->sweepPitched();
    for (auto& e : state_->effects) Mix_FreeChunk(e.chunk);
    state_->effects.clear();
    state_->failed.clear();
}

int AudioPlayer::unloadIdleEffects() {
    if (state_->device != State::Device::Open) return 0;
    state_->dropAhead();
    state_->sweepPitched();
    auto onAChannel = [](const Mix_Chunk* chunk) {
        for (int channel = 0; channel < kChannels; ++channel)
            if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) return true;
        return false;
    };
    int freed = 0;
    std::erase_if(state_->effects, [&](const Effect& e) {
        if (onAChannel(e.chunk)) return false;
        Mix_FreeChunk(e.chunk);
        ++freed;
        return true;
    });
    return freed;
}

bool AudioPlayer::hasDevice() { return state_->open(); }

void AudioPlayer::end() { state_->close(); }

}  // namespace eng
