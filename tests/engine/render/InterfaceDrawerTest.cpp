#include "engine/render/InterfaceDrawer.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::render::test {
namespace {

using namespace engine::ui;

// An engine with a 400 x 300 screen and an atlas to draw its canvases over.
class InterfaceDrawerTest : public engine::test::EngineFixture {
protected:
    InterfaceDrawerTest() : EngineFixture({.Tag = "engine-render"}) {
        Engine->System<UiSystem>().SetScreenSize({400.0f, 300.0f});
    }

    GameObject& NewCanvas(int sortOrder) {
        GameObject& object = GameObject::Create("Canvas");
        object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>().SortOrder = sortOrder;
        return object;
    }

    // An image anchored at its parent's bottom left, at a rectangle in pixels.
    Image& Square(GameObject& parent, Rect at, Color color) {
        GameObject& object = GameObject::Create("Square");
        object.GetTransform().SetParent(&parent.GetTransform(), false);
        auto& rect = object.AddComponent<RectTransform>();
        rect.AnchorMin = rect.AnchorMax = rect.Pivot = Vector2(0, 0);
        rect.SizeDelta = at.Size();
        rect.AnchoredPosition = at.Position();
        auto& image = object.AddComponent<Image>();
        image.Color = color;
        return image;
    }

    const UiBatch& Draw() {
        Batch.Clear();
        Drawer.DrawCanvases(Engine->System<UiSystem>(), Batch);
        return Batch;
    }

    // The bounds of the triangles [first, first + count).
    Rect Bounds(std::size_t firstTriangle, std::size_t triangles) const {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (std::size_t i = firstTriangle * 3; i < (firstTriangle + triangles) * 3; ++i) {
            const UiVertex& v = Batch.Vertices()[i];
            x0 = std::min(x0, v.X), y0 = std::min(y0, v.Y), x1 = std::max(x1, v.X), y1 = std::max(y1, v.Y);
        }
        return Rect::MinMaxRect(x0, y0, x1, y1);
    }

    TextureAtlas Atlas{256};
    InterfaceDrawer Drawer{Atlas};
    UiBatch Batch;
};

TEST_F(InterfaceDrawerTest, CanvasesGoInSortOrderAndChildrenAfterTheirParent) {
    GameObject& top = NewCanvas(5);
    GameObject& bottom = NewCanvas(-1);
    Image& parent = Square(top, Rect(0, 0, 100, 100), Color::Red);
    Square(parent.GetGameObject(), Rect(10, 10, 20, 20), Color::Green);
    Square(bottom, Rect(50, 50, 10, 10), Color::Blue);
    Square(bottom, Rect(60, 60, 10, 10), Color::White).GetGameObject().SetActive(false);
    Draw();
    ASSERT_EQ(Batch.TriangleCount(), 6u);
    const auto& v = Batch.Vertices();
    EXPECT_EQ(v[0].B, 255);  // the lower canvas first
    EXPECT_EQ(v[6].R, 255);  // then the parent
    EXPECT_EQ(v[12].G, 255);
    EXPECT_EQ(Bounds(4, 2), Rect(10, 10, 20, 20));
}

TEST_F(InterfaceDrawerTest, GroupsFadeAndMasksClipTheirSubtrees) {
    GameObject& canvas = NewCanvas(0);
    Image& holder = Square(canvas, Rect(100, 100, 50, 40), Color::Clear);
    holder.GetGameObject().AddComponent<RectMask>();
    holder.GetGameObject().AddComponent<CanvasGroup>().Alpha = 0.5f;
    Square(holder.GetGameObject(), Rect(0, 0, 500, 5), Color(1, 1, 1, 0.5f));
    Draw();
    // The clear holder draws nothing; its child is half of half opaque and clipped to it.
    ASSERT_EQ(Batch.TriangleCount(), 2u);
    const UiVertex& v = Batch.Vertices()[0];
    EXPECT_EQ(v.A, 64);
    EXPECT_FLOAT_EQ(v.ClipX0, 100);
    EXPECT_FLOAT_EQ(v.ClipY0, 100);
    EXPECT_FLOAT_EQ(v.ClipX1, 150);
    EXPECT_FLOAT_EQ(v.ClipY1, 140);
}

TEST_F(InterfaceDrawerTest, FilledImagesShowTheirFill) {
    struct Case {
        FillMethod Method;
        int Origin;
        Rect Expected;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, Rect(0, 0, 25, 40)},
        {FillMethod::Horizontal, 1, Rect(75, 0, 25, 40)},
        {FillMethod::Vertical, 0, Rect(0, 0, 100, 10)},
        {FillMethod::Vertical, 1, Rect(0, 30, 100, 10)},
        // A quarter of a full turn from the bottom, clockwise: the bottom-left quarter.
        {FillMethod::Radial360, 0, Rect(0, 0, 50, 20)},
    };
    GameObject& canvas = NewCanvas(0);
    Image& image = Square(canvas, Rect(0, 0, 100, 40), Color::White);
    image.Type = ImageType::Filled;
    image.SetFillAmount(0.25f);
    for (const Case& c : cases) {
        image.FillMethod = c.Method;
        image.FillOrigin = c.Origin;
        Draw();
        const Rect bounds = Bounds(0, Batch.TriangleCount());
        EXPECT_NEAR(bounds.x, c.Expected.x, 0.01f) << static_cast<int>(c.Method) << "/" << c.Origin;
        EXPECT_NEAR(bounds.y, c.Expected.y, 0.01f) << static_cast<int>(c.Method) << "/" << c.Origin;
        EXPECT_NEAR(bounds.width, c.Expected.width, 0.01f) << static_cast<int>(c.Method) << "/" << c.Origin;
        EXPECT_NEAR(bounds.height, c.Expected.height, 0.01f) << static_cast<int>(c.Method) << "/" << c.Origin;
    }
    image.SetFillAmount(0.0f);
    EXPECT_EQ(Draw().TriangleCount(), 0u);
}

TEST_F(InterfaceDrawerTest, SpritesAreCopiedIntoTheAtlasOnce) {
    auto texture = std::make_shared<Texture2D>();
    texture->Width = 2;
    texture->Height = 2;
    texture->Pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    GameObject& canvas = NewCanvas(0);
    Square(canvas, Rect(0, 0, 10, 10), Color::White).Sprite = std::make_shared<Sprite>(texture);
    Square(canvas, Rect(20, 0, 10, 10), Color::White).Sprite = std::make_shared<Sprite>(texture);
    Atlas.TakeDirtyRows();
    Draw();
    const auto dirty = Atlas.TakeDirtyRows();
    ASSERT_TRUE(dirty);
    EXPECT_LE(dirty->second, 2);  // one copy, two rows
    Draw();
    EXPECT_FALSE(Atlas.TakeDirtyRows());
    // Both quads sample the same texels; the quad's top takes the texture's top row.
    const auto& v = Batch.Vertices();
    EXPECT_FLOAT_EQ(v[0].U, v[6].U);
    EXPECT_FLOAT_EQ(v[0].V, v[6].V);
    const float top = v[2].V;  // the top right corner of the first triangle
    const std::size_t row = static_cast<std::size_t>(top * Atlas.Size() + 0.5f);
    const std::size_t column = static_cast<std::size_t>(v[2].U * Atlas.Size() - 0.5f);
    EXPECT_EQ(Atlas.Pixels()[(row * Atlas.Size() + column) * 4 + 1], 255);  // green: top right
}

TEST_F(InterfaceDrawerTest, TextIsDrawnGlyphByGlyphOnItsLayout) {
    GameObject& canvas = NewCanvas(0);
    GameObject& label = GameObject::Create("Label");
    label.GetTransform().SetParent(&canvas.GetTransform(), false);
    auto& rect = label.AddComponent<RectTransform>();
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = Vector2(0, 0);
    rect.SizeDelta = Vector2(300, 60);
    rect.AnchoredPosition = Vector2(10, 10);
    auto& text = label.AddComponent<Text>();
    text.Font = Font::FromFile("truetype/dejavu/DejaVuSans.ttf");
    ASSERT_TRUE(text.Font->IsLoaded());
    text.FontSize = 30;
    text.SetText("Il<color=#FF0000>l</color>");
    Draw();
    ASSERT_EQ(Batch.TriangleCount(), 6u);  // three glyphs
    const auto boxes = text.CharacterBoxes();
    const ScreenSpace space = rect.ComputeScreenSpace();
    for (std::size_t i = 0; i < 3; ++i) {
        const Rect glyph = Bounds(i * 2, 2);
        const Vector2 low = space.ToScreen(boxes[i].Box.Min()), high = space.ToScreen(boxes[i].Box.Max());
        // Each glyph's ink lies within its character's box (give or take a pixel of rounding).
        EXPECT_GE(glyph.x, low.x - 1.5f) << i;
        EXPECT_LE(glyph.XMax(), high.x + 1.5f) << i;
        EXPECT_GE(glyph.y, low.y - 1.5f) << i;
        EXPECT_LE(glyph.YMax(), high.y + 1.5f) << i;
    }
    EXPECT_EQ(Batch.Vertices()[12].G, 0);  // the run's own colour
    EXPECT_EQ(Batch.Vertices()[0].G, 255);
}

TEST_F(InterfaceDrawerTest, ALabelWithoutAFontIsDrawnInTheFallbackOnItsOwnLayout) {
    GameObject& canvas = NewCanvas(0);
    GameObject& label = GameObject::Create("Label");
    label.GetTransform().SetParent(&canvas.GetTransform(), false);
    auto& rect = label.AddComponent<RectTransform>();
    rect.SizeDelta = Vector2(300, 60);
    auto& text = label.AddComponent<Text>();
    text.FontSize = 30;
    text.SetText("W i");
    Draw();
    EXPECT_EQ(Batch.TriangleCount(), 0u);  // nothing to draw with yet

    Drawer.SetFallbackFont(Font::FromFile("truetype/dejavu/DejaVuSans.ttf"));
    Draw();
    ASSERT_EQ(Batch.TriangleCount(), 4u);  // two glyphs; the space has no ink
    const auto boxes = text.CharacterBoxes();
    const ScreenSpace space = rect.ComputeScreenSpace();
    // The "i" sits in the third character's box of the fallback metrics, as hit tests see it.
    const Rect glyph = Bounds(2, 2);
    EXPECT_GE(glyph.x, space.ToScreen(boxes[2].Box.Min()).x - 1.5f);
    EXPECT_LE(glyph.XMax(), space.ToScreen(boxes[2].Box.Max()).x + 1.5f);
}

}  // namespace
}  // namespace engine::render::test
