#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "localization/DataUtility.h"
#include "localization/DefaultLocalizeService.h"
#include "localization/Polyglen.h"
#include "tests/localization/LocalizationFixture.h"

namespace localization::test {
namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

class DefaultLocalizeServiceTest : public LocalizationFixture {
protected:
    DefaultLocalizeServiceTest() {
        WritePackaged("en", "Play = Play\nOnlyEnglish = only\nGreeting = Hello {0}\nBroken = {1} only\n");
        WritePackaged("de", "Play = Spielen\nGreeting = Hallo {0}\nShort =\n");
    }
    std::shared_ptr<LanguageConfig> Config(const std::string& enHash = "hash-en-1") {
        auto config = MakeConfig({"en", "de", "tr"});
        config->Md5Hashes = {{"en", enHash}, {"de", "hash-de-1"}, {"tr", "hash-tr-1"}};
        return config;
    }
    void Switch(const std::string& code) { Polyglen::Instance()->ChangeLanguageByCode(code); }
};

TEST_F(DefaultLocalizeServiceTest, TheFirstLoadCopiesThePackagedFileAndRecordsItsHash) {
    Boot("en", Config());
    EXPECT_EQ(ReadFile(PersistentFile("en")),
              "Play = Play\nOnlyEnglish = only\nGreeting = Hello {0}\nBroken = {1} only\n");
    EXPECT_EQ(Prefs().GetString("LarderLangImported_en"), "hash-en-1");
    EXPECT_EQ(Service().Get("Play", "?"), "Play");
    // Only the language in use is copied.
    EXPECT_FALSE(std::filesystem::exists(PersistentFile("de")));
}

TEST_F(DefaultLocalizeServiceTest, ACopyIsReadAgainUntilItsHashChangesOrItGoesMissing) {
    Boot("en", Config());
    std::ofstream(PersistentFile("en"), std::ios::binary) << "Play = kept copy\n";

    Boot("en", Config());
    EXPECT_EQ(Service().Get("Play", "?"), "kept copy");

    Boot("en", Config("hash-en-2"));
    EXPECT_EQ(Service().Get("Play", "?"), "Play");
    EXPECT_EQ(Prefs().GetString("LarderLangImported_en"), "hash-en-2");

    std::filesystem::remove(PersistentFile("en"));
    Boot("en", Config("hash-en-2"));
    EXPECT_EQ(Service().Get("Play", "?"), "Play");
}

TEST_F(DefaultLocalizeServiceTest, AFailedCopyRecordsNoHashSoTheNextLoadTriesAgain) {
    Boot("en", Config());
    Switch("tr");  // no packaged Turkish file yet
    EXPECT_FALSE(Prefs().HasKey("LarderLangImported_tr"));
    EXPECT_FALSE(std::filesystem::exists(PersistentFile("tr")));
    EXPECT_EQ(Service().ActiveLanguage(), "tr");
    EXPECT_EQ(Service().Get("Play", "fallback"), "fallback");

    WritePackaged("tr", "Play = Oyna\n");
    Switch("en");
    Switch("tr");
    EXPECT_EQ(Service().Get("Play", "?"), "Oyna");
    EXPECT_EQ(Prefs().GetString("LarderLangImported_tr"), "hash-tr-1");
}

TEST_F(DefaultLocalizeServiceTest, ALanguageWithoutAnExpectedHashIsCopiedAtEveryLoad) {
    auto config = Config();
    config->Md5Hashes.clear();
    Boot("en", config);
    EXPECT_EQ(Service().Get("Play", "?"), "Play");
    WritePackaged("en", "Play = newer\n");
    Switch("de");
    Switch("en");
    EXPECT_EQ(Service().Get("Play", "?"), "newer");
}

TEST_F(DefaultLocalizeServiceTest, ASwitchReplacesTheTableAndWarnsOfShortLines) {
    Boot("en", Config());
    Switch("de");
    EXPECT_EQ(Service().Get("Play", "?"), "Spielen");
    EXPECT_EQ(Service().Get("OnlyEnglish", "missing"), "missing");
    EXPECT_TRUE(Log->Contains(engine::LogType::Warning, "Empty translation: Short ="));
}

TEST_F(DefaultLocalizeServiceTest, AFileAboveTheSizeLimitIsNeitherCopiedNorRead) {
    MoreSettings = {{"localization", {{"maxLanguageFileBytes", 64}}}};
    const std::string big = "Play = " + std::string(100, 'x') + "\n";
    WritePackaged("en", big);
    Boot("en", Config());
    EXPECT_FALSE(std::filesystem::exists(PersistentFile("en")));
    EXPECT_TRUE(Log->Contains(engine::LogType::Error, "more than localization.maxLanguageFileBytes (64)"));

    // A copy grown past the limit since is not read either.
    MoreSettings = nlohmann::json::object();
    Boot("en", Config());
    ASSERT_EQ(Service().Get("Play", "?"), std::string(100, 'x'));
    MoreSettings = {{"localization", {{"maxLanguageFileBytes", 64}}}};
    Boot("en", Config());
    EXPECT_EQ(Service().Get("Play", "fallback"), "fallback");
}

TEST_F(DefaultLocalizeServiceTest, InvalidUtf8IsReadWithAWarningNamingItsLine) {
    WritePackaged("en", "Play = Play\nBad = \xC3\x28 text\nAlso = \xED\xA0\x80\nGood = caf\xC3\xA9\n");
    Boot("en", Config());
    EXPECT_EQ(Service().Get("Good", "?"), "caf\xC3\xA9");
    EXPECT_TRUE(Log->Contains(engine::LogType::Warning, "Invalid UTF-8 in the language file of en, line 2"));
    EXPECT_TRUE(Log->Contains(engine::LogType::Warning, "Invalid UTF-8 in the language file of en, line 3"));
    EXPECT_FALSE(Log->Contains(engine::LogType::Warning, "line 4"));
}

TEST_F(DefaultLocalizeServiceTest, TheFirstOfARepeatedKeyWins) {
    WritePackaged("en", "Play = first\nPlay = second\n");
    Boot("en", Config());
    EXPECT_EQ(Service().Get("Play", "?"), "first");
    EXPECT_TRUE(Log->Contains(engine::LogType::Warning, "Play"));
}

TEST_F(DefaultLocalizeServiceTest, FormatsWithItsArgumentsOrFallsBackWithAnError) {
    Boot("en", Config());
    EXPECT_EQ(Service().GetFormatted("Greeting", "Ada", "Hi {0}"), "Hello Ada");
    EXPECT_EQ(Service().GetFormatted("Missing", "Ada", "Hi {0}"), "Hi Ada");
    EXPECT_EQ(Service().GetFormatted("Broken", "Ada", "Hi {0}"), "Hi Ada");
    EXPECT_FALSE(Log->Find(engine::LogType::Error, "{1} only: ").empty());
    EXPECT_EQ(Service().GetFormatted("Missing", "a", "b", "c", "{2}{1}{0}"), "cba");
    // A broken fallback too is shown as it is rather than dropped.
    EXPECT_EQ(Service().GetFormatted("Missing", "a", "{3}"), "{3}");
}

TEST(DataUtilityTest, Md5IsLowerCaseHexOrEmptyForAMissingFile) {
    const auto file = std::filesystem::temp_directory_path() / "localization-md5-test.txt";
    std::ofstream(file, std::ios::binary) << "abc";
    EXPECT_EQ(DataUtility::Md5(file.string()), "900150983cd24fb0d6963f7d28e17f72");
    std::filesystem::remove(file);
    EXPECT_EQ(DataUtility::Md5(file.string()), "");
}

}  // namespace
}  // namespace localization::test
