#pragma once

#include "engine/render/DrawState.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

#include <optional>
#include <vector>

namespace engine {

// A picture, anchored at its centre. Its content size is the untrimmed picture's size in points; when another size is
// set, the picture is stretched to it.
class Sprite : public Node {
public:
    // A blank sprite.
    static Sprite* create() { return make<Sprite>(); }
    // The atlas frame of that name, else the image file. Null when there is neither.
    static Sprite* create(const std::string& name);
    static Sprite* createWithFrame(SpriteFrame* frame);
    static Sprite* createWithFrameName(const std::string& name);
    static Sprite* createWithTexture(Texture* texture);
    Sprite();

    // As create(name). A missing picture gives false and changes nothing; the empty name makes the sprite blank.
    bool setImage(const std::string& name);
    // Null makes it blank.
    void setFrame(SpriteFrame* frame);
    // A new frame that describes what is shown; null when blank.
    SpriteFrame* getFrame() const;
    // Shows the whole texture.
    void setTexture(Texture* value);
    Texture* getTexture() const { return region.texture; }

    // Shows this part of the texture (points, origin at its upper left) and takes its size.
    void setTextureRect(const Rect& points);
    Rect getTextureRect() const;
    // Samples this part instead, leaving the size and getTextureRect() as they are.
    void setTextureCoordinates(const Rect& points);

    void setFlippedX(bool value);
    void setFlippedY(bool value);
    bool isFlippedX() const { return flippedX; }
    bool isFlippedY() const { return flippedY; }

    void setBlend(Blend value)
    {
        blend = value;
        quadStale = true;
    }
    Blend getBlend() const { return blend; }
    // Null is the built-in sprite program.
    void setMaterial(Material* value)
    {
        material = value;
        quadStale = true;
    }
    Material* getMaterial() const { return material; }

    void setContentSize(Size value) override;
    void draw(Renderer& renderer, const Mat4& transform, DrawFlags flags) override;

protected:
    // What draw() does, in a pass of the subclass's choice.
    void drawInPass(Renderer& renderer, const Mat4& transform, Pass pass);

private:
    void show(const TextureRegion& value);
    void updateQuad();
    // Cuts the quad to the bands of the picture that are not clear, where that leaves the picture as it is.
    void cutToCoverage();

    TextureRegion region;
    std::optional<Rect> sampledPixels;
    Handle<Material> material;
    Blend blend = Blend::Normal;
    bool flippedX = false;
    bool flippedY = false;
    Quad quad;
    // The pieces of the quad that can show, drawn in its place when cut.
    std::vector<Quad> pieces;
    bool isCut = false;
    // The texture's count of changes that the pieces were cut for.
    std::uint64_t cutFor = 0;
    bool quadStale = true;
};

} // namespace engine
