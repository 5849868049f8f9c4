// The pack as one zip archive: the same entries as the folder, read through the engine's content
// source; a damaged archive refused in one line when it is opened, a missing entry as a missing
// file is.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/audio/AudioPlayer.h"
#include "engine/base/Files.h"
#include "engine/render/Texture.h"
#include "game/platform/SoundGame.h"
#include "support/Harness.h"
#include "support/ZipBytes.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line endings as they are, which the byte comparisons need.
std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& data) {
    // The temporary stream closes at the end of the statement, so the data is on disk before the
    // caller opens the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
}

// The content source and the audio player are shared by the whole process, so each test opens the
// pack it wants and the fixture puts the folder back afterwards.
class ContentArchive : public ::testing::Test {
protected:
    sktest::Harness h;
    void TearDown() override {
        // Audio ends first, because music may still be streaming from the pack that the next line
        // replaces.
        eng::AudioPlayer::instance().end();
        eng::Files::setContentRoot(SKARNOX_CONTENT_DIR);
    }
    // A failed ASSERT here leaves only this helper; the test that called it runs on with the
    // failure recorded.
    void open(const std::string& pack) {
        std::string error;
        ASSERT_TRUE(eng::Files::openContent(pack, error)) << error;
    }
    // Counts over the whole log so far, so a test that repeats an action must compare with an
    // earlier count.
    long linesWith(const std::string& text) const {
        return std::count_if(h.logLines().begin(), h.logLines().end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
};

TEST_F(ContentArchive, HoldsEveryFileOfTheFolderByteForByte) {
    open(SKARNOX_CONTENT_ZIP);
    int compared = 0;
    for (const auto& e : fs::recursive_directory_iterator(SKARNOX_CONTENT_DIR)) {
        if (!e.is_regular_file()) continue;
        // Archive names are relative with forward slashes on every platform, which generic_string
        // gives.
        std::string name = fs::relative(e.path(), SKARNOX_CONTENT_DIR).generic_string();
        auto read = eng::Files::readAll(name);
        ASSERT_TRUE(read.has_value()) << name << " is not in the archive";
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing whole binary files into the
        // test output.
        EXPECT_TRUE(*read == bytes(e.path())) << name << " differs in the archive";
        ++compared;
    }
    // A floor on the count, so that an empty or wrong folder cannot pass by comparing nothing.
    EXPECT_GE(compared, 30);
    // Names resolve inside the archive as they do in a folder.
    EXPECT_TRUE(eng::Files::exists("resources/tileset/../tileset/tileset.tsx"));
    // A path that climbs out of the pack is not found, even if it would lead back to a real file;
    // the next line shows that a folder does not count as a file.
    EXPECT_FALSE(eng::Files::exists("../content/logo.png"));
    EXPECT_FALSE(eng::Files::exists("resources/tileset"));
}

TEST_F(ContentArchive, PicturesAndSoundsDecodeStraightFromIt) {
    open(SKARNOX_CONTENT_ZIP);
    eng::Texture* logo = eng::Texture::createFromFile("logo.png");
    ASSERT_NE(logo, nullptr);
    EXPECT_GT(logo->width(), 0);
    eng::AudioPlayer* audio = &eng::AudioPlayer::instance();
    EXPECT_TRUE(audio->preloadEffect(SoundGame::kEffectFiles[0]));
    // Music streams from its entry while it plays: the mixer reads it on its own thread.
    audio->playBackgroundMusic(SoundGame::kMusicFile, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Loading troubles are written to the log, so its silence is checked besides the return
    // values.
    EXPECT_EQ(linesWith("cannot load"), 0);
}

TEST_F(ContentArchive, MissingEntriesReadAsMissingFilesInFolderAndArchive) {
    for (const std::string pack : {SKARNOX_CONTENT_DIR, SKARNOX_CONTENT_ZIP}) {
        SCOPED_TRACE(pack);
        open(pack);
        // The log carries over from the folder's round to the archive's, so each round expects
        // exactly one line more than it started with.
        long before = linesWith("cannot load picture resources/none.png: ");
        EXPECT_EQ(eng::Texture::createFromFile("resources/none.png"), nullptr);
        EXPECT_EQ(linesWith("cannot load picture resources/none.png: "), before + 1);
        EXPECT_FALSE(eng::Files::readAll("resources/none.plist").has_value());
        EXPECT_FALSE(eng::Files::exists("resources/none.plist"));
    }
}

TEST_F(ContentArchive, ADamagedArchiveIsRefusedInOneLineAndTheOpenPackStays) {
    std::string whole = bytes(SKARNOX_CONTENT_ZIP);
    open(SKARNOX_CONTENT_DIR);
    // Cutting the archive in half loses its end, where a zip keeps its table of contents; the
    // second case has the opening signature of a zip and nothing valid after it.
    const std::string cases[] = {whole.substr(0, whole.size() / 2), "PK\3\4 not really a zip", ""};
    for (const std::string& damaged : cases) {
        std::string path = h.tempDir().file("damaged.zip");
        writeBytes(path, damaged);
        std::string error;
        EXPECT_FALSE(eng::Files::openContent(path, error));
        EXPECT_NE(error.find("content archive '" + path + "' cannot be opened"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        // A refused archive must leave the folder opened above in use, root and files alike.
        EXPECT_EQ(eng::Files::contentRoot(), SKARNOX_CONTENT_DIR);
        EXPECT_TRUE(eng::Files::exists("logo.png"));
    }
}

// An archive whose table of contents reads but whose entries do not hold what it says is refused
// when it is opened, in one line naming the entry, instead of failing entry by entry as the game
// runs (PhysicsFS checks no CRC, and reads an entry where the table puts it).
TEST_F(ContentArchive, AnArchiveWithADamagedEntryIsRefusedWhenOpenedInOneLine) {
    const std::string logo = bytes(std::string(SKARNOX_CONTENT_DIR) + "/logo.png");
    const sktest::ZipBytes whole = sktest::ZipBytes::make({{"readme.txt", "a pack", false}, {"logo.png", logo}});
    // Entry 1 is logo.png. The cases damage only this entry, so every message must name it.
    const size_t local = whole.localAt[1];
    // A record in the table is 46 fixed bytes followed by the name. The first record, with the 10
    // letters of readme.txt, takes 56 bytes, so the record of logo.png starts 56 past the start of
    // the table.
    const size_t central = whole.directoryAt + 46 + std::string("readme.txt").size();
    struct Case {
        const char* damage;
        std::function<void(sktest::ZipBytes&)> apply;
        const char* says;
    };
    // Offsets count from the entry's local header or from its record in the table, which hold the
    // same fields at different places. Where both are changed alike, the headers still agree and
    // the refusal has to come from a later check.
    const Case cases[] = {
        {"a wrong local offset", [&](sktest::ZipBytes& z) { z.put32(central + 42, local + 1); },
         "is not where the table of contents says"},
        {"sizes that lie",
         [&](sktest::ZipBytes& z) {
             // The unpacked size, one byte too large in both headers, so only unpacking the data
             // can show that it is wrong.
             z.put32(local + 22, logo.size() + 1);
             z.put32(central + 24, logo.size() + 1);
         },
         "is damaged (its data do not inflate to its size)"},
        {"an unknown method",
         [&](sktest::ZipBytes& z) {
             z.put16(local + 8, 99);
             z.put16(central + 10, 99);
         },
         "is packed with method 99"},
        {"damaged data",
         [&](sktest::ZipBytes& z) {
             // The data starts 38 bytes into the entry: 30 of fixed header and 8 for the name
             // logo.png. Sixty bytes from the 200th on are overwritten. The expected text is kept
             // short, since such data may fail either while inflating or at the CRC.
             for (size_t i = 200; i < 260; ++i) z.bytes[local + 38 + i] = static_cast<char>(0xA5);
         },
         "is damaged"},
        {"a CRC that lies",
         [&](sktest::ZipBytes& z) {
             // The data itself is untouched and inflates to the right size; only comparing the
             // checksum finds this.
             z.put32(local + 14, 12345);
             z.put32(central + 16, 12345);
         },
         "is damaged (its data do not match their CRC)"},
        {"headers that disagree", [&](sktest::ZipBytes& z) { z.put32(local + 18, 7); },
         "has a local header that disagrees with the table of contents"},
    };
    // The undamaged archive must open and read first; otherwise the refusals below could come from
    // the way the test builds its zip.
    const std::string path = h.tempDir().file("pack.zip");
    writeBytes(path, whole.bytes);
    open(path);
    EXPECT_EQ(eng::Files::readAll("logo.png"), logo);
    // Back to the folder, so that the root checked after each refusal differs from any archive
    // path.
    open(SKARNOX_CONTENT_DIR);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        // Each case starts from a fresh copy, so damage does not add up from one to the next.
        sktest::ZipBytes damaged = whole;
        c.apply(damaged);
        const std::string file = h.tempDir().file("damaged.zip");
        writeBytes(file, damaged.bytes);
        std::string error;
        EXPECT_FALSE(eng::Files::openContent(file, error));
        // The reason must follow the entry name directly, so a refusal for another cause fails the
        // case.
        EXPECT_NE(error.find("content archive '" + file + "' cannot be opened (entry 'logo.png' " + c.says),
                  std::string::npos)
            << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_EQ(eng::Files::contentRoot(), SKARNOX_CONTENT_DIR);
    }
}

}  // namespace
