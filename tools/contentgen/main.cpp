// contentgen: draws, bakes and synthesises the game's content pack.
//   contentgen [--fonts DIR] [--scale N] OUTDIR  writes the pack below OUTDIR; with N above 1 its
//                                               fine pack: the pictures and fonts N times as fine
//   contentgen [--fonts DIR] --contact-sheet FILE.png [--atlas NAME] [--zoom N]
//                                               a labelled sheet of every atlas frame
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ContactSheet.h"
#include "ContentPack.h"
#include "FontFaces.h"

#ifndef SKARNOX_FONT_DIR
#define SKARNOX_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: contentgen [--fonts DIR] [--scale N] OUTDIR\n"
                 "       contentgen [--fonts DIR] --contact-sheet FILE.png [--atlas NAME] [--zoom N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string fonts = SKARNOX_FONT_DIR, outDir, sheet, only;
    int zoom = 1, scale = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--fonts") == 0 && i + 1 < argc)
            fonts = argv[++i];
        else if (std::strcmp(argv[i], "--contact-sheet") == 0 && i + 1 < argc)
            sheet = argv[++i];
        else if (std::strcmp(argv[i], "--atlas") == 0 && i + 1 < argc)
            only = argv[++i];
        else if (std::strcmp(argv[i], "--zoom") == 0 && i + 1 < argc)
            zoom = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc)
            scale = std::atoi(argv[++i]);
        else if (argv[i][0] != '-' && outDir.empty())
            outDir = argv[i];
        else
            return usage();
    }
    if (sheet.empty() == outDir.empty() || zoom < 1 || zoom > 8 || scale < 1 || scale > 4) return usage();
    if (!cgen::FontFaces::open(fonts)) return 1;
    bool ok = sheet.empty() ? cgen::ContentPack::write(outDir, scale) : cgen::ContactSheet::write(sheet, only, zoom);
    cgen::FontFaces::close();
    return ok ? 0 : 1;
}
