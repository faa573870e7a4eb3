#include "engine/input/InputScript.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/storage/internal/FileIo.h"

namespace engine {
namespace {

struct ParseError {
    std::string Message;
};

// A word as an error message quotes it: escaped and cut (see Printable).
std::string Shown(std::string_view word) {
    return Printable(word);
}

std::string Quoted(std::string_view word) {
    return "'" + Shown(word) + "'";
}

// Splits a line into words. Double quotes group words with spaces into one (a backslash keeps a
// quote or a backslash inside them); '#' outside quotes starts a comment.
std::vector<std::string> Tokenize(std::string_view line) {
    std::vector<std::string> tokens;
    std::string current;
    bool inToken = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                current += line[++i];
            } else {
                current += c;
            }
        } else if (c == '#') {
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inToken) tokens.push_back(std::exchange(current, {}));
            inToken = false;
        } else if (c == '"') {
            quoted = true;
            inToken = true;
        } else {
            current += c;
            inToken = true;
        }
    }
    if (quoted) throw ParseError{"unterminated quote"};
    if (inToken) tokens.push_back(std::move(current));
    return tokens;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    auto [end, result] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

class LineParser {
public:
    LineParser(std::vector<std::string> tokens) : _tokens(std::move(tokens)) {}

    const std::string& Verb() const { return _tokens[1]; }
    std::size_t ArgCount() const { return _tokens.size() - 2; }

    Vector2 Position(std::size_t first) const {
        if (ArgCount() < first + 2) throw ParseError{Quoted(Verb()) + " needs X and Y coordinates"};
        return Vector2{Coordinate(first), Coordinate(first + 1)};
    }

    bool Bool() const {
        if (ArgCount() == 0) throw ParseError{Quoted(Verb()) + " needs true or false"};
        const std::string& word = Arg(0);
        if (word == "true") return true;
        if (word == "false") return false;
        throw ParseError{Quoted(Verb()) + " needs true or false, not " + Quoted(word)};
    }

    void NoMoreThan(std::size_t count) const {
        if (ArgCount() > count)
            throw ParseError{"unexpected " + Quoted(Arg(count)) + " after " + Quoted(Verb())};
    }

    std::vector<std::string> Args() const { return {_tokens.begin() + 2, _tokens.end()}; }

private:
    const std::string& Arg(std::size_t index) const { return _tokens[index + 2]; }

    float Coordinate(std::size_t index) const {
        auto value = ParseNumber<float>(Arg(index));
        if (!value)
            throw ParseError{Quoted(Verb()) + " coordinate " + Quoted(Arg(index)) + " is not a number"};
        return *value;
    }

    std::vector<std::string> _tokens;
};

// The events one line stands for: "tap" is two.
std::vector<InputEvent> ParseEvents(const LineParser& line) {
    const std::string& verb = line.Verb();
    if (verb == "down" || verb == "move" || verb == "tap") {
        line.NoMoreThan(2);
        Vector2 at = line.Position(0);
        if (verb == "down") return {InputEvent::PointerDown(at)};
        if (verb == "move") return {InputEvent::PointerMove(at)};
        return {InputEvent::PointerDown(at), InputEvent::PointerUp(at)};
    }
    if (verb == "up") {
        line.NoMoreThan(2);
        if (line.ArgCount() == 0) return {InputEvent::PointerUp()};
        return {InputEvent::PointerUp(line.Position(0))};
    }
    if (verb == "back" || verb == "quit") {
        line.NoMoreThan(0);
        return {verb == "back" ? InputEvent::Back() : InputEvent::Quit()};
    }
    if (verb == "pause" || verb == "focus") {
        line.NoMoreThan(1);
        bool value = line.Bool();
        return {verb == "pause" ? InputEvent::Pause(value) : InputEvent::Focus(value)};
    }
    return {InputEvent::Command(verb, line.Args())};
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string* error) {
    InputScript script;
    std::optional<double> previousTime;
    std::string previousTimeText;
    int lineNumber = 0;
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        try {
            std::vector<std::string> tokens = Tokenize(line);
            if (tokens.empty()) continue;
            auto time = ParseNumber<double>(tokens[0]);
            if (!time || *time < 0) throw ParseError{"bad time " + Quoted(tokens[0])};
            if (previousTime && *time < *previousTime)
                throw ParseError{"time " + Shown(tokens[0]) + " is before the previous line's " +
                                 Shown(previousTimeText)};
            if (tokens.size() < 2) throw ParseError{"no event after the time"};
            previousTime = time;
            previousTimeText = tokens[0];
            for (InputEvent& event : ParseEvents(LineParser(std::move(tokens))))
                script._entries.push_back({*time, std::move(event)});
        } catch (const ParseError& failure) {
            if (error) *error = "line " + std::to_string(lineNumber) + ": " + failure.Message;
            return std::nullopt;
        }
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& path, std::string* error) {
    // Only a regular file, of a bounded size: a FIFO or a device in its place must neither hang
    // the start nor fill the memory.
    std::string text;
    internal::ReadResult read = internal::ReadWholeFile(path, text, MAX_SCRIPT_BYTES);
    if (!read.Ok) {
        if (error) *error = "input script: " + read.Error;
        return std::nullopt;
    }
    auto script = Parse(text, error);
    if (!script && error) *error = path.string() + ": " + *error;
    return script;
}

void InputScript::FeedDue(double now, Input& input) {
    while (_next < _entries.size() && _entries[_next].Time <= now) input.Feed(_entries[_next++].Event);
}

}  // namespace engine
