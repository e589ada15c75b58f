/*
 * Draws small scenes into a window and reads the pixels back, so that order, batching, clipping,
 * cutting and caching are judged by what shows. A sprite or node goes into the fixture's scene,
 * capture() or colorAt() draws it, and the draw call count tells how it was batched. Three small
 * nodes stand in for users of the renderer: one picks its pass, one issues a custom draw, one
 * reports covers. Some tests step the frame loop themselves, because they are about frames that
 * are not drawn, which a capture would hide.
 */
#include "engine/Display.h"
#include "engine/Events.h"
#include "engine/actions/Actions.h"
#include "engine/desktop/Window.h"
#include "engine/io/Files.h"
#include "engine/render/Coverage.h"
#include "engine/render/Font.h"
#include "engine/render/Gl.h"
#include "engine/render/Material.h"
#include "engine/render/Program.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Armature.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Label.h"
#include "engine/scene/ModelSprite.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SceneStack.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "tests/support/EngineTest.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

using namespace engine;

namespace {

constexpr Color3 kRed{255, 0, 0};
constexpr Color3 kGreen{0, 255, 0};
constexpr Color3 kBlue{0, 0, 255};
constexpr const char* kFont = "Font/AGENCYB.TTF";

Texture* solid(Color3 color, int side = 100)
{
    return Texture::create({side, side, std::vector(side * side, withAlpha(color))});
}

class PassSprite : public Sprite {
public:
    // Uses the pass the test chose, so that a plain sprite can go among the opaque or the depth
    // sorted 3D draws.
    void draw(Renderer& renderer, const Mat4& transform, DrawFlags) override { drawInPass(renderer, transform, pass); }
    Pass pass = Pass::Flat;
};

// A custom draw that fills a square of 20 pixels from its origin with a colour, and takes a new look with each colour.
class Swatch : public Node {
public:
    void setFill(Color3 value)
    {
        fill = value;
        // The look is how the renderer tells one custom draw from the next; with the old one kept,
        // a new colour would leave the frame looking unchanged to it and undrawn.
        look = Renderer::newCustomLook();
    }
    void draw(Renderer& renderer, const Mat4& transform, DrawFlags /*flags*/) override
    {
        renderer.addCustom(
            Pass::Flat, getGlobalZOrder(), transform,
            [this](const Mat4& placed) {
                const Vec4 corner = placed * Vec4(0, 0, 0, 1);
                // The scissor box and the clear colour belong to the state that other draws share,
                // so they are read here and put back below; a draw after this one would otherwise
                // be cut to the square.
                std::array<GLfloat, 4> clearColor{};
                glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor.data());
                const bool scissored = glIsEnabled(GL_SCISSOR_TEST);
                std::array<GLint, 4> box{};
                glGetIntegerv(GL_SCISSOR_BOX, box.data());
                // A clear obeys the scissor box, so this fills exactly 20 by 20 pixels without a
                // program or vertices.
                glEnable(GL_SCISSOR_TEST);
                glScissor(static_cast<GLint>(corner.x), static_cast<GLint>(corner.y), 20, 20);
                glClearColor(fill.r / 255.0f, fill.g / 255.0f, fill.b / 255.0f, 1);
                glClear(GL_COLOR_BUFFER_BIT);
                glScissor(box[0], box[1], box[2], box[3]);
                if (!scissored)
                    glDisable(GL_SCISSOR_TEST);
                glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
            },
            look);
    }
    Renderer::CustomLook look = Renderer::newCustomLook();

private:
    Color3 fill = kRed;
};

class Drawing : public EngineTest {
protected:
    Drawing()
    {
        openWindow();
        scene = showScene();
    }
    PassSprite* add(Texture* texture, Vec3 position, Pass pass = Pass::Flat, Node* parent = nullptr)
    {
        auto* sprite = make<PassSprite>();
        sprite->setTexture(texture);
        sprite->setPosition3D(position);
        sprite->pass = pass;
        (parent ? parent : scene)->addChild(sprite);
        return sprite;
    }
    // Around all that is not black, in points.
    Rect inkedArea()
    {
        const Image image = capture();
        std::optional<Rect> area;
        // Image rows run from the top down and points from the bottom up, so the row is turned
        // over: in an image 640 high, the first row is 639.
        for (int i = 0; i < image.width * image.height; ++i) {
            const int row = image.height - 1 - i / image.width;
            const Rect pixel{static_cast<float>(i % image.width), static_cast<float>(row), 1, 1};
            // The wide tolerance leaves out faint edge pixels, so soft borders do not widen the
            // area.
            if (!looksLike(image.pixels[i], kBlack, 100))
                area = enclosing(area.value_or(pixel), pixel);
        }
        return area.value_or(Rect());
    }

    Scene* scene;
};

} // namespace

TEST_F(Drawing, FollowsLocalThenGlobalOrderAndCascadesOpacity)
{
    Sprite* parent = add(solid(kRed), {100, 100, 0});
    // A child's position counts from its parent's lower left corner, so (50, 50) in a parent of
    // 100 puts both squares on the same centre.
    Sprite* behind = add(solid(kGreen), {50, 50, 0}, Pass::Flat, parent);
    EXPECT_TRUE(looksLike(colorAt({100, 100}), kGreen));
    behind->setLocalZOrder(-1);
    EXPECT_TRUE(looksLike(colorAt({100, 100}), kRed));
    // A global order of 1 wins over the local -1, and the child is drawn last again.
    behind->setGlobalZOrder(1);
    parent->setOpacity(128);
    // Red at half opacity over black leaves 128; the child inherits the half, so it adds 128 of
    // green and halves the red to 64.
    EXPECT_TRUE(looksLike(colorAt({100, 100}), {64, 128, 0}));
}

TEST_F(Drawing, BatchesAcrossOtherTexturesOnlyWhereNothingOverlaps)
{
    Texture* red = solid(kRed, 20);
    Texture* green = solid(kGreen, 10);
    // Pairs stand 30 apart and are 20 wide, so no pair touches the next. The greens can therefore
    // all be drawn after all the reds, which makes 30 pairs two draw calls.
    for (float x = 20; x < 900; x += 30) {
        add(red, {x, 100, 0});
        add(green, {x, 100, 0});
    }
    // Far off the left edge with a blend of its own: drawn, it would be a third call.
    add(red, {-500, 100, 0})->setBlend(Blend::Additive);
    EXPECT_TRUE(looksLike(colorAt({50, 100}), kGreen));
    EXPECT_EQ(renderer().getDrawCallCount(), 2);

    // This red lies on the green of the second pair and cannot join the earlier reds below it
    // without being hidden, so it costs a call.
    add(red, {50, 100, 0});
    EXPECT_TRUE(looksLike(colorAt({50, 100}), kRed));
    EXPECT_EQ(renderer().getDrawCallCount(), 3);
}

TEST_F(Drawing, APerspectiveCameraSortsItsNodesByDepth)
{
    Camera* camera = Camera::createPerspective(35, 1.5f, 1, 2000);
    camera->setFlag(2);
    camera->setPosition3D({0, 0, 1000});
    scene->addChild(camera);
    Node* world = Node::create();
    world->setCameraMask(2);
    scene->addChild(world);

    // Blue is nearest but added first, green is farthest. At x = 70 both show, and sorting by
    // depth puts half of blue over green; at x = 10 the opaque red at depth 0 hides the green
    // behind it.
    add(solid(kBlue), {80, 0, 20}, Pass::Transparent3D, world)->setOpacity(128);
    add(solid(kGreen), {40, 0, -20}, Pass::Transparent3D, world);
    add(solid(kRed), {0, 0, 0}, Pass::Opaque3D, world);
    EXPECT_TRUE(looksLike(colorAt(camera->project({10, 0, 0})), kRed));
    EXPECT_TRUE(looksLike(colorAt(camera->project({70, 0, 0})), {0, 127, 128}));
    // The world's origin is the lower left corner for the default camera, so a camera that ignored
    // the mask would show red here.
    EXPECT_TRUE(looksLike(colorAt({10, 10}), kBlack));
}

TEST_F(Drawing, ClipsToNestedWidgets)
{
    Node* parent = scene;
    for (const Rect area : {Rect{100, 100, 200, 200}, Rect{150, -50, 200, 100}}) {
        Widget* frame = Widget::create();
        frame->setContentSize(area.size());
        frame->setPosition(area.center());
        frame->setClipping(true);
        parent->addChild(frame);
        parent = frame;
    }
    add(solid(kRed), {}, Pass::Flat, parent)->setScale(20);
    // The inner frame lies at 250 to 450 across and 50 to 150 up in the scene; its overlap with
    // the outer one, 100 to 300 both ways, is 50 by 50 from (250, 100).
    EXPECT_EQ(inkedArea(), (Rect{250, 100, 50, 50}));
}

TEST_F(Drawing, ShowsARotatedTrimmedFrameUpright)
{
    // Upright it is red over green, so turned clockwise its red half lies on the right.
    Image sheet{40, 10};
    for (int i = 0; i < 400; ++i)
        sheet.pixels.push_back(withAlpha(i % 40 < 20 ? kGreen : kRed));
    Sprite* sprite = Sprite::createWithFrame(
        SpriteFrame::create({Texture::create(sheet), {0, 0, 10, 40}, true, {15, 10}, {100, 100}}));
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    // Untrimmed, the picture would cover 50 to 150 both ways. The trimmed part is 10 by 40 with
    // its centre moved by (15, 10), to (115, 110), which gives this rectangle.
    EXPECT_EQ(inkedArea(), (Rect{110, 90, 10, 40}));
    EXPECT_TRUE(looksLike(colorAt({115, 125}), kRed));
    sprite->setFlippedY(true);
    // The flip turns the offset over too: the part now lies from 70 to 110 with green on top, so y
    // = 105 is green.
    EXPECT_TRUE(looksLike(colorAt({115, 105}), kGreen));
}

// Clear but for the given columns, which hold content from their row to the bottom; 256 by 64.
Image hills(const std::vector<std::pair<int, int>>& columnsAndTops)
{
    Image image{256, 64, std::vector(256 * 64, Color4{0, 0, 0, 0})};
    for (const auto& [column, top] : columnsAndTops) {
        for (int row = top; row < image.height; ++row)
            image.pixels[static_cast<std::size_t>(row) * image.width + column] = {40, 80, 120, 160};
    }
    return image;
}

TEST(Coverage, KeepsTheRowsThatABandOrTheColumnsBesideItCanSample)
{
    using Rows = std::vector<std::pair<int, int>>;
    // Lists what each band keeps over the full height; 256 pixels make eight bands of 32.
    const auto rowsOf = [](const Coverage& coverage) {
        Rows rows;
        for (int band = 0; band < coverage.getBandCount(); ++band)
            rows.emplace_back(coverage.getRows(band, 0, 64).top, coverage.getRows(band, 0, 64).bottom);
        return rows;
    };
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> content;
        Rows bands; // empty: drawn whole
    };
    // Each column is given with its top row. In the first case 40 and 50 both fall in band 1, from
    // 32 to 63, so the higher top, 20, counts and one row more makes it 19; the end stays at 64,
    // the image's edge. Column 64 in the second is the first of band 2, but sampling at band 1's
    // right edge can reach it, so band 1 keeps it too.
    const Case cases[] = {
        {"clear bands stay clear, a row more either way",
         {{40, 30}, {50, 20}},
         {{0, 0}, {19, 64}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {"the first column of the next band, and the last of the band before",
         {{64, 50}, {127, 10}},
         {{0, 0}, {49, 64}, {49, 64}, {9, 64}, {9, 64}, {0, 0}, {0, 0}, {0, 0}}},
        {"across the edge, where it repeats",
         {{0, 33}},
         {{32, 64}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {32, 64}}},
        {"nearly full: not worth cutting",
         {{0, 2}, {40, 2}, {70, 2}, {100, 2}, {130, 2}, {160, 2}, {200, 2}, {240, 2}},
         {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowsOf(Coverage::of(hills(c.content))), c.bands) << c.what;

    // An atlas: two frames above one another in one column, each with its own rows.
    Image atlas = hills({});
    for (const int row : {5, 6, 15, 40, 50})
        atlas.pixels[static_cast<std::size_t>(row) * atlas.width + 70] = {9, 9, 9, 9};
    const Coverage frames = Coverage::of(atlas);
    const auto framed = [&frames](int from, int to) {
        const Coverage::Rows rows = frames.getRows(2, from, to);
        return std::pair<int, int>(rows.top, rows.bottom);
    };
    // Column 70 is in band 2. Its row 15 with a row more either way is kept as 14 up to 17, the
    // end not included. A range from 17 misses it, while one from 16 gets all of it, even the rows
    // above 16; row 40 is kept from 39, so a range that ends at 39 misses that.
    for (const auto& [from, to, rows] : {std::tuple{0, 30, std::pair{4, 17}},
                                         {30, 64, {39, 52}},
                                         {0, 64, {4, 52}},
                                         {20, 38, {0, 0}},
                                         {17, 39, {0, 0}},
                                         {16, 39, {14, 17}}})
        EXPECT_EQ(framed(from, to), rows) << "rows " << from << " to " << to;

    EXPECT_TRUE(Coverage::of({64, 64, std::vector(64 * 64, Color4{0, 0, 0, 0})}).isEmpty()) << "too small to cut";
    // A picture opaque all over has nothing to leave out, so it gets no coverage.
    EXPECT_TRUE(Texture::create({256, 64, std::vector(256 * 64, Color4{9, 9, 9, 255})})->getCoverage().isEmpty());
    Texture* written = Texture::create(hills({{40, 30}}));
    EXPECT_FALSE(written->getCoverage().isEmpty());
    // One written pixel is enough to drop the whole coverage, and the texture is drawn whole from
    // then on.
    written->write(200, 0, Image{1, 1, {Color4{9, 9, 9, 255}}});
    EXPECT_TRUE(written->getCoverage().isEmpty()) << "what is written may show anywhere";
}

// Soft-edged hills of many heights down to the bottom row, with clear stretches between them.
Image softHills(int width)
{
    Image image{width, 128, std::vector(static_cast<std::size_t>(width) * 128, Color4{0, 0, 0, 0})};
    for (int x = 0; x < image.width; ++x) {
        // Leaves columns 101 to 159 of every 160 clear, wide enough to hold a whole band of 32.
        if (x % 160 > 100)
            continue;
        const float top = 40 + 30 * std::sin(static_cast<float>(x) * 0.05f);
        for (int y = 0; y < image.height; ++y) {
            // Alpha climbs from 0 to 200 within one row, which gives the soft edge that filtering
            // blends.
            const auto alpha = static_cast<std::uint8_t>(std::clamp(static_cast<float>(y) - top, 0.0f, 1.0f) * 200);
            image.pixels[static_cast<std::size_t>(y) * image.width + x] =
                premultiplied(Color4{static_cast<std::uint8_t>(x % 256), 180, static_cast<std::uint8_t>(y * 2), alpha});
        }
    }
    return image;
}

// Two frames of soft hills above one another, as in an atlas, with clear rows between them; 256 by 256.
Image twoFrames()
{
    const Image hills = softHills(256);
    Image image{256, 256, std::vector(256 * 256, Color4{0, 0, 0, 0})};
    // Only the first 100 rows of the hills go on top, so rows 100 to 127 stay clear between the
    // frames.
    std::copy_n(hills.pixels.begin(), 100 * 256, image.pixels.begin());
    std::ranges::copy(hills.pixels, image.pixels.begin() + 128 * 256);
    return image;
}

TEST_F(Drawing, APictureCutToWhereItShowsLooksAsItDidWhole)
{
    // A coloured ground under the picture, so that a missing part of the picture would show
    // against it.
    add(solid({90, 30, 60}, 640), {480, 320, 0});
    Sprite* sprite = Sprite::create();
    sprite->setAnchorPoint({0, 0});
    scene->addChild(sprite);
    // The picture drawn cut, then the same pixels drawn whole (a texture written into is not cut), as the sprite
    // shows them now.
    const auto differing = [](const Image& one, const Image& other) {
        int count = 0;
        for (std::size_t i = 0; i < one.pixels.size(); ++i) {
            const Color4 pixel = other.pixels[i];
            count += !looksLike(one.pixels[i], {pixel.r, pixel.g, pixel.b}, 1);
        }
        return count;
    };
    const auto differingPixels = [&](Texture* cut, Texture* whole) {
        // The rectangle is put back after each change of texture, so both drawings show the same
        // part. At the end the cut texture is in place again for the next look.
        const Rect rect = sprite->getTextureRect();
        sprite->setTexture(cut);
        sprite->setTextureRect(rect);
        const Image drawnCut = capture();
        sprite->setTexture(whole);
        sprite->setTextureRect(rect);
        const Image drawnWhole = capture();
        sprite->setTexture(cut);
        sprite->setTextureRect(rect);
        return differing(drawnCut, drawnWhole);
    };
    const auto pair = [](const Image& image, Sampling sampling) {
        std::pair<Texture*, Texture*> textures{Texture::create(image), Texture::create(image)};
        // Writes the first pixel over itself: no pixel changes, but the texture loses its coverage
        // and is drawn whole.
        textures.second->write(0, 0, Image{1, 1, {image.pixels[0]}});
        for (Texture* texture : {textures.first, textures.second})
            texture->setSampling(sampling);
        return textures;
    };

    struct Picture {
        const char* what;
        std::pair<Texture*, Texture*> textures;
    };
    const Picture pictures[] = {
        {"repeating across", pair(softHills(512), {.horizontal = Wrap::Repeat})},
        {"a width that is no whole count of bands", pair(softHills(300), {.horizontal = Wrap::Repeat})},
        {"repeating upright too", pair(softHills(512), {.horizontal = Wrap::Repeat, .vertical = Wrap::Repeat})},
        {"frames above one another", pair(twoFrames(), {})},
    };
    struct Look {
        const char* what;
        std::function<void()> set;
    };
    // The looks build on one another in this order: the sprite stays stretched and faded through
    // the later ones, and only the flip is undone. The loop below resets rotation, scale and
    // opacity before the next picture.
    const Look looks[] = {
        {"as it is",
         [&] {
             sprite->setTexture(pictures[0].textures.first);
             sprite->setPosition(13.3f, 7.6f);
         }},
        {"stretched", [&] { sprite->setScale(1.7f, 2.9f); }},
        {"flipped and faded",
         [&] {
             sprite->setFlippedX(true);
             sprite->setOpacity(150);
         }},
        {"scrolled round its edge, as a looping layer is",
         [&] {
             sprite->setFlippedX(false);
             // From 277.25 a width of 900 ends at 1177.25, past the edge of a texture 512 wide
             // more than once, so the picture has to repeat.
             sprite->setTextureRect({277.25f, 0, 900, 128});
         }},
        {"part of its height",
         [&] {
             sprite->setTextureRect({20, 50.5f, 280, 60});
         }},
        {"both frames",
         [&] {
             sprite->setTextureRect({0, 0, 256, 256});
         }},
        {"the lower frame",
         [&] {
             sprite->setTextureRect({0, 128, 256, 128});
         }},
        {"turned", [&] { sprite->setRotation(17); }},
    };
    for (const Picture& picture : pictures) {
        // Without these the comparison below could pass with both textures drawn the same way.
        ASSERT_FALSE(picture.textures.first->getCoverage().isEmpty()) << picture.what;
        ASSERT_TRUE(picture.textures.second->getCoverage().isEmpty()) << picture.what;
        sprite->setRotation(0);
        sprite->setScale(1);
        sprite->setOpacity(255);
        for (const Look& look : looks) {
            look.set();
            EXPECT_EQ(differingPixels(picture.textures.first, picture.textures.second), 0)
                << picture.what << ", " << look.what;
        }
    }

    // What changes after a frame drawn cut.
    const auto [cut, whole] = pictures[0].textures;
    sprite->setRotation(0);
    sprite->setTexture(whole);
    // Unblended, clear pixels replace the ground instead of leaving it, so a cut would show. The
    // cut texture is drawn blended first and then switched, to prove that the cut does not outlive
    // the change.
    sprite->setBlend(Blend::Off);
    const Image wholeUnblended = capture();
    sprite->setBlend(Blend::Normal);
    sprite->setTexture(cut);
    capture();
    sprite->setBlend(Blend::Off);
    EXPECT_EQ(differing(capture(), wholeUnblended), 0) << "unblended, a clear pixel shows";
    sprite->setBlend(Blend::Normal);
    capture();
    const Image block{20, 20, std::vector(400, withAlpha(kGreen))};
    // Columns 120 to 139 lie in a clear stretch, where a texture still cut as before would hide
    // the new block. Both textures take it, so that they hold the same pixels again.
    for (Texture* texture : {cut, whole})
        texture->write(120, 0, block);
    const Image cutWritten = capture();
    sprite->setTexture(whole);
    EXPECT_EQ(differing(cutWritten, capture()), 0) << "written into a clear band";
}

TEST_F(Drawing, TextStaysInItsBoxAndItsOutlineSurroundsIt)
{
    Label* label = Label::create("HHH", kFont, 40);
    label->setPosition(480, 320);
    scene->addChild(label);
    const Rect plain = inkedArea();
    EXPECT_NEAR(plain.center().x, 480, 2);
    EXPECT_NEAR(plain.center().y, 320, 3);
    label->setOutline(withAlpha(kRed), 3);
    const Rect outlined = inkedArea();
    EXPECT_LT(glm::distance(outlined.center(), plain.center()), 1.1f);
    EXPECT_NEAR(outlined.height, plain.height + 6, 1);

    label->setText("Many more words than will ever fit, and a bad byte: \xff");
    // A height of 0 sets no limit: the words wrap at 200 and take as many lines as they need.
    label->setBox({200, 0});
    EXPECT_LE(inkedArea().width, 200);
    EXPECT_GT(label->getContentSize().height, 150);
    label->setShrinkToFit(true);
    label->setBox({200, 120});
    // The box of 200 by 120 around (480, 320) starts at (380, 260); ink that equals its own
    // overlap with the box lies inside it.
    EXPECT_EQ(intersection(inkedArea(), {380, 260, 200, 120}), inkedArea());
}

TEST_F(Drawing, TextLooksTheSameInANewContext)
{
    Label* label = Label::create("Gravel 42", kFont, 40);
    label->setPosition(480, 320);
    label->setOutline(withAlpha(kRed), 2);
    scene->addChild(label);
    const Image before = capture();
    display().getWindow()->recreateContext();
    EXPECT_TRUE(capture().pixels == before.pixels);
    // The 3 has not been drawn before, so the atlas must take new glyphs in the new context as
    // well.
    label->setText("Gravel 43");
    EXPECT_TRUE(capture().pixels != before.pixels);
}

// The glyph atlas starts small. Glyphs of several sizes share its shelves, and when it is full it starts over taller;
// either way the text drawn before looks the same after.
TEST_F(Drawing, TextLooksTheSameWhileTheGlyphAtlasFillsAndGrows)
{
    Label* label = Label::create("W", kFont, 250);
    label->setPosition(150, 320);
    scene->addChild(label);
    const Image before = capture();
    const float firstHeight = glyphAtlas().getTexture()->getPixelSize().height;

    struct Case {
        const char* text;
        std::vector<int> sizes;
        bool grows;
    };
    const Case cases[] = {
        {"W", {220, 190, 160}, false},                    // a few large letters, on the first one's shelf
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", {200, 240}, true}, // more than fill the first height
    };
    for (const Case& each : cases) {
        std::vector<Label*> added;
        for (const int size : each.sizes) {
            added.push_back(Label::create(each.text, kFont, static_cast<float>(size)));
            added.back()->setPosition(static_cast<float>(2 * size), 320);
            scene->addChild(added.back());
        }
        EXPECT_TRUE(capture().pixels != before.pixels) << each.text;
        EXPECT_EQ(glyphAtlas().getTexture()->getPixelSize().height > firstHeight, each.grows) << each.text;
        for (Label* shown : added)
            shown->removeFromParent();
        EXPECT_TRUE(capture().pixels == before.pixels) << each.text;
    }
}

// Reports covers for its camera's view, and draws nothing, so that what the earlier view leaves out shows.
class CoverReport : public Node {
public:
    struct Piece {
        float left;
        float right;
        std::vector<Vec2> topLine; // level at 0 when empty
    };

    void draw(Renderer& renderer, const Mat4&, DrawFlags) override
    {
        for (const Piece& piece : pieces) {
            if (piece.topLine.empty())
                renderer.addCover(piece.left, piece.right, 0);
            else
                renderer.addCover(piece.left, piece.right, piece.topLine);
        }
    }
    std::vector<Piece> pieces;
};

// The screen is cut into eight upright strips, each left out below what covers all of its width.
TEST_F(Drawing, AnEarlierViewLeavesOutWhatALaterOneCoversInEachStripOfTheScreen)
{
    add(solid(kRed, 2000), {480, 320, 0});
    // Above every cut, across all strips.
    add(solid(kGreen), {480, 560, 0})->setScale(10, 0.5f);
    Camera* front = Camera::createOrthographic(960, 640, -100, 100);
    // The cover is seen by this camera alone, and its order puts its view after the scene's own,
    // so the red below is the earlier view that gets cut.
    front->setFlag(2);
    front->setOrder(1);
    scene->addChild(front);
    auto* cover = make<CoverReport>();
    cover->setCameraMask(2);
    scene->addChild(cover);

    // In clip space; in the first, middle and last strips.
    const float xs[] = {-0.9f, 0.1f, 0.9f};
    struct Case {
        std::vector<CoverReport::Piece> pieces;
        float y;
        std::array<bool, 3> leftOut;
    };
    // The slope rises from -0.5 to 0.5 across the screen. A strip is 0.25 wide here, so over the
    // last one it is lowest at x = 0.75, at 0.375: a point at 0.2 is left out there, but not in
    // the middle strip, where the line starts at 0.
    const std::vector<Vec2> slope{{-1, -0.5f}, {1, 0.5f}};
    // The dip has its lowest point inside the strip from 0 to 0.25, away from both of its edges,
    // where a look at the edges alone would miss it.
    const std::vector<Vec2> dip{{-1, 0.5f}, {0.05f, -0.5f}, {1, 0.5f}};
    const Case cases[] = {
        {{{-1.5f, 0.2f}}, -0.1f, {true, false, false}},          // the left half
        {{{-1.5f, 0.2f}, {0.2f, 1}}, -0.1f, {true, true, true}}, // two pieces that meet
        {{{0.2f, 1}, {-1, 0.2f}}, -0.1f, {true, true, true}},    // in any order
        {{{-1, 0.1f}, {0.2f, 1}}, -0.1f, {true, false, true}},   // a gap in the middle strip
        {{{-0.9f, 1}}, -0.1f, {false, true, true}},              // short of the left edge
        {{}, -0.1f, {false, false, false}},                      // nothing
        {{{-1, 1, slope}}, 0.2f, {false, false, true}},          // higher on the right
        {{{-1, 1, slope}}, -0.6f, {true, true, true}},           // below it everywhere
        {{{-1, 1, dip}}, -0.4f, {true, false, true}},            // the lowest point in the middle strip
        {{{-1, 1, dip}}, 0.3f, {false, false, false}},           // above it everywhere
    };
    for (const Case& c : cases) {
        cover->pieces = c.pieces;
        for (int i = 0; i < 3; ++i) {
            // From clip space, -1 to 1, to points: y = -0.1 becomes 0.9 / 2 times 640, or 288.
            const Vec2 point = (Vec2(xs[i], c.y) + 1.0f) / 2.0f * Vec2(960, 640);
            EXPECT_TRUE(looksLike(colorAt({point.x, 600}), kRed));
            EXPECT_TRUE(looksLike(colorAt({point.x, 560}), kGreen));
            EXPECT_TRUE(looksLike(colorAt(point), c.leftOut[i] ? kBlack : kRed)) << i << " at " << c.y;
        }
    }
}

TEST_F(Drawing, ARenderTargetLeavesAnUpsideDownTextureThatSurvivesALostContext)
{
    // At half scale a target of 200 points holds 100 pixels, and a texture of 100 pixels is 200
    // points wide.
    display().setContentScale(0.5f);
    Handle<Texture> texture;
    {
        // The target goes when this scope ends, and the handle outside keeps its texture alive.
        const ReleaseScope scope;
        RenderTarget* target = RenderTarget::create({200, 200});
        Sprite* lowerHalf = Sprite::createWithTexture(solid(kGreen));
        // Centred on the bottom edge, the green square of 200 points fills the target's lower
        // half. Shown as a sprite, the texture is upside down, so the green turns up in the upper
        // half.
        lowerHalf->setPosition(100, 0);
        target->draw(*lowerHalf);
        texture = target->getTexture();
    }
    EXPECT_EQ(texture->getPixelSize(), (Size{100, 100}));
    add(solid(kBlue), {100, 100, 0});
    add(texture, {100, 100, 0});
    scene->addChild(Label::create("Still here", kFont, 80));
    EXPECT_TRUE(looksLike(colorAt({100, 150}), kGreen));
    EXPECT_TRUE(looksLike(colorAt({190, 60}), kBlue));

    const Image before = capture();
    int notices = 0;
    events().addListener(kRendererRecreatedEvent, 1, [&] { ++notices; });
    display().getWindow()->recreateContext();
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(capture().pixels == before.pixels);
}

TEST_F(Drawing, ARenderTargetGivesBackTheFrameBufferAndViewportThatItFound)
{
    // Made on first sight, from inside the visit, between two sprites that are still to be drawn.
    struct Snapshot : Node {
        void draw(Renderer& /*renderer*/, const Mat4& /*transform*/, DrawFlags /*flags*/) override
        {
            if (target)
                return;
            target = RenderTarget::create({50, 50});
            Sprite* corner = Sprite::createWithTexture(solid(kGreen, 25));
            corner->setPosition(12.5f, 12.5f);
            target->draw(*corner);
        }
        Handle<RenderTarget> target;
    };
    add(solid(kRed), {100, 100, 0});
    auto* snapshot = make<Snapshot>();
    scene->addChild(snapshot);
    add(solid(kBlue), {300, 100, 0});
    EXPECT_TRUE(looksLike(colorAt({100, 100}), kRed));
    EXPECT_TRUE(looksLike(colorAt({300, 100}), kBlue));
    const Image inside = snapshot->target->readPixels();
    // Image rows count from the top, so row 40 of 50 lies near the bottom, in the green corner,
    // and row 10 above it is clear.
    EXPECT_TRUE(looksLike(inside.at(10, 40), kGreen) && inside.at(40, 10).a == 0);

    RenderTarget* callers = RenderTarget::create({10, 10});
    callers->bind();
    // An unlikely viewport, so that one reset to a default cannot pass for the one put back.
    glViewport(1, 2, 3, 4);
    GLint frameBuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frameBuffer);
    RenderTarget::create({50, 50})->draw(*scene);
    GLint now = 0;
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &now);
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(now, frameBuffer);
    EXPECT_EQ(viewport, (std::array<GLint, 4>{1, 2, 3, 4}));
}

// Their program is built after the shader compiler has given back its memory, which it takes up again.
TEST_F(Drawing, MaterialsKeepTheirOwnUniforms)
{
    add(solid(kGreen), {100, 300, 0});
    // One frame more than the wait, so the compiler has been released before the materials need a
    // program.
    for (int frame = 0; frame <= ProgramCache::kFramesBeforeCompilerRelease; ++frame)
        frameLoop().draw();
    for (const Color3 color : {kRed, kBlue}) {
        Material* material = Material::create(programs().find(kTintedTextureProgram));
        material->setUniform("u_color", Vec4(color.r, color.g, color.b, 255) / 255.0f);
        // The blue channel doubles as the place: red stands at 100 and blue at 355.
        add(solid(kWhite), {100 + color.b, 100, 0})->setMaterial(material);
    }
    EXPECT_TRUE(looksLike(colorAt({100, 100}), kRed));
    EXPECT_TRUE(looksLike(colorAt({355, 100}), kBlue));
}

TEST_F(Drawing, ParticlesStayWhereTheyWereEmitted)
{
    // Registered under its name, so that the particle file finds the picture without a file for
    // it.
    textures().add("dot.png", {1, 1, {withAlpha(kRed)}});
    writeAsset("dots.plist", "<plist><dict><key>image</key><string>dot.png</string><key>maxParticles</key>"
                             "<integer>2</integer><key>emissionRate</key><real>0</real></dict></plist>");
    ParticleSystem* system = ParticleSystem::create("dots.plist");
    scene->addChild(system);
    system->setScale(2);
    system->setPosition(100, 100);
    system->emit(5);
    system->setPosition(300, 300);
    EXPECT_EQ(system->getParticleCount(), 2);
    // A square of 32 around (100, 100), where the system stood when it emitted and not where it
    // stands now.
    EXPECT_EQ(inkedArea(), (Rect{84, 84, 32, 32}));
    runFor(1.1f);
    EXPECT_EQ(system->getParticleCount(), 0);
}

TEST_F(Drawing, ModelsAndArmaturesComeFromTheirFiles)
{
    // The second face names a vertex 9 that does not exist; the model must load all the same. The
    // third vertex at z = -4, scaled by 10, gives the box its lowest z of -40.
    writeAsset("wedge.obj", "v 0 0 0 1 0 0\nv 10 0 0\nv 0 10 -4\nf 1 2 3\nf 1 2 9\n");
    ModelSprite* model = ModelSprite::create("wedge.obj");
    model->setScale(10);
    scene->addChild(model);
    EXPECT_EQ(model->getBox().min.z, -40);
    EXPECT_TRUE(looksLike(colorAt({20, 20}), kRed, 40));
    model->removeFromParent();

    textures().add("arm.png", {40, 10, std::vector(400, withAlpha(kRed))});
    writeAsset("crane.ExportJson", R"({"name": "crane", "bones": [{"name": "base", "position": [200, 200]},
        {"name": "arm", "parent": "base", "image": "arm.png", "anchor": [0, 0.5]}],
        "movements": [{"frames": 60, "tracks": {"arm": [{"frame": 0}, {"frame": 60, "rotation": 360}]}}]})");
    ASSERT_TRUE(Armature::load("crane.ExportJson"));
    Armature* crane = Armature::create("crane");
    scene->addChild(crane);
    crane->play(0);
    // Half a second at 60 frames adds 30 to 45, which is 75 and wraps round to 15 of 60: a quarter
    // turn. The arm, held by its left end at (200, 200), then points straight down.
    crane->seek(45);
    runFor(0.5f);
    EXPECT_EQ(inkedArea(), (Rect{195, 160, 10, 40}));
}

TEST_F(Drawing, APictureThatIsBothAFileAndAFrameComesFromItsAtlasAndBatches)
{
    const std::string torso = "textures/drivers/default/dusty/dusty_torso.png";
    const std::string head = "textures/drivers/default/dusty/dusty_head.png";
    ASSERT_TRUE(files().exists(torso) && files().exists(head) && spriteFrames().addSheet("drivers.plist"));
    for (const auto& [name, x] : {std::pair(torso, 100.0f), std::pair(head, 300.0f)}) {
        Sprite* sprite = Sprite::create(name);
        ASSERT_TRUE(sprite);
        // The name exists as a file as well, and the atlas has to win; then both sprites share one
        // texture and one draw call.
        EXPECT_EQ(sprite->getTexture(), spriteFrames().find(name)->region.texture.get());
        sprite->setPosition(x, 100);
        scene->addChild(sprite);
    }
    capture();
    EXPECT_EQ(renderer().getDrawCallCount(), 1);
}

// Each change must show in the next frame, and a frame in which nothing changed must not be drawn at all.
TEST_F(Drawing, DrawsAFrameOnlyWhenItsPictureChanges)
{
    Image sheet{20, 10};
    for (int i = 0; i < 200; ++i)
        sheet.pixels.push_back(withAlpha(i % 20 < 10 ? kRed : kGreen));
    Texture* sheetTexture = Texture::create(sheet);
    const auto half = [&](float x) { return SpriteFrame::create({sheetTexture, {x, 0, 10, 10}, false, {}, {10, 10}}); };
    Sprite* sprite = Sprite::createWithFrame(half(0));
    sprite->setScale(5);
    sprite->setPosition(100, 100);
    scene->addChild(sprite);

    Label* label = Label::create("AB", kFont, 30);
    label->setPosition(300, 100);
    scene->addChild(label);

    Texture* written = solid(kBlue, 4);
    Material* material = Material::create(programs().find(kTintedTextureProgram));
    material->setUniform("u_color", Vec4(1));
    Sprite* tinted = add(written, {500, 100, 0});
    tinted->setMaterial(material);
    tinted->setScale(5);

    const Handle<RenderTarget> target = RenderTarget::create({20, 20});
    Sprite* targetShown = Sprite::createWithTexture(target->getTexture());
    targetShown->setPosition(700, 100);
    scene->addChild(targetShown);

    ScrollView* scroll = ScrollView::create();
    scroll->setContentSize({100, 100});
    scroll->setPosition(100, 300);
    scroll->setInnerContainerSize({100, 400});
    Node* inScroll = add(solid(kGreen, 50), {50, 375, 0});
    inScroll->removeFromParent();
    scroll->addChild(inScroll);
    scene->addChild(scroll);

    textures().add("dot.png", {4, 4, std::vector(16, withAlpha(kRed))});
    writeAsset("dots.plist", "<plist><dict><key>image</key><string>dot.png</string><key>maxParticles</key>"
                             "<integer>1</integer><key>emissionRate</key><real>0</real></dict></plist>");
    ParticleSystem* particles = ParticleSystem::create("dots.plist");
    particles->setPosition(600, 400);
    scene->addChild(particles);

    // As the shadow of a car in the garage: the same look again draws nothing.
    auto* swatch = make<Swatch>();
    swatch->setPosition(800, 300);
    scene->addChild(swatch);

    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    // Each change is made on top of the ones before it, so their order matters: a node is hidden
    // before it is shown, and the moves differ from where things already stand.
    const Case cases[] = {
        {"a move", [&] { sprite->setPosition(120, 100); }},
        {"a custom draw's look", [&] { swatch->setFill(kBlue); }},
        {"a custom draw's place", [&] { swatch->setPosition(820, 300); }},
        {"a colour",
         [&] {
             sprite->setColor({128, 255, 255});
         }},
        {"an opacity", [&] { sprite->setOpacity(100); }},
        {"a hidden node", [&] { sprite->setVisible(false); }},
        {"a shown node", [&] { sprite->setVisible(true); }},
        {"a label's text", [&] { label->setText("AC"); }},
        {"a sprite frame", [&] { sprite->setFrame(half(10)); }},
        {"an action",
         [&] {
             sprite->runAction(act::moveBy(0.5f, {100, 0}));
         }},
        {"a particle", [&] { particles->emit(1); }},
        {"a scroll", [&] { scroll->jumpToPercent(100); }},
        {"a node added",
         [&] {
             add(solid(kBlue, 40), {300, 600, 0});
         }},
        {"a texture's pixels",
         [&] {
             written->write(0, 0, {1, 1, {withAlpha(kRed)}});
         }},
        {"a material's uniform", [&] { material->setUniform("u_color", Vec4(0.5f, 1, 1, 1)); }},
        {"a render target drawn into", [&] { target->clear(withAlpha(kWhite)); }},
        {"the camera", [&] { scene->getCameras().front()->setPositionX(10); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        runFor(1.1f); // whatever moves comes to rest
        const Image before = capture();
        // The capture has drawn the current state, so a frame without a change must report that it
        // drew nothing.
        EXPECT_FALSE(frameLoop().runFrame(kFrameSeconds));
        EXPECT_EQ(renderer().getDrawCallCount(), 0);
        c.apply();
        ASSERT_TRUE(frameLoop().runFrame(kFrameSeconds));
        // Reads the window itself, because a capture would draw the change even if the frame had
        // not.
        EXPECT_TRUE(display().getWindow()->readPixels().pixels != before.pixels);
    }
    material->setUniform("u_color", Vec4(0.5f, 1, 1, 1));
    EXPECT_FALSE(frameLoop().runFrame(kFrameSeconds)) << "the same uniform value again";
    renderer().redrawNextFrame();
    EXPECT_TRUE(frameLoop().runFrame(kFrameSeconds));
    swatch->look = 0;
    // Two frames, since the first could be drawn just for the change of the look itself.
    EXPECT_TRUE(frameLoop().runFrame(kFrameSeconds) && frameLoop().runFrame(kFrameSeconds))
        << "a custom draw of no look may show anything";
}

// A command names its texture by address, so a new texture where a freed one was must still be drawn.
TEST_F(Drawing, ANewTextureInTheFreedOnesPlaceIsDrawn)
{
    const Handle<Texture> between = solid(kBlue, 1);
    Sprite* sprite = add(solid(kRed, 1), {100, 100, 0});
    sprite->setScale(100);
    runFor(0.1f);
    const Image before = capture();
    // Kept for its address alone; the texture is freed by the next line, which takes away the
    // sprite's hold on it.
    const Texture* old = sprite->getTexture();
    sprite->setTexture(between);
    std::vector<Handle<Texture>> elsewhere;
    // Holds on to each new texture, so that the allocator has to offer another place each time,
    // until it offers the old one or a hundred have been tried.
    for (int i = 0; i < 100 && (elsewhere.empty() || elsewhere.back() != old); ++i)
        elsewhere.emplace_back(solid(kGreen, 1));
    if (elsewhere.back() != old)
        GTEST_SKIP() << "this allocator did not give the freed place again";
    sprite->setTexture(elsewhere.back());
    ASSERT_TRUE(frameLoop().runFrame(kFrameSeconds));
    EXPECT_TRUE(display().getWindow()->readPixels().pixels != before.pixels);
}

// A race holds no menu's pictures: one that no frame has shown for a while gives back its memory, and is read again
// from its file when it is shown. What was loaded or asked for by the scene coming in, while it was built, waits to
// be shown, a sheet's picture as well; and what was preloaded to be shown at any time stays.
TEST_F(Drawing, APictureThatIsNotShownForAWhileIsReadAgainWhenItIsShown)
{
    const auto picture = [this](const std::string& name, Color3 color) {
        // Makes the path first, then saves a real picture there, since the texture has to be read
        // from its file again later.
        const std::string path = writeAsset(name, "");
        EXPECT_TRUE((Image{8, 8, std::vector(64, withAlpha(color))}.save(path)));
        return textures().load(name);
    };
    const Handle<Texture> shownBefore = picture("menu.png", kRed);
    const Handle<Texture> neverShown = picture("garage.png", kGreen);
    const Handle<Texture> askedAgain = picture("ground.png", kWhite);
    const Handle<Texture> sheetAskedAgain = picture("coins.png", kBlue);
    writeAsset("coins.plist", "<plist><dict><key>texture</key><string>coins.png</string><key>frames</key><dict>"
                              "<key>coin</key><dict><key>rect</key><array><integer>0</integer><integer>0</integer>"
                              "<integer>8</integer><integer>8</integer></array><key>offset</key><array><real>0</real>"
                              "<real>0</real></array><key>untrimmedSize</key><array><integer>8</integer>"
                              "<integer>8</integer></array></dict></dict></dict></plist>");
    ASSERT_TRUE(spriteFrames().addSheet("coins.plist"));
    const Handle<Texture> preloaded = picture("flags.png", kRed);
    preloaded->keepLoaded();
    ASSERT_EQ(spriteFrames().find("coin")->region.texture, sheetAskedAgain);
    add(shownBefore, {100, 100, 0})->setScale(10);
    EXPECT_TRUE(looksLike(colorAt({100, 100}), kRed));

    // From here until the replacement, what is loaded or asked for belongs to the scene coming in,
    // even when it was in the cache already.
    Scene* race = Scene::create();
    const Handle<Texture> forTheRace = picture("ahead.png", kBlue);
    EXPECT_EQ(textures().load("ground.png"), askedAgain);
    EXPECT_TRUE(spriteFrames().addSheet("coins.plist"));
    scenes().replace(race);
    // A still screen draws no frames, and keeps what it shows however long it stays.
    for (std::uint64_t frame = 0; frame < 2 * TextureCache::kFramesKept; ++frame)
        frameLoop().runFrame(kFrameSeconds);
    EXPECT_TRUE(neverShown->isLoaded());
    // draw() draws whether or not anything changed, so now the frames count and what they do not
    // show runs out of time.
    for (std::uint64_t frame = 0; frame < 2 * TextureCache::kFramesKept; ++frame)
        frameLoop().draw();
    // The handles keep the texture objects; what went is the picture's memory.
    EXPECT_FALSE(shownBefore->isLoaded());
    EXPECT_FALSE(neverShown->isLoaded());
    EXPECT_TRUE(forTheRace->isLoaded());
    EXPECT_TRUE(askedAgain->isLoaded());
    EXPECT_TRUE(sheetAskedAgain->isLoaded());
    EXPECT_TRUE(preloaded->isLoaded()) << "preloaded to be shown at any time";

    add(shownBefore, {100, 100, 0}, Pass::Flat, race)->setScale(10);
    add(neverShown, {300, 100, 0}, Pass::Flat, race)->setScale(10);
    EXPECT_TRUE(looksLike(colorAt({100, 100}), kRed));
    EXPECT_TRUE(looksLike(colorAt({300, 100}), kGreen));
    EXPECT_EQ(neverShown->getPixelSize(), (Size{8, 8}));
}

// A screenshot is taken while the frame updates, and draws the screen then; whatever it drew must be shown as well,
// even when the frame's own drawing is left out because it would look just the same.
TEST_F(Drawing, AFrameWhoseScreenshotDrewAChangeIsShown)
{
    Sprite* sprite = add(solid(kRed, 20), {100, 100, 0});
    runFor(0.1f);
    capture();
    // Makes sure nothing is waiting to be drawn, so the next frame can only be due to the move.
    ASSERT_FALSE(frameLoop().runFrame(kFrameSeconds));
    sprite->setPosition(200, 100);
    bool saved = false;
    frameLoop().captureScreen("moved.png", [&](bool succeeded, const std::string&) { saved = succeeded; });
    EXPECT_TRUE(frameLoop().runFrame(kFrameSeconds));
    EXPECT_TRUE(saved);
    // The screenshot's drawing counted as shown, so nothing is left to draw.
    EXPECT_FALSE(frameLoop().runFrame(kFrameSeconds));
}
