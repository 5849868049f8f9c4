/*
 * Plays short generated tones through the player and checks what it reports: what sounds, what is
 * cached, what is logged. toneWav builds each sound in memory, the temporary folder holds it as a
 * file, and ContentRoot lets the fixture's tests ask for it by relative name. LogCapture collects
 * engine log lines while it lives. The mixer has its own thread, so tests poll through eventually
 * or sleep for several lengths of a short tone. The last test does without the fixture and opens
 * its own player under a driver name SDL doesn't have.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/platform/PlatformLog.h"
#include "support/TempDir.h"

namespace {

// Low byte first, as RIFF stores its numbers: 0x1234 goes out as 34, then 12. put32 sends its low
// half first for the same reason.
void put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

// A mono 16-bit PCM tone in a RIFF/WAVE container.
std::string toneWav(double seconds, int rate = 22050) {
    auto frames = static_cast<uint32_t>(seconds * rate);
    std::string out = "RIFF";
    // The RIFF size leaves out its own first eight bytes: 4 for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36. A 0.05 s tone has 1102 frames, so 2240.
    put32(out, 36 + frames * 2);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, static_cast<uint32_t>(rate));
    put32(out, static_cast<uint32_t>(rate) * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        // Going through int16_t first keeps the bits of negative samples: -1 is written as ff ff.
        // The peak of 8000 stays well inside the 16-bit range.
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
    }
    return out;
}

// The sink holds this, so a capture must stay at its address until the destructor removes it.
// lines is declared before id, so it already exists when the sink is registered.
struct LogCapture {
    std::vector<std::string> lines;
    int id;
    LogCapture() : id(eng::Log::addSink([this](const std::string& l) { lines.push_back(l); })) {}
    ~LogCapture() { eng::Log::removeSink(id); }
};

// The member initializer reads the old root before the constructor body sets the new one, which is
// what lets the destructor put it back.
struct ContentRoot {
    std::string previous = eng::Files::contentRoot();
    explicit ContentRoot(const std::string& dir) { eng::Files::setContentRoot(dir); }
    ~ContentRoot() { eng::Files::setContentRoot(previous); }
};

// Waits for the mixer (which runs on its own thread) to reach a state; false if it never does.
template <typename Pred>
bool eventually(Pred pred) {
    for (int i = 0; i < 500; ++i) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return pred();
}

// Member order matters: root needs dir's path, and destruction runs backwards, so the player goes
// first, the old root returns next and the folder goes last. TearDown closes the player before
// that, while its files still exist.
class AudioPlayerTest : public ::testing::Test {
protected:
    sktest::TempDir dir;
    ContentRoot root{dir.path()};
    eng::AudioPlayer player;
    void TearDown() override { player.end(); }
};

}  // namespace

TEST_F(AudioPlayerTest, EffectsAreFoundByContentAndLoadedOnce) {
    dir.write("resources/sound/beep.WAV", toneWav(0.5));
    dir.write("resources/sound/wav-named.mp3", toneWav(0.5));
    ASSERT_TRUE(player.hasDevice());

    EXPECT_GE(player.playEffect("resources/sound/beep.WAV"), 0);
    EXPECT_GE(player.playEffect("resources/sound/beep.WAV", false, 1.0f, 0.0f, 1.0f), 0);
    EXPECT_GE(player.playEffect("resources/sound/wav-named.mp3"), 0);
    EXPECT_EQ(player.cachedEffects(),
              (std::vector<std::string>{"resources/sound/beep.WAV", "resources/sound/wav-named.mp3"}));
    EXPECT_GE(player.playingEffectCount(), 1);

    player.stopAllEffects();
    EXPECT_EQ(player.playingEffectCount(), 0);
    player.unloadAllEffects();
    EXPECT_TRUE(player.cachedEffects().empty());
}

TEST_F(AudioPlayerTest, PitchPanAndGainPlayAndPitchedCopiesEndWithTheirSound) {
    dir.write("resources/sound/beep.wav", toneWav(0.05));
    const struct {
        float pitch, pan, gain;
    } cases[] = {{2.0f, -1.0f, 0.5f}, {0.5f, 1.0f, 1.0f}, {0.001f, 0.3f, 2.0f}, {NAN, NAN, NAN}};
    // Taken as a plain speed factor, 0.001 would stretch the 0.05 s tone to 50 s, far beyond the
    // five seconds or so that eventually waits. The count can reach zero below only if the player
    // bounds the pitch. NAN must still get a channel.
    for (const auto& c : cases) {
        int channel = player.playEffect("resources/sound/beep.wav", false, c.pitch, c.pan, c.gain);
        EXPECT_GE(channel, 0) << c.pitch;
    }
    // Four plays at different pitches leave one entry: the pitched copies are not listed in the
    // cache.
    EXPECT_EQ(player.cachedEffects().size(), 1u);
    EXPECT_TRUE(eventually([&] { return player.playingEffectCount() == 0; }));
    // Looping keeps sounding until stopped.
    int looping = player.playEffect("resources/sound/beep.wav", true, 1.5f);
    ASSERT_GE(looping, 0);
    // At pitch 1.5 one pass takes about 33 ms, so 200 ms covers six; without looping the sound
    // would be over.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(player.playingEffectCount(), 1);
    player.stopAllEffects();
    EXPECT_EQ(player.playingEffectCount(), 0);
}

TEST_F(AudioPlayerTest, MusicLoopsAndStopsWithoutReleasingItsData) {
    dir.write("resources/sound/music.WAV", toneWav(0.05));
    player.playBackgroundMusic("resources/sound/music.WAV", false);
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    EXPECT_TRUE(eventually([&] { return !player.isBackgroundMusicPlaying(); }));

    player.playBackgroundMusic("resources/sound/music.WAV", true);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(player.isBackgroundMusicPlaying());

    player.stopBackgroundMusic();
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    EXPECT_EQ(player.backgroundMusicFile(), "resources/sound/music.WAV");
    // Played again from the kept data, even with the file gone.
    std::remove(dir.file("resources/sound/music.WAV").c_str());
    player.playBackgroundMusic("resources/sound/music.WAV", true);
    EXPECT_TRUE(player.isBackgroundMusicPlaying());

    player.stopBackgroundMusic(true);
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    EXPECT_EQ(player.backgroundMusicFile(), "");
}

TEST_F(AudioPlayerTest, PauseHoldsEverySoundAndResumeLetsWhatWasSoundingGoOn) {
    dir.write("resources/sound/music.WAV", toneWav(0.05));
    dir.write("resources/sound/loop.wav", toneWav(0.05));
    dir.write("resources/sound/long.wav", toneWav(2.0));
    player.playBackgroundMusic("resources/sound/music.WAV", true);
    ASSERT_GE(player.playEffect("resources/sound/loop.wav", true), 0);
    ASSERT_TRUE(player.isBackgroundMusicPlaying());

    player.pause();
    // Pauses are not counted: the single resume below must undo both.
    player.pause();
    EXPECT_TRUE(player.isPaused());
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    EXPECT_EQ(player.playingEffectCount(), 0);
    // A sound started while paused waits with the others; none ends meanwhile.
    EXPECT_GE(player.playEffect("resources/sound/long.wav"), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(player.playingEffectCount(), 0);

    player.resume();
    EXPECT_FALSE(player.isPaused());
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    // The loop and the 2 s tone started during the pause. Music is asked about separately and is
    // not in this count.
    EXPECT_EQ(player.playingEffectCount(), 2);

    // What is stopped while paused stays stopped.
    player.pause();
    player.stopBackgroundMusic();
    player.stopAllEffects();
    player.resume();
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    EXPECT_EQ(player.playingEffectCount(), 0);
    // Music started while paused is heard once the player resumes.
    player.pause();
    player.playBackgroundMusic("resources/sound/music.WAV", true);
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    player.resume();
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
}

// An effect is decoded whole into memory, so its file has an effect's size: a larger one (a 1 GB
// WAV took 1 GB) is refused in one line, decoded ahead or not. The same file as music streams.
TEST_F(AudioPlayerTest, AnEffectLargerThanAnEffectMayBeIsRefusedAndMusicStreams) {
    // The tone takes 2 * 22050 = 44100 bytes a second, so the division gives the length that just
    // fills the limit and the added second goes past it. A limit of 4410000 bytes, for example,
    // would give 101 s.
    const double seconds = static_cast<double>(eng::AudioPlayer::kMaxEffectBytes) / (2 * 22050) + 1;
    const std::string big = "resources/sound/long.wav";
    dir.write(big, toneWav(seconds));
    LogCapture log;
    // Decoding ahead, preloading and playing all ask for the same file, yet one line is expected
    // in total: a refusal already reported must not be reported again.
    player.decodeEffectsAhead({big});
    player.takeEffectsDecodedAhead();
    EXPECT_FALSE(player.preloadEffect(big));
    EXPECT_EQ(player.playEffect(big), -1);
    EXPECT_TRUE(player.cachedEffects().empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Audio: cannot load sound " + dir.file(big) + " (too large for an effect: "),
              std::string::npos)
        << log.lines[0];
    player.playBackgroundMusic(big, true);
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(AudioPlayerTest, UnloadableSoundsAreNamedOnceInTheLog) {
    dir.write("resources/sound/noise.wav", std::string(4000, '\x5a'));
    LogCapture log;
    const std::vector<std::string> bad = {"resources/sound/gone.WAV", "resources/sound/noise.wav"};
    for (const auto& name : bad) {
        EXPECT_EQ(player.playEffect(name), -1);
        EXPECT_EQ(player.playEffect(name), -1);
        EXPECT_FALSE(player.preloadEffect(name));
    }
    player.playBackgroundMusic("resources/sound/absent-music.mp3", true);
    EXPECT_FALSE(player.isBackgroundMusicPlaying());

    // Seven requests, three lines: two plays and a preload for each bad effect, and one for the
    // music. ASSERT, because the lines are indexed next.
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_NE(log.lines[0].find(dir.file("resources/sound/gone.WAV")), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find(dir.file("resources/sound/noise.wav")), std::string::npos) << log.lines[1];
    EXPECT_NE(log.lines[2].find(dir.file("resources/sound/absent-music.mp3")), std::string::npos) << log.lines[2];
    EXPECT_TRUE(player.cachedEffects().empty());
}

TEST_F(AudioPlayerTest, EffectsDecodedAheadPlayWhenAskedForAndJoinTheCacheInTheirOrder) {
    const std::vector<std::string> files = {"resources/sound/a.wav", "resources/sound/b.wav", "resources/sound/c.wav"};
    for (const std::string& f : files) dir.write(f, toneWav(1.5));
    player.decodeEffectsAhead(files);
    // Asked for before the worker can have reached it: it plays all the same.
    EXPECT_GE(player.playEffect(files[2]), 0);
    // Only the played file is listed: what the worker decodes joins the cache when it is taken,
    // not when it is ready.
    EXPECT_EQ(player.cachedEffects(), (std::vector<std::string>{files[2]}));
    player.takeEffectsDecodedAhead();
    // The third file is in the cache already, so taking adds just the other two, in the order they
    // were handed over.
    EXPECT_EQ(player.cachedEffects(), (std::vector<std::string>{files[2], files[0], files[1]}));

    // Closing while the worker decodes waits for it and frees everything; the next play decodes anew.
    player.unloadAllEffects();
    player.decodeEffectsAhead(files);
    player.end();
    EXPECT_TRUE(player.cachedEffects().empty());
    EXPECT_GE(player.playEffect(files[0]), 0);
    EXPECT_EQ(player.cachedEffects(), (std::vector<std::string>{files[0]}));
}

TEST_F(AudioPlayerTest, AnEffectThatCannotBeDecodedAheadIsReportedAsAPreloadReportsIt) {
    const std::string noise = "resources/sound/noise.wav", gone = "resources/sound/gone.wav",
                      fine = "resources/sound/fine.wav";
    dir.write(noise, std::string(4000, '\x5a'));
    dir.write(fine, toneWav(0.2));
    std::vector<std::string> onTheSpot;
    {
        LogCapture log;
        EXPECT_FALSE(player.preloadEffect(noise));
        EXPECT_FALSE(player.preloadEffect(gone));
        onTheSpot = log.lines;
    }
    ASSERT_EQ(onTheSpot.size(), 2u);
    // A failed sound is named once, so the player has to forget its failures here, or the noise
    // line could not come again below.
    player.unloadAllEffects();

    LogCapture log;
    player.decodeEffectsAhead({noise, gone, fine});
    // Gives the worker time to get through these small files, so that an empty log means its
    // findings are being held back.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Nothing is said from the worker's thread, nor before the effects are taken.
    EXPECT_TRUE(log.lines.empty());
    player.takeEffectsDecodedAhead();
    EXPECT_EQ(log.lines, (std::vector<std::string>{onTheSpot[0]}));
    // One that could not be opened is left to its first use to report.
    EXPECT_EQ(player.playEffect(gone), -1);
    EXPECT_EQ(log.lines, onTheSpot);
    EXPECT_EQ(player.cachedEffects(), (std::vector<std::string>{fine}));
}

TEST(AudioPlayerNoDevice, EveryCallReturnsAndOnlyTheOpeningIsInTheEngineLog) {
    sktest::TempDir dir;
    dir.write("beep.wav", toneWav(0.1));
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied, since setenv may invalidate the pointer that getenv returned.
    std::string saved = previous ? previous : "";
    // SDL reads this variable when audio is opened, so it has to be set before the player is made.
    // No driver has this name, so opening fails.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);

    LogCapture log;
    std::vector<std::string> debug;
    eng::PlatformLog::setSink(
        [&](const std::string& tag, const std::string& text) { debug.push_back(tag + ": " + text); });
    {
        eng::AudioPlayer player;
        EXPECT_FALSE(player.hasDevice());
        player.playBackgroundMusic(dir.file("beep.wav"), true);
        EXPECT_FALSE(player.isBackgroundMusicPlaying());
        player.stopBackgroundMusic();
        EXPECT_EQ(player.playEffect(dir.file("beep.wav"), false, 1.0f, 0.0f, 1.0f), -1);
        player.stopAllEffects();
        EXPECT_EQ(player.playingEffectCount(), 0);
    }
    // The sink refers to the local debug and must not outlive it. Sink and variable are both put
    // back before the ASSERT below can leave the test.
    eng::PlatformLog::setSink(nullptr);
    if (previous) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }

    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("no audio device"), std::string::npos) << log.lines[0];
    // As many lines as there were play and stop calls above: two for music, two for effects. The
    // queries add none.
    EXPECT_EQ(debug.size(), 4u);
    for (const auto& line : debug) EXPECT_EQ(line.rfind("Audio: no device", 0), 0u) << line;
}
