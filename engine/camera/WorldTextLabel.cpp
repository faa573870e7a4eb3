#include "engine/camera/WorldTextLabel.h"

#include "engine/core/Fields.h"

namespace engine {

void WorldTextLabel::Serialize(Fields& fields) {
    fields.Field("Text", Text);
    fields.Field("TextColor", TextColor);
    fields.Field("FontSize", FontSize);
    fields.Field("Alignment", Alignment);
}

}  // namespace engine
