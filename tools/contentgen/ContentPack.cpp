/*
 * Draws and writes the whole pack in one pass: directories, then atlases, single pictures, fonts
 * and, at scale 1 only, sounds. The pixel scale is set on Canvas before any drawing, since the art
 * families take no scale of their own. Each step stops the run at its first failure, and files
 * written before that stay on disk.
 */
#include "ContentPack.h"

#include <cstdio>
#include <filesystem>

#include "Aliens.h"
#include "AtlasPacker.h"
#include "Canvas.h"
#include "Effects.h"
#include "FontBaker.h"
#include "Hud.h"
#include "Items.h"
#include "Marines.h"
#include "Palette.h"
#include "Pictures.h"
#include "PlistWriter.h"
#include "Sounds.h"
#include "Tileset.h"
#include "Ui.h"

namespace cgen {

namespace {

// Takes its list by value, so a temporary passed in gives up its pictures without copying them;
// the order of the frames is kept.
void append(FrameList& into, FrameList more) {
    for (Frame& f : more) into.push_back(std::move(f));
}

bool writePng(const Surface& s, const std::string& path) {
    if (s.writePng(path)) return true;
    std::fprintf(stderr, "contentgen: cannot write %s\n", path.c_str());
    return false;
}

// Sizes here are for scale 1. The table is built on the first call and shared afterwards, so
// write() scales copies of its entries.
const std::vector<FontLook>& fontLooks() {
    static const std::vector<FontLook> looks = {
        {"fontText", FontStyle::SansBold, 38, Color::hex(0xfff4c0), Color::hex(0xff9a1a), palette::kInk, 3,
         Color{0, 0, 0, 0.5}, 2},
        {"fontScore", FontStyle::CondensedBold, 26, palette::kWhite, Color::hex(0x9ad8ff), Color::hex(0x102040), 2,
         Color{0, 0, 0, 0.5}, 2},
        // The top bar places its ammunition count 19 above the bar's centre, 2 above the screen's
        // top edge: the figures hang that far lower in their line to sit inside the bar. Small
        // enough that the shop's captions at 0.8 stay inside their column.
        {"fontAmmo", FontStyle::CondensedBold, 17, Color::hex(0xeaffd8), Color::hex(0x8ce070), Color::hex(0x0c1a10), 2,
         Color{0, 0, 0, 0.0}, 0, 34},
    };
    return looks;
}

}  // namespace

std::vector<AtlasSource> ContentPack::atlases() {
    std::vector<AtlasSource> out;
    out.push_back({"effects", Effects::frames()});
    // Three families share this atlas, so their frames end up in one sheet and one plist.
    FrameList texture = Ui::frames();
    append(texture, Hud::frames());
    append(texture, Items::frames());
    out.push_back({"texture", std::move(texture)});
    FrameList npcs = Marines::frames();
    append(npcs, Aliens::frames());
    out.push_back({"npcs", std::move(npcs)});
    return out;
}

bool ContentPack::write(const std::string& root, int pixelScale) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Must come before atlases() and the Pictures and Tileset calls, because a canvas fixes its
    // pixel size when it is built.
    Canvas::setPixelScale(pixelScale);
    const bool fine = pixelScale > 1;
    for (const char* dir : {"resources/texture", "resources/bg", "resources/img", "resources/font", "resources/sound",
                            "resources/tileset"}) {
        if (fine && std::string(dir) == "resources/sound") continue;
        // With an error code the call reports failure instead of throwing. A directory that
        // already exists is no error, so the pack can be written again over an old one.
        fs::create_directories(fs::path(root) / dir, ec);
        if (ec) {
            std::fprintf(stderr, "contentgen: cannot make %s/%s: %s\n", root.c_str(), dir, ec.message().c_str());
            return false;
        }
    }
    // The default sheet width of 1024 is in pixels at every scale, so the larger frames of a fine
    // pack make the sheets grow in height.
    AtlasPacker packer;
    for (const AtlasSource& a : atlases()) {
        Atlas atlas = packer.pack(a.frames);
        std::string base = root + "/resources/texture/" + a.name;
        if (!writePng(atlas.sheet, base + ".png")) return false;
        // The plist gets the bare file name of the sheet, not its path, as both lie in the same
        // directory.
        if (!PlistWriter::write(atlas, a.name + ".png", base + ".plist")) {
            std::fprintf(stderr, "contentgen: cannot write %s.plist\n", base.c_str());
            return false;
        }
    }
    // The chain short-circuits: after a failed write the remaining pictures are not even drawn.
    if (!writePng(Pictures::logo(), root + "/logo.png") ||
        !writePng(Pictures::menuBackground(), root + "/resources/bg/bgmenu.png") ||
        !writePng(Pictures::levelBackground(), root + "/resources/bg/level.png") ||
        !writePng(Pictures::levelButton(), root + "/resources/img/btnLevel.png") ||
        !writePng(Pictures::hurtVignette(), root + "/resources/img/vignette.png") ||
        !writePng(Tileset::picture(), root + "/resources/tileset/tileset.png"))
        return false;
    // The look is a copy, so the shared table stays at scale 1. Every length must be scaled
    // together to keep the proportions: at scale 2 a pixelSize of 38 becomes 76 and an outline of
    // 3 becomes 6.
    for (FontLook look : fontLooks()) {
        look.pixelSize *= pixelScale;
        look.outlineWidth *= pixelScale;
        look.shadowOffset *= pixelScale;
        look.topMargin *= pixelScale;
        if (!FontBaker::bake(look, root + "/resources/font")) return false;
    }
    // A fine pack is complete at this point and returns true without touching the sounds;
    // otherwise the result is that of the sound writer.
    return fine || Sounds::writeAll(root);
}

}  // namespace cgen
