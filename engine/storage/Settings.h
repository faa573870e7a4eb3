#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The game's settings: a JSON document of sections ({"net": {"ntpHost": "..."}}), read once at
// start-up from the packaged defaults and then from the user's settings file, whose values
// win. Read by dotted key: GetString("net.ntpHost", "pool.example").
class Settings {
public:
    Settings() = default;

    // Merges a settings file over what is already there. False, with the reason, for a file
    // that is missing, unreadable, or not a JSON object.
    bool MergeFile(const std::filesystem::path& file, std::string* error);
    void Merge(const nlohmann::json& values);

    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    double GetDouble(std::string_view key, double defaultValue = 0) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    void Set(std::string_view key, nlohmann::json value);

private:
    const nlohmann::json* Find(std::string_view key) const;
    nlohmann::json _values = nlohmann::json::object();
};

}  // namespace engine
