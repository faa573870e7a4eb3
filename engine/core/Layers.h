#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {

// The 32 named layers of game objects. The built-in names come first; a game adds its own
// from the resource "Settings/Layers" ({"layers": {"8": "Terrain", ...}}).
class Layers {
public:
    Layers();
    // -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    const std::string& LayerToName(int layer) const;
    void SetName(int layer, std::string name);
    // The mask of the named layers (unknown names add nothing).
    static int Mask(const Layers& layers, std::initializer_list<std::string_view> names);

private:
    std::array<std::string, 32> _names;
};

}  // namespace engine
