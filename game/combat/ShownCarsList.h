#pragma once

#include <string>
#include <vector>

namespace game {

// The car bodies a bonus mode has already shown, kept in the player data as
// {"indices":[...]} so later chases show others.
struct ShownCarsList {
    std::vector<int> indices;

    // Empty or blank text is an empty history; so is text that is not such an object (with a
    // warning), since a damaged entry must not stop the level.
    static ShownCarsList Parse(const std::string& text);
    std::string ToJson() const;
};

}  // namespace game
