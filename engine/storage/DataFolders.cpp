#include "engine/storage/DataFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "engine/storage/Files.h"

namespace engine {
namespace {

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // Services and sandboxes may run without $HOME.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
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
    return HomeFolder() / ".local" / "share" / appId;
}

std::filesystem::path DataFolders::DefaultPackagedPath() {
    // This file is engine/storage/DataFolders.cpp; the build passes it by absolute path.
    std::filesystem::path root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    return (root / "assets" / "packaged").lexically_normal();
}

}  // namespace engine
