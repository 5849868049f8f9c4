#pragma once
// One picture inside a texture (an atlas frame). The rectangle is where the picture lies in the
// texture with its upright size; a rotated frame is stored turned 90 degrees clockwise, so in the
// texture it covers rect.origin with width and height swapped. Trimmed frames keep their original
// (untrimmed) size; offset is the trimmed picture's centre relative to the original's centre, y up.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace eng {

class Texture;

class SpriteFrame : public Ref {
public:
    [[nodiscard]] static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset,
                                             Size originalSize);
    // The whole rectangle, untrimmed and upright.
    [[nodiscard]] static SpriteFrame* create(Texture* texture, const Rect& rect);

    // The rectangle, offset and original size are given in texture pixels, as an atlas file has
    // them; the frame tells its sizes in design units, which differ by the texture's scale.
    Texture* texture() const { return texture_.get(); }
    // Takes the numbers of the same picture in another pack (its atlas read again after a pack
    // switch), in place, so that every sprite and animation holding the frame draws it so.
    void reshape(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);
    // In texture pixels.
    const Rect& rect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    // In design units.
    Vec2 offset() const;
    Size originalSize() const;
    // Where the trimmed picture sits inside the original size, in node space (y up), design units.
    Rect trimmedRectInOriginal() const;
    // The region the frame covers in the texture, in texture pixels (y down), width and height
    // swapped for rotated frames.
    Rect textureRegion() const;

private:
    SpriteFrame(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);
    float scale() const;

    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace eng
