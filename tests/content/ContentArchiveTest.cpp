// The pack as one zip archive: the same entries as the folder, read through the engine's content
// source; and a damaged archive or a missing entry refused in one line, as a missing file is.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioPlayer.h"
#include "engine/base/Files.h"
#include "engine/render/Texture.h"
#include "game/platform/SoundGame.h"
#include "support/Harness.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line ends untouched, which the byte-for-byte comparison needs.
std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the data is written out before the
// caller opens the file.
void writeBytes(const std::string& path, const std::string& data) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
}

// The content root and the audio player are shared by the whole process, so each test puts them
// back when it ends. Tests choose their pack with open() and look for refusals in the harness's
// log.
class ContentArchive : public ::testing::Test {
protected:
    sktest::Harness h;
    void TearDown() override {
        // The player ends first, while the pack is still open, because streaming music may still
        // be reading from it.
        eng::AudioPlayer::instance().end();
        eng::Files::setContentRoot(SKARNOX_CONTENT_DIR);
    }
    // A failed ASSERT here leaves only this helper; the test that called it carries on.
    void open(const std::string& pack) {
        std::string error;
        ASSERT_TRUE(eng::Files::openContent(pack, error)) << error;
    }
    // Counts over all the log lines the harness holds, so a test that repeats an action compares
    // with the count taken before it.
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
        // generic_string writes forward slashes on every platform, giving names in the form the
        // content source is asked for.
        std::string name = fs::relative(e.path(), SKARNOX_CONTENT_DIR).generic_string();
        auto read = eng::Files::readAll(name);
        ASSERT_TRUE(read.has_value()) << name << " is not in the archive";
        // Compared inside EXPECT_TRUE so that a mismatch prints the file's name instead of its
        // contents.
        EXPECT_TRUE(*read == bytes(e.path())) << name << " differs in the archive";
        ++compared;
    }
    // Without a lower bound, an empty folder would pass with nothing compared.
    EXPECT_GE(compared, 30);
    // Names resolve inside the archive as they do in a folder.
    EXPECT_TRUE(eng::Files::exists("resources/tileset/../tileset/tileset.tsx"));
    // A name that climbs out of the pack is not found, and a folder does not count as a file.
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
    // Covers the picture, the effect and the music at once: a load failure logged by any of them
    // shows up here.
    EXPECT_EQ(linesWith("cannot load"), 0);
}

TEST_F(ContentArchive, MissingEntriesReadAsMissingFilesInFolderAndArchive) {
    for (const std::string pack : {SKARNOX_CONTENT_DIR, SKARNOX_CONTENT_ZIP}) {
        SCOPED_TRACE(pack);
        open(pack);
        // The log runs on through both rounds, so each pack is measured by the one line it adds.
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
    // Three kinds of damage: an archive cut in half, which loses the table of contents a zip keeps
    // at its end; a zip signature followed by plain text; and an empty file.
    const std::string cases[] = {whole.substr(0, whole.size() / 2), "PK\3\4 not really a zip", ""};
    for (const std::string& damaged : cases) {
        std::string path = h.tempDir().file("damaged.zip");
        writeBytes(path, damaged);
        std::string error;
        EXPECT_FALSE(eng::Files::openContent(path, error));
        EXPECT_NE(error.find("content archive '" + path + "' cannot be opened"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        // After each refusal the folder opened above must still be the root and still serve its
        // files.
        EXPECT_EQ(eng::Files::contentRoot(), SKARNOX_CONTENT_DIR);
        EXPECT_TRUE(eng::Files::exists("logo.png"));
    }
    // A table of contents intact over damaged data: the entry fails to load, in one line.
    std::string spoiled = whole;
    // A zip names an entry in a header just before its data and again in the table at the end;
    // find() stops at the first match. Starting 200 bytes on leaves the name alone, and the 1000
    // bytes overwritten fall well ahead of the table.
    size_t logo = spoiled.find("logo.png");
    ASSERT_NE(logo, std::string::npos);
    for (size_t i = logo + 200; i < logo + 1200; ++i) spoiled[i] = static_cast<char>(0xA5);
    std::string path = h.tempDir().file("spoiled.zip");
    writeBytes(path, spoiled);
    // Opening must succeed here: the damage is to come out only when the entry is read.
    open(path);
    EXPECT_EQ(eng::Texture::createFromFile("logo.png"), nullptr);
    EXPECT_EQ(linesWith("cannot load picture logo.png: "), 1);
}

}  // namespace
