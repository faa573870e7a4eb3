#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "engine/math/Rect.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A text label. With RichText on, its text is markup (see RichText) parsed into runs and links.
// A click on a link's characters raises LinkClicked with the link's id; a click elsewhere on
// the label does nothing, and a label without links passes clicks on to what lies beneath it
// in the hierarchy (a button). Lines break only at line breaks; each character's box is the
// font's fixed advance at the character's size, one line height high.
class Text final : public Graphic, public IPointerHandler {
public:
    std::shared_ptr<engine::ui::Font> Font;
    float FontSize = 36.0f;
    TextAlignment Alignment = TextAlignment::TopLeft;
    bool RichText = true;
    engine::Event<const std::string&> LinkClicked;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    // Runs, links and plain text of the current text and size.
    const RichTextDocument& Document() const;
    const std::vector<TextLink>& Links() const { return Document().Links; }
    const std::string& PlainText() const { return Document().PlainText; }

    // Character boxes in the element's local units, one per visible character other than line
    // breaks, in order; the character index is the box's position in the second list.
    struct CharacterBox {
        int Character = 0;
        engine::Rect Box;
    };
    std::vector<CharacterBox> CharacterBoxes() const;
    // The link whose characters the screen point lies on, or -1.
    int FindLinkAt(Vector2 screenPoint) const;
    // The screen centre of a link's first character, for pressing it.
    std::optional<Vector2> LinkScreenPoint(std::string_view id) const;

    bool HandlesPointer(PointerEventKind kind) const override;
    void OnPointerClick(const PointerEventData& data) override;

    void Serialize(Fields& fields) override;

private:
    std::string _text;
    mutable RichTextDocument _document;
    mutable bool _parsed = false;
    mutable float _parsedSize = 0.0f;
    mutable bool _parsedRich = true;
};

}  // namespace engine::ui
