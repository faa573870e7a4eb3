#include "engine/ui/Text.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

void Text::SetText(std::string text) {
    _text = std::move(text);
    _parsed = false;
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
    }
    return _document;
}

std::vector<Text::CharacterBox> Text::CharacterBoxes() const {
    const RichTextDocument& document = Document();
    const float advance = Font ? Font->Advance : 0.5f;
    const float lineHeight = FontSize * (Font ? Font->LineHeight : 1.2f);
    // Pen positions per line first, then alignment.
    struct Placed {
        int Character;
        int Line;
        float X;
        float Width;
    };
    std::vector<Placed> placed;
    std::vector<float> lineWidths{0.0f};
    int character = 0;
    for (const TextRun& run : document.Runs) {
        const float width = run.Size * advance;
        for (unsigned char byte : run.Text) {
            if (IsContinuation(byte)) continue;
            if (byte == '\n') {
                lineWidths.push_back(0.0f);
            } else {
                const int line = static_cast<int>(lineWidths.size()) - 1;
                placed.push_back({character, line, lineWidths.back(), width});
                lineWidths.back() += width;
            }
            ++character;
        }
    }
    const auto* rect = RectOf(GetGameObject());
    const Rect area = rect ? rect->GetRect() : Rect::Zero;
    const int column = static_cast<int>(Alignment) % 3;
    const int row = static_cast<int>(Alignment) / 3;
    const float blockHeight = lineHeight * static_cast<float>(lineWidths.size());
    const float top = row == 0   ? area.YMax()
                      : row == 1 ? area.Center().y + blockHeight / 2
                                 : area.YMin() + blockHeight;
    std::vector<CharacterBox> boxes;
    boxes.reserve(placed.size());
    for (const Placed& at : placed) {
        const float lineWidth = lineWidths[static_cast<std::size_t>(at.Line)];
        const float left = column == 0   ? area.XMin()
                           : column == 1 ? area.Center().x - lineWidth / 2
                                         : area.XMax() - lineWidth;
        const float y = top - lineHeight * static_cast<float>(at.Line + 1);
        boxes.push_back({at.Character, Rect(left + at.X, y, at.Width, lineHeight)});
    }
    return boxes;
}

int Text::FindLinkAt(Vector2 screenPoint) const {
    const auto& links = Links();
    if (links.empty()) return -1;
    const auto* rect = RectOf(GetGameObject());
    if (!rect) return -1;
    const Vector2 local = rect->ScreenToLocalPoint(screenPoint);
    for (const CharacterBox& box : CharacterBoxes()) {
        if (!box.Box.Contains(local)) continue;
        for (std::size_t i = 0; i < links.size(); ++i)
            if (box.Character >= links[i].FirstCharacter &&
                box.Character < links[i].FirstCharacter + links[i].CharacterCount)
                return static_cast<int>(i);
        return -1;
    }
    return -1;
}

std::optional<Vector2> Text::LinkScreenPoint(std::string_view id) const {
    const auto& links = Links();
    const auto* rect = RectOf(GetGameObject());
    if (!rect) return std::nullopt;
    for (const TextLink& link : links) {
        if (link.Id != id || link.CharacterCount == 0) continue;
        for (const CharacterBox& box : CharacterBoxes())
            if (box.Character >= link.FirstCharacter &&
                box.Character < link.FirstCharacter + link.CharacterCount)
                return rect->ComputeScreenSpace().ToScreen(box.Box.Center());
    }
    return std::nullopt;
}

bool Text::HandlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::Click && !Links().empty();
}

void Text::OnPointerClick(const PointerEventData& data) {
    const int link = FindLinkAt(data.Position);
    if (link >= 0) LinkClicked.Raise(Links()[static_cast<std::size_t>(link)].Id);
}

void Text::Serialize(Fields& fields) {
    Graphic::Serialize(fields);
    fields.Field("Text", _text);
    fields.Field("Font", Font);
    fields.Field("FontSize", FontSize);
    fields.Field("Alignment", Alignment);
    fields.Field("RichText", RichText);
    _parsed = false;
}

}  // namespace engine::ui
