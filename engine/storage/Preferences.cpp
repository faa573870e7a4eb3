#include "engine/storage/Preferences.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

#include "engine/log/Log.h"
#include "engine/storage/Json.h"
#include "engine/storage/internal/FileIo.h"

namespace engine {
namespace {

constexpr std::string_view TAG = "Storage";
constexpr int FORMAT_VERSION = 1;

using ValueMap = std::map<std::string, std::variant<int, std::string>, std::less<>>;

bool FitsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (!value.is_number_integer()) return false;
    auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

// Fills `values` from the document, or says what is wrong with its shape. A value of the wrong
// type or out of range is dropped alone, named in `dropped`: the rest of the player's data stays.
std::optional<std::string> ParseDocument(const nlohmann::json& document, ValueMap& values,
                                         std::vector<std::string>& dropped) {
    if (!document.is_object()) return "top level is not an object";
    auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer() || *version != FORMAT_VERSION)
        return "missing or unknown version";
    auto ints = document.find("ints");
    auto strings = document.find("strings");
    if (ints == document.end() || !ints->is_object()) return "\"ints\" is not an object";
    if (strings == document.end() || !strings->is_object()) return "\"strings\" is not an object";

    for (const auto& [key, value] : ints->items()) {
        if (FitsInt(value))
            values.emplace(key, value.get<int>());
        else
            dropped.push_back("\"ints\"." + key + " is not an integer in range");
    }
    for (const auto& [key, value] : strings->items()) {
        if (!value.is_string())
            dropped.push_back("\"strings\"." + key + " is not a string");
        else if (!values.emplace(key, value.get<std::string>()).second)
            dropped.push_back("\"strings\"." + key + " is also an integer");
    }
    return std::nullopt;
}

// The values of a preferences file, or what is wrong with it.
std::optional<std::string> ReadValues(const std::filesystem::path& file, ValueMap& values, int& readErrno,
                                      std::vector<std::string>& dropped) {
    std::string content;
    internal::ReadResult read = internal::ReadWholeFile(file, content);
    readErrno = read.Errno;
    if (!read.Ok) return "cannot be read: " + read.Error;
    std::string why;
    std::optional<nlohmann::json> document = Json::Parse(content, why);
    if (!document) return "not valid JSON: " + why;
    std::optional<std::string> problem = ParseDocument(*document, values, dropped);
    if (problem) values.clear();
    return problem;
}

std::filesystem::path LastGoodCopy(const std::filesystem::path& file) {
    std::filesystem::path copy = file;
    copy += ".last-good";
    return copy;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : _file(std::move(file)) {
    Load();
}

void Preferences::Load() {
    for (const std::string& name : internal::RemoveStrayTempFiles(_file))
        Log::Write(LogType::Info, TAG, "removed " + name + ", left by a save that did not finish");
    int readErrno = 0;
    std::vector<std::string> dropped;
    std::optional<std::string> problem = ReadValues(_file, _values, readErrno, dropped);
    // A first run has no file yet.
    if (problem && (readErrno == ENOENT || readErrno == ENOTDIR)) return;
    for (const std::string& what : dropped)
        Log::Write(LogType::Warning, TAG,
                   "preferences file " + internal::Quoted(_file) + ": " + what + "; that value is dropped");
    if (!problem) return;

    // It may hold the player's data and only be unreachable now: keep it, out of the way of
    // the next save.
    std::string message = "preferences file " + internal::Quoted(_file) + " is damaged (" + *problem + ")";
    std::string failure;
    if (auto aside = internal::MoveAside(_file, failure)) {
        message += "; moved aside to " + internal::Quoted(*aside);
    } else {
        message += "; could not move it aside (" + failure + "), so it will not be saved over";
        _keepFile = true;
    }
    const std::filesystem::path copy = LastGoodCopy(_file);
    dropped.clear();
    std::optional<std::string> copyProblem = ReadValues(copy, _values, readErrno, dropped);
    if (!copyProblem) {
        Log::Write(LogType::Error, TAG, message + "; opened its last good copy " + internal::Quoted(copy));
        return;
    }
    Log::Write(LogType::Error, TAG, message + "; no last good copy (" + *copyProblem + "): opened empty");
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : defaultValue;
}

void Preferences::SetInt(std::string_view key, int value) {
    _values.insert_or_assign(std::string(key), value);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto found = _values.find(key);
    if (found == _values.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    _values.insert_or_assign(std::string(key), std::string(value));
}

bool Preferences::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void Preferences::DeleteKey(std::string_view key) {
    auto found = _values.find(key);
    if (found != _values.end()) _values.erase(found);
}

void Preferences::DeleteAll() {
    _values.clear();
}

bool Preferences::Save() {
    if (_keepFile) {
        Log::Write(LogType::Error, TAG,
                   "preferences not saved: " + internal::Quoted(_file) + " could not be read or moved aside");
        return false;
    }
    nlohmann::json ints = nlohmann::json::object();
    nlohmann::json strings = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        if (const int* number = std::get_if<int>(&value))
            ints[key] = *number;
        else
            strings[key] = std::get<std::string>(value);
    }
    nlohmann::json document = {
        {"version", FORMAT_VERSION}, {"ints", std::move(ints)}, {"strings", std::move(strings)}};
    // Replace, not throw, on bytes that are not UTF-8: one odd string must not stop the save.
    std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    const auto bytes = std::as_bytes(std::span(text.data(), text.size()));
    std::string failure = internal::WriteFileAtomically(_file, bytes);
    if (!failure.empty()) {
        Log::Write(LogType::Error, TAG, "preferences not saved: " + failure);
        return false;
    }
    // The copy the next open falls back to when the file itself is found damaged.
    failure = internal::WriteFileAtomically(LastGoodCopy(_file), bytes);
    if (!failure.empty())
        Log::Write(LogType::Warning, TAG, "last good copy of the preferences not saved: " + failure);
    return true;
}

}  // namespace engine
