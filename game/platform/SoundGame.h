#pragma once
// Music and every sound effect of the game, behind the sound switch.
#include <cstddef>

namespace eng {
class AudioPlayer;
}

class SoundGame {
public:
    SoundGame() = delete;

    // Loaded from the profile at start and flipped by the main menu's sound button.
    static bool isSound;
    // Back to a fresh process: sound on.
    static void resetForNewRun();
    // Shot sound of each marine's gun, by marine number.
    static const char* strAlienShoot[5];

    // Every sound file the game plays.
    static constexpr const char* kMusicFile = "resources/sound/bg.mp3";
    static constexpr const char* kShotFiles[5] = {
        "resources/sound/fire1.WAV", "resources/sound/fire2.WAV", "resources/sound/fire3.wav",
        "resources/sound/fire4.WAV", "resources/sound/fire5.mp3",
    };
    static constexpr const char* kAlienShootFile = "resources/sound/alienshoot.WAV";
    static constexpr const char* kGetHeathFile = "resources/sound/getHeath.mp3";
    static constexpr const char* kGetMoneyFile = "resources/sound/getCoin.wav";
    static constexpr const char* kGetBulletFile = "resources/sound/getBullet.WAV";
    static constexpr const char* kClickFile = "resources/sound/click.mp3";
    static constexpr const char* kChangeGunFailFile = "resources/sound/changeGunFail.WAV";
    static constexpr const char* kShowPauseFile = "resources/sound/show.mp3";
    static constexpr const char* kGameOverFile = "resources/sound/fail.mp3";
    static constexpr const char* kAlienDeathFile = "resources/sound/aliendeath.wav";
    static constexpr const char* kExplosionFile = "resources/sound/explosion.mp3";
    static constexpr const char* kUpOffFile = "resources/sound/upoff.wav";
    static constexpr const char* kUpOnFile = "resources/sound/upon.mp3";
    static constexpr const char* kHurtFile = "resources/sound/hurt.wav";
    static constexpr const char* kHeartbeatFile = "resources/sound/heartbeat.wav";
    static constexpr const char* kAlienHitFile = "resources/sound/alienhit.wav";
    // The effects other than the shots; the gun-change click is the menu click.
    static constexpr const char* kEffectFiles[] = {
        kAlienShootFile,    kGetHeathFile,  kGetMoneyFile, kGetBulletFile,  kClickFile,
        kChangeGunFailFile, kShowPauseFile, kGameOverFile, kAlienDeathFile, kExplosionFile,
        kUpOffFile,         kUpOnFile,      kHurtFile,     kHeartbeatFile,  kAlienHitFile,
    };

    // Every effect file, the shots first.
    static constexpr size_t kEffectCount = 5 + sizeof(kEffectFiles) / sizeof(kEffectFiles[0]);
    static const char* effectFile(size_t index) { return index < 5 ? kShotFiles[index] : kEffectFiles[index - 5]; }
    // Decodes one effect into the cache ahead of its first play (which would otherwise decode it
    // in the middle of a frame of play).
    static void preloadEffect(size_t index);
    // Every effect decoded on a worker thread while the game goes on (behind the splash), then
    // all of them put in the cache, those that cannot be loaded reported.
    static void decodeEffectsAhead();
    static void takeDecodedEffects();

    // Plays the music looping while the switch is on; stops it (keeping it loaded) while off.
    static void playBackgroundMusic();
    static void playMarineShoot(int index);
    static void playAlienShoot();
    static void playGetHeath();
    static void playGetMoney();
    static void playGetBullet();
    static void playChangeGunOK();
    static void playChangeGunFail();
    static void playClick();
    static void playShowPause();
    static void playGameOver();
    static void playAlienDeath();
    static void playExplosion();
    static void playUpOff();
    static void playUpOn();
    // The marine hit by an alien's bullet or body.
    static void playHurt();
    // One beat of the low-health heartbeat.
    static void playHeartbeat();
    // A marine bullet hits an alien that lives on.
    static void playAlienHit();

private:
    static void playEffect(const char* file);
    static eng::AudioPlayer* audio;
};
