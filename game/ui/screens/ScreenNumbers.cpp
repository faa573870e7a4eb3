#include "game/ui/screens/ScreenNumbers.h"

#include <string_view>
#include <utility>

#include "kernel/toolkit/NumberAnimator.h"
#include "localization/DeviceLanguage.h"

namespace game {
namespace {

// Group separators of the cultures that do not use a comma; every other culture does.
std::string_view GroupSeparator(std::string_view culture) {
    const std::string_view language = culture.substr(0, culture.find('-'));
    static constexpr std::pair<std::string_view, std::string_view> SEPARATORS[] = {
        {"de", "."}, {"es", "."}, {"tr", "."}, {"it", "."},      {"nl", "."},      {"pt", "."},
        {"id", "."}, {"da", "."}, {"el", "."}, {"fr", "\u202F"}, {"ru", "\u00A0"}, {"pl", "\u00A0"},
    };
    for (const auto& [code, separator] : SEPARATORS)
        if (code == language) return separator;
    return ",";
}

}  // namespace

std::string GroupedNumber(std::int32_t value) {
    const std::string invariant = kernel::NumberAnimator::DefaultFormatter(value);
    const std::string_view separator = GroupSeparator(localization::DeviceLanguage::Current());
    if (separator == ",") return invariant;
    std::string text;
    for (char c : invariant) {
        if (c == ',')
            text += separator;
        else
            text += c;
    }
    return text;
}

}  // namespace game
