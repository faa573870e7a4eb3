#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/debug/DebugOption.h"

namespace engine {

// A group of options added to and removed from the console as one. The console reads it live,
// so options added to a shown container show at once.
class DebugOptionContainer {
public:
    void AddOption(std::shared_ptr<DebugOption> option);
    // False when the option is not in the container.
    bool RemoveOption(const std::shared_ptr<DebugOption>& option);
    // False for a position past the end.
    bool RemoveOptionAt(std::size_t index);

    std::size_t Count() const { return _options.size(); }
    // None for a position past the end.
    std::shared_ptr<DebugOption> At(std::size_t index) const;
    const std::vector<std::shared_ptr<DebugOption>>& Options() const { return _options; }

private:
    std::vector<std::shared_ptr<DebugOption>> _options;
};

}  // namespace engine
