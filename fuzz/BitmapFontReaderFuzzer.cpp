// Feeds arbitrary bytes to the bitmap-font description reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/text/BitmapFontReader.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    eng::BitmapFontData font;
    if (!eng::BitmapFontReader::parse(std::string(reinterpret_cast<const char*>(bytes), size),
                                      "resources/font/fuzz.fnt", font))
        return 0;
    // Glyphs point at pages that can exist and at places on them.
    check(font.pages.size() <= static_cast<size_t>(eng::BitmapFontReader::kMaxPages));
    for (const auto& [id, g] : font.glyphs) {
        check(g.id == id && g.page >= 0 && g.page < eng::BitmapFontReader::kMaxPages);
        check(g.x >= 0 && g.y >= 0 && g.width >= 0 && g.height >= 0);
    }
    return 0;
}
