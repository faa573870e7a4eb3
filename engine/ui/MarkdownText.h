#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// Shows markdown in a label (Target, or the label on the same object).
class MarkdownText final : public Component {
public:
    Ref<engine::ui::Text> Target;

    const std::string& GetMarkdown() const { return _markdown; }
    void SetMarkdown(std::string markdown);

    void Serialize(Fields& fields) override;

protected:
    void OnWake() override { Apply(); }

private:
    void Apply();
    std::string _markdown;
};

}  // namespace engine::ui
