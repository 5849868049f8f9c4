#pragma once
// Music and every sound effect of the game, behind the sound switch.
namespace eng {
class AudioPlayer;
}

class SoundGame {
public:
    SoundGame() = delete;

    // Loaded from the profile at start and flipped by the main menu's sound button.
    static bool isSound;
    // Shot sound of each marine's gun, by marine number.
    static const char* strAlienShoot[5];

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

private:
    static void playEffect(const char* file);
    static eng::AudioPlayer* audio;
};
