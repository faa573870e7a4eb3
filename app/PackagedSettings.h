#pragma once

#include <filesystem>
#include <string>

namespace engine {
struct EngineSettings;
}

namespace app {

// Points `settings` at the packaged resources and folders and merges the packaged settings,
// then `overrides` over them when it names a file. False, with the reason in `error`, when a
// settings file cannot be read.
bool LoadPackagedSettings(engine::EngineSettings& settings, const std::filesystem::path& overrides,
                          std::string& error);

}  // namespace app
