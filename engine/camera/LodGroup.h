#pragma once

#include "engine/core/Component.h"

namespace engine {

// Marks the root of a model whose detail levels switch by distance. Nothing is drawn here,
// so it carries no levels; code finds model roots by looking for it among the ancestors.
class LodGroup : public Component {};

}  // namespace engine
