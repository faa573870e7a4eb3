#include "engine/render/InterfaceDrawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/FontMaterial.h"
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

TEST_F(InterfaceDrawerTest, AFillPropertyMasksTheImageBelowItsValue) {
    GameObject& canvas = NewCanvas(0);
    Image& image = Square(canvas, Rect(0, 0, 100, 40), Color::White);
    image.Type = ImageType::Filled;
    image.FillMethod = FillMethod::Horizontal;
    image.SetFillAmount(0.25f);
    image.FillProperty = "_RenderBelow";
    struct Case {
        const char* Name;
        float Set;  // NaN: left unset
        float Width;
    };
    const float unset = std::numeric_limits<float>::quiet_NaN();
    // Unset, the fill amount holds; set, the property's value, clamped, NaN as nothing.
    for (const Case& c : {Case{"unset", unset, 25}, Case{"half", 0.5f, 50}, Case{"over", 3.0f, 100}}) {
        if (!std::isnan(c.Set)) image.SetMaterialFloat("_RenderBelow", c.Set);
        Draw();
        EXPECT_NEAR(Bounds(0, Batch.TriangleCount()).width, c.Width, 0.01f) << c.Name;
    }
    for (float nothing : {-1.0f, unset}) {
        image.SetMaterialFloat("_RenderBelow", nothing);
        EXPECT_EQ(Draw().TriangleCount(), 0u) << nothing;
    }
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

// A square texture of one colour.
std::shared_ptr<Texture2D> Plain(int size) {
    auto texture = std::make_shared<Texture2D>();
    texture->Width = texture->Height = size;
    texture->Pixels.assign(static_cast<std::size_t>(size) * size * 4, 255);
    return texture;
}

TEST_F(InterfaceDrawerTest, SlicedAndTiledImagesKeepTheirBordersAndRepeatTheirMiddle) {
    // An 8 x 8 sprite with 2-texel borders on a 40 x 20 image; the canvas may draw at twice the size.
    struct Case {
        const char* Name;
        ImageType Type;
        float CanvasScale;
        Rect Image;
        std::vector<float> Columns;  // the pieces' widths on screen, left to right
        std::vector<float> Rows;     // their heights, bottom to top
    };
    const Case cases[] = {
        {"sliced", ImageType::Sliced, 1, Rect(0, 0, 40, 20), {2, 36, 2}, {2, 16, 2}},
        {"sliced at twice the size", ImageType::Sliced, 2, Rect(0, 0, 40, 20), {4, 72, 4}, {4, 32, 4}},
        // Smaller than its borders: they shrink together and the middle is gone.
        {"sliced below its borders", ImageType::Sliced, 1, Rect(0, 0, 2, 20), {1, 1}, {2, 16, 2}},
        // The middle (4 texels) repeats: 36 = 9 copies, 16 = 4.
        {"tiled",
         ImageType::Tiled,
         1,
         Rect(0, 0, 40, 20),
         {2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2},
         {2, 4, 4, 4, 4, 2}},
        {"tiled with a cut copy", ImageType::Tiled, 1, Rect(0, 0, 10, 10), {2, 4, 2, 2}, {2, 4, 2, 2}},
    };
    GameObject* previous = nullptr;
    for (const Case& c : cases) {
        if (previous) previous->SetActive(false);
        GameObject& canvas = NewCanvas(0);
        previous = &canvas;
        canvas.GetComponent<Canvas>()->ScaleFactorSetting = c.CanvasScale;
        Image& image = Square(canvas, c.Image, Color::White);
        image.Sprite = std::make_shared<Sprite>(Plain(8));
        image.Sprite->Border = {2, 2, 2, 2};
        image.Type = c.Type;
        Draw();
        ASSERT_EQ(Batch.TriangleCount(), c.Columns.size() * c.Rows.size() * 2) << c.Name;
        // Pieces go row by row from the bottom, each row left to right; they tile the image.
        float y = 0;
        for (std::size_t row = 0; row < c.Rows.size(); ++row) {
            float x = 0;
            for (std::size_t column = 0; column < c.Columns.size(); ++column) {
                const Rect piece = Bounds((row * c.Columns.size() + column) * 2, 2);
                EXPECT_NEAR(piece.x, x, 1e-3f) << c.Name << " " << row << "/" << column;
                EXPECT_NEAR(piece.y, y, 1e-3f) << c.Name << " " << row << "/" << column;
                EXPECT_NEAR(piece.width, c.Columns[column], 1e-3f) << c.Name << " " << row << "/" << column;
                EXPECT_NEAR(piece.height, c.Rows[row], 1e-3f) << c.Name << " " << row << "/" << column;
                x += c.Columns[column];
            }
            y += c.Rows[row];
        }
    }
}

TEST_F(InterfaceDrawerTest, SlicedPiecesShowTheirPartOfTheSprite) {
    GameObject& canvas = NewCanvas(0);
    Image& image = Square(canvas, Rect(0, 0, 40, 20), Color::White);
    image.Sprite = std::make_shared<Sprite>(Plain(8));
    image.Sprite->Border = {2, 1, 3, 4};
    image.Type = ImageType::Sliced;
    Draw();
    ASSERT_EQ(Batch.TriangleCount(), 18u);
    const auto uvBounds = [&](std::size_t piece) {
        float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
        for (std::size_t i = piece * 6; i < piece * 6 + 6; ++i) {
            const UiVertex& v = Batch.Vertices()[i];
            u0 = std::min(u0, v.U), v0 = std::min(v0, v.V), u1 = std::max(u1, v.U), v1 = std::max(v1, v.V);
        }
        return Rect::MinMaxRect(u0 * Atlas.Size(), v0 * Atlas.Size(), u1 * Atlas.Size(), v1 * Atlas.Size());
    };
    // In texels of the atlas (rows down): the bottom-left corner is 2 wide and 1 high at the
    // sprite's bottom; the top-right one 3 wide and 4 high at its top.
    const Rect whole = Rect::MinMaxRect(uvBounds(0).x, uvBounds(8).y, uvBounds(8).XMax(), uvBounds(0).YMax());
    EXPECT_NEAR(whole.width, 8, 1e-3f);
    EXPECT_NEAR(whole.height, 8, 1e-3f);
    EXPECT_NEAR(uvBounds(0).width, 2, 1e-3f);
    EXPECT_NEAR(uvBounds(0).height, 1, 1e-3f);
    EXPECT_NEAR(uvBounds(0).YMax(), whole.YMax(), 1e-3f);
    EXPECT_NEAR(uvBounds(8).width, 3, 1e-3f);
    EXPECT_NEAR(uvBounds(8).height, 4, 1e-3f);
    EXPECT_NEAR(uvBounds(8).y, whole.y, 1e-3f);
}

// A label in DejaVu Sans anchored at the canvas's bottom left.
Text& Label(GameObject& canvas, Rect at, float size, const std::string& content) {
    GameObject& label = GameObject::Create("Label");
    label.GetTransform().SetParent(&canvas.GetTransform(), false);
    auto& rect = label.AddComponent<RectTransform>();
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = Vector2(0, 0);
    rect.SizeDelta = at.Size();
    rect.AnchoredPosition = at.Position();
    auto& text = label.AddComponent<Text>();
    text.Font = Font::FromFile("truetype/dejavu/DejaVuSans.ttf");
    text.FontSize = size;
    text.SetText(content);
    return text;
}

TEST_F(InterfaceDrawerTest, OutlinesGoBeneathEveryFaceInTheOutlineColour) {
    GameObject& canvas = NewCanvas(0);
    Text& text = Label(canvas, Rect(10, 10, 300, 60), 30, "Ho");
    ASSERT_TRUE(text.Font->IsLoaded());
    auto material = std::make_shared<FontMaterial>();
    material->OutlineWidth = 0.1f;
    material->OutlineColor = Color(0, 0, 1, 1);
    text.Material = material;
    text.Color = Color(1, 0, 0, 0.5f);
    Draw();
    ASSERT_EQ(Batch.TriangleCount(), 8u);
    for (std::size_t glyph = 0; glyph < 2; ++glyph) {
        const UiVertex& stroke = Batch.Vertices()[glyph * 6];
        const UiVertex& face = Batch.Vertices()[12 + glyph * 6];
        EXPECT_EQ(stroke.B, 255) << glyph;
        EXPECT_EQ(stroke.A, 128) << glyph;  // the label's alpha too
        EXPECT_EQ(face.R, 255) << glyph;
        EXPECT_EQ(face.B, 0) << glyph;
        // The stroke is the face grown by 3 px (0.1 em of 30 px) all round.
        const Rect grown = Bounds(glyph * 2, 2), plain = Bounds(4 + glyph * 2, 2);
        EXPECT_NEAR(grown.width - plain.width, 6, 1.01f) << glyph;
        EXPECT_NEAR(grown.height - plain.height, 6, 1.01f) << glyph;
    }
}

// The coverage-weighted centre of a glyph's ink and its total coverage (in pixels).
struct Ink {
    double X = 0, Y = 0, Coverage = 0;
};
Ink InkOf(const std::vector<std::uint8_t>& alpha, int width, int height, double left, double top,
          int stride = 1, int channel = 0) {
    Ink ink;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const double a =
                alpha[(static_cast<std::size_t>(row) * width + column) * stride + channel] / 255.0;
            ink.Coverage += a;
            ink.X += a * (left + column + 0.5);
            ink.Y += a * (top - row - 0.5);
        }
    if (ink.Coverage > 0) {
        ink.X /= ink.Coverage;
        ink.Y /= ink.Coverage;
    }
    return ink;
}

TEST_F(InterfaceDrawerTest, GlyphsAreDrawnAtTheirLaidOutPensAndSizes) {
    // A size and a position between whole pixels, as scaled canvases give them.
    GameObject& canvas = NewCanvas(0);
    Text& text = Label(canvas, Rect(10.3f, 20.6f, 380, 60), 17.5f, "downloading");
    ASSERT_TRUE(text.Font->IsLoaded());
    Draw();
    const TextLayout& layout = text.Layout();
    ASSERT_EQ(Batch.TriangleCount(), layout.Glyphs.size() * 2);
    const ScreenSpace space = RectOf(text.GetGameObject())->ComputeScreenSpace();
    const FontFace& face = *text.Font->Face();
    std::vector<double> drawnX, expectedX;
    for (std::size_t i = 0; i < layout.Glyphs.size(); ++i) {
        const LaidGlyph& glyph = layout.Glyphs[i];
        // Where the drawn quad's ink lies on screen, read from the atlas.
        const Rect quad = Bounds(i * 2, 2);
        const UiVertex& corner = Batch.Vertices()[i * 6];  // bottom left: the quad's lowest row
        const int u = static_cast<int>(std::lround(corner.U * Atlas.Size()));
        const int vBottom = static_cast<int>(std::lround(corner.V * Atlas.Size()));
        const int w = static_cast<int>(quad.width), h = static_cast<int>(quad.height);
        std::vector<std::uint8_t> drawn;
        for (int row = vBottom - h; row < vBottom; ++row)
            for (int column = u; column < u + w; ++column)
                drawn.push_back(
                    Atlas.Pixels()[(static_cast<std::size_t>(row) * Atlas.Size() + column) * 4 + 3]);
        const Ink ink = InkOf(drawn, w, h, quad.x, quad.YMax());
        // The same glyph eight times as large, at the pen's exact place, scaled back: the ink's
        // centre and area the layout asks for, free of any pixel grid.
        const Vector2 pen = space.ToScreen(glyph.Pen);
        const FontFace::Bitmap big = face.Render(glyph.Glyph, glyph.Size * 8);
        Ink expected = InkOf(big.Pixels, big.Width, big.Height, big.Left, big.Top);
        expected.X = pen.x + expected.X / 8;
        expected.Y = pen.y + expected.Y / 8;
        expected.Coverage /= 64;
        EXPECT_NEAR(ink.X, expected.X, 0.1) << i;
        EXPECT_NEAR(ink.Y, expected.Y, 0.1) << i;
        EXPECT_NEAR(ink.Coverage, expected.Coverage, expected.Coverage * 0.03) << i;
        drawnX.push_back(ink.X);
        expectedX.push_back(expected.X);
    }
    // So the gaps between letters are the layout's advances, after narrow letters too.
    for (std::size_t i = 1; i < drawnX.size(); ++i)
        EXPECT_NEAR(drawnX[i] - drawnX[i - 1], expectedX[i] - expectedX[i - 1], 0.15) << i;
}

}  // namespace
}  // namespace engine::render::test
