#include "app/Options.h"

#include <charconv>
#include <cstdlib>

namespace app {
namespace {

template <typename Number>
bool ParseNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    auto [ptr, code] = std::from_chars(text.data(), end, value);
    return code == std::errc() && ptr == end;
}

}  // namespace

std::string Usage(const std::string& program) {
    return "Usage: " + program + R"( [options]

Runs the game, in a window when a display is set (DISPLAY or WAYLAND_DISPLAY), else headless.

Options:
  --window               open a window (fails without a display)
  --headless             run without a window
  --screenshot FILE      write frame N of --frames N as a PNG (needs the window)
  --clock real|virtual   the frame clock: real time, or virtual time advanced by exact steps
  --frames N             stop after N frames
  --seconds S            stop after S seconds on the frame clock
  --data DIR             the persistent data folder (default: the per-user data folder)
  --settings FILE        a settings file, merged over the packaged settings
  --input FILE           a script of timed input events and commands
  --seed N               seed the game's random draws (default: a fresh seed each run); on
                         the virtual clock, the same seed and input script repeat a run exactly
  --log-level LEVEL      info, warning or error: the least severe log entries shown
  --help                 show this text
)";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= arguments.size()) {
                error = argument + " needs a value";
                return nullptr;
            }
            return &arguments[++i];
        };
        if (argument == "--help" || argument == "-h") {
            options.Help = true;
        } else if (argument == "--headless" || argument == "--window") {
            options.Headless = argument == "--headless";
        } else if (argument == "--screenshot") {
            const std::string* path = value();
            if (!path) return std::nullopt;
            if (path->empty()) {
                error = "--screenshot needs a path";
                return std::nullopt;
            }
            options.ScreenshotFile = *path;
        } else if (argument == "--clock") {
            const std::string* clock = value();
            if (!clock) return std::nullopt;
            if (*clock != "real" && *clock != "virtual") {
                error = "--clock must be real or virtual, not \"" + *clock + "\"";
                return std::nullopt;
            }
            options.VirtualClock = *clock == "virtual";
        } else if (argument == "--frames") {
            const std::string* frames = value();
            if (!frames) return std::nullopt;
            if (!ParseNumber(*frames, options.MaxFrames) || options.MaxFrames < 0) {
                error = "--frames needs a whole number of frames, not \"" + *frames + "\"";
                return std::nullopt;
            }
        } else if (argument == "--seconds") {
            const std::string* seconds = value();
            if (!seconds) return std::nullopt;
            if (!ParseNumber(*seconds, options.MaxSeconds) || !(options.MaxSeconds >= 0)) {
                error = "--seconds needs a number of seconds, not \"" + *seconds + "\"";
                return std::nullopt;
            }
        } else if (argument == "--data" || argument == "--settings" || argument == "--input") {
            const std::string* path = value();
            if (!path) return std::nullopt;
            if (path->empty()) {
                error = argument + " needs a path";
                return std::nullopt;
            }
            (argument == "--data"       ? options.DataFolder
             : argument == "--settings" ? options.SettingsFile
                                        : options.InputScript) = *path;
        } else if (argument == "--seed") {
            const std::string* seed = value();
            if (!seed) return std::nullopt;
            std::uint32_t number = 0;
            if (!ParseNumber(*seed, number)) {
                error = "--seed needs a whole number from 0 to 4294967295, not \"" + *seed + "\"";
                return std::nullopt;
            }
            options.Seed = number;
        } else if (argument == "--log-level") {
            const std::string* level = value();
            if (!level) return std::nullopt;
            if (*level != "info" && *level != "warning" && *level != "error") {
                error = "--log-level must be info, warning or error, not \"" + *level + "\"";
                return std::nullopt;
            }
            options.LogLevel = *level;
        } else {
            error = "unknown option \"" + argument + "\"";
            return std::nullopt;
        }
    }
    if (!options.ScreenshotFile.empty()) {
        if (options.MaxFrames <= 0) {
            error = "--screenshot needs --frames N (N at least 1): the frame it captures";
            return std::nullopt;
        }
        if (options.Headless.value_or(false)) {
            error = "--screenshot needs the window, not --headless";
            return std::nullopt;
        }
        // A screenshot is taken of a window, display named or not.
        options.Headless = false;
    }
    return options;
}

bool WantsWindow(const Options& options) {
    if (options.Headless) return !*options.Headless;
    auto named = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return named("DISPLAY") || named("WAYLAND_DISPLAY");
}

}  // namespace app
