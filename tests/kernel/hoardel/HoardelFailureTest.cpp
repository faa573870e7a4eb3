/*
 * Checks what a Hoardel store does when its stored copy cannot be read, decoded or written.
 * Opening never fails outright: the caller gets an empty store, the error handler hears
 * CorruptedFile, and the log says why at Info level. The tests then save and reopen, to show
 * either that a good store replaces the bad one or that a failed save left the old one untouched.
 * Pass phrase and size limit come from the engine settings, so tests that vary them restart the
 * engine before they open a store.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kernel/hoardel/Encryptor.h"
#include "kernel/hoardel/Hoardel.h"
#include "kernel/hoardel/HoardelUtils.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/RandomBytes.h"
#include "tests/kernel/hoardel/HoardelFixture.h"

namespace kernel::test {
namespace {

using HoardelFailureTest = HoardelFixture;

constexpr std::string_view DECODE_FAILURE = "Error raised at deserialization process";

// Stored text of the preferences back end, or raw file bytes, that cannot be decoded.
struct Damage {
    std::string Name;
    // Gets its own copy of a valid blob to alter, or ignores it and makes up bytes of its own.
    std::function<std::vector<std::uint8_t>(std::vector<std::uint8_t>)> Apply;
};

std::vector<Damage> Damages() {
    return {
        {"salt byte altered",
         [](std::vector<std::uint8_t> blob) {
             // The first 32 bytes are the salt, so the ciphertext stays intact but no longer
             // matches the key derived for it.
             blob[0] ^= 0x01;
             return blob;
         }},
        {"63 bytes",
         [](std::vector<std::uint8_t> blob) {
             // One byte less than the salt and IV need.
             return std::vector<std::uint8_t>(blob.begin(), blob.begin() + 63);
         }},
        {"header only",
         [](std::vector<std::uint8_t> blob) {
             // Salt and IV are complete, but no ciphertext follows.
             return std::vector<std::uint8_t>(blob.begin(), blob.begin() + 64);
         }},
        {"cut mid-block",
         [](std::vector<std::uint8_t> blob) {
             // The ciphertext is no longer a multiple of 32 bytes.
             blob.resize(blob.size() - 5);
             return blob;
         }},
        {"last block dropped",
         [](std::vector<std::uint8_t> blob) {
             // The length stays a multiple of 32, so a length check alone cannot notice this one.
             blob.resize(blob.size() - 32);
             return blob;
         }},
        {"ciphertext byte altered",
         [](std::vector<std::uint8_t> blob) {
             // 40 bytes from the end lies in the second-to-last block, 8 bytes before the last one
             // begins. Length, salt and IV all remain valid.
             blob[blob.size() - 40] ^= 0x80;
             return blob;
         }},
        {"garbage", [](std::vector<std::uint8_t>) { return platform::RandomBytes(64 + 32 * 40); }},
        {"another pass phrase",
         [](std::vector<std::uint8_t> blob) {
             // 100 letters make a well-formed phrase, so the store fails because the phrase
             // differs and not because it is refused.
             const std::string other(100, 'Q');
             return Encryptor::Encrypt(Encryptor::Decrypt(blob, FixturePassPhrase()), other);
         }},
        // Sealed correctly, but what is inside is not a serialized map.
        {"sealed non-map",
         [](std::vector<std::uint8_t>) {
             // 512 bytes decrypt without complaint, so the failure comes only when the content is
             // deserialized.
             return Encryptor::Encrypt(std::vector<std::uint8_t>(512, 0x07), FixturePassPhrase());
         }},
    };
}

TEST_F(HoardelFailureTest, UndecodableStoresOpenEmptyReportOnceAndAreOverwrittenAtTheNextSave) {
    const std::vector<std::uint8_t> good = ReadBytes(NrbfFixture("mixed.blob"));
    for (const Damage& damage : Damages()) {
        // Both back ends take the same blob, the file as raw bytes and the preferences as Base64
        // text.
        for (const bool file : {true, false}) {
            SCOPED_TRACE(damage.Name + (file ? " (file)" : " (preferences)"));
            // The log is shared by all rounds; clearing it lets the count of one below speak for
            // this open alone.
            Log->Clear();
            const std::vector<std::uint8_t> bad = damage.Apply(good);
            const std::string id = file ? "Damaged" : "DamagedPrefs";
            if (file)
                WriteBytes(StoreFile(id), bad);
            else
                Engine->Prefs().SetString(id, platform::Base64Encode(bad));
            std::vector<HoardelError> reported;
            auto onError = [&reported](HoardelError error) { reported.push_back(error); };
            // The two factories return different pointer types, so one branch is converted to the
            // base class to give the conditional a common type.
            std::shared_ptr<Hoardel> store =
                file ? std::shared_ptr<Hoardel>(Hoardel::PersistentPath(id, onError, false))
                     : Hoardel::Preferences(id, onError, false);
            EXPECT_TRUE(store->StoredValues().Entries.empty());
            EXPECT_EQ(reported, std::vector<HoardelError>{HoardelError::CorruptedFile});
            EXPECT_EQ(Log->Find(engine::LogType::Info, DECODE_FAILURE).size(), 1u);

            store->Set("fresh", 1);
            store->Save();
            Frame();
            // Forgets the report of the first open, so that the check below covers only the
            // reopening.
            reported.clear();
            auto reopened = file ? std::shared_ptr<Hoardel>(Hoardel::PersistentPath(id, onError, false))
                                 : Hoardel::Preferences(id, onError, false);
            EXPECT_EQ(reopened->Get<int32_t>("fresh"), 1);
            EXPECT_TRUE(reported.empty());
        }
    }
}

TEST_F(HoardelFailureTest, PreferenceTextThatIsNotBase64IsCorruptedToo) {
    // A space and an exclamation mark, a stray "=" after a complete group of four, one "=" too
    // many, and four characters of the right length but outside the alphabet.
    for (const std::string text : {"not base64!", "QUJD=", "QUJDRA===", "\x01\x02\x03\x04"}) {
        SCOPED_TRACE(text);
        Engine->Prefs().SetString("Glimmon", text);
        int reports = 0;
        auto store = Hoardel::Preferences("Glimmon", [&reports](HoardelError) { ++reports; });
        EXPECT_TRUE(store->StoredValues().Entries.empty());
        EXPECT_EQ(reports, 1);
    }
}

TEST_F(HoardelFailureTest, WithoutHandlerACorruptedStoreOpensEmptyWithOnlyTheLogEntry) {
    // One byte short of the 64-byte header.
    WriteBytes(StoreFile("NoHandler"), std::vector<std::uint8_t>(63, 0xAB));
    auto store = Hoardel::PersistentPath("NoHandler");
    EXPECT_TRUE(store->StoredValues().Entries.empty());
    EXPECT_TRUE(Log->Contains(engine::LogType::Info, DECODE_FAILURE));
    // Corruption is logged as Info, so a search of the error entries alone would miss it.
    EXPECT_TRUE(Log->Find(engine::LogType::Error).empty());
}

TEST_F(HoardelFailureTest, EmptyOrMissingFileOpensEmptyWithoutReport) {
    // A file without bytes is treated like a missing one, as a new store and not as damage.
    WriteBytes(StoreFile("Empty"), {});
    int reports = 0;
    auto count = [&reports](HoardelError) { ++reports; };
    EXPECT_TRUE(Hoardel::PersistentPath("Empty", count)->StoredValues().Entries.empty());
    EXPECT_TRUE(Hoardel::PersistentPath("Missing", count)->StoredValues().Entries.empty());
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(Log->Contains(engine::LogType::Info, DECODE_FAILURE));
}

// The files "<name>.damaged-*" beside the store's file.
std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> found;
    const std::string prefix = file.filename().string() + ".damaged-";
    // Only names are compared, so a folder moved aside is found as well as a file. The prefix
    // holds the whole file name, which keeps copies of other stores out.
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    return found;
}

TEST_F(HoardelFailureTest, AFileThatCannotBeOpenedIsMovedAsideAndTheStoreOpensEmpty) {
    struct Case {
        std::string Name;
        // Takes the path and not bytes, because one of the cases puts a folder there.
        std::function<void(const std::filesystem::path&)> Make;
        std::string Reason;
    };
    // The folder is given something inside, so an implementation that tried a plain remove would
    // fail on it. The large file has the right type but is one byte over the limit.
    const std::vector<Case> cases{
        {"a folder", [](const auto& file) { std::filesystem::create_directories(file / "inner"); },
         "cannot read"},
        {"above the size limit",
         [](const auto& file) {
             WriteBytes(file, {});
             // Sets the size without writing the content, which would otherwise be more than 16
             // MiB.
             std::filesystem::resize_file(file, HoardelUtils::DEFAULT_MAX_FILE_BYTES + 1);
         },
         "more than the limit of"},
    };
    for (bool async : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Name + (async ? ", asynchronous open" : ""));
            // Each of the four combinations gets its own id, so a copy moved aside in one round is
            // not counted in another.
            const std::string id =
                std::string(async ? "Async" : "Sync") + (c.Name == "a folder" ? "Dir" : "Big");
            c.Make(StoreFile(id));
            std::vector<HoardelError> reported;
            auto onError = [&reported](HoardelError error) { reported.push_back(error); };
            std::shared_ptr<HoardelPersistentPath> store;
            if (async) {
                auto task = Hoardel::PersistentPathAsync(id, onError, false);
                ASSERT_TRUE(RunUntilCompleted(task));
                store = task.Result();
            } else {
                store = Hoardel::PersistentPath(id, onError, false);
            }
            EXPECT_TRUE(store->StoredValues().Entries.empty());
            EXPECT_EQ(reported, std::vector<HoardelError>{HoardelError::CorruptedFile});
            EXPECT_TRUE(Log->Contains(engine::LogType::Info, c.Reason));
            EXPECT_TRUE(Log->Contains(engine::LogType::Info, "moved aside to"));
            EXPECT_EQ(MovedAside(StoreFile(id)).size(), 1u) << "kept for the user to look at";

            // The path is free again once the obstacle has moved, so an ordinary save can create
            // the file there.
            store->Set("after", 3);
            store->Save();
            EXPECT_EQ(Hoardel::PersistentPath(id)->Get<int32_t>("after"), 3)
                << "the next save writes a good store";
        }
    }
}

TEST_F(HoardelFailureTest, TempFilesOfAnInterruptedSaveAreRemovedAtTheNextOpen) {
    {
        // The inner scope lets go of the store before the stray files appear, so the opens below
        // start from what is on disk.
        auto store = Hoardel::PersistentPath("Stray", {}, false);
        store->Set("kept", 7);
        store->Save();
    }
    // A save names its temp file after the store's file, followed by ".tmp-", a number, "-" and
    // another number. The cleanup has to match all of that, or it would delete the files listed
    // next.
    const std::vector<std::string> stray{"Stray.hoardel.tmp-4242-0", "Stray.hoardel.tmp-1-17"};
    // Not the save's: another store's temp file, and names the save never makes.
    const std::vector<std::string> others{"Other.hoardel.tmp-4242-0", "Stray.hoardel.tmp-notes",
                                          "Stray.hoardel.tmp-1-", "Stray.hoardel.backup"};
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "asynchronous open" : "open");
        // Written anew for each way of opening, because the first round has already removed the
        // stray ones.
        for (const auto& name : stray) WriteBytes(DataFolder() / name, {1, 2, 3});
        for (const auto& name : others) WriteBytes(DataFolder() / name, {1, 2, 3});
        std::shared_ptr<HoardelPersistentPath> store;
        if (async) {
            auto task = Hoardel::PersistentPathAsync("Stray", {}, false);
            ASSERT_TRUE(RunUntilCompleted(task));
            store = task.Result();
        } else {
            store = Hoardel::PersistentPath("Stray", {}, false);
        }
        // The cleanup must not touch the store itself, whose file name is the start of every stray
        // name.
        EXPECT_EQ(store->Get<int32_t>("kept"), 7);
        for (const auto& name : stray) EXPECT_FALSE(std::filesystem::exists(DataFolder() / name)) << name;
        for (const auto& name : others) EXPECT_TRUE(std::filesystem::exists(DataFolder() / name)) << name;
    }
}

TEST_F(HoardelFailureTest, AStoreFileAboveTheSizeLimitIsRefusedBeforeItIsRead) {
    struct Case {
        std::string Name;
        std::optional<int> Limit;  // the setting; none: the default
        std::uintmax_t Size;
        bool Refused;
    };
    const std::uintmax_t defaultLimit = HoardelUtils::DEFAULT_MAX_FILE_BYTES;
    // 16 * 1048576 = 16777216 bytes, or 16 MiB.
    EXPECT_EQ(defaultLimit, 16u << 20);
    // The limit is inclusive. With 4096 set, a file of 4097 bytes is refused, while one of 4096 is
    // read and then found undecodable.
    const std::vector<Case> cases{
        {"default limit, one byte over", std::nullopt, defaultLimit + 1, true},
        {"set limit, one byte over", 4096, 4097, true},
        {"set limit, exactly", 4096, 4096, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The limit is an engine setting, so each case needs an engine of its own, without
        // singletons left from the one before.
        StopEngine();
        ResetSingletons();
        // Calls the base fixture's version to get at the settings. The pass phrase therefore has
        // to be set here too, or the opens would fail for that reason instead.
        EngineFixture::StartEngine([&](engine::EngineSettings& settings) {
            settings.Settings.Set(Encryptor::PASS_PHRASE_SETTING, FixturePassPhrase());
            if (c.Limit) settings.Settings.Set("hoardel.maxFileBytes", *c.Limit);
        });
        ASSERT_NE(MainThreadDispatcher::Instance(), nullptr);
        // Sparse: a large size costs no disk.
        const std::string id = "Large" + std::to_string(&c - cases.data());
        WriteBytes(StoreFile(id), {});
        // The added bytes read as zeros, so even the file within the limit is no valid store.
        std::filesystem::resize_file(StoreFile(id), c.Size);

        std::vector<HoardelError> reported;
        auto onError = [&reported](HoardelError error) { reported.push_back(error); };
        // The log keeps the lines of earlier cases, so the number before the open is subtracted
        // from the number after it.
        const std::size_t refusals = Log->Find(engine::LogType::Info, "more than the limit of").size();
        Hoardel::PersistentPath(id, onError, false);
        // Refused and undecodable files report the same error; only the log line and the place
        // where the file ends up tell them apart.
        EXPECT_EQ(reported, std::vector<HoardelError>{HoardelError::CorruptedFile})
            << "refused or undecodable";
        EXPECT_EQ(Log->Find(engine::LogType::Info, "more than the limit of").size() - refusals,
                  c.Refused ? 1u : 0u);
        // Refused, it is moved aside unread; read, it stays for the next save to replace.
        const std::filesystem::path left = c.Refused ? MovedAside(StoreFile(id)).at(0) : StoreFile(id);
        EXPECT_EQ(std::filesystem::file_size(left), c.Size);
    }
}

TEST_F(HoardelFailureTest, AMapThatCannotBeEncodedReportsAndKeepsTheStoredCopy) {
    auto store = Hoardel::PersistentPath("Encode", {}, false);
    store->Set("kept", 1);
    store->Save();
    const std::vector<std::uint8_t> before = ReadBytes(StoreFile("Encode"));

    std::vector<HoardelError> reported;
    // The store was opened without a handler. Setting the field later is enough, because it is
    // looked up when an error occurs.
    store->ErrorCallback = [&reported](HoardelError error) { reported.push_back(error); };
    // The bytes 0xFF and 0xFE never occur in UTF-8, so the string cannot be serialized.
    store->Set("bad", std::string("\xff\xfe not UTF-8"));
    store->Save();
    EXPECT_EQ(reported, std::vector<HoardelError>{HoardelError::CorruptedFile});
    EXPECT_TRUE(Log->Contains(engine::LogType::Info, "Error raised at serialization process"));
    // Encoding comes before writing, so a failure there never reaches the file.
    EXPECT_EQ(ReadBytes(StoreFile("Encode")), before);
    EXPECT_TRUE(store->Has("bad"));  // the map keeps it; only the stored copy is spared

    auto prefs = Hoardel::Preferences("EncodePrefs", {}, false);
    // 0xC3 opens a two-byte UTF-8 character whose second byte is missing.
    prefs->Set("bad", std::string("\xc3"));
    prefs->Save();
    Frame();
    // Nothing was stored before and the encoding failed, so not even an empty value may be written
    // under the key.
    EXPECT_FALSE(Engine->Prefs().HasKey("EncodePrefs"));
}

// The write is atomic (temp file, fsync, rename): a write that fails part way leaves the old
// store whole. A file size limit makes the temp file's write fail, even for root.
TEST_F(HoardelFailureTest, AFailedWriteLeavesTheOldStoreAndTheMapForTheNextSave) {
    auto store = Hoardel::PersistentPath("Crash", {}, false);
    store->Set("version", 1);
    store->Save();
    const std::vector<std::uint8_t> before = ReadBytes(StoreFile("Crash"));

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Crossing the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns EFBIG and the save can handle it.
    auto* previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Even the smallest store takes 64 + 256 + 32 = 352 bytes, so 100 stops it part way. Only the
    // soft limit is lowered, since an ordinary process could not raise the hard one again.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    store->Set("version", 2);
    // The limit covers every file the process writes, so it is lifted straight after this save and
    // before the checks.
    store->Save();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previousHandler);

    // The line says what failed, not only that something did.
    auto lines = Log->Find(engine::LogType::Info, "HoardelPersistentPath.Save() operation raised an error. ");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].Message.find("cannot write temp file"), std::string::npos) << lines[0].Message;
    EXPECT_NE(lines[0].Message.find(std::strerror(EFBIG)), std::string::npos) << lines[0].Message;
    EXPECT_EQ(ReadBytes(StoreFile("Crash")), before);
    // The file still says 1 although the store above holds 2; a new open reads the file.
    EXPECT_EQ(Hoardel::PersistentPath("Crash")->Get<int32_t>("version"), 1);
    // A failed save also has to clean up its half-written temp file.
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

    // No new Set is needed: the map kept version 2, and a save writes the whole map.
    store->Save();
    EXPECT_EQ(Hoardel::PersistentPath("Crash")->Get<int32_t>("version"), 2);
}

// A pass phrase that is not 100 letters and digits is a broken build: nothing is read or
// written with it, and it never shows in the log.
TEST_F(HoardelFailureTest, AMalformedPassPhraseIsRefusedWithoutLosingTheStore) {
    {
        auto store = Hoardel::PersistentPath("Phrase", {}, false);
        store->Set("kept", 1);
        store->Save();
    }
    // Compared after each round, because neither the failed open nor the failed save may touch a
    // store that a correct phrase can still open.
    const std::vector<std::uint8_t> before = ReadBytes(StoreFile("Phrase"));
    // Two separate rules: this phrase has valid characters but is one too short, the next has 100
    // characters but ends in a forbidden one.
    const std::string wrongLength = FixturePassPhrase().substr(0, 99);
    const std::string notAlphanumeric = FixturePassPhrase().substr(0, 99) + "!";
    for (const std::string& phrase : {std::string(), wrongLength, notAlphanumeric}) {
        SCOPED_TRACE("phrase of " + std::to_string(phrase.size()) + " characters");
        StartEngine(phrase);
        int reports = 0;
        auto store = Hoardel::PersistentPath(
            "Phrase", [&reports](HoardelError) { ++reports; }, false);
        EXPECT_TRUE(store->StoredValues().Entries.empty());
        store->Set("other", 2);
        store->Save();
        // An undecodable store is overwritten at the next save. Here the save itself fails and
        // reports, which is what protects the file.
        EXPECT_EQ(reports, 2);  // the open and the save
        EXPECT_EQ(ReadBytes(StoreFile("Phrase")), before);
        // An empty string is found at position 0 of any message, so the search would fail for the
        // empty phrase without anything having leaked.
        if (!phrase.empty()) {
            for (const engine::LogEntry& entry : Log->Entries())
                EXPECT_EQ(entry.Message.find(phrase), std::string::npos) << entry.Message;
        }
    }
    // Back under the correct phrase, the value saved at the start is still there.
    StartEngine(FixturePassPhrase());
    EXPECT_EQ(Hoardel::PersistentPath("Phrase")->Get<int32_t>("kept"), 1);
}

// The game reads its phrase from the packaged settings; stores sealed under it must open.
TEST_F(HoardelFailureTest, ThePackagedPassPhraseIsWellFormed) {
    // Reads the settings file from the source tree directly, so the phrase under test is the
    // packaged one and not the fixture's.
    engine::Settings packaged;
    std::string error;
    ASSERT_TRUE(packaged.MergeFile(std::filesystem::path(GAME_SOURCE_DIR) / "assets/settings.json", &error))
        << error;
    StartEngine(packaged.GetString(Encryptor::PASS_PHRASE_SETTING));
    int reports = 0;
    auto store = Hoardel::PersistentPath(
        "Packaged", [&reports](HoardelError) { ++reports; }, false);
    store->Set("kept", 1);
    store->Save();
    EXPECT_EQ(Hoardel::PersistentPath("Packaged")->Get<int32_t>("kept"), 1);
    // A malformed phrase would have reported on the open and again on the save, so zero reports
    // means that it was accepted.
    EXPECT_EQ(reports, 0);
}

}  // namespace
}  // namespace kernel::test
