#pragma once

#include "engine/core/Registry.h"

namespace engine::ui {

// Makes the interface components known to templates and scenes by their type names
// ("Canvas", "RectTransform", "Image", "Text", "Button", ...).
void RegisterUi(engine::Registry& registry);

}  // namespace engine::ui
