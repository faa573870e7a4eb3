#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The game's preferences: integers and strings under string keys, in one JSON file. Changes
// stay in memory until Save. A key holds one value of one kind; setting the other kind
// replaces it. Main thread only.
class Preferences {
public:
    // Loads the file; a missing file opens empty. A value of the wrong type or out of range is
    // dropped alone, with a warning naming it. A damaged or unreadable file (or anything but a
    // regular file in its place) is logged, moved aside to "<name>.damaged-<UTC time>", and
    // its last good copy "<name>.last-good", written at each save, is opened instead (empty
    // without one); when it cannot be moved aside, Save refuses to replace it. Temp files of
    // a save that was killed are removed.
    explicit Preferences(std::filesystem::path file);

    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    Preferences(Preferences&&) = default;
    Preferences& operator=(Preferences&&) = default;

    // The default also when the key holds a string.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    // The default also when the key holds an integer.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file atomically, then its last good copy. False, with an error logged, when
    // the file cannot be written; the values in memory stay as they are.
    bool Save();

    const std::filesystem::path& File() const { return _file; }

private:
    using Value = std::variant<int, std::string>;

    void Load();

    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;
    // The file could be neither read nor moved aside: it may hold data, so it is never replaced.
    bool _keepFile = false;
};

}  // namespace engine
