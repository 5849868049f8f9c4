#pragma once
// Background music and one-shot effects. Sounds are loaded once and kept; formats are found from
// the file's content, so the name's extension (and its letter case) does not matter.
// Without an audio device every call still returns normally: the game just runs silent.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioPlayer {
public:
    // The player the whole process shares. Safe to ask for during static initialisation:
    // the device is opened by the first call that needs it.
    static AudioPlayer& instance();

    // Effects are decoded whole, into memory, when first played or preloaded: a file larger than
    // this is refused as an effect (the game's are under 64 KB). Music streams from its file as it
    // plays, so its size is not limited.
    static constexpr long long kMaxEffectBytes = 2LL << 20;

    AudioPlayer();
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Starts the file from its beginning; the previous music stops.
    void playBackgroundMusic(const std::string& file, bool loop);
    // Stops the music; its data stays loaded for the next play unless released.
    void stopBackgroundMusic(bool releaseData = false);
    // Playing and heard: false while paused.
    bool isBackgroundMusicPlaying() const;
    // The music file kept loaded, empty when none is.
    std::string backgroundMusicFile() const;

    // Plays an effect at a pitch (1 = as recorded), a pan (-1 left .. 1 right) and a gain (0 .. 1).
    // Returns the channel it plays on, or -1 when it does not play.
    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
    // Loads an effect into the cache without playing it; false when it cannot be loaded.
    [[nodiscard]] bool preloadEffect(const std::string& file);
    // Starts decoding effects on a worker thread, in this order, while the game goes on. Each goes
    // into the cache when it is first played or preloaded, or when takeEffectsDecodedAhead() takes
    // them all; one asked for before the worker got to it is decoded then, one the worker has in
    // hand is waited for. What cannot be loaded is reported at that moment, as preloadEffect does,
    // so the log reads the same whichever thread was quicker.
    void decodeEffectsAhead(const std::vector<std::string>& files);
    // Every effect decodeEffectsAhead was given into the cache, in its order.
    void takeEffectsDecodedAhead();
    void stopAllEffects();
    // Effects sounding right now (not those held by pause()).
    int playingEffectCount() const;
    // Names of the effects in the cache, in the order they were loaded.
    std::vector<std::string> cachedEffects() const;
    // Frees every cached effect and drops those being decoded ahead.
    void unloadAllEffects();
    // Frees the cached effects no channel has now (sounding or held), which are read again from
    // the content when next played; returns how many went. For a phone short of memory.
    int unloadIdleEffects();

    // The app went to the background: the music and every effect hold where they are, and sounds
    // started meanwhile wait with them. resume() lets what was sounding go on; a sound stopped in
    // between stays stopped.
    void pause();
    void resume();
    bool isPaused() const;

    // True when a device is open (opening it if this is the first call that needs one).
    bool hasDevice();
    // Stops everything, frees every sound (waiting for a decode ahead in hand) and closes the
    // device; the next call opens it again.
    void end();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace eng
