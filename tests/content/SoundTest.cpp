#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <fstream>
#include <set>

#include "GameContent.h"
#include "game/platform/SoundGame.h"

namespace {

std::string lowerExtension(const std::string& name) {
    std::string ext = name.substr(name.rfind('.') + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

std::string head(const std::string& path, size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::string s(n, '\0');
    in.read(s.data(), static_cast<std::streamsize>(n));
    s.resize(static_cast<size_t>(in.gcount()));
    return s;
}

class Sounds : public ::testing::Test {
protected:
    void SetUp() override {
        // Headless machines have no sound card; the dummy driver still decodes everything.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
};

}  // namespace

TEST_F(Sounds, EachFileIsInTheFormatItsExtensionNamesAndDecodes) {
    std::set<std::string> shots;
    for (const std::string& name : sktest::GameContent::soundFiles()) {
        std::string path = sktest::GameContent::inPack(name), magic = head(path, 12);
        ASSERT_EQ(magic.size(), 12u) << name;
        if (lowerExtension(name) == "wav") {
            EXPECT_EQ(magic.substr(0, 4), "RIFF") << name;
            EXPECT_EQ(magic.substr(8, 4), "WAVE") << name;
        } else {
            bool frameSync = static_cast<unsigned char>(magic[0]) == 0xFF && (static_cast<unsigned char>(magic[1]) & 0xE0) == 0xE0;
            EXPECT_TRUE(frameSync || magic.substr(0, 3) == "ID3") << name << " is not MPEG audio";
        }
        if (name == SoundGame::kMusicFile) continue;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        double seconds = chunk->alen / (44100.0 * 2 * 2);
        EXPECT_GT(seconds, 0.04) << name;
        EXPECT_LT(seconds, 3.0) << name;
        // Not silence.
        const Sint16* s = reinterpret_cast<const Sint16*>(chunk->abuf);
        int peak = 0;
        for (Uint32 i = 0; i < chunk->alen / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
        EXPECT_GT(peak, 3000) << name << " is (nearly) silent";
        if (std::count(std::begin(SoundGame::kShotFiles), std::end(SoundGame::kShotFiles), name))
            shots.insert(std::string(reinterpret_cast<const char*>(chunk->abuf), chunk->alen));
        Mix_FreeChunk(chunk);
    }
    EXPECT_EQ(shots.size(), std::size(SoundGame::kShotFiles)) << "every gun has its own shot";
}

TEST_F(Sounds, BackgroundMusicIsAnMp3OfAtLeastThirtySeconds) {
    Mix_Music* music = Mix_LoadMUS(sktest::GameContent::inPack(SoundGame::kMusicFile).c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3);
    EXPECT_GE(Mix_MusicDuration(music), 30.0);
    Mix_FreeMusic(music);
}
