#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/CapturingLogSink.h"
#include "engine/storage/Preferences.h"
#include "tests/engine/storage/TempFolder.h"

namespace engine {
namespace {

using namespace std::string_literals;
using test::ReadRaw;
using test::WriteRaw;

class PreferencesTest : public test::TempFolderTest {
protected:
    std::filesystem::path File() const { return Folder() / "prefs.json"; }

    std::vector<std::string> DamagedCopies() const {
        std::vector<std::string> copies;
        for (const auto& name : Listing())
            if (name.starts_with("prefs.json.damaged-")) copies.push_back(name);
        return copies;
    }
};

TEST_F(PreferencesTest, AKeyHoldsOneKindAndTheOtherKindReadsAsDefault) {
    Preferences prefs(File());
    prefs.SetInt("a", 5);
    prefs.SetString("a", "five");
    prefs.SetString("b", "six");
    prefs.SetInt("b", 6);

    auto check = [](const Preferences& store) {
        EXPECT_EQ(store.GetInt("a", -1), -1);
        EXPECT_EQ(store.GetString("a", "none"), "five");
        EXPECT_EQ(store.GetInt("b", -1), 6);
        EXPECT_EQ(store.GetString("b", "none"), "none");
    };
    check(prefs);
    ASSERT_TRUE(prefs.Save());
    SCOPED_TRACE("reopened");
    check(Preferences(File()));
}

TEST_F(PreferencesTest, MissingFileOpensEmptyWithoutComplaint) {
    ScopedLogCapture capture;
    Preferences prefs(File());

    EXPECT_FALSE(prefs.HasKey("anything"));
    EXPECT_EQ(prefs.GetInt("anything"), 0);
    EXPECT_EQ(prefs.GetInt("anything", 42), 42);
    EXPECT_EQ(prefs.GetString("anything"), "");
    EXPECT_EQ(prefs.GetString("anything", "fallback"), "fallback");
    EXPECT_TRUE(capture->Entries().empty());
    EXPECT_FALSE(std::filesystem::exists(File())) << "opening alone writes nothing";
}

TEST_F(PreferencesTest, SaveAndReopenKeepsEveryValue) {
    const std::string awkward = "quote \" backslash \\ newline \n tab \t nul \0 end"s;
    {
        Preferences prefs(File());
        prefs.SetInt("min", INT_MIN);
        prefs.SetInt("max", INT_MAX);
        prefs.SetInt("", 3);
        prefs.SetString("empty", "");
        prefs.SetString("awkward", awkward);
        prefs.SetString("unicode", "Grüße, 世界 🎯");
        prefs.SetString("key with spaces.and.dots", "v");
        ASSERT_TRUE(prefs.Save());
    }
    ScopedLogCapture capture;
    Preferences reopened(File());

    EXPECT_EQ(reopened.GetInt("min"), INT_MIN);
    EXPECT_EQ(reopened.GetInt("max"), INT_MAX);
    EXPECT_EQ(reopened.GetInt(""), 3);
    EXPECT_TRUE(reopened.HasKey("empty"));
    EXPECT_EQ(reopened.GetString("empty", "default"), "");
    EXPECT_EQ(reopened.GetString("awkward"), awkward);
    EXPECT_EQ(reopened.GetString("unicode"), "Grüße, 世界 🎯");
    EXPECT_EQ(reopened.GetString("key with spaces.and.dots"), "v");
    EXPECT_TRUE(capture->Entries().empty());

    auto document = nlohmann::json::parse(ReadRaw(File()));
    EXPECT_EQ(document["version"], 1);
    EXPECT_EQ(document["ints"]["max"], INT_MAX);
    EXPECT_EQ(document["strings"]["empty"], "");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"prefs.json", "prefs.json.last-good"}))
        << "no temp file is left behind";
    EXPECT_EQ(ReadRaw(Folder() / "prefs.json.last-good"), ReadRaw(File())) << "the copy is of this save";
}

TEST_F(PreferencesTest, ChangesReachTheFileOnlyOnSave) {
    Preferences prefs(File());
    prefs.SetInt("coins", 10);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("coins", 20);
    prefs.SetString("name", "new");

    Preferences before(File());
    EXPECT_EQ(before.GetInt("coins"), 10);
    EXPECT_FALSE(before.HasKey("name"));
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(File()).GetInt("coins"), 20);
}

TEST_F(PreferencesTest, DeletedKeysStayDeletedAfterSave) {
    Preferences prefs(File());
    prefs.SetInt("keep", 1);
    prefs.SetInt("drop", 2);
    prefs.SetString("dropText", "x");
    ASSERT_TRUE(prefs.Save());

    prefs.DeleteKey("drop");
    prefs.DeleteKey("dropText");
    prefs.DeleteKey("never there");
    EXPECT_FALSE(prefs.HasKey("drop"));
    EXPECT_EQ(prefs.GetInt("drop", -1), -1);
    ASSERT_TRUE(prefs.Save());
    Preferences reopened(File());
    EXPECT_TRUE(reopened.HasKey("keep"));
    EXPECT_FALSE(reopened.HasKey("drop"));
    EXPECT_FALSE(reopened.HasKey("dropText"));

    reopened.DeleteAll();
    EXPECT_FALSE(reopened.HasKey("keep"));
    ASSERT_TRUE(reopened.Save());
    EXPECT_FALSE(Preferences(File()).HasKey("keep"));
}

struct DamagedCase {
    std::string Name;
    std::string Content;
    std::string Problem;
    friend void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.Name; }
};

std::string ValidFile() {
    return R"({"version": 1, "ints": {"coins": 120, "level": 4}, "strings": {"name": "player one"}})";
}

class PreferencesDamagedTest : public PreferencesTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(PreferencesDamagedTest, IsMovedAsideAndOpensEmpty) {
    const DamagedCase& damaged = GetParam();
    WriteRaw(File(), damaged.Content);
    ScopedLogCapture capture;

    Preferences prefs(File());

    EXPECT_FALSE(prefs.HasKey("coins"));
    EXPECT_FALSE(prefs.HasKey("name"));
    auto errors = capture->Find(LogType::Error, File().string());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].Message.find(damaged.Problem), std::string::npos) << errors[0].Message;
    auto copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(errors[0].Message.find(copies[0]), std::string::npos) << "the log names where it went";
    EXPECT_EQ(ReadRaw(Folder() / copies[0]), damaged.Content);
    EXPECT_FALSE(std::filesystem::exists(File()));

    prefs.SetInt("coins", 1);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(File()).GetInt("coins"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreferencesDamagedTest,
    ::testing::Values(
        DamagedCase{"Garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe", 12), "not valid JSON"},
        DamagedCase{"Empty", "", "not valid JSON"},
        DamagedCase{"Truncated", ValidFile().substr(0, ValidFile().size() / 2), "not valid JSON"},
        DamagedCase{"TopLevelArray", "[1, 2, 3]", "not an object"},
        DamagedCase{"NoVersion", R"({"ints": {}, "strings": {}})", "version"},
        DamagedCase{"FutureVersion", R"({"version": 2, "ints": {}, "strings": {}})", "version"},
        DamagedCase{"IntsNotAnObject", R"({"version": 1, "ints": [], "strings": {}})", "\"ints\""},
        DamagedCase{"StringsMissing", R"({"version": 1, "ints": {"coins": 120}})", "\"strings\""},
        DamagedCase{"NestedTooDeep",
                    R"({"version": 1, "ints": {}, "strings": {}, "x": )" + std::string(100000, '['),
                    "line 1, column 111: nested deeper than 64 levels"}),
    [](const auto& info) { return info.param.Name; });

TEST_F(PreferencesTest, AValueThatDoesNotFitIsDroppedAloneWithAWarningNamingIt) {
    struct Case {
        std::string Name;
        std::string Ints;
        std::string Strings;
        std::string Warning;
    };
    const Case cases[] = {
        {"int is text", R"({"coins": "120", "level": 4})", R"({"name": "p"})", "\"ints\".coins"},
        {"int is a fraction", R"({"coins": 1.5, "level": 4})", R"({"name": "p"})", "\"ints\".coins"},
        {"int above range", R"({"coins": 99999999999, "level": 4})", R"({"name": "p"})", "\"ints\".coins"},
        {"int below range", R"({"coins": -2147483649, "level": 4})", R"({"name": "p"})", "\"ints\".coins"},
        {"string is a number", R"({"level": 4})", R"({"name": "p", "coins": 3})", "\"strings\".coins"},
        {"key of both kinds", R"({"level": 4, "name": 7})", R"({"name": "p", "coins": "x"})",
         "\"strings\".name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteRaw(File(), R"({"version": 1, "ints": )" + c.Ints + R"(, "strings": )" + c.Strings + "}");
        ScopedLogCapture capture;
        Preferences prefs(File());
        EXPECT_EQ(prefs.GetInt("level"), 4) << "the rest is kept";
        EXPECT_TRUE(prefs.HasKey("name"));
        EXPECT_TRUE(capture->Find(LogType::Error, "").empty());
        EXPECT_TRUE(capture->Contains(LogType::Warning, c.Warning));
        EXPECT_TRUE(DamagedCopies().empty());
    }
}

TEST_F(PreferencesTest, ADamagedFileFallsBackToTheLastGoodCopyOfTheLastSave) {
    {
        Preferences prefs(File());
        prefs.SetInt("coins", 120);
        prefs.SetString("name", "player one");
        ASSERT_TRUE(prefs.Save());
    }
    const std::string saved = ReadRaw(File());
    for (const std::string& damage : {saved.substr(0, saved.size() / 2), std::string()}) {
        WriteRaw(File(), damage);
        ScopedLogCapture capture;
        Preferences prefs(File());
        EXPECT_EQ(prefs.GetInt("coins"), 120) << "not a new player";
        EXPECT_EQ(prefs.GetString("name"), "player one");
        EXPECT_TRUE(capture->Contains(LogType::Error, "last good copy"));
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Preferences(File()).GetInt("coins"), 120);
    }
    EXPECT_EQ(DamagedCopies().size(), 2u) << "each damaged file is kept aside";
}

TEST_F(PreferencesTest, TempFilesOfAKilledSaveAreRemovedAtOpen) {
    const std::vector<std::string> stray{"prefs.json.tmp-4242-0", "prefs.json.tmp-1-17"};
    const std::vector<std::string> others{"other.json.tmp-4242-0", "prefs.json.tmp-notes",
                                          "prefs.json.tmp-1-"};
    for (const auto& name : stray) WriteRaw(Folder() / name, "{");
    for (const auto& name : others) WriteRaw(Folder() / name, "{");
    Preferences prefs(File());
    for (const auto& name : stray) EXPECT_FALSE(std::filesystem::exists(Folder() / name)) << name;
    for (const auto& name : others) EXPECT_TRUE(std::filesystem::exists(Folder() / name)) << name;
}

TEST_F(PreferencesTest, AnEarlierDamagedCopyIsNeverOverwritten) {
    WriteRaw(File(), "first damage");
    Preferences{File()};
    WriteRaw(File(), "second damage");
    Preferences{File()};

    auto copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 2u);
    std::vector<std::string> contents{ReadRaw(Folder() / copies[0]), ReadRaw(Folder() / copies[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
}

// Something that cannot be read is never saved over: it goes aside like a damaged file.
TEST_F(PreferencesTest, AnUnreadableFileIsMovedAsideNotOverwritten) {
    struct Case {
        std::string Name;
        void (*Make)(const std::filesystem::path& file);
        std::string Problem;
        bool NeedsPermissions = false;
    };
    const Case cases[] = {
        {"folder", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
         "a folder"},
        {"fifo", [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "a FIFO"},
        {"no permission",
         [](const std::filesystem::path& file) {
             WriteRaw(file, ValidFile());
             std::filesystem::permissions(file, std::filesystem::perms::none);
         },
         "Permission denied", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.NeedsPermissions && ::geteuid() == 0) continue;  // root reads it anyway
        for (const auto& name : Listing()) std::filesystem::remove_all(Folder() / name);
        c.Make(File());
        ScopedLogCapture capture;

        Preferences prefs(File());
        EXPECT_TRUE(capture->Contains(LogType::Error, c.Problem)) << c.Name;
        auto copies = DamagedCopies();
        ASSERT_EQ(copies.size(), 1u);
        prefs.SetInt("coins", 1);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Preferences(File()).GetInt("coins"), 1);
        if (c.NeedsPermissions) {
            std::filesystem::permissions(Folder() / copies[0], std::filesystem::perms::owner_read);
            EXPECT_EQ(ReadRaw(Folder() / copies[0]), ValidFile()) << "the player's data is kept";
        }
    }
}

TEST_F(PreferencesTest, AFileThatCannotBeMovedAsideIsNeverReplaced) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind this user";
    WriteRaw(File(), ValidFile());
    std::filesystem::permissions(File(), std::filesystem::perms::none);
    std::filesystem::permissions(Folder(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    ScopedLogCapture capture;

    Preferences prefs(File());
    prefs.SetInt("coins", 1);
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(capture->Contains(LogType::Error, "will not be saved over"));
    std::filesystem::permissions(Folder(), std::filesystem::perms::owner_all);
    std::filesystem::permissions(File(), std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadRaw(File()), ValidFile());
}

TEST_F(PreferencesTest, AFailedSaveReturnsFalseAndLogsTheFile) {
    WriteRaw(Folder() / "plain", "x");
    Preferences prefs(Folder() / "plain" / "prefs.json");
    prefs.SetInt("coins", 3);
    ScopedLogCapture capture;

    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(capture->Contains(LogType::Error, (Folder() / "plain").string()));
    EXPECT_EQ(prefs.GetInt("coins"), 3) << "values in memory survive a failed save";
}

}  // namespace
}  // namespace engine
