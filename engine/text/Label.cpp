/*
 * Turns a string into textured quads placed by a bitmap font's metrics. setString() runs layout(),
 * which decodes the UTF-8 text, moves a pen along it, fills quads_ and sets the content size;
 * draw() sends those quads to the renderer or has it repeat the kept ones. Living labels are held
 * in one process-wide set, so that layOutAll() can reach them after the fonts were read again.
 */
#include "engine/text/Label.h"

#include <algorithm>
#include <unordered_set>

#include "engine/base/Initialised.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {

// Code points of UTF-8 text; a broken sequence gives U+FFFD and moves on one byte.
std::vector<uint32_t> codePoints(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits tell how many bytes follow; -1 marks one that cannot start a
        // character. For C3 A9, C3 >> 5 is 6, so one follows: (3 << 6) | 0x29 = 233, U+00E9.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = (n >> 6) == 2;
            cp = (cp << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Every label alive, to lay out again when the fonts change. Never destroyed: a label freed late
// in the process (held by a static) still takes itself off.
std::unordered_set<Label*>& labels() {
    static auto* all = new std::unordered_set<Label*>();
    return *all;
}

}  // namespace

Label::Label() { labels().insert(this); }

Label::~Label() { labels().erase(this); }

void Label::layOutAll() {
    // A label joins the set in its constructor, before create() gives it a font, hence the check.
    // layout() must not create or destroy labels, as that would change the set during the loop.
    for (Label* label : labels())
        if (label->font_) label->layout();
}

Label* Label::create(const std::string& text, const std::string& fontFile) {
    BitmapFont* font = BitmapFont::load(fontFile);
    if (!font) return nullptr;
    Label* label = initialised(new Label());
    if (!label) return nullptr;
    // The font has to be set before setString(), whose layout() uses it without a check.
    label->font_ = font;
    label->setAnchorPoint({0.5f, 0.5f});
    label->setString(text);
    return label;
}

void Label::setString(const std::string& text) {
    text_ = text;
    layout();
}

void Label::layout() {
    // Needed even when the string is the same but the font was read again, because draw() compares
    // only place, tint and opacity.
    kept_.clear();
    quads_.clear();
    const BitmapFontData& data = font_->data();
    // A font baked for the fine pack has its metrics in more pixels than design units.
    const Texture* firstPage = font_->page(0);
    // At a scale of 2, an advance of 30 pixels moves the pen 15 units. The region on the page
    // stays in pixels.
    const float px = firstPage ? firstPage->scale() : 1.0f;
    std::vector<uint32_t> chars = codePoints(text_);
    // An empty string still counts as one line, so it has a height but no width.
    const int lines = 1 + static_cast<int>(std::count(chars.begin(), chars.end(), uint32_t('\n')));
    const float lineHeight = static_cast<float>(data.lineHeight) / px;
    const float height = lineHeight * static_cast<float>(lines);
    float width = 0;
    float penX = 0;
    float top = height;
    uint32_t previous = 0;
    for (uint32_t c : chars) {
        if (c == '\n') {
            width = std::max(width, penX);
            penX = 0;
            top -= lineHeight;
            previous = 0;
            continue;
        }
        const BitmapGlyph* g = data.glyph(c);
        // Skips before previous is set, so the characters on either side of a missing one are
        // kerned with each other.
        if (!g) continue;
        if (previous) penX += static_cast<float>(data.kerning(previous, c)) / px;
        previous = c;
        // A glyph without a picture, such as a space, adds no quad but still moves the pen below.
        if (Texture* page = font_->page(g->page); page && g->width > 0 && g->height > 0) {
            const float w = static_cast<float>(g->width) / px, h = static_cast<float>(g->height) / px;
            float x = penX + static_cast<float>(g->xOffset) / px;
            // The font measures down from the line top, the label up from its bottom: with top 40,
            // offset 6 and height 20, y is 14 and the glyph covers 14 to 34.
            float y = top - static_cast<float>(g->yOffset) / px - h;
            quads_.push_back({page,
                              Rect(static_cast<float>(g->x), static_cast<float>(g->y), static_cast<float>(g->width),
                                   static_cast<float>(g->height)),
                              Rect(x, y, w, h)});
        }
        penX += static_cast<float>(g->xAdvance) / px;
    }
    // The last line has no newline after it, so its width is taken in here.
    width = std::max(width, penX);
    setContentSize({width, height});
}

void Label::draw(Renderer& renderer, const Transform& world) {
    QuadStyle style{color(), displayedOpacity(), false, false};
    const DrawnFrom from{world, style.tint, style.opacity};
    // If drawKept() returns false, the quads are sent and kept afresh even though nothing changed.
    if (from == drawnFrom_ && renderer.drawKept(kept_)) return;
    drawnFrom_ = from;
    renderer.beginKeeping(kept_);
    for (const Quad& q : quads_) renderer.drawTexture(q.texture, q.region, false, q.local, world, style);
    renderer.endKeeping();
}

Rect Label::inkBox() const {
    // Text of spaces alone has no quads, and the code below reads the first one.
    if (quads_.empty()) return {};
    float x0 = quads_[0].local.minX(), y0 = quads_[0].local.minY();
    float x1 = quads_[0].local.maxX(), y1 = quads_[0].local.maxY();
    for (const Quad& q : quads_) {
        x0 = std::min(x0, q.local.minX());
        y0 = std::min(y0, q.local.minY());
        x1 = std::max(x1, q.local.maxX());
        y1 = std::max(y1, q.local.maxY());
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
