// Feeds arbitrary bytes to the sprite-sheet list reader.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/atlas/PlistAtlasReader.h"
#include "engine/base/Log.h"
#include "fuzz/FuzzCheck.h"

// Checks what the atlas reader promises about a sheet it accepts, with log echo switched off once
// beforehand. Input the reader refuses ends the run normally; a broken promise aborts.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    eng::AtlasData atlas;
    if (!eng::PlistAtlasReader::parse(std::string(reinterpret_cast<const char*>(bytes), size),
                                      "resources/texture/fuzz.plist", atlas))
        return 0;
    // Frames that were kept have sane, finite places and sizes.
    check(atlas.format >= 1 && atlas.format <= 3 && !atlas.textureFile.empty());
    for (const auto& f : atlas.frames) {
        // Infinity would pass the sign test below, so finiteness is tested separately. Offsets are
        // tested only here because they may be negative.
        for (float v : {f.x, f.y, f.width, f.height, f.offsetX, f.offsetY, f.sourceWidth, f.sourceHeight})
            check(std::isfinite(v));
        check(f.x >= 0 && f.y >= 0 && f.width >= 0 && f.height >= 0 && f.sourceWidth >= 0 && f.sourceHeight >= 0);
    }
    return 0;
}
