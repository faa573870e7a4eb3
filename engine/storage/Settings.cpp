#include "engine/storage/Settings.h"

#include "engine/storage/Files.h"

namespace engine {

bool Settings::MergeFile(const std::filesystem::path& file, std::string* error) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(file, code)) {
        if (error) *error = "settings file " + file.string() + " does not exist";
        return false;
    }
    auto text = Files::ReadAllText(file);
    if (!text) {
        if (error) *error = "settings file " + file.string() + " cannot be read";
        return false;
    }
    nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        if (error) *error = "settings file " + file.string() + " is not a JSON object";
        return false;
    }
    Merge(document);
    return true;
}

void Settings::Merge(const nlohmann::json& values) {
    _values.merge_patch(values);
}

const nlohmann::json* Settings::Find(std::string_view key) const {
    const nlohmann::json* node = &_values;
    while (!key.empty()) {
        const auto dot = key.find('.');
        const std::string part(key.substr(0, dot));
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        key = dot == std::string_view::npos ? std::string_view{} : key.substr(dot + 1);
    }
    return node;
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = Find(key);
    return value && value->is_string() ? value->get<std::string>() : std::string(defaultValue);
}

int Settings::GetInt(std::string_view key, int defaultValue) const {
    const auto* value = Find(key);
    return value && value->is_number_integer() ? value->get<int>() : defaultValue;
}

double Settings::GetDouble(std::string_view key, double defaultValue) const {
    const auto* value = Find(key);
    return value && value->is_number() ? value->get<double>() : defaultValue;
}

bool Settings::GetBool(std::string_view key, bool defaultValue) const {
    const auto* value = Find(key);
    return value && value->is_boolean() ? value->get<bool>() : defaultValue;
}

void Settings::Set(std::string_view key, nlohmann::json value) {
    nlohmann::json* node = &_values;
    while (true) {
        const auto dot = key.find('.');
        const std::string part(key.substr(0, dot));
        if (!node->is_object()) *node = nlohmann::json::object();
        if (dot == std::string_view::npos) {
            (*node)[part] = std::move(value);
            return;
        }
        node = &(*node)[part];
        key = key.substr(dot + 1);
    }
}

}  // namespace engine
