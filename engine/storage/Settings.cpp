#include "engine/storage/Settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/storage/Json.h"
#include "engine/storage/internal/FileIo.h"

namespace engine {
namespace {

constexpr std::string_view TAG = "Settings";

// A value as a warning shows it: one line, cut short, never throwing on bad UTF-8.
std::string Shown(const nlohmann::json& value) {
    return Printable(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void WarnWrongType(std::string_view key, const nlohmann::json& value, std::string_view wanted,
                   const std::string& fallback) {
    Log::Write(LogType::Warning, TAG,
               "setting \"" + std::string(key) + "\" is " + std::string(value.type_name()) + " " +
                   Shown(value) + ", not " + std::string(wanted) + "; using the default " + fallback);
}

}  // namespace

bool Settings::MergeFile(const std::filesystem::path& file, std::string* error) {
    const std::string name = "settings file " + internal::Quoted(file);
    auto fail = [&](const std::string& why) {
        if (error) *error = name + " " + why;
        return false;
    };
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return fail(errno == ENOENT ? "does not exist" : "cannot be read: " + internal::ErrnoText(errno));
    if (!S_ISREG(info.st_mode))
        return fail("is " + internal::FileKind(info.st_mode) + ", not a regular file");

    std::string text;
    internal::ReadResult read = internal::ReadWholeFile(file, text);
    if (!read.Ok) return fail("cannot be read: " + read.Error);
    std::string why;
    std::optional<nlohmann::json> document = Json::Parse(text, why);
    if (!document) return fail("is not valid JSON: " + why);
    if (!document->is_object()) return fail("is not a JSON object");
    Merge(*document);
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
    if (!value) return std::string(defaultValue);
    if (value->is_string()) return value->get<std::string>();
    WarnWrongType(key, *value, "a text", nlohmann::json(defaultValue).dump());
    return std::string(defaultValue);
}

int Settings::GetInt(std::string_view key, int defaultValue) const {
    const auto* value = Find(key);
    if (!value) return defaultValue;
    // A whole number written as 3.0 counts; 3.5 or one beyond int does not.
    if (value->is_number()) {
        const double number = value->get<double>();
        if (std::trunc(number) == number && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max())
            return value->is_number_integer() ? static_cast<int>(value->get<std::int64_t>())
                                              : static_cast<int>(number);
    }
    WarnWrongType(key, *value, "a whole number in range", std::to_string(defaultValue));
    return defaultValue;
}

double Settings::GetDouble(std::string_view key, double defaultValue) const {
    const auto* value = Find(key);
    if (!value) return defaultValue;
    if (value->is_number()) return value->get<double>();
    WarnWrongType(key, *value, "a number", nlohmann::json(defaultValue).dump());
    return defaultValue;
}

bool Settings::GetBool(std::string_view key, bool defaultValue) const {
    const auto* value = Find(key);
    if (!value) return defaultValue;
    if (value->is_boolean()) return value->get<bool>();
    WarnWrongType(key, *value, "true or false", defaultValue ? "true" : "false");
    return defaultValue;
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
