/*
 * Checks that the sound functions start the right files and that the sound switch silences them,
 * using the audio player's effect cache as the witness. A test empties that cache, calls a
 * function through its pointer or by marine number, then reads back which files were loaded. The
 * fixture points the content root at the real pack and collects the log, and a test fails if a
 * line was logged by its end. SoundGame::isSound is shared static state, so it is switched on
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "game/platform/SoundGame.h"

namespace {

struct Operation {
    const char* name;
    void (*play)();
    const char* file;
};

// playChangeGunOK and playClick share click.mp3. The cache is emptied before each row, so a file
// left by one row can't pass for the next.
const Operation kEffects[] = {
    {"playAlienShoot", SoundGame::playAlienShoot, "resources/sound/alienshoot.WAV"},
    {"playGetHeath", SoundGame::playGetHeath, "resources/sound/getHeath.mp3"},
    {"playGetMoney", SoundGame::playGetMoney, "resources/sound/getCoin.wav"},
    {"playGetBullet", SoundGame::playGetBullet, "resources/sound/getBullet.WAV"},
    {"playChangeGunOK", SoundGame::playChangeGunOK, "resources/sound/click.mp3"},
    {"playChangeGunFail", SoundGame::playChangeGunFail, "resources/sound/changeGunFail.WAV"},
    {"playClick", SoundGame::playClick, "resources/sound/click.mp3"},
    {"playShowPause", SoundGame::playShowPause, "resources/sound/show.mp3"},
    {"playGameOver", SoundGame::playGameOver, "resources/sound/fail.mp3"},
    {"playAlienDeath", SoundGame::playAlienDeath, "resources/sound/aliendeath.wav"},
    {"playExplosion", SoundGame::playExplosion, "resources/sound/explosion.mp3"},
    {"playUpOff", SoundGame::playUpOff, "resources/sound/upoff.wav"},
    {"playUpOn", SoundGame::playUpOn, "resources/sound/upon.mp3"},
    {"playHurt", SoundGame::playHurt, "resources/sound/hurt.wav"},
    {"playHeartbeat", SoundGame::playHeartbeat, "resources/sound/heartbeat.wav"},
    {"playAlienHit", SoundGame::playAlienHit, "resources/sound/alienhit.wav"},
};

const char* const kShots[5] = {"resources/sound/fire1.WAV", "resources/sound/fire2.WAV", "resources/sound/fire3.wav",
                               "resources/sound/fire4.WAV", "resources/sound/fire5.mp3"};

// The real content pack on SDL2_mixer's dummy device.
class SoundGameTest : public ::testing::Test {
protected:
    eng::AudioPlayer* audio = &eng::AudioPlayer::instance();
    // Read when the fixture is built, before SetUp changes the root, so TearDown can put the old
    // one back.
    std::string previousRoot = eng::Files::contentRoot();
    std::vector<std::string> log;
    int sinkId = 0;

    void SetUp() override {
        eng::Files::setContentRoot(SKARNOX_CONTENT_DIR);
        sinkId = eng::Log::addSink([this](const std::string& line) { log.push_back(line); });
        ASSERT_TRUE(audio->hasDevice());
        SoundGame::isSound = true;
    }
    void TearDown() override {
        // log.front() is evaluated only when the check fails, so an empty log is not asked for its
        // first line.
        EXPECT_TRUE(log.empty()) << log.front();
        // The sink writes into this fixture's log, so it must be gone before the fixture is
        // destroyed.
        eng::Log::removeSink(sinkId);
        audio->end();
        eng::Files::setContentRoot(previousRoot);
        SoundGame::isSound = true;
    }
    // Whatever one call loads and starts, from an empty cache.
    std::vector<std::string> loadedBy(void (*play)()) {
        audio->unloadAllEffects();
        play();
        return audio->cachedEffects();
    }
};

}  // namespace

TEST_F(SoundGameTest, EachEffectPlaysItsOwnFile) {
    for (const Operation& op : kEffects) {
        EXPECT_EQ(loadedBy(op.play), std::vector<std::string>{op.file}) << op.name;
        EXPECT_GE(audio->playingEffectCount(), 1) << op.name;
    }
}

TEST_F(SoundGameTest, EachMarineShotPlaysItsGunsFile) {
    for (int marine = 0; marine < 5; ++marine) {
        // The game's own table is compared by content, letter case included, then the file really
        // loaded is compared with the same entry.
        EXPECT_STREQ(SoundGame::strAlienShoot[marine], kShots[marine]);
        audio->unloadAllEffects();
        SoundGame::playMarineShoot(marine);
        EXPECT_EQ(audio->cachedEffects(), std::vector<std::string>{kShots[marine]}) << marine;
        EXPECT_GE(audio->playingEffectCount(), 1) << marine;
    }
}

TEST_F(SoundGameTest, SwitchedOffNothingPlaysAndTheMusicStops) {
    SoundGame::playBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->backgroundMusicFile(), "resources/sound/bg.mp3");

    SoundGame::isSound = false;
    SoundGame::playBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Stopped, not released: turning sound on again starts it without a reload.
    EXPECT_EQ(audio->backgroundMusicFile(), "resources/sound/bg.mp3");
    for (const Operation& op : kEffects) {
        EXPECT_TRUE(loadedBy(op.play).empty()) << op.name;
        EXPECT_EQ(audio->playingEffectCount(), 0) << op.name;
    }
    for (int marine = 0; marine < 5; ++marine) {
        SoundGame::playMarineShoot(marine);
        EXPECT_EQ(audio->playingEffectCount(), 0) << marine;
    }
    // loadedBy last emptied the cache before the final effect, so an empty cache here shows that
    // the five shots loaded nothing either.
    EXPECT_TRUE(audio->cachedEffects().empty());

    SoundGame::isSound = true;
    SoundGame::playBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}
