#include "game/ui/screens/ScreenTexts.h"

#include "localization/Polyglen.h"

namespace game {

std::string ScreenText(std::string_view key, std::string_view english) {
    return localization::Polyglen::Get(key, english);
}

std::string ScreenText(std::string_view key, std::string_view english, std::string_view arg0) {
    std::string fallback(english);
    if (auto at = fallback.find("{0}"); at != std::string::npos) fallback.replace(at, 3, arg0);
    return localization::Polyglen::GetFormatted(key, arg0, fallback);
}

}  // namespace game
