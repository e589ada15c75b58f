/*
 * Measures text, breaks it into lines and turns it into glyph quads. Setters that affect the
 * measurements call layOut, which decodes the UTF-8, wraps it in font pixels, converts the result
 * to points and sets the content size. Quads are built only from draw, when the stored generation
 * differs from that of the shared atlas. A generation of -1 therefore marks the quads as stale.
 */
#include "engine/scene/Label.h"

#include "engine/Display.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

#include <utf8cpp/utf8.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr int kLargestPixelSize = 256; // larger text is magnified
// Stands for a side without a limit. wrapToFit compares against it for equality, so it has to
// arrive there unchanged.
constexpr float kUnlimited = std::numeric_limits<float>::max();
constexpr float kShrinkStep = 0.94f;
// The wraps use factors from 1 down to 0.94 to the 15th power, about 0.40. Whatever still does not
// fit then is scaled down at the end of wrapToFit.
constexpr int kMaxShrinkSteps = 16;

struct Line {
    // A view into the decoded text, valid only while that text stays unchanged.
    std::u32string_view characters;
    float width = 0;
};

struct Paragraph {
    std::vector<Line> lines;
    Size size;
};

int advanceAt(Font& font, std::u32string_view characters, std::size_t i)
{
    return font.getAdvance(characters[i], i + 1 < characters.size() ? characters[i + 1] : 0);
}

// Takes the first line off the text. It breaks at a space where it can, and inside a word only if that is allowed.
Line takeLine(Font& font, std::u32string_view& text, float maxWidth, bool breakWords)
{
    Line line;
    std::optional<Line> upToSpace;
    std::size_t length = 0;
    for (; length < text.size() && text[length] != '\n'; ++length) {
        if (text[length] == ' ')
            upToSpace = {text.substr(0, length), line.width};
        const int advance = advanceAt(font, text, length);
        // With a width of 40 and advances of 10, "ab cd" overflows at the d and breaks after "ab".
        // A space is noted before this check, so one that overflows is itself the break. Requiring
        // a length above 0 puts at least one character on a line broken inside a word, without
        // which wrap would never end.
        if (line.width + advance > maxWidth && length > 0 && (upToSpace || breakWords)) {
            line = upToSpace.value_or(Line{text.substr(0, length), line.width});
            // The space at a break is dropped, while a break inside a word loses nothing.
            text.remove_prefix(line.characters.size() + (upToSpace ? 1 : 0));
            return line;
        }
        line.width += advance;
    }
    line.characters = text.substr(0, length);
    // Drops the newline as well, if there is one. As wrap stops at empty text, a newline at the
    // very end adds no further line.
    text.remove_prefix(std::min(length + 1, text.size()));
    return line;
}

// Fills the paragraph in place, since labels are laid out often and it can keep its memory.
void wrap(Paragraph& paragraph, Font& font, std::u32string_view text, float maxWidth, bool breakWords)
{
    paragraph.lines.clear();
    paragraph.size = {};
    while (!text.empty()) {
        const Line& line = paragraph.lines.emplace_back(takeLine(font, text, maxWidth, breakWords));
        paragraph.size = {std::max(paragraph.size.width, line.width), paragraph.size.height + font.getLineHeight()};
    }
}

// Returns the factor, at most 1, at which the text fits the room.
float wrapToFit(Paragraph& paragraph, Font& font, std::u32string_view text, Size room)
{
    const bool singleLine = room.height < 2 * font.getLineHeight() || room.height == kUnlimited;
    float factor = 1;
    for (int step = 0; step < kMaxShrinkSteps; ++step, factor *= kShrinkStep) {
        // Text drawn at a smaller factor has room for more pixels in a line: a room of 200 wraps
        // at about 213 once the factor is 0.94.
        wrap(paragraph, font, text, singleLine ? kUnlimited : room.width / factor, false);
        if (singleLine || paragraph.size.height * factor <= room.height)
            break;
    }
    // One line may stand a little above and below its box, as the space around the letters does.
    const float heightFactor = paragraph.lines.size() > 1 ? room.height / paragraph.size.height : 1;
    // Words are never broken here, so a long one can still exceed the room: 125 pixels in a room
    // of 100 gives 0.8. The lower bound of 1 avoids dividing by zero for empty text.
    return std::min({factor, room.width / std::max(paragraph.size.width, 1.0f), heightFactor});
}

void decode(std::u32string& characters, const std::string& text)
{
    characters.clear();
    // The unchecked conversion below requires valid UTF-8, so bad sequences are replaced first.
    const std::string& valid = utf8::is_valid(text.begin(), text.end()) ? text : utf8::replace_invalid(text);
    utf8::unchecked::utf8to32(valid.begin(), valid.end(), std::back_inserter(characters));
}

// 0, 0.5 or 1: how much of the spare room lies before the text.
template <class Alignment>
float shareBefore(Alignment alignment)
{
    // Relies on the order of both enums: Left and Top are 0, Center is 1, Right and Bottom are 2.
    return static_cast<int>(alignment) / 2.0f;
}

void addLine(std::vector<Quad>& quads, Font& font, const Line& line, int outline, Vec2 pen, float pointsPerPixel)
{
    for (std::size_t i = 0; i < line.characters.size(); ++i) {
        const Font::Glyph glyph = font.getGlyph(line.characters[i], outline);
        const Rect area = glyph.area * pointsPerPixel;
        // A glyph without an area adds no quad but still moves the pen.
        if (area.width > 0)
            quads.push_back(makeQuad({pen.x + area.x, pen.y + area.y, area.width, area.height}, glyph.uv));
        pen.x += advanceAt(font, line.characters, i) * pointsPerPixel;
    }
}

int pixelSizeFor(float points)
{
    return std::clamp<int>(std::lround(points * display().getPixelsPerPoint()), 1, kLargestPixelSize);
}

} // namespace

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize)
{
    Label* label = make<Label>();
    label->text = text;
    return label->setFont(fontFile, fontSize) ? label : nullptr;
}

Label::Label()
{
    setAnchorPoint({0.5f, 0.5f});
}

void Label::setText(const std::string& value)
{
    if (value == text)
        return;
    text = value;
    layOut();
}

bool Label::setFont(const std::string& file, float size)
{
    Font* found = Font::find(file, pixelSizeFor(size));
    // On failure the previous font, file and size all stay in place.
    if (!found)
        return false;
    font = found;
    fontFile = file;
    fontSize = size;
    pixelSize = pixelSizeFor(size);
    layOut();
    return true;
}

void Label::setOutline(Color4 outline, float width)
{
    outlineColor = outline;
    // The colour is applied while drawing, so only another width needs a new layout.
    if (std::exchange(outlineWidth, width) != width)
        layOut();
}

void Label::setAlignment(TextAlign horizontal, VerticalAlign vertical)
{
    align = horizontal;
    verticalAlign = vertical;
    // Alignment moves the glyphs but not the measured size, so marking the quads as stale is
    // enough.
    glyphGeneration = -1;
}

void Label::setBox(Size value)
{
    if (std::exchange(box, value) != value)
        layOut();
}

void Label::setShrinkToFit(bool value)
{
    if (std::exchange(shrinkToFit, value) != value)
        layOut();
}

// Measures now, and leaves the glyphs until the label is drawn: many never are.
void Label::layOut(bool withGlyphs)
{
    glyphGeneration = -1;
    if (!font || fontSize <= 0)
        return;
    // Shared by all labels, so two calls must never overlap. The paragraph's lines point into
    // characters, which must not change until the glyphs have been added.
    static std::u32string characters;
    static Paragraph paragraph;
    decode(characters, text);

    float pointsPerPixel = fontSize / pixelSize;
    const auto inPixels = [&](float side) { return side > 0 ? side / pointsPerPixel : kUnlimited; };
    // The outline takes its width on both sides: a box 100 wide with an outline of 2 leaves 96
    // points, or 192 pixels at 0.5 points per pixel.
    const Size room{inPixels(box.width - 2 * outlineWidth), inPixels(box.height)};
    // Worked out before any shrinking, so the drawn outline shrinks with the letters. A thin
    // outline still gets one pixel.
    const int outline = outlineWidth > 0 ? std::max<int>(std::lround(outlineWidth / pointsPerPixel), 1) : 0;
    if (shrinkToFit)
        pointsPerPixel *= wrapToFit(paragraph, *font, characters, room);
    else
        wrap(paragraph, *font, characters, room.width, true);

    textSize = paragraph.size * pointsPerPixel;
    textSize.width += text.empty() ? 0 : 2 * outlineWidth;
    const Size size{box.width > 0 ? box.width : textSize.width, box.height > 0 ? box.height : textSize.height};
    if (!withGlyphs) {
        Node::setContentSize(size);
        return;
    }

    // Noted before any glyph is fetched. If fetching makes the atlas start over, the numbers
    // differ and draw lays out again.
    glyphGeneration = glyphAtlas().getGeneration();
    fillQuads.clear();
    outlineQuads.clear();
    // Text 40 high, centred in a height of 100, starts at 70 and runs downwards from there.
    float top = size.height - (size.height - textSize.height) * shareBefore(verticalAlign);
    for (const Line& line : paragraph.lines) {
        const float spare = size.width - 2 * outlineWidth - line.width * pointsPerPixel;
        const Vec2 pen(outlineWidth + spare * shareBefore(align), top);
        addLine(fillQuads, *font, line, 0, pen, pointsPerPixel);
        if (outline > 0)
            addLine(outlineQuads, *font, line, outline, pen, pointsPerPixel);
        top -= font->getLineHeight() * pointsPerPixel;
    }
}

void Label::draw(Renderer& renderer, const Mat4& transform, DrawFlags flags)
{
    const Color4 tint = getDrawColor();
    if (!font || tint.a == 0)
        return;
    // The atlas may start over while the glyphs are fetched, and then they are needed once more.
    for (int attempt = 0; attempt < 2 && glyphGeneration != glyphAtlas().getGeneration(); ++attempt)
        layOut(true);

    const Pass pass = passFor(flags);
    // The outlines of all lines are added before any fill, so no line's outline follows another
    // line's letters.
    drawGlyphs(renderer, transform, pass, outlineQuads, outlineColor * tint);
    drawGlyphs(renderer, transform, pass, fillQuads, textColor * tint);
}

void Label::drawGlyphs(Renderer& renderer, const Mat4& transform, Pass pass, std::vector<Quad>& quads, Color4 tint)
{
    // Colours are written into the stored quads on each draw, so a new tint needs no layout.
    paint(quads, tint);
    renderer.addQuads({.texture = glyphAtlas().getTexture(), .pass = pass, .globalZ = getGlobalZOrder()}, quads,
                      transform);
}

} // namespace engine
