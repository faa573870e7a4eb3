/*
 * Turns a language's texts into one pattern per line and holds the lines on visible labels against
 * them. The constructor passes the language file and the consent texts to AddText, which
 * upper-cases them, splits them into lines and has LinePattern build a regex for each line with
 * words. Check upper-cases drawn lines the same way, so letter case never decides, and records
 * those IsKnown cannot match.
 */
#include "tests/app/session/ForeignTexts.h"

#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/ui/screens/UpperCase.h"
#include "localization/BaseDataStore.h"
#include "tests/game/ui/screens/HasWords.h"

namespace game::test {
namespace {

const std::regex PLACE(R"(\{\d+(:[^}]*)?\})");

// A text line as a whole-line pattern: its places ("{0}", "{1:n0}") match anything.
std::regex LinePattern(const std::string& line) {
    const std::regex& place = PLACE;
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    std::string pattern;
    std::size_t at = 0;
    // The text between places is escaped to match literally, and each place becomes ".*": "NIVEL
    // {0}?" turns into "NIVEL .*\?".
    for (std::sregex_iterator it(line.begin(), line.end(), place), end; it != end; ++it) {
        pattern += std::regex_replace(line.substr(at, it->position() - at), special, R"(\$&)") + ".*";
        at = it->position() + it->length();
    }
    pattern += std::regex_replace(line.substr(at), special, R"(\$&)");
    return std::regex(pattern);
}

}  // namespace

ForeignTexts::ForeignTexts(engine::Engine& engine, const std::string& languageFile, const std::string& code)
    : _engine(engine) {
    std::ifstream in(languageFile);
    for (std::string line; std::getline(in, line);) {
        // Only the first " = " separates key from text, so "a = b = c" yields "b = c".
        const auto at = line.find(" = ");
        if (!line.empty() && line[0] != '#' && at != std::string::npos) AddText(line.substr(at + 3));
    }
    if (auto consent =
            engine.GetResources().Load<localization::BaseDataStore>("Localization/ConsentDataStore"))
        for (const auto& [key, texts] : consent->Data)
            if (auto text = texts.find(code); text != texts.end()) AddText(text->second);
}

void ForeignTexts::AddText(const std::string& text) {
    std::istringstream lines(UpperCase(text));
    for (std::string line; std::getline(lines, line);)
        if (HasWords(line)) _lines.push_back(LinePattern(line));
}

bool ForeignTexts::IsKnown(const std::string& line) const {
    // The whole line must match: "NIVEL .*" accepts "NIVEL 3" but not "UN NIVEL 3".
    for (const std::regex& pattern : _lines)
        if (std::regex_match(line, pattern)) return true;
    return false;
}

void ForeignTexts::Check() {
    for (engine::ui::Text* label : _engine.Scenes().FindObjectsByType<engine::ui::Text>()) {
        if (!label->IsActiveAndEnabled() || label->EffectiveAlpha() <= 0.0f) continue;
        std::istringstream lines(label->PlainText());
        for (std::string line; std::getline(lines, line);) {
            // A line is judged only the first time it appears, which spares the pattern scan on
            // later frames; a foreign line is therefore reported under the first label that showed
            // it.
            if (!HasWords(line) || !_seen.insert(line).second) continue;
            // A place left unfilled ("NIVEL {0}") is no text of any language.
            if (std::regex_search(line, PLACE) || !IsKnown(UpperCase(line)))
                _found.insert(label->GetGameObject().Name() + ": " + line);
        }
    }
}

}  // namespace game::test
