/*
 * Sends the game's sounds to the engine's audio player. The effect methods each hand one file to
 * playEffect, which drops the request while isSound is off, and the music method reads the same
 * switch. Loading ignores the switch: effects are decoded singly by preloadEffect, or together by
 * decodeEffectsAhead with takeDecodedEffects after it.
 */
#include "game/platform/SoundGame.h"

#include "engine/audio/AudioPlayer.h"

#include <string>
#include <vector>

bool SoundGame::isSound = true;

void SoundGame::resetForNewRun() { isSound = true; }
const char* SoundGame::strAlienShoot[5] = {kShotFiles[0], kShotFiles[1], kShotFiles[2], kShotFiles[3], kShotFiles[4]};
eng::AudioPlayer* SoundGame::audio = &eng::AudioPlayer::instance();

void SoundGame::playEffect(const char* file) {
    if (isSound) audio->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void SoundGame::preloadEffect(size_t index) {
    // Valid indexes are 0 to 19: 5 shots and 15 other effects. Anything higher is ignored.
    if (index < kEffectCount) (void)audio->preloadEffect(effectFile(index));
}

void SoundGame::decodeEffectsAhead() {
    std::vector<std::string> files;
    for (size_t i = 0; i < kEffectCount; ++i) files.emplace_back(effectFile(i));
    audio->decodeEffectsAhead(files);
}

void SoundGame::takeDecodedEffects() { audio->takeEffectsDecodedAhead(); }

void SoundGame::playBackgroundMusic() {
    // Flipping isSound does not reach music that is already playing; this method must be called
    // again for the change to be heard.
    if (isSound) {
        audio->playBackgroundMusic(kMusicFile, true);
    } else {
        audio->stopBackgroundMusic(false);
    }
}

// The index is not checked, so it must be 0 to 4.
void SoundGame::playMarineShoot(int index) { playEffect(strAlienShoot[index]); }
void SoundGame::playAlienShoot() { playEffect(kAlienShootFile); }
void SoundGame::playGetHeath() { playEffect(kGetHeathFile); }
void SoundGame::playGetMoney() { playEffect(kGetMoneyFile); }
void SoundGame::playGetBullet() { playEffect(kGetBulletFile); }
void SoundGame::playChangeGunOK() { playEffect(kClickFile); }
void SoundGame::playChangeGunFail() { playEffect(kChangeGunFailFile); }
void SoundGame::playClick() { playEffect(kClickFile); }
void SoundGame::playShowPause() { playEffect(kShowPauseFile); }
void SoundGame::playGameOver() { playEffect(kGameOverFile); }
void SoundGame::playAlienDeath() { playEffect(kAlienDeathFile); }
void SoundGame::playExplosion() { playEffect(kExplosionFile); }
void SoundGame::playUpOff() { playEffect(kUpOffFile); }
void SoundGame::playUpOn() { playEffect(kUpOnFile); }
void SoundGame::playHurt() { playEffect(kHurtFile); }
void SoundGame::playHeartbeat() { playEffect(kHeartbeatFile); }
void SoundGame::playAlienHit() { playEffect(kAlienHitFile); }
