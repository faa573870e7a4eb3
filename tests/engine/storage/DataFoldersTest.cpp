#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "engine/storage/DataFolders.h"
#include "tests/engine/storage/TempFolder.h"

namespace engine {
namespace {

// Sets environment variables for one test and restores them after.
class DataFoldersTest : public test::TempFolderTest {
protected:
    void TearDown() override {
        for (auto& [name, value] : _saved)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
        test::TempFolderTest::TearDown();
    }
    void SetEnv(const std::string& name, const char* value) {
        if (!_saved.contains(name)) {
            const char* old = std::getenv(name.c_str());
            _saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        value ? ::setenv(name.c_str(), value, 1) : ::unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> _saved;
};

TEST_F(DataFoldersTest, PersistentDefaultFollowsTheDataHomeVariable) {
    SetEnv("HOME", "/home/player");

    SetEnv("XDG_DATA_HOME", "/data/home");
    EXPECT_EQ(DataFolders::DefaultPersistentDataPath("gunner"), "/data/home/gunner");

    for (const char* ignored : {"", "relative/data"}) {
        SetEnv("XDG_DATA_HOME", ignored);
        EXPECT_EQ(DataFolders::DefaultPersistentDataPath("gunner"), "/home/player/.local/share/gunner")
            << ignored;
    }
    SetEnv("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(DataFolders::DefaultPersistentDataPath("gunner"), "/home/player/.local/share/gunner");

    for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        SetEnv("HOME", home);
        EXPECT_EQ(DataFolders::DefaultPersistentDataPath("gunner"), "") << "never the current folder";
    }
}

TEST_F(DataFoldersTest, PersistentFolderIsCreatedOnFirstUse) {
    SetEnv("XDG_DATA_HOME", Folder().c_str());
    DataFolders folders("gunner");
    EXPECT_FALSE(std::filesystem::exists(Folder() / "gunner")) << "nothing is created before it is used";
    EXPECT_EQ(folders.PersistentDataPath(), Folder() / "gunner");
    EXPECT_TRUE(std::filesystem::is_directory(Folder() / "gunner"));

    folders.SetPersistentDataPath(Folder() / "chosen" / "by" / "option");
    EXPECT_EQ(folders.PersistentDataPath(), Folder() / "chosen" / "by" / "option");
    EXPECT_TRUE(std::filesystem::is_directory(Folder() / "chosen" / "by" / "option"));
}

TEST_F(DataFoldersTest, PackagedDefaultIsTheSourceTreesPackagedAssets) {
    std::filesystem::path expected = std::filesystem::path(GAME_SOURCE_DIR) / "assets" / "packaged";
    EXPECT_EQ(DataFolders("gunner").PackagedPath(), expected.lexically_normal());
    EXPECT_TRUE(std::filesystem::is_directory(DataFolders::DefaultPackagedPath()));
}

}  // namespace
}  // namespace engine
