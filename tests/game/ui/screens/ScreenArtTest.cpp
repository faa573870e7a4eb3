/*
 * Draws the packaged screens without a window and checks the result as a viewer would: pictures
 * must have some detail and labels must stand out from their background. Open puts a screen on a
 * canvas of its own, Compose has the InterfaceDrawer fill a batch of triangles, and Composer turns
 * these into pixels on the CPU. The contrast test composes a screen without its labels, then
 * measures the colour behind each character and compares it with the letter's face and outline.
 * The suite runs once for each of three device languages, as script and font change with them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/InterfaceDrawer.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontMaterial.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"
#include "game/ui/zeltmark/View.h"
#include "tests/game/ui/screens/PackagedScreensFixture.h"

namespace game::test {
namespace {

using engine::Color;
using engine::Rect;
using engine::render::UiBatch;
using engine::render::UiVertex;

// Every packaged screen and the level map.
const std::vector<std::string> SCREENS = [] {
    std::vector<std::string> all = ALL_SCREENS;
    all.push_back("LevelMap");
    return all;
}();

// The phone screen at half size: the interface's own resolution scaled by one half.
constexpr int WIDTH = 540, HEIGHT = 960;
// What the world shows behind a screen with nothing of its own there: the sky.
const Color SKY(135 / 255.0f, 179 / 255.0f, 219 / 255.0f, 1);

// The interface's triangles composed on the CPU as the window's shader does: the atlas sampled
// at the nearest texel, times the vertex colour, blended over what is below, inside the clip.
class Composer {
public:
    // The atlas is held by reference and must outlive the composer. The pixels start as sky, so a
    // label with nothing behind it is measured against the sky.
    explicit Composer(const engine::render::TextureAtlas& atlas) : _atlas(atlas) {
        _pixels.assign(static_cast<std::size_t>(WIDTH) * HEIGHT, SKY);
    }

    void Draw(const UiBatch& batch) {
        const auto& v = batch.Vertices();
        // Three vertices in a row make a triangle, and triangles are drawn in batch order, so
        // later ones cover earlier ones.
        for (std::size_t i = 0; i + 2 < v.size(); i += 3) Triangle(v[i], v[i + 1], v[i + 2]);
    }

    // The mean colour inside a screen rectangle (origin bottom left).
    Color Mean(Rect screen) const {
        double r = 0, g = 0, b = 0;
        int count = 0;
        // The edges are cut to whole pixels and kept on the screen. A span from 10.2 to 14.8
        // covers pixels 10 to 13. One from 10.2 to 10.8 covers none, and a rectangle without
        // pixels falls back to the sky below.
        for (int y = std::max(0, static_cast<int>(screen.y));
             y < std::min(HEIGHT, static_cast<int>(screen.YMax())); ++y)
            for (int x = std::max(0, static_cast<int>(screen.x));
                 x < std::min(WIDTH, static_cast<int>(screen.XMax())); ++x) {
                const Color& c = _pixels[static_cast<std::size_t>(y) * WIDTH + x];
                r += c.r, g += c.g, b += c.b, ++count;
            }
        if (count == 0) return SKY;
        return Color(static_cast<float>(r / count), static_cast<float>(g / count),
                     static_cast<float>(b / count), 1);
    }

private:
    void Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
        // Twice the signed area; its sign follows the winding. The weights below are divided by
        // it, so the signs cancel and triangles of either winding are filled.
        const float area = (b.X - a.X) * (c.Y - a.Y) - (c.X - a.X) * (b.Y - a.Y);
        // A triangle squeezed to a line covers no pixel and would lead to a division by almost
        // zero.
        if (std::abs(area) < 1e-6f) return;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.X, b.X, c.X, a.ClipX0}))));
        const int x1 =
            std::min(WIDTH, static_cast<int>(std::ceil(std::min(std::max({a.X, b.X, c.X}), a.ClipX1))));
        const int y0 =
            std::max(0, static_cast<int>(std::floor(std::max(std::min({a.Y, b.Y, c.Y}), a.ClipY0))));
        const int y1 =
            std::min(HEIGHT, static_cast<int>(std::ceil(std::min(std::max({a.Y, b.Y, c.Y}), a.ClipY1))));
        const int size = _atlas.Size();
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // The clip is read from the first vertex only, so all three have to carry the same
                // one. The upper edges are exclusive, so two clips that touch never share a pixel.
                if (px < a.ClipX0 || px >= a.ClipX1 || py < a.ClipY0 || py >= a.ClipY1) continue;
                // The weights tell how near the pixel's centre is to each corner; they add up to
                // 1, and a negative one means outside. For corners (0,0), (4,0), (0,4) and pixel
                // (1,1) the centre is (1.5,1.5) and the area 16, which gives 0.25, 0.375 and
                // 0.375.
                const float wa = ((b.X - px) * (c.Y - py) - (c.X - px) * (b.Y - py)) / area;
                const float wb = ((c.X - px) * (a.Y - py) - (a.X - px) * (c.Y - py)) / area;
                const float wc = 1.0f - wa - wb;
                if (wa < 0 || wb < 0 || wc < 0) continue;
                const float u = wa * a.U + wb * b.U + wc * c.U, v = wa * a.V + wb * b.V + wc * c.V;
                // A coordinate of exactly 1 would give the index size, one past the last texel, so
                // it is held at size - 1.
                const int tx = std::clamp(static_cast<int>(u * size), 0, size - 1);
                const int ty = std::clamp(static_cast<int>(v * size), 0, size - 1);
                const std::uint8_t* texel = &_atlas.Pixels()[(static_cast<std::size_t>(ty) * size + tx) * 4];
                // Both factors are bytes, hence the two divisions. An opaque texel with a vertex
                // alpha of 128 gives about 0.5.
                const float alpha = texel[3] / 255.0f * a.A / 255.0f;
                Color& dst = _pixels[static_cast<std::size_t>(y) * WIDTH + x];
                // Moves the pixel towards the source colour by alpha. White at alpha 0.5 over a
                // grey of 0.5 gives 0.75. The pixel's own alpha is left alone, as the picture
                // stays opaque.
                dst.r += (texel[0] / 255.0f * a.R / 255.0f - dst.r) * alpha;
                dst.g += (texel[1] / 255.0f * a.G / 255.0f - dst.g) * alpha;
                dst.b += (texel[2] / 255.0f * a.B / 255.0f - dst.b) * alpha;
            }
    }

    const engine::render::TextureAtlas& _atlas;
    std::vector<Color> _pixels;
};

// Relative luminance as WCAG defines it: the sRGB channels are made linear first, then weighted by
// how bright the eye sees them. A grey of 0.5 comes out at about 0.21, not 0.5.
float Luminance(Color c) {
    auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

// Goes from 1 for equal colours to 21 for black and white, in whichever order they are given. The
// 0.05 also keeps the divisor above zero for black. White on a grey of 0.5 gives 1.05 / 0.264,
// about 4.
float Contrast(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Luminance ignores alpha, so a translucent colour has to be laid over its background before its
// contrast is taken.
Color Over(Color top, Color below) {
    return Color(below.r + (top.r - below.r) * top.a, below.g + (top.g - below.g) * top.a,
                 below.b + (top.b - below.b) * top.a, 1);
}

// The walk stops before the topmost object, so the canvas is left out: a label in a screen under a
// canvas gives "Screen/Label".
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.Name();
    for (const engine::Transform* up = object.GetTransform().Parent(); up && up->Parent(); up = up->Parent())
        path = up->GetGameObject().Name() + "/" + path;
    return path;
}

// Each packaged screen under a canvas of the interface's resolution, shown as it opens, in the
// interface language the device's gives.
class ScreenArtTest : public PackagedScreensFixture, public ::testing::WithParamInterface<const char*> {
public:
    // GetParam is static in GoogleTest, so it can be used here although the parameter interface is
    // constructed after this base.
    ScreenArtTest() : PackagedScreensFixture(GetParam()) {
        Engine->System<engine::ui::UiSystem>().SetScreenSize({WIDTH, HEIGHT});
        Drawer.SetFallbackFont(Engine->GetResources().Load<engine::ui::Font>("Fonts/DejaVuSans"));
    }

    engine::GameObject& Open(const std::string& name) {
        engine::GameObject& canvas = engine::GameObject::Create("Canvas " + name);
        canvas.AddComponent<engine::ui::RectTransform>();
        auto& scaler = canvas.AddComponent<engine::ui::Canvas>();
        scaler.ReferenceResolution = engine::Vector2(1080, 1920);
        // With a screen of 540 x 960 both 540 / 1080 and 960 / 1920 give a scale of one half, so
        // the authored proportions are kept.
        scaler.MatchWidthOrHeight = 1;
        auto tree = Engine->GetResources().Load<engine::Template>("Screens/" + name);
        EXPECT_TRUE(tree) << name;
        engine::GameObject& screen = engine::Instantiate(*tree, &canvas.GetTransform());
        screen.SetActive(true);
        // The views are switched on directly, without a module or the view-models' Open. Inactive
        // ones are included, since a popup may be authored closed.
        for (View* view : screen.GetComponentsInChildren<View>(true)) view->ToggleView(true);
        return screen;
    }

    // The frame composed, with or without the labels.
    Composer Compose(bool labels) {
        // Texts must already hold the screen's labels. They are switched off only for this frame
        // and switched on again below, because the caller goes on to ask them for their boxes and
        // colours.
        for (engine::ui::Text* text : Texts) text->SetEnabled(labels);
        Batch.Clear();
        Drawer.DrawCanvases(Engine->System<engine::ui::UiSystem>(), Batch);
        // The composer samples the atlas, so it comes after DrawCanvases, which draws with that
        // same atlas.
        Composer composer(Atlas);
        composer.Draw(Batch);
        for (engine::ui::Text* text : Texts) text->SetEnabled(true);
        return composer;
    }

    // Must stay declared above Drawer, which is given a reference to it on construction.
    engine::render::TextureAtlas Atlas;
    engine::render::InterfaceDrawer Drawer{Atlas};
    UiBatch Batch;
    std::vector<engine::ui::Text*> Texts;
};

TEST_P(ScreenArtTest, EveryImageShownIsDrawnFromAPictureNotAFlatRectangle) {
    for (const std::string& name : SCREENS) {
        engine::GameObject& screen = Open(name);
        for (engine::ui::Image* image : screen.GetComponentsInChildren<engine::ui::Image>()) {
            // An image that is switched off or fully transparent is not seen, so it needs no
            // picture.
            if (!image->IsActiveAndEnabled() || !(image->EffectiveAlpha() > 0.0f)) continue;
            const std::string path = PathOf(image->GetGameObject());
            ASSERT_TRUE(image->Sprite) << path << " has no sprite";
            const auto texture = image->Sprite->Texture();
            ASSERT_TRUE(texture) << path << "'s sprite does not load";
            // Its pixels differ: shading, edges or a pattern.
            const auto& p = texture->Pixels;
            bool varied = false;
            // Pixels are four bytes each. Every one from the second on is compared with the first,
            // and the search ends at the first difference. A texture of a single pixel has nothing
            // to differ from and counts as flat.
            for (std::size_t i = 4; i < p.size() && !varied; i += 4)
                varied = !std::equal(p.begin(), p.begin() + 4, p.begin() + static_cast<std::ptrdiff_t>(i));
            EXPECT_TRUE(varied) << path << " is one flat colour";
        }
        screen.GetTransform().Parent()->GetGameObject().SetActive(false);
    }
}

TEST_P(ScreenArtTest, EveryLabelStandsOutFromWhatIsDrawnBehindIt) {
    for (const std::string& name : SCREENS) {
        engine::GameObject& screen = Open(name);
        Texts = screen.GetComponentsInChildren<engine::ui::Text>();
        // One picture without labels serves the whole screen, so a label is never measured against
        // its own letters or a neighbour's.
        const Composer behind = Compose(false);
        for (engine::ui::Text* text : Texts) {
            if (!text->IsActiveAndEnabled() || !(text->EffectiveAlpha() > 0.0f)) continue;
            const std::string path = PathOf(text->GetGameObject());
            EXPECT_TRUE(text->Font && text->Font->IsLoaded()) << path << " has no font";
            Color face = text->Color;
            // The effective alpha takes the place of the colour's own, so that fading from outside
            // the label counts as well. The material's face colour is then multiplied in,
            // including its alpha.
            face.a = text->EffectiveAlpha();
            const engine::ui::FontMaterial* material = text->EffectiveMaterial();
            if (material)
                face = Color(face.r * material->FaceColor.r, face.g * material->FaceColor.g,
                             face.b * material->FaceColor.b, face.a * material->FaceColor.a);
            const engine::ui::ScreenSpace space =
                engine::ui::RectOf(text->GetGameObject())->ComputeScreenSpace();
            std::vector<std::uint32_t> plain;
            // Boxes refer to characters by index, so the text is decoded to code points. An index
            // into the bytes would be off after the first Arabic or Chinese letter.
            engine::ui::DecodeUtf8(text->PlainText(), plain);
            for (const auto& box : text->CharacterBoxes()) {
                // A space draws nothing and has no contrast to measure.
                if (box.Character < static_cast<int>(plain.size()) &&
                    plain[static_cast<std::size_t>(box.Character)] == U' ')
                    continue;
                const engine::Vector2 low = space.ToScreen(box.Box.Min()),
                                      high = space.ToScreen(box.Box.Max());
                // The background is averaged for each character and not for the whole label, since
                // a label may run across light and dark parts.
                const Color ground = behind.Mean(Rect::MinMaxRect(low.x, low.y, high.x, high.y));
                // An outline is what lies right behind the face: the face must read on it, and
                // the face or the outline must stand out from what lies behind the label.
                const bool outlined =
                    material && material->OutlineWidth >= 0.05f && material->OutlineColor.a >= 0.9f;
                float ratio = Contrast(Over(face, ground), ground);
                // White letters with a black outline on white ground have a face-to-ground
                // contrast of 1, but face to outline and outline to ground are both 21. The result
                // is min(21, max(1, 21)) = 21, so the label passes thanks to its outline.
                if (outlined)
                    ratio = std::min(Contrast(Over(face, material->OutlineColor), material->OutlineColor),
                                     std::max(ratio, Contrast(material->OutlineColor, ground)));
                EXPECT_GE(ratio, 3.0f)
                    << path << " (\"" << text->PlainText() << "\") character " << box.Character;
                // One failing character is enough to report the label; the rest would most likely
                // repeat the message.
                if (ratio < 3.0f) break;
            }
        }
        // The screen's canvas is hidden, or it would be drawn again behind the next screen and
        // spoil its background.
        screen.GetTransform().Parent()->GetGameObject().SetActive(false);
    }
}

// Each value reaches the fixture as the device language, giving Latin, Arabic and Chinese labels.
// Both tests above run once for each.
INSTANTIATE_TEST_SUITE_P(Languages, ScreenArtTest,
                         ::testing::Values("en_US.UTF-8", "ar_EG.UTF-8", "zh_CN.UTF-8"));

}  // namespace
}  // namespace game::test
