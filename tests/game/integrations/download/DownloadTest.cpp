#include "game/integrations/download/DownloadManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/storage/Files.h"
#include "engine/ui/Sprite.h"
#include "game/integrations/download/FileUtilities.h"
#include "tests/game/integrations/IntegrationsFixture.h"
#include "tests/platform/net/HttpTestServer.h"

namespace game::test {
namespace {

class FileUtilitiesTest : public IntegrationsFixture {};

TEST_F(FileUtilitiesTest, EmptyAndMissingFilesDoNotCountAsPresent) {
    EXPECT_FALSE(FileUtilities::IsFileExist(""));
    EXPECT_FALSE(FileUtilities::IsFileExist("CrossPromo/none.png"));
    const std::uint8_t byte = 1;
    FileUtilities::SaveFile(std::span<const std::uint8_t>(), "CrossPromo/empty.png");
    EXPECT_FALSE(FileUtilities::IsFileExist("CrossPromo/empty.png"));
    // The folder is made on the way.
    EXPECT_EQ(FileUtilities::SaveFile(std::span(&byte, 1), "New/one.bin"),
              (DataFolder() / "New/one.bin").string());
    EXPECT_TRUE(FileUtilities::IsFileExist("New/one.bin"));
    EXPECT_TRUE(FileUtilities::IsFileExist((DataFolder() / "New/one.bin").string(), true));
    EXPECT_EQ(FileUtilities::SaveFile(std::span(&byte, 1), ""), std::nullopt);
}

TEST_F(FileUtilitiesTest, RemoteNamesThatWouldLeaveTheirFolderAreRefused) {
    for (const char* bad :
         {"", "/etc/passwd", "../x.png", "a/../../x.png", "a//b.png", "./x.png", "dir/", "a\\b.png"})
        EXPECT_FALSE(FileUtilities::IsSafeRelativePath(bad)) << bad;
    for (const char* good : {"B1_Small_01.png", "sub/B1.png", "..hidden.png"})
        EXPECT_TRUE(FileUtilities::IsSafeRelativePath(good)) << good;
}

TEST_F(FileUtilitiesTest, SpritesLoadWithOrWithoutALeadingSlashAndAMissingOneIsLogged) {
    Engine->Folders().SetPackagedPath(std::filesystem::path(GAME_SOURCE_DIR) /
                                      "tests/game/integrations/data/packaged");
    FileUtilities::CopyFileFromStreamingAssetAndroid("CrossPromo/B1_Small_01.png",
                                                     "CrossPromo/B1_Small_01.png");
    auto sprite = FileUtilities::GetCacheSprite("/CrossPromo/B1_Small_01.png", 4, 4);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Texture()->Width, 2);
    EXPECT_EQ(sprite->Texture()->Height, 3);
    EXPECT_NE(FileUtilities::GetCacheSprite("CrossPromo/B1_Small_01.png", 4, 4), sprite);
    EXPECT_FALSE(FileUtilities::GetCacheSprite("/CrossPromo/none.png", 4, 4));
    EXPECT_EQ(Count("", "Image URL: CrossPromo/none.png"), 1);
    // A packaged file that is not there: logged, and the copy returns normally.
    EXPECT_EQ(FileUtilities::CopyFileFromStreamingAssetAndroid("CrossPromo/none.png", "CrossPromo/none.png"),
              "CrossPromo/none.png");
    EXPECT_FALSE(FileUtilities::IsFileExist("CrossPromo/none.png"));
}

// Downloads from a bucket on loopback; transfers run on real time.
class DownloadManagerThreadTest : public IntegrationsFixture {
protected:
    DownloadManagerThreadTest() {
        AppSettings::FirebaseStorageBucketAndroid = Server.Url("/bucket");
        Manager = DownloadManager::Instance();
    }
    template <typename Predicate>
    bool FramesUntil(Predicate done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    platform::test::HttpTestServer Server;
    DownloadManager* Manager = nullptr;
};

TEST_F(DownloadManagerThreadTest, FileUrisKeepTheirSchemeAndOthersGetTheDataFolder) {
    EXPECT_EQ(Manager->PathToPersistentDataPathUriString("file:///x/y.png"), "file:///x/y.png");
    EXPECT_EQ(Manager->PathToPersistentDataPathUriString("CrossPromo/a.png"),
              "file://" + DataFolder().string() + "/CrossPromo/a.png");
}

TEST_F(DownloadManagerThreadTest, TheBucketSettingChoosesTheReference) {
    EXPECT_EQ(Manager->GetStorageReference().Child("a.png").DownloadUrl(), Server.Url("/bucket/a.png"));
    AppSettings::FirebaseStorageBucketAndroid = "gs://promo-bucket/images";
    EXPECT_EQ(Manager->GetStorageReference().Child("a.png").DownloadUrl(),
              "https://storage.invalid/promo-bucket/images/a.png");
    AppSettings::FirebaseStorageBucketAndroid = "shared/images";
    EXPECT_EQ(Manager->GetStorageReference().Child("a.png").DownloadUrl(),
              "https://storage.invalid/default-bucket/shared/images/a.png");
}

TEST_F(DownloadManagerThreadTest, ADownloadEndsWithItsCallbackAndLeavesTheList) {
    Server.Route("/bucket/CrossPromo/G1.png", "image bytes");
    std::vector<bool> results;
    Manager->DownloadFile("CrossPromo/G1.png", [&](bool ok) { results.push_back(ok); });
    Manager->DownloadFile("CrossPromo/missing.png", [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(Manager->DownloadList.size(), 2u);
    ASSERT_TRUE(FramesUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(std::count(results.begin(), results.end(), true), 1);
    EXPECT_TRUE(Manager->DownloadList.empty());
    EXPECT_EQ(engine::Files::ReadAllText(DataFolder() / "CrossPromo/G1.png"), "image bytes");
    EXPECT_FALSE(engine::Files::Exists(DataFolder() / "CrossPromo/missing.png"));
    EXPECT_EQ(Count("", "Error Code: -13010", engine::LogType::Error), 1);
    EXPECT_EQ(Count("", "HTTP Result Code: 404", engine::LogType::Error), 1);
}

TEST_F(DownloadManagerThreadTest, AnEmptyAnswerFailsAndLeavesWhatWasThere) {
    Server.Route("/bucket/CrossPromo/G1.png", "");
    Server.Route("/bucket/CrossPromo/G2.png", "");
    ASSERT_TRUE(engine::Files::WriteAllText(DataFolder() / "CrossPromo/G2.png", "earlier image"));
    std::vector<bool> results;
    for (const char* file : {"CrossPromo/G1.png", "CrossPromo/G2.png"})
        Manager->DownloadFile(file, [&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(FramesUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_FALSE(engine::Files::Exists(DataFolder() / "CrossPromo/G1.png"));
    EXPECT_EQ(engine::Files::ReadAllText(DataFolder() / "CrossPromo/G2.png"), "earlier image");
    const auto errors = Lines("", engine::LogType::Error);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& line) {
                                return line.starts_with("StorageException: Empty answer from ");
                            }),
              2);
}

TEST_F(DownloadManagerThreadTest, ACancelledDownloadAnswersFalse) {
    AppSettings::FirebaseStorageBucketAndroid = Server.Url("");
    std::vector<bool> results;
    Manager->DownloadFile("never", [&](bool ok) { results.push_back(ok); });
    Frame();
    Manager->CancelAll();
    ASSERT_TRUE(FramesUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<bool>{false});
}

}  // namespace
}  // namespace game::test
