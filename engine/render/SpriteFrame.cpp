/*
 * Keeps an atlas frame's numbers in texture pixels and turns them into design units at each call,
 * dividing by the scale the texture has at that moment. The pixel numbers and that scale must
 * therefore come from the same pack: when a texture is remade at another scale, reshape has to
 * bring the matching numbers, or old pixels would be divided by the new scale.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/Texture.h"

namespace eng {

SpriteFrame::SpriteFrame(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize)
    : texture_(texture), rect_(rect), rotated_(rotated), offset_(offset), originalSize_(originalSize) {}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize) {
    auto* frame = new SpriteFrame(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    return create(texture, rect, false, {0, 0}, rect.size);
}

void SpriteFrame::reshape(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize) {
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
}

float SpriteFrame::scale() const { return texture_ ? texture_->scale() : 1.0f; }

Vec2 SpriteFrame::offset() const { return {offset_.x / scale(), offset_.y / scale()}; }

Size SpriteFrame::originalSize() const { return {originalSize_.width / scale(), originalSize_.height / scale()}; }

Rect SpriteFrame::trimmedRectInOriginal() const {
    // Centres the trimmed picture in the original, then shifts it by the offset. With an original
    // of 100 x 80, a trimmed 60 x 40, offset (5, -10) and scale 2, the result starts at (12.5, 5)
    // and measures 30 x 20.
    const float s = scale();
    return {((originalSize_.width - rect_.size.width) / 2 + offset_.x) / s,
            ((originalSize_.height - rect_.size.height) / 2 + offset_.y) / s, rect_.size.width / s,
            rect_.size.height / s};
}

Rect SpriteFrame::textureRegion() const {
    if (!rotated_) return rect_;
    return {rect_.origin, Size(rect_.size.height, rect_.size.width)};
}

}  // namespace eng
