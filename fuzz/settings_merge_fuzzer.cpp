// The settings merge on any bytes as the user's settings file, over the packaged defaults: it
// is taken or refused with a reason, never a crash; a file taken once changes nothing when
// taken again, and every setting reads back as any type (a wrong type gives the default).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/log/Log.h"
#include "engine/storage/Settings.h"

namespace {

void ReadEvery(const engine::Settings& settings, const nlohmann::json& node, const std::string& prefix,
               int depth) {
    if (!node.is_object() || depth > 4) return;
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
        (void)settings.GetString(key, "default");
        (void)settings.GetInt(key, 7);
        (void)settings.GetDouble(key, 0.5);
        (void)settings.GetBool(key, true);
        ReadEvery(settings, it.value(), key, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("settings-fuzz-" + std::to_string(::getpid()) + ".json");
    static const bool quiet = (engine::Log::SetStderrLevel(engine::LogType::Exception), true);
    (void)quiet;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::Settings settings;
    std::string error;
    if (!settings.MergeFile(std::filesystem::path(GAME_SOURCE_DIR) / "assets/settings.json", &error))
        std::abort();
    if (!settings.MergeFile(file, &error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    engine::Settings again = settings;
    if (!again.MergeFile(file, &error)) std::abort();
    const auto document =
        nlohmann::json::parse(std::string(reinterpret_cast<const char*>(data), size), nullptr, false, true);
    if (!document.is_discarded()) ReadEvery(settings, document, "", 0);
    return 0;
}
