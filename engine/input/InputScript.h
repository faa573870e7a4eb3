#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class Input;

// Timed input for tests and headless runs. One event a line, times in seconds of real time since
// start-up, never decreasing:
//
//   0.50 down 120 300      # pointer down at (120, 300)
//   0.60 move 140 300
//   0.70 up                # where the pointer is, or "up X Y"
//   1.00 tap 200 200       # down and up in the same frame
//   2.00 back
//   3.00 pause true        # also "focus false", "quit"
//   4.00 debug set Page "Some Option" 3
//
// Any other verb is a command for a handler registered on the Input; double quotes keep spaces
// inside one argument.
class InputScript {
public:
    struct Entry {
        double Time = 0;
        InputEvent Event;
    };

    // No script when a line is bad; the error then names the line and what is wrong with it.
    static std::optional<InputScript> Parse(std::string_view text, std::string* error = nullptr);
    // A script longer than this is refused: a recorded session is a few hundred KB.
    static constexpr std::size_t MAX_SCRIPT_BYTES = 64u << 20;
    // Reads and parses a regular file of at most MAX_SCRIPT_BYTES; anything else is an error.
    static std::optional<InputScript> Load(const std::filesystem::path& path, std::string* error = nullptr);

    // Feeds every event not fed yet whose time is at or before now.
    void FeedDue(double now, Input& input);
    bool Finished() const { return _next == _entries.size(); }

    const std::vector<Entry>& Entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
    std::size_t _next = 0;
};

}  // namespace engine
