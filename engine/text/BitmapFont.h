#pragma once
// A bitmap font ready to draw: its description and a texture per page. Fonts are loaded once per
// file and kept until the view goes; a font of the fine pack has its own metrics, read again when
// the pack in use changes (PackSwitch).
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/text/BitmapFontData.h"

namespace eng {

class BitmapFont : public Ref {
public:
    // The cached font, loading it on first use; null (logged) when the description cannot be read.
    // Pages whose pictures are missing are logged and their characters draw nothing.
    [[nodiscard]] static BitmapFont* load(const std::string& file);
    static void purgeAll();
    // After a pack switch: every cached font reads its description again from the pack in use
    // now, in place, and every label is laid out again with it.
    static void rereadAll();

    const BitmapFontData& data() const { return data_; }
    // Null for a page that could not be loaded.
    Texture* page(int index) const;

private:
    BitmapFont() = default;
    // The description and pages of the file from the pack in use; false (logged) when unreadable.
    bool read(const std::string& file);

    BitmapFontData data_;
    std::vector<RefPtr<Texture>> pages_;
};

}  // namespace eng
