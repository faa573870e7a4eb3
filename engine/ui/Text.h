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
#include "engine/ui/TextLayout.h"

namespace engine::ui {

// A text label. With RichText on, its text is markup (see RichText) parsed into runs and links.
// The text is shaped with the font asset's file (HarfBuzz), ordered (FriBidi: right-to-left
// runs, numbers inside them) and, with WordWrap, broken into lines at the label's width; that
// one layout gives the character and link boxes and is what a renderer draws. It is made again
// only when the text, the font, a layout field or the label's size changed.
//
// A click on a link's characters raises LinkClicked with the link's id. A label with links takes
// only the clicks on its links, also when it lies on a button (which keeps the press); every
// other click on it goes on to what lies beneath it in the hierarchy, as for a label without
// links.
class Text final : public Graphic, public IPointerHandler {
public:
    // The font asset and the material it is drawn with; a label without its own material uses
    // the font asset's.
    std::shared_ptr<engine::ui::Font> Font;
    std::shared_ptr<FontMaterial> Material;
    float FontSize = 36.0f;
    TextAlignment Alignment = TextAlignment::TopLeft;
    bool RichText = true;
    bool WordWrap = true;
    TextOverflow Overflow = TextOverflow::Overflow;
    float LineSpacing = 1.0f;
    engine::Event<const std::string&> LinkClicked;

    // Both at once, as localized components do; a null material means the font's own.
    void SetFont(std::shared_ptr<engine::ui::Font> font, std::shared_ptr<FontMaterial> material = nullptr);
    // The material drawn with: the label's, else the font asset's, else none.
    const FontMaterial* EffectiveMaterial() const;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    // Runs, links and plain text of the current text and size.
    const RichTextDocument& Document() const;
    const std::vector<TextLink>& Links() const { return Document().Links; }
    const std::string& PlainText() const { return Document().PlainText; }

    // The current layout, in the element's local units.
    const TextLayout& Layout() const;
    // How many times the layout was made (for tests of "only on change").
    int LayoutCount() const { return _layoutCount; }

    // Content sizing: the width the text takes without wrapping, and the height it takes
    // wrapped at `width` (the label's current width when omitted).
    float PreferredWidth() const;
    float PreferredHeight(std::optional<float> width = std::nullopt) const;

    // Character boxes in the element's local units, one per visible character other than line
    // breaks, in order; the character index is the box's position in the second list.
    struct CharacterBox {
        int Character = 0;
        engine::Rect Box;
    };
    std::vector<CharacterBox> CharacterBoxes() const;
    // A link's boxes in local units, one per line its words are on; empty for an unknown id.
    std::vector<engine::Rect> LinkBoxes(std::string_view id) const;
    // The link whose characters the screen point lies on, or -1.
    int FindLinkAt(Vector2 screenPoint) const;
    // The id of the link under the screen point, or none.
    std::optional<std::string> LinkIdAt(Vector2 screenPoint) const;
    // The screen centre of a link's first character, for pressing it.
    std::optional<Vector2> LinkScreenPoint(std::string_view id) const;

    bool HandlesPointer(PointerEventKind kind) const override;
    bool HandlesPointerAt(PointerEventKind kind, Vector2 screenPoint) const override;
    void OnPointerClick(const PointerEventData& data) override;

    void Serialize(Fields& fields) override;

private:
    const ShapedText& Shaped() const;

    std::string _text;
    mutable RichTextDocument _document;
    mutable bool _parsed = false;
    mutable float _parsedSize = 0.0f;
    mutable bool _parsedRich = true;

    // What the shaped text and the layout were made from.
    mutable ShapedText _shaped;
    mutable bool _shapedValid = false;
    mutable const engine::ui::Font* _shapedFont = nullptr;
    mutable std::string _shapedFile;
    mutable TextLayout _layout;
    mutable bool _layoutValid = false;
    mutable TextLayoutSettings _layoutSettings;
    mutable int _layoutCount = 0;
};

}  // namespace engine::ui
