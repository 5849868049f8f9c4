#include "game/platform/SoundGame.h"

#include "engine/audio/AudioPlayer.h"

bool SoundGame::isSound = true;
const char* SoundGame::strAlienShoot[5] = {
    "resources/sound/fire1.WAV", "resources/sound/fire2.WAV", "resources/sound/fire3.wav",
    "resources/sound/fire4.WAV", "resources/sound/fire5.mp3",
};
eng::AudioPlayer* SoundGame::audio = eng::AudioPlayer::shared();

void SoundGame::playEffect(const char* file) {
    if (isSound) audio->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void SoundGame::playBackgroundMusic() {
    if (isSound) {
        audio->playBackgroundMusic("resources/sound/bg.mp3", true);
    } else {
        audio->stopBackgroundMusic(false);
    }
}

void SoundGame::playMarineShoot(int index) { playEffect(strAlienShoot[index]); }
void SoundGame::playAlienShoot() { playEffect("resources/sound/alienshoot.WAV"); }
void SoundGame::playGetHeath() { playEffect("resources/sound/getHeath.mp3"); }
void SoundGame::playGetMoney() { playEffect("resources/sound/getCoin.wav"); }
void SoundGame::playGetBullet() { playEffect("resources/sound/getBullet.WAV"); }
void SoundGame::playChangeGunOK() { playEffect("resources/sound/click.mp3"); }
void SoundGame::playChangeGunFail() { playEffect("resources/sound/changeGunFail.WAV"); }
void SoundGame::playClick() { playEffect("resources/sound/click.mp3"); }
void SoundGame::playShowPause() { playEffect("resources/sound/show.mp3"); }
void SoundGame::playGameOver() { playEffect("resources/sound/fail.mp3"); }
void SoundGame::playAlienDeath() { playEffect("resources/sound/aliendeath.wav"); }
void SoundGame::playExplosion() { playEffect("resources/sound/explosion.mp3"); }
void SoundGame::playUpOff() { playEffect("resources/sound/upoff.wav"); }
void SoundGame::playUpOn() { playEffect("resources/sound/upon.mp3"); }
