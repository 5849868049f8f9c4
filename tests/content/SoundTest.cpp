#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <vector>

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

// A sound decoded the way the game hears it, as samples of one channel scaled to -1..1.
struct Decoded {
    std::vector<double> samples;
    int rate = 0;
};

// RMS in dB of full scale after a second-order Butterworth high-pass at 300 Hz: roughly what a
// phone's small speaker leaves of the sound.
double speakerRmsDb(const Decoded& d) {
    const double w = 2 * M_PI * 300.0 / d.rate, alpha = std::sin(w) / (2 * std::sqrt(0.5)), c = std::cos(w);
    const double a0 = 1 + alpha, b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, b2 = b0, a1 = -2 * c / a0,
                 a2 = (1 - alpha) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0, sum = 0;
    for (double x : d.samples) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        sum += y * y;
    }
    return 10 * std::log10(std::max(sum / static_cast<double>(d.samples.size()), 1e-12));
}

double dcOffset(const Decoded& d) {
    double sum = 0;
    for (double x : d.samples) sum += x;
    return sum / static_cast<double>(d.samples.size());
}

// Samples at (or within a step of) full scale: the encoder or the mix ran out of headroom.
long clippedSamples(const Decoded& d) {
    return std::count_if(d.samples.begin(), d.samples.end(), [](double x) { return std::fabs(x) >= 32766.0 / 32768; });
}

// The longest run of samples standing still well away from zero: the flat top of a square wave,
// which a small speaker turns into a harsh buzz. A sine of any pitch we use stays still for a
// few samples at most at its crest.
long longestFlatTop(const Decoded& d) {
    long longest = 0, run = 0;
    for (size_t i = 1; i < d.samples.size(); ++i) {
        bool still = std::fabs(d.samples[i]) > 0.25 && std::fabs(d.samples[i] - d.samples[i - 1]) <= 2.0 / 32768;
        run = still ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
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
        for (Mix_Chunk* chunk : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    // Decodes a whole file (an effect or the music) through the mixer's own decoders.
    Decoded decode(const std::string& name) {
        Decoded d;
        Uint16 format = 0;
        int channels = 0;
        if (!Mix_QuerySpec(&d.rate, &format, &channels)) return d;
        Mix_Chunk* chunk = Mix_LoadWAV(sktest::GameContent::inPack(name).c_str());
        if (!chunk) return d;
        chunks_.push_back(chunk);
        const Sint16* s = reinterpret_cast<const Sint16*>(chunk->abuf);
        for (Uint32 i = 0; i < chunk->alen / 2; i += static_cast<Uint32>(channels)) d.samples.push_back(s[i] / 32768.0);
        return d;
    }

private:
    std::vector<Mix_Chunk*> chunks_;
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
            bool frameSync =
                static_cast<unsigned char>(magic[0]) == 0xFF && (static_cast<unsigned char>(magic[1]) & 0xE0) == 0xE0;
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

TEST_F(Sounds, NoneHasADcOffsetClipsOrBuzzesWithFlatTops) {
    std::vector<std::string> names = sktest::GameContent::soundFiles();
    for (const std::string& name : names) {
        Decoded d = decode(name);
        ASSERT_FALSE(d.samples.empty()) << name << ": " << Mix_GetError();
        EXPECT_LT(std::fabs(dcOffset(d)), 0.01) << name << " sits off zero";
        EXPECT_EQ(clippedSamples(d), 0) << name << " clips";
        EXPECT_LT(longestFlatTop(d), 12) << name << " has flat-topped waves";
    }
}

// A stream of copies of a sound, one starting every `period` seconds, mixed over `seconds`: how a
// gun held down sounds.
Decoded repeated(const Decoded& d, double period, double seconds) {
    Decoded out;
    out.rate = d.rate;
    out.samples.assign(static_cast<size_t>(seconds * d.rate), 0.0);
    for (double t = 0; t < seconds; t += period)
        for (size_t i = 0, at = static_cast<size_t>(t * d.rate); i < d.samples.size() && at + i < out.samples.size();
             ++i)
            out.samples[at + i] += d.samples[i];
    return out;
}

// The loudest 100 ms of a sound through the speaker: how loud it is while it sounds.
double loudestTenthDb(const Decoded& d) {
    const size_t window = static_cast<size_t>(d.rate / 10), hop = window / 4;
    if (d.samples.size() <= window) return speakerRmsDb(d);
    double loudest = -200;
    for (size_t at = 0; at + window <= d.samples.size(); at += hop) {
        Decoded part{std::vector<double>(d.samples.begin() + static_cast<long>(at),
                                         d.samples.begin() + static_cast<long>(at + window)),
                     d.rate};
        loudest = std::max(loudest, speakerRmsDb(part));
    }
    return loudest;
}

// The mix, through a small speaker's high-pass: the ordinary effects stay within 6 dB of one
// another, so no pickup drowns a shot; the music sits about 6 dB under the guns fired at 6 shots a
// second; the hurt and low-health sounds stand above the loudest of those guns. The figures are
// printed for the record.
TEST_F(Sounds, TheMixPutsTheMusicUnderTheGunsAndTheWarningsOverThem) {
    const std::set<std::string> warnings{SoundGame::kHurtFile, SoundGame::kHeartbeatFile};
    double loudest = -200, quietest = 0, loudestGun = -200, gunSum = 0;
    std::string loud, quiet;
    std::printf("RMS through a 300 Hz high-pass, dB of full scale:\n");
    for (const std::string& name : sktest::GameContent::soundFiles()) {
        Decoded d = decode(name);
        ASSERT_FALSE(d.samples.empty()) << name << ": " << Mix_GetError();
        double db = speakerRmsDb(d);
        std::printf("  %-36s %6.1f\n", name.c_str(), db);
        if (name == SoundGame::kMusicFile || warnings.count(name)) continue;
        if (db > loudest) loudest = db, loud = name;
        if (db < quietest) quietest = db, quiet = name;
    }
    EXPECT_LE(loudest - quietest, 6.0) << loud << " at " << loudest << " dB against " << quiet << " at " << quietest;

    for (const char* shot : SoundGame::kShotFiles) {
        const double db = speakerRmsDb(repeated(decode(shot), 1.0 / 6, 3.0));
        std::printf("  %-36s %6.1f at 6 shots a second\n", shot, db);
        loudestGun = std::max(loudestGun, db);
        gunSum += db;
    }
    const double under = gunSum / std::size(SoundGame::kShotFiles) - speakerRmsDb(decode(SoundGame::kMusicFile));
    std::printf("  music under the guns: %.1f dB\n", under);
    EXPECT_GE(under, 5.0);
    EXPECT_LE(under, 8.0);
    for (const std::string& name : warnings) {
        const double db = loudestTenthDb(decode(name));
        std::printf("  %-36s %6.1f at its loudest 100 ms\n", name.c_str(), db);
        EXPECT_GE(db, loudestGun + 1.0) << name << " is not heard over the guns at " << loudestGun << " dB";
    }
}

// The music is not one phrase played over and over: each quarter of it differs from the others
// (a quarter that repeated another would match it sample for sample, a correlation near 1).
TEST_F(Sounds, TheMusicsQuartersAreNotOnePhraseRepeated) {
    Decoded d = decode(SoundGame::kMusicFile);
    ASSERT_GT(d.samples.size(), 4000u) << Mix_GetError();
    const size_t quarter = d.samples.size() / 4;
    auto correlation = [&](size_t a, size_t b) {
        double ab = 0, aa = 0, bb = 0;
        for (size_t i = 0; i < quarter; ++i) {
            const double x = d.samples[a * quarter + i], y = d.samples[b * quarter + i];
            ab += x * y, aa += x * x, bb += y * y;
        }
        return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 1.0;
    };
    for (size_t a = 0; a < 4; ++a)
        for (size_t b = a + 1; b < 4; ++b) {
            std::printf("music quarters %zu and %zu: correlation %.2f\n", a + 1, b + 1, correlation(a, b));
            EXPECT_LT(correlation(a, b), 0.8) << "quarters " << a + 1 << " and " << b + 1 << " are one phrase";
        }
}

// The music loops: it starts at once, and its last sample leads into its first without a click.
TEST_F(Sounds, TheMusicLoopsWithoutASilenceOrAClick) {
    Decoded d = decode(SoundGame::kMusicFile);
    ASSERT_GT(d.samples.size(), 1000u) << Mix_GetError();
    // No gap at the start: the first 5 ms already carry sound.
    double head = 0;
    for (size_t i = 0; i < static_cast<size_t>(d.rate / 200); ++i) head = std::max(head, std::fabs(d.samples[i]));
    EXPECT_GT(head, 0.02) << "the music starts with silence";
    // Across the seam the wave moves no more than it does between neighbouring samples elsewhere.
    std::vector<double> steps;
    for (size_t i = 1; i < d.samples.size(); ++i) steps.push_back(std::fabs(d.samples[i] - d.samples[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
    double usualStep = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::fabs(d.samples.front() - d.samples.back()), usualStep)
        << "the loop jumps from " << d.samples.back() << " to " << d.samples.front();
}
