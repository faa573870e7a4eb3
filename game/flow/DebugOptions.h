#pragma once

#include <memory>
#include <vector>

namespace engine {
class DebugConsole;
class DebugOption;
}  // namespace engine

namespace game {

// The game's options in the debug console: the input sensitivities, the current level's weapon,
// the stored player data, the ad and remote-configuration state (through the game's service
// hooks), the pause, and buttons for ads, the rate-us popup, a test notification and clearing
// the stored data. Each option reads or writes what it names; the page keeps no state of its own.
class DebugOptions {
public:
    static std::vector<std::shared_ptr<engine::DebugOption>> Options();
    static void AddTo(engine::DebugConsole& console);
};

}  // namespace game
