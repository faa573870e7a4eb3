#include "engine/debug/DebugOptionContainer.h"

#include <algorithm>
#include <utility>

namespace engine {

void DebugOptionContainer::AddOption(std::shared_ptr<DebugOption> option) {
    if (option) _options.push_back(std::move(option));
}

bool DebugOptionContainer::RemoveOption(const std::shared_ptr<DebugOption>& option) {
    auto it = std::find(_options.begin(), _options.end(), option);
    if (it == _options.end()) return false;
    _options.erase(it);
    return true;
}

bool DebugOptionContainer::RemoveOptionAt(std::size_t index) {
    if (index >= _options.size()) return false;
    _options.erase(_options.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

std::shared_ptr<DebugOption> DebugOptionContainer::At(std::size_t index) const {
    return index < _options.size() ? _options[index] : nullptr;
}

}  // namespace engine
