// screen_sheet OUTDIR: walks every screen of the game headless at the screen sizes players have and
// writes each screenshot as OUTDIR/<screen>-<W>x<H>.png, and all of them on one sheet,
// OUTDIR/screens.png: one row per screen in the order the walk reaches them (listed in
// OUTDIR/screens.txt), one column per size. For a person to look at; it checks nothing.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SceneWalk.h"
#include "engine/base/Log.h"
#include "support/Harness.h"

namespace {

struct Size {
    int width, height;
};
const Size kSizes[] = {{800, 480}, {1920, 1080}, {2400, 1080}, {1024, 768}};
constexpr int kCellHeight = 240, kGap = 8;
// Levels shown besides the first: one of each stretch of the campaign.
const std::set<int> kLevels = {2, 9, 17, 26};

std::string sizeName(const Size& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: screen_sheet OUTDIR\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const std::string out = argv[1];
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "screen_sheet: cannot make %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    eng::Log::setEchoToStderr(false);
    std::vector<std::string> order;
    std::map<std::string, std::map<int, std::string>> shots;  // screen -> size index -> file
    for (int i = 0; i < static_cast<int>(std::size(kSizes)); ++i) {
        const Size size = kSizes[i];
        sktest::SceneWalk::walk(
            size.width, size.height,
            [&](const std::string& screen, sktest::Harness& h) {
                sktest::PngImage ignored = h.screenshot();
                const std::string file = out + "/" + screen + "-" + sizeName(size) + ".png";
                fs::copy_file(h.tempDir().file("screenshot.png"), file, fs::copy_options::overwrite_existing, ec);
                if (ec) return;
                if (!shots.count(screen)) order.push_back(screen);
                shots[screen][i] = file;
            },
            kLevels);
    }

    int width = kGap;
    std::vector<int> columnX;
    for (const Size& s : kSizes) {
        columnX.push_back(width);
        width += kCellHeight * s.width / s.height + kGap;
    }
    const int height = kGap + static_cast<int>(order.size()) * (kCellHeight + kGap);
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) {
        std::fprintf(stderr, "screen_sheet: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 90, 90, 96, 255));
    FILE* index = std::fopen((out + "/screens.txt").c_str(), "w");
    for (size_t row = 0; row < order.size(); ++row) {
        if (index) std::fprintf(index, "%zu %s\n", row + 1, order[row].c_str());
        for (const auto& [column, file] : shots[order[row]]) {
            SDL_Surface* shot = IMG_Load(file.c_str());
            if (!shot) continue;
            SDL_Rect to{columnX[column], kGap + static_cast<int>(row) * (kCellHeight + kGap),
                        kCellHeight * kSizes[column].width / kSizes[column].height, kCellHeight};
            SDL_BlitScaled(shot, nullptr, sheet, &to);
            SDL_FreeSurface(shot);
        }
    }
    if (index) std::fclose(index);
    const std::string sheetFile = out + "/screens.png";
    const bool saved = IMG_SavePNG(sheet, sheetFile.c_str()) == 0;
    SDL_FreeSurface(sheet);
    if (!saved) {
        std::fprintf(stderr, "screen_sheet: cannot write %s: %s\n", sheetFile.c_str(), IMG_GetError());
        return 1;
    }
    std::printf("screen_sheet: %zu screens at %zu sizes in %s\n", order.size(), std::size(kSizes), sheetFile.c_str());
    return 0;
}
