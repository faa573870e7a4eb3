#include "app/PackagedSettings.h"

#include "engine/core/Engine.h"

namespace app {

bool LoadPackagedSettings(engine::EngineSettings& settings, const std::filesystem::path& overrides,
                          std::string& error) {
    settings.ResourcesFolder = GAME_ASSETS_DIR "/resources";
    settings.PackagedFolder = GAME_ASSETS_DIR "/packaged";
    return settings.Settings.MergeFile(GAME_ASSETS_DIR "/settings.json", &error) &&
           (overrides.empty() || settings.Settings.MergeFile(overrides, &error));
}

}  // namespace app
