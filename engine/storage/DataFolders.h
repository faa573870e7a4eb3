#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Where the game keeps what it writes (the persistent data folder) and where it finds what
// ships with it (the read-only packaged folder). The engine owns one and passes it on.
class DataFolders {
public:
    // Starts with the defaults below.
    explicit DataFolders(std::string appId);

    const std::string& AppId() const { return _appId; }

    // Created the first time it is asked for after being set; a failure is logged and the
    // path is still returned, so the write that follows reports the file.
    const std::filesystem::path& PersistentDataPath() const;
    void SetPersistentDataPath(std::filesystem::path folder);

    const std::filesystem::path& PackagedPath() const { return _packagedPath; }
    void SetPackagedPath(std::filesystem::path folder) { _packagedPath = std::move(folder); }

    // $XDG_DATA_HOME/<app id> when that variable holds an absolute path, else
    // $HOME/.local/share/<app id>; an empty path when neither holds an absolute path.
    static std::filesystem::path DefaultPersistentDataPath(std::string_view appId);
    // assets/packaged in the source tree this was built from.
    static std::filesystem::path DefaultPackagedPath();

private:
    std::string _appId;
    std::filesystem::path _persistentDataPath;
    std::filesystem::path _packagedPath;
    mutable bool _persistentDataPathCreated = false;
};

}  // namespace engine
