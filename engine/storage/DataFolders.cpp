#include "engine/storage/DataFolders.h"

#include <cstdlib>

#include "engine/storage/Files.h"

namespace engine {
namespace {

// None when $HOME is unset, empty or relative: a folder made relative to wherever the game
// was started would scatter the player's data.
std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    std::filesystem::path folder(home);
    return folder.is_absolute() ? folder : std::filesystem::path();
}

}  // namespace

DataFolders::DataFolders(std::string appId)
    : _appId(std::move(appId)),
      _persistentDataPath(DefaultPersistentDataPath(_appId)),
      _packagedPath(DefaultPackagedPath()) {}

const std::filesystem::path& DataFolders::PersistentDataPath() const {
    if (!_persistentDataPathCreated)
        _persistentDataPathCreated = Files::CreateDirectories(_persistentDataPath);
    return _persistentDataPath;
}

void DataFolders::SetPersistentDataPath(std::filesystem::path folder) {
    _persistentDataPath = std::move(folder);
    _persistentDataPathCreated = false;
}

std::filesystem::path DataFolders::DefaultPersistentDataPath(std::string_view appId) {
    // Relative values are invalid for this variable and are ignored.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome) {
        std::filesystem::path folder(dataHome);
        if (folder.is_absolute()) return folder / appId;
    }
    const std::filesystem::path home = HomeFolder();
    if (home.empty()) return {};
    return home / ".local" / "share" / appId;
}

std::filesystem::path DataFolders::DefaultPackagedPath() {
    // This file is engine/storage/DataFolders.cpp; the build passes it by absolute path.
    std::filesystem::path root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    return (root / "assets" / "packaged").lexically_normal();
}

}  // namespace engine
