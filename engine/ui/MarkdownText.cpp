#include "engine/ui/MarkdownText.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Markdown.h"

namespace engine::ui {

void MarkdownText::SetMarkdown(std::string markdown) {
    _markdown = std::move(markdown);
    Apply();
}

void MarkdownText::Apply() {
    engine::ui::Text* label = Target ? Target.Get() : GetGameObject().GetComponent<engine::ui::Text>();
    if (!label) return;
    label->RichText = true;
    label->SetText(Markdown::ToRichText(_markdown));
}

void MarkdownText::Serialize(Fields& fields) {
    fields.Field("Target", Target);
    fields.Field("Markdown", _markdown);
}

}  // namespace engine::ui
