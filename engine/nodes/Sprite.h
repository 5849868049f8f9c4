#pragma once
// A picture on screen: a whole picture file, a sprite frame from an atlas, or nothing but a
// rectangle in the sprite's colour (an empty sprite given a texture rectangle). Anchored at its
// centre by default. A sprite whose frame is missing (null) draws nothing. On OpenGL its quad is
// built once and handed to the renderer again as long as the sprite's place and looks stay.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/render/QuadCache.h"

namespace eng {

class SpriteFrame;
class Texture;

class Sprite : public Node {
public:
    // An empty sprite: draws nothing until it gets a frame, a texture or a texture rectangle.
    [[nodiscard]] static Sprite* create();
    // From a picture file in the content pack; null (and one log line) if it cannot be loaded.
    [[nodiscard]] static Sprite* create(const std::string& file);
    // A null frame makes a sprite that draws nothing (so a missing atlas frame never crashes).
    [[nodiscard]] static Sprite* createWithFrame(SpriteFrame* frame);

    [[nodiscard]] bool init() override;
    [[nodiscard]] bool initWithFile(const std::string& file);
    [[nodiscard]] bool initWithTexture(Texture* texture);
    [[nodiscard]] bool initWithFrame(SpriteFrame* frame);

    // Shows a frame: content size becomes the frame's original size.
    void setFrame(SpriteFrame* frame);
    SpriteFrame* frame() const { return frame_.get(); }
    // Shows the whole texture (null shows nothing, or the solid rectangle if one was set).
    void setTexture(Texture* texture);
    Texture* texture() const;
    // The part of the texture shown, in texture pixels; without a texture it is the size of the
    // solid rectangle drawn in the sprite's colour. Content size becomes the rectangle's size in
    // design units (the pixels over the texture's scale).
    void setTextureRect(const Rect& rect);
    const Rect& textureRect() const { return textureRect_; }

    void draw(Renderer& renderer, const Transform& world) override;

protected:
    Sprite();
    ~Sprite() override;

private:
    enum class Look { Nothing, Frame, Texture, Solid };
    // What the kept quad was built from besides the picture shown (whose setters drop the quad).
    struct DrawnFrom {
        Transform world;
        Size size;
        Color3 tint;
        uint8_t opacity = 0;
        bool flipX = false;
        bool operator==(const DrawnFrom&) const = default;
    };
    Look look_ = Look::Nothing;
    QuadCache kept_;
    DrawnFrom drawnFrom_;
    RefPtr<SpriteFrame> frame_;
    RefPtr<Texture> texture_;
    Rect textureRect_;
    // The texture's size in pixels when textureRect_ was given: a texture read again from another
    // pack has another, and the rectangle follows it.
    int rectTextureW_ = 0, rectTextureH_ = 0;
    void followTexture();
};

}  // namespace eng
