/*
 * Checks the asynchronous ways to open a Hoardel store and the raw file read HoardelUtils offers.
 * A call hands back a task, RunUntilCompleted turns the main loop until it is done, and only then
 * is Result() read. Missing, corrupted and unreadable sources still complete with an empty store,
 * and error handlers note their thread to show that they run on the main one.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "kernel/hoardel/Hoardel.h"
#include "kernel/hoardel/HoardelUtils.h"
#include "tests/kernel/hoardel/HoardelFixture.h"

namespace kernel::test {
namespace {

using HoardelAsyncThreadTest = HoardelFixture;

constexpr std::string_view NO_SAVE_FILE = "Hoardel> No save file found. Creating new one.";

TEST_F(HoardelAsyncThreadTest, PreferencesAsyncReadsAtTheNextDrain) {
    Engine->Prefs().SetString("mixed", ReadText(NrbfFixture("mixed.b64")));
    auto task = Hoardel::PreferencesAsync("mixed", {}, false);
    // Even a preferences read, which needs no file, is put off to a later turn of the main loop.
    EXPECT_FALSE(task.IsCompleted());
    ASSERT_TRUE(RunUntilCompleted(task));
    EXPECT_EQ(task.Result()->StoredValues().Entries, FixtureMap("mixed").Entries);
    EXPECT_FALSE(task.Result()->AutoSave());

    auto missing = Hoardel::PreferencesAsync("Absent");
    ASSERT_TRUE(RunUntilCompleted(missing));
    EXPECT_TRUE(missing.Result()->StoredValues().Entries.empty());
    EXPECT_TRUE(Log->Contains(engine::LogType::Info, NO_SAVE_FILE));
}

TEST_F(HoardelAsyncThreadTest, PersistentPathAsyncDecodesOnAWorker) {
    std::filesystem::copy_file(NrbfFixture("records.blob"), StoreFile("records"));
    auto task = Hoardel::PersistentPathAsync("records");
    // The path is logged by the call itself, before the task has been given a chance to finish.
    EXPECT_TRUE(Log->Contains(engine::LogType::Info, StoreFile("records").string()));
    ASSERT_TRUE(RunUntilCompleted(task));
    EXPECT_EQ(task.Result()->StoredValues().Entries, FixtureMap("records").Entries);

    // The store it gives works like one opened at once.
    task.Result()->Set("more", 1);
    // No Save() was called in between, yet a second open of the same id sees the value.
    EXPECT_EQ(Hoardel::PersistentPath("records")->Get<int32_t>("more"), 1);
}

TEST_F(HoardelAsyncThreadTest, PersistentPathAsyncWithoutFileOpensEmptyOnTheMainThread) {
    auto task = Hoardel::PersistentPathAsync("Absent");
    ASSERT_TRUE(RunUntilCompleted(task));
    EXPECT_TRUE(task.Result()->StoredValues().Entries.empty());
    EXPECT_TRUE(Log->Contains(engine::LogType::Info, NO_SAVE_FILE));
}

TEST_F(HoardelAsyncThreadTest, PersistentPathAsyncReportsCorruptionOnTheMainThread) {
    // After the 64-byte header 136 bytes remain, which is four blocks of 32 and 8 bytes over, so
    // this can never be a sealed store.
    WriteBytes(StoreFile("Bad"), std::vector<std::uint8_t>(200, 0x5A));
    std::vector<std::thread::id> reportedOn;
    auto task = Hoardel::PersistentPathAsync("Bad", [&reportedOn](HoardelError error) {
        EXPECT_EQ(error, HoardelError::CorruptedFile);
        reportedOn.push_back(std::this_thread::get_id());
    });
    ASSERT_TRUE(RunUntilCompleted(task));
    EXPECT_TRUE(task.Result()->StoredValues().Entries.empty());
    // Comparing with a one-element list checks two things at once: the handler ran exactly once,
    // and on this thread.
    EXPECT_EQ(reportedOn, std::vector<std::thread::id>{std::this_thread::get_id()});
}

TEST_F(HoardelAsyncThreadTest, PersistentPathAsyncReportsAFileThatCannotBeReadOnTheMainThread) {
    // A folder in the file's place exists but cannot be read, which is reported, unlike a path
    // where nothing exists.
    std::filesystem::create_directories(StoreFile("Folder"));
    std::vector<std::thread::id> reportedOn;
    auto task = Hoardel::PersistentPathAsync(
        "Folder", [&reportedOn](HoardelError) { reportedOn.push_back(std::this_thread::get_id()); });
    ASSERT_TRUE(RunUntilCompleted(task));
    EXPECT_TRUE(task.Result()->StoredValues().Entries.empty());
    EXPECT_EQ(reportedOn, std::vector<std::thread::id>{std::this_thread::get_id()});
}

// A missing file is no error at this level: it gives the same empty vector as a file without
// bytes. Both reads are started before either is waited for.
TEST_F(HoardelAsyncThreadTest, ReadFromDiskAsyncGivesTheBytesOrNoneForAMissingFile) {
    WriteBytes(StoreFile("Raw"), {1, 2, 3});
    auto present = HoardelUtils::ReadFromDiskAsync(StoreFile("Raw").string());
    auto missing = HoardelUtils::ReadFromDiskAsync(StoreFile("Nothing").string());
    ASSERT_TRUE(RunUntilCompleted(present));
    ASSERT_TRUE(RunUntilCompleted(missing));
    EXPECT_EQ(present.Result(), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(missing.Result().empty());
}

}  // namespace
}  // namespace kernel::test
