#pragma once

#include <string>
#include <string_view>

namespace game {

// The texts the screens write themselves, in the interface language: the language file's text
// of the key, or the English text when the language has none.
std::string ScreenText(std::string_view key, std::string_view english);
// The key's text with {0} filled, e.g. ("Level", "LEVEL {0}", "3").
std::string ScreenText(std::string_view key, std::string_view english, std::string_view arg0);

}  // namespace game
