#pragma once

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game::test {

// Watches the labels a running game draws for texts of another language: a line with letters
// must be a line of one of the language's texts (the language file's, the consent popup's), its
// {0}-style places filled with anything, in any letter case.
class ForeignTexts {
public:
    ForeignTexts(engine::Engine& engine, const std::string& languageFile, const std::string& code);

    // Looks at every label drawn in this frame.
    void Check();
    // The lines drawn that are not the language's, each once, after their label's name.
    const std::set<std::string>& Found() const { return _found; }
    // Every text line drawn, each once.
    const std::set<std::string>& Seen() const { return _seen; }
    bool Loaded() const { return !_lines.empty(); }

private:
    void AddText(const std::string& text);
    bool IsKnown(const std::string& line) const;

    engine::Engine& _engine;
    std::vector<std::regex> _lines;
    std::set<std::string> _found;
    std::set<std::string> _seen;
};

}  // namespace game::test
