#include "engine/ui/Text.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SubscriberLog.h"

namespace engine::ui {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

bool Same(const TextLayoutSettings& a, const TextLayoutSettings& b) {
    return a.Area.x == b.Area.x && a.Area.y == b.Area.y && a.Area.width == b.Area.width &&
           a.Area.height == b.Area.height && a.WordWrap == b.WordWrap && a.Overflow == b.Overflow &&
           a.Alignment == b.Alignment && a.LineSpacing == b.LineSpacing;
}

}  // namespace

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _parsed = false;
}

void Text::SetFont(std::shared_ptr<engine::ui::Font> font, std::shared_ptr<FontMaterial> material) {
    Font = std::move(font);
    Material = std::move(material);
}

const FontMaterial* Text::EffectiveMaterial() const {
    if (Material) return Material.get();
    return Font ? Font->Material.get() : nullptr;
}

const RichTextDocument& Text::Document() const {
    if (!_parsed || _parsedSize != FontSize || _parsedRich != RichText) {
        if (RichText) {
            _document = engine::ui::RichText::Parse(_text, FontSize);
        } else {
            _document = {};
            _document.PlainText = _text;
            TextRun run;
            run.Text = _text;
            run.Size = FontSize;
            if (!_text.empty()) _document.Runs.push_back(std::move(run));
            for (unsigned char byte : _text)
                if (!IsContinuation(byte)) ++_document.CharacterCount;
        }
        _parsed = true;
        _parsedSize = FontSize;
        _parsedRich = RichText;
        _shapedValid = false;
    }
    return _document;
}

const ShapedText& Text::Shaped() const {
    const RichTextDocument& document = Document();
    if (!_shapedValid || _shapedFont != Font.get() || (Font && _shapedFile != Font->File)) {
        TextLayoutEngine::Shape(document, Font.get(), _shaped);
        _shapedValid = true;
        _shapedFont = Font.get();
        _shapedFile = Font ? Font->File : std::string();
        _layoutValid = false;
    }
    return _shaped;
}

const TextLayout& Text::Layout() const {
    const ShapedText& shaped = Shaped();
    const auto* rect = RectOf(GetGameObject());
    TextLayoutSettings settings;
    settings.Area = rect ? rect->GetRect() : Rect::Zero;
    settings.WordWrap = WordWrap;
    settings.Overflow = Overflow;
    settings.Alignment = Alignment;
    settings.LineSpacing = LineSpacing;
    if (!_layoutValid || !Same(settings, _layoutSettings)) {
        TextLayoutEngine::LayOut(shaped, settings, _layout);
        _layoutSettings = settings;
        _layoutValid = true;
        ++_layoutCount;
    }
    return _layout;
}

float Text::PreferredWidth() const {
    return TextLayoutEngine::Measure(Shaped(), 0.0f, LineSpacing).x;
}

float Text::PreferredHeight(std::optional<float> width) const {
    float at = 0.0f;
    if (width) {
        at = *width;
    } else if (const auto* rect = RectOf(GetGameObject())) {
        at = rect->GetRect().width;
    }
    return TextLayoutEngine::Measure(Shaped(), WordWrap ? at : 0.0f, LineSpacing).y;
}

std::vector<Text::CharacterBox> Text::CharacterBoxes() const {
    const TextLayout& layout = Layout();
    std::vector<CharacterBox> boxes;
    boxes.reserve(layout.Characters.size());
    for (const LaidCharacter& character : layout.Characters)
        boxes.push_back({character.Character, character.Box});
    return boxes;
}

std::vector<Rect> Text::LinkBoxes(std::string_view id) const {
    for (const TextLink& link : Links())
        if (link.Id == id) return Layout().RangeBoxes(link.FirstCharacter, link.CharacterCount);
    return {};
}

int Text::FindLinkAt(Vector2 screenPoint) const {
    const auto& links = Links();
    if (links.empty()) return -1;
    const auto* rect = RectOf(GetGameObject());
    if (!rect) return -1;
    const int character = Layout().CharacterAt(rect->ScreenToLocalPoint(screenPoint));
    if (character < 0) return -1;
    for (std::size_t i = 0; i < links.size(); ++i)
        if (character >= links[i].FirstCharacter &&
            character < links[i].FirstCharacter + links[i].CharacterCount)
            return static_cast<int>(i);
    return -1;
}

std::optional<std::string> Text::LinkIdAt(Vector2 screenPoint) const {
    const int link = FindLinkAt(screenPoint);
    if (link < 0) return std::nullopt;
    return Links()[static_cast<std::size_t>(link)].Id;
}

std::optional<Vector2> Text::LinkScreenPoint(std::string_view id) const {
    const auto* rect = RectOf(GetGameObject());
    if (!rect) return std::nullopt;
    for (const TextLink& link : Links()) {
        if (link.Id != id || link.CharacterCount == 0) continue;
        for (const LaidCharacter& character : Layout().Characters)
            if (character.Character >= link.FirstCharacter &&
                character.Character < link.FirstCharacter + link.CharacterCount)
                return rect->ComputeScreenSpace().ToScreen(character.Box.Center());
    }
    return std::nullopt;
}

bool Text::HandlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::Click && !Links().empty();
}

bool Text::HandlesPointerAt(PointerEventKind kind, Vector2 screenPoint) const {
    return HandlesPointer(kind) && FindLinkAt(screenPoint) >= 0;
}

void Text::OnPointerClick(const PointerEventData& data) {
    const int link = FindLinkAt(data.Position);
    // A copy: a subscriber may change the text.
    if (link >= 0)
        RaiseLogged(LinkClicked, GetGameObject(), "link",
                    std::string(Links()[static_cast<std::size_t>(link)].Id));
}

void Text::Serialize(Fields& fields) {
    Graphic::Serialize(fields);
    fields.Field("Text", _text);
    fields.Field("Font", Font);
    fields.Field("Material", Material);
    fields.Field("FontSize", FontSize);
    fields.Field("Alignment", Alignment);
    fields.Field("RichText", RichText);
    fields.Field("WordWrap", WordWrap);
    fields.Field("Overflow", Overflow);
    fields.Field("LineSpacing", LineSpacing);
    _parsed = false;
    _shapedValid = false;
}

}  // namespace engine::ui
