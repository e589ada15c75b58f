#pragma once

#include "engine/render/DrawState.h"
#include "engine/scene/Node.h"

namespace engine {

class Font;

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Center, Bottom };

// UTF-8 text in a TrueType font, anchored at its centre. The content size is that of the text, or the box where one
// is set. All labels share one glyph texture, so they draw together.
class Label : public Node {
public:
    // Null when the font cannot be loaded. Sizes are in points.
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize);
    Label();

    void setText(const std::string& value);
    const std::string& getText() const { return text; }
    bool setFont(const std::string& file, float size);
    const std::string& getFontFile() const { return fontFile; }
    float getFontSize() const { return fontSize; }

    // The node's colour tints the fill and the outline alike.
    void setTextColor(Color4 value) { textColor = value; }
    Color4 getTextColor() const { return textColor; }
    // A width of 0 is none.
    void setOutline(Color4 outline, float width);

    void setAlignment(TextAlign horizontal, VerticalAlign vertical = VerticalAlign::Center);
    // Lines wrap at the box's width. A side of 0 follows the text.
    void setBox(Size value);
    // Draws the text smaller when it would not fit the box. A box less than two lines high then does not wrap.
    void setShrinkToFit(bool value);
    // Of the text as it is drawn, whatever the box.
    Size getTextSize() const { return textSize; }

    void draw(Renderer& renderer, const Mat4& transform, DrawFlags flags) override;

private:
    void layOut(bool withGlyphs = false);
    void drawGlyphs(Renderer& renderer, const Mat4& transform, Pass pass, std::vector<Quad>& quads, Color4 tint);

    std::string text;
    std::string fontFile;
    float fontSize = 0;
    Font* font = nullptr;
    int pixelSize = 0;
    Color4 textColor;
    Color4 outlineColor;
    float outlineWidth = 0;
    TextAlign align = TextAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Center;
    Size box;
    bool shrinkToFit = false;

    Size textSize;
    std::vector<Quad> fillQuads;
    std::vector<Quad> outlineQuads;
    int glyphGeneration = -1;
};

} // namespace engine
