#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    // Unset: a window when a display is named (DISPLAY or WAYLAND_DISPLAY), else headless.
    std::optional<bool> Headless;
    std::filesystem::path ScreenshotFile;
    bool VirtualClock = false;
    std::int64_t MaxFrames = -1;
    double MaxSeconds = -1;
    std::filesystem::path DataFolder;
    std::filesystem::path SettingsFile;
    std::filesystem::path InputScript;
    // Unset: a fresh seed each run.
    std::optional<std::uint32_t> Seed;
    std::string LogLevel = "info";
    bool Help = false;
};

// Parses the command line. On a bad option, returns none and says why in `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error);
std::string Usage(const std::string& program);
// Whether to open a window: as asked, or when the environment names a display.
bool WantsWindow(const Options& options);

}  // namespace app
