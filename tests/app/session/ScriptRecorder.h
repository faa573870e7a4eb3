#pragma once

#include <filesystem>
#include <string>

#include "engine/input/Input.h"

namespace game::test {

// Writes down what the finger did, frame by frame, as an input script: each frame's pointer
// events at the real time the frame polled them. Times and coordinates are written so that
// they read back as the same numbers, so the game replaying the script on the virtual clock
// sees every event in the same frame at the same point.
class ScriptRecorder {
public:
    // After each frame.
    void RecordFrame(const engine::Input& input, double realTime);
    // The script's last line: the quit the frame at `realTime` heard.
    void Quit(double realTime);
    bool Quitted() const { return _quitted; }
    bool Save(const std::filesystem::path& file, std::string& error) const;

    const std::string& Text() const { return _text; }

private:
    void Line(double time, const std::string& event);

    std::string _text;
    bool _quitted = false;
};

}  // namespace game::test
