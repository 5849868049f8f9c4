// Content packs written to harm: names in maps, tilesets, atlases and fonts that point outside the
// pack, and entries that are no regular file. Each is refused in one line, from a folder as from an
// archive, and nothing outside the pack is read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/atlas/SpriteFrameCache.h"
#include "engine/base/Files.h"
#include "engine/text/BitmapFontReader.h"
#include "engine/tilemap/TileMap.h"
#include "support/Harness.h"
#include "support/ZipBytes.h"

namespace {

namespace fs = std::filesystem;

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string mapWithTileset(const std::string& tileset) {
    return "<map width=\"2\" height=\"2\" tilewidth=\"32\" tileheight=\"32\">" + tileset +
           "<layer name=\"ground\" width=\"2\" height=\"2\"><data encoding=\"csv\">1,1,1,1</data></layer></map>";
}

std::string embeddedTileset(const std::string& picture) {
    return "<tileset firstgid=\"1\" name=\"walls\" tilewidth=\"32\" tileheight=\"32\"><image source=\"" + picture +
           "\" width=\"64\" height=\"32\"/></tileset>";
}

class HostilePack : public ::testing::Test {
protected:
    sktest::Harness h;
    void TearDown() override { eng::Files::setContentRoot(SKARNOX_CONTENT_DIR); }

    size_t linesWith(const std::string& text) const {
        return static_cast<size_t>(std::count_if(h.logLines().begin(), h.logLines().end(), [&](const std::string& l) {
            return l.find(text) != std::string::npos;
        }));
    }

    // The pack's files, each name against its bytes: written into a folder and into an archive.
    std::vector<sktest::ZipEntry> entries() const {
        // From a file two folders down (resources/...), the folder that holds the pack.
        const std::string secret = "../../../secret.png";
        return {
            {"resources/tileset/up.tmx", mapWithTileset("<tileset firstgid=\"1\" source=\"../../../secret.tsx\"/>")},
            {"resources/tileset/picture.tmx", mapWithTileset(embeddedTileset(secret))},
            {"resources/tileset/rooted.tmx",
             mapWithTileset(embeddedTileset(fs::absolute(h.tempDir().file("secret.png")).string()))},
            {"resources/tileset/inner.tmx", mapWithTileset("<tileset firstgid=\"1\" source=\"inner.tsx\"/>")},
            {"resources/tileset/inner.tsx",
             "<tileset name=\"walls\" tilewidth=\"32\" tileheight=\"32\"><image source=\"../../../secret.png\" "
             "width=\"64\" height=\"32\"/></tileset>"},
            {"resources/texture/sheet.plist",
             "<plist version=\"1.0\"><dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key>"
             "<integer>2</integer><key>textureFileName</key><string>" +
                 secret + "</string></dict></dict></plist>"},
            {"resources/font/page.fnt",
             "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\npage id=0 file=\"" + secret +
                 "\"\n"
                 "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n"},
        };
    }

    // Every name that leaves the pack is refused in one line, and what it names outside is never
    // read, though it is there to read.
    void expectEveryEscapeRefused() {
        struct Map {
            const char* file;
            const char* says;
        };
        const Map maps[] = {
            {"resources/tileset/up.tmx", "tileset file '../../../secret.tsx' lies outside the content pack"},
            {"resources/tileset/picture.tmx",
             "tileset 'walls' names picture '../../../secret.png', outside the content pack"},
            {"resources/tileset/rooted.tmx", "secret.png', outside the content pack"},
            {"resources/tileset/inner.tmx",
             "tileset 'walls' names picture '../../../secret.png', outside the content pack"},
        };
        for (const Map& m : maps) {
            SCOPED_TRACE(m.file);
            h.clearLog();
            EXPECT_EQ(eng::TileMap::create(m.file), nullptr);
            EXPECT_EQ(h.logLines().size(), 1u);
            EXPECT_EQ(linesWith(m.says), 1u);
        }
        h.clearLog();
        EXPECT_FALSE(eng::SpriteFrameCache::instance().addAtlas("resources/texture/sheet.plist"));
        EXPECT_EQ(h.logLines(), std::vector<std::string>{"ATLAS resources/texture/sheet.plist: picture "
                                                         "../../../secret.png lies outside the content pack"});
        h.clearLog();
        eng::BitmapFontData font;
        EXPECT_FALSE(eng::BitmapFontReader::load("resources/font/page.fnt", font));
        EXPECT_EQ(h.logLines(), std::vector<std::string>{"BMFONT resources/font/page.fnt: page file "
                                                         "'../../../secret.png' lies outside the content pack"});
        // The names a pack is asked for directly stay inside it too.
        EXPECT_FALSE(eng::Files::exists("../secret.png"));
        EXPECT_FALSE(eng::Files::readAll("resources/../../secret.png").has_value());
    }

    void writeOutside() const {
        const std::string png = fileBytes(std::string(SKARNOX_CONTENT_DIR) + "/resources/tileset/tileset.png");
        h.tempDir().write("secret.png", png);
        h.tempDir().write("secret.tsx",
                          "<tileset name=\"s\" tilewidth=\"32\" tileheight=\"32\"><image "
                          "source=\"secret.png\" width=\"64\" height=\"32\"/></tileset>");
    }
};

TEST_F(HostilePack, NamesLeavingAFolderPackAreRefusedInOneLine) {
    writeOutside();
    for (const sktest::ZipEntry& e : entries()) h.tempDir().write("pack/" + e.name, e.data);
    // The pack sits one folder down: "../secret.png" from its top is a real file.
    fs::create_directories(h.tempDir().file("pack"));
    eng::Files::setContentRoot(h.tempDir().file("pack"));
    expectEveryEscapeRefused();
}

TEST_F(HostilePack, NamesLeavingAnArchivePackAreRefusedInOneLine) {
    writeOutside();
    h.tempDir().write("pack.zip", sktest::ZipBytes::make(entries()).bytes);
    std::string error;
    ASSERT_TRUE(eng::Files::openContent(h.tempDir().file("pack.zip"), error)) << error;
    expectEveryEscapeRefused();
}

// A FIFO where a tileset should be would block the open until some writer came: the level load
// hung for good. An entry that is no regular file is missing, at once.
TEST_F(HostilePack, AnEntryThatIsNoRegularFileIsMissingAndNothingWaitsOnIt) {
    h.tempDir().write("pack/resources/tileset/map.tmx",
                      mapWithTileset("<tileset firstgid=\"1\" source=\"fifo.tsx\"/>"));
    const std::string fifo = h.tempDir().file("pack/resources/tileset/fifo.tsx");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    eng::Files::setContentRoot(h.tempDir().file("pack"));
    // Should an open block, a writer comes after a while to end each wait, and the test fails.
    std::atomic<bool> done{false}, unblocked{false};
    std::thread watchdog([&] {
        for (int i = 0; !done; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (i < 200) continue;
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd < 0) continue;
            unblocked = true;
            ::close(fd);
        }
    });
    eng::TileMap* map = eng::TileMap::create("resources/tileset/map.tmx");
    EXPECT_FALSE(eng::Files::readAll("resources/tileset/fifo.tsx").has_value());
    EXPECT_FALSE(eng::Files::exists("resources/tileset/fifo.tsx"));
    done = true;
    watchdog.join();
    EXPECT_FALSE(unblocked) << "an open waited on the FIFO";
    EXPECT_NE(map, nullptr);
    EXPECT_EQ(linesWith("tileset file resources/tileset/fifo.tsx cannot be read; its tiles are not drawn"), 1u);
}

}  // namespace
