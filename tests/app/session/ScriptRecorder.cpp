/*
 * Gathers each frame's finger events and back key as lines of text in memory, one per event with
 * its time first, and puts them on disk only when Save is called. A press at (10.5, 20) at 1.25 s
 * becomes "1.25 down 10.5 20".
 */
#include "tests/app/session/ScriptRecorder.h"

#include <charconv>
#include <fstream>

namespace game::test {
namespace {

// The shortest text that reads back as exactly this number.
template <typename Number>
std::string Exact(Number value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // A failed conversion gives an empty string, since the end pointer is then of no use.
    return std::string(buffer, error == std::errc() ? end : buffer);
}

std::string At(engine::Vector2 position) {
    return Exact(position.x) + " " + Exact(position.y);
}

}  // namespace

void ScriptRecorder::Line(double time, const std::string& event) {
    _text += Exact(time) + " " + event + "\n";
}

void ScriptRecorder::RecordFrame(const engine::Input& input, double realTime) {
    using Kind = engine::Input::PointerEvent::Kind;
    for (const auto& event : input.PointerEvents()) {
        const char* verb = event.Type == Kind::Down ? "down" : event.Type == Kind::Move ? "move" : "up";
        Line(realTime, std::string(verb) + " " + At(event.Position));
    }
    if (input.BackKeyDown()) Line(realTime, "back");
}

void ScriptRecorder::Quit(double realTime) {
    _quitted = true;
    Line(realTime, "quit");
}

bool ScriptRecorder::Save(const std::filesystem::path& file, std::string& error) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << _text;
    out.close();
    // Tested after close, which flushes, so a failed open, write or flush all end here.
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace game::test
