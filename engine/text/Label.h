#pragma once
// A line (or lines, split at '\n') of text in a bitmap font. Content size is the text's extent;
// anchored at its centre. Characters the font lacks take no room and draw nothing. On OpenGL the
// glyphs' quads are built once and handed to the renderer again while the text, place and looks stay.
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/render/QuadCache.h"
#include "engine/text/BitmapFont.h"

namespace eng {

class Label : public Node {
public:
    // Null (logged) when the font cannot be read.
    [[nodiscard]] static Label* create(const std::string& text, const std::string& fontFile);

    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    BitmapFont* font() const { return font_.get(); }
    // What the glyphs cover, in the label's space: tighter than the content size, which keeps the
    // font's whole line height.
    Rect inkBox() const;

    void draw(Renderer& renderer, const Transform& world) override;

    // Every label lays its text out again (its font was read again from another pack).
    static void layOutAll();

protected:
    Label();
    ~Label() override;

private:
    struct Quad {
        Texture* texture;  // held by the font
        Rect region;       // on the page, pixels, y down
        Rect local;        // in the label's space, y up
    };
    // What the kept quads were built from besides the text (whose change drops them).
    struct DrawnFrom {
        Transform world;
        Color3 tint;
        uint8_t opacity = 0;
        bool operator==(const DrawnFrom&) const = default;
    };
    void layout();

    RefPtr<BitmapFont> font_;
    std::string text_;
    std::vector<Quad> quads_;
    QuadCache kept_;
    DrawnFrom drawnFrom_;
};

}  // namespace eng
