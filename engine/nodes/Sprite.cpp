/*
 * Shows a node as a texture, an atlas frame or a solid rectangle. The setters record the choice in
 * look_, never leave frame_ and texture_ both set, and drop the quad held in kept_. draw() hands
 * that quad back to the renderer while place, size, tint, opacity and horizontal flip stay equal,
 * and otherwise builds and keeps a new one.
 */
#include "engine/nodes/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace eng {

Sprite::Sprite() = default;

Sprite::~Sprite() = default;

namespace {

// Settles ownership for the create functions: a sprite whose init fails is released and the caller
// gets null, while a good one is autoreleased, so a caller that wants to keep it must hold a
// reference of its own.
template <class Init>
Sprite* made(Sprite* sprite, Init init) {
    if (!init(sprite)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

}  // namespace

Sprite* Sprite::create() {
    return made(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return made(new Sprite(), [&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::createWithFrame(SpriteFrame* frame) {
    return made(new Sprite(), [&](Sprite* s) { return s->initWithFrame(frame); });
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture* texture = TextureCache::instance().addImage(file);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithTexture(Texture* texture) {
    // Null is turned away before init() runs, unlike in initWithFrame, which accepts it and shows
    // nothing.
    if (!texture || !init()) return false;
    setTexture(texture);
    return true;
}

bool Sprite::initWithFrame(SpriteFrame* frame) {
    if (!init()) return false;
    setFrame(frame);
    return true;
}

void Sprite::setFrame(SpriteFrame* frame) {
    kept_.clear();
    frame_ = frame;
    texture_ = nullptr;
    look_ = frame ? Look::Frame : Look::Nothing;
    if (frame) setContentSize(frame->originalSize());
}

void Sprite::setTexture(Texture* texture) {
    kept_.clear();
    frame_ = nullptr;
    texture_ = texture;
    if (texture) {
        look_ = Look::Texture;
        textureRect_ = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        rectTextureW_ = texture->width();
        rectTextureH_ = texture->height();
        // Pixels over scale give design units: 200 by 100 pixels at scale 2 make a content size of
        // 100 by 50.
        setContentSize({textureRect_.size.width / texture->scale(), textureRect_.size.height / texture->scale()});
    } else {
        look_ = Look::Nothing;
    }
}

Texture* Sprite::texture() const { return frame_ ? frame_->texture() : texture_.get(); }

void Sprite::setTextureRect(const Rect& rect) {
    kept_.clear();
    textureRect_ = rect;
    rectTextureW_ = texture_ ? texture_->width() : 0;
    rectTextureH_ = texture_ ? texture_->height() : 0;
    const float scale = texture_ ? texture_->scale() : 1.0f;
    setContentSize({rect.size.width / scale, rect.size.height / scale});
    // A sprite showing a frame holds no texture_, so giving it a rectangle drops the frame and
    // leaves a solid rectangle.
    if (look_ == Look::Frame) frame_ = nullptr;
    look_ = texture_ ? Look::Texture : Look::Solid;
}

// Rescales textureRect_ in proportion when the texture's pixel size has changed: {10, 20, 30, 40}
// given on 100 by 100 becomes {20, 10, 60, 20} on 200 by 50. Content size stays as it was. Needs a
// texture_, which Look::Texture ensures in draw().
void Sprite::followTexture() {
    if (texture_->width() == rectTextureW_ && texture_->height() == rectTextureH_) return;
    if (rectTextureW_ > 0 && rectTextureH_ > 0) {
        const float across = static_cast<float>(texture_->width()) / static_cast<float>(rectTextureW_);
        const float down = static_cast<float>(texture_->height()) / static_cast<float>(rectTextureH_);
        textureRect_ = {textureRect_.origin.x * across, textureRect_.origin.y * down, textureRect_.size.width * across,
                        textureRect_.size.height * down};
    }
    rectTextureW_ = texture_->width();
    rectTextureH_ = texture_->height();
}

void Sprite::draw(Renderer& renderer, const Transform& world) {
    QuadStyle style{color(), displayedOpacity(), isFlippedX()};
    Size size = contentSize();
    if (look_ == Look::Nothing) return;
    if (look_ == Look::Solid) {
        renderer.fillRect({0, 0, size.width, size.height}, world,
                          {style.tint.r, style.tint.g, style.tint.b, style.opacity});
        return;
    }
    const DrawnFrom from{world, size, style.tint, style.opacity, style.flipX};
    // If drawKept() returns false, the quad is built again even though nothing here changed.
    if (from == drawnFrom_ && renderer.drawKept(kept_)) return;
    drawnFrom_ = from;
    renderer.beginKeeping(kept_);
    if (look_ == Look::Texture) {
        followTexture();
        renderer.drawTexture(texture_.get(), textureRect_, false, {0, 0, size.width, size.height}, world, style);
    } else {
        // In an original 100 wide, a trimmed quad at x 10 and 30 wide ends at 40, so a horizontal
        // flip moves it to x 60.
        Rect quad = frame_->trimmedRectInOriginal();
        // A flipped sprite mirrors the trim offset too, so the picture stays where it was drawn.
        if (style.flipX) quad.origin.x = size.width - quad.maxX();
        if (style.flipY) quad.origin.y = size.height - quad.maxY();
        renderer.drawTexture(frame_->texture(), frame_->textureRegion(), frame_->isRotated(), quad, world, style);
    }
    renderer.endKeeping();
}

}  // namespace eng
