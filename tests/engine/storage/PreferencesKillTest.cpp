#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <random>
#include <string>

#include "engine/log/CapturingLogSink.h"
#include "engine/storage/Preferences.h"
#include "tests/engine/storage/TempFolder.h"

namespace engine {
namespace {

using PreferencesKillTest = test::TempFolderTest;

// A generation's key count varies so that file sizes differ between saves, and a store
// that mixes two generations, or loses the tail of one, shows it.
int KeyCount(int generation) {
    return 40 + generation % 13;
}

std::string Text(int generation, int key) {
    return "generation " + std::to_string(generation) + " key " + std::to_string(key) +
           std::string(key % 7, '.');
}

// Runs in the child until killed: each pass moves every key to the next generation, saves,
// and reports the generation now on disk through the pipe.
[[noreturn]] void WriteGenerations(const std::filesystem::path& file, int reportFd) {
    try {
        Preferences prefs(file);
        for (int generation = prefs.GetInt("generation") + 1;; ++generation) {
            prefs.DeleteAll();
            for (int key = 0; key < KeyCount(generation); ++key) {
                prefs.SetInt("int" + std::to_string(key), generation);
                prefs.SetString("text" + std::to_string(key), Text(generation, key));
            }
            prefs.SetInt("generation", generation);
            if (!prefs.Save()) ::_exit(2);
            if (::write(reportFd, &generation, sizeof generation) != sizeof generation) ::_exit(3);
        }
    } catch (...) {
        ::_exit(4);
    }
}

// Empty when the store holds exactly one whole generation, else what is wrong.
std::string CheckWhole(const Preferences& prefs, int generation) {
    if (generation == 0) return prefs.HasKey("int0") ? "keys without a generation" : "";
    int count = KeyCount(generation);
    for (int key = 0; key < count; ++key) {
        if (prefs.GetInt("int" + std::to_string(key), -1) != generation) return "int" + std::to_string(key);
        if (prefs.GetString("text" + std::to_string(key)) != Text(generation, key))
            return "text" + std::to_string(key);
    }
    if (prefs.HasKey("int" + std::to_string(count))) return "a key from another generation";
    return "";
}

// The last generation the child reported, reading until it is gone.
int LastReported(int readFd, int previous) {
    std::string bytes;
    char buffer[4096];
    for (ssize_t got; (got = ::read(readFd, buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    if (bytes.size() < sizeof(int)) return previous;
    int last = 0;
    std::copy_n(bytes.end() - (bytes.size() % sizeof(int)) - sizeof(int), sizeof(int),
                reinterpret_cast<char*>(&last));
    return last;
}

TEST_F(PreferencesKillTest, AKillDuringSaveLeavesOneWholeGeneration) {
    const auto file = Folder() / "prefs.json";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    int onDisk = 0;  // the generation the last reopen found
    int renamedUnreported = 0;
    for (int round = 0; round < 200 && !HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int report[2];
        ASSERT_EQ(::pipe2(report, O_CLOEXEC), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            WriteGenerations(file, report[1]);
        }
        ::close(report[1]);

        // Mostly let the child finish one save first so the kill lands while later ones are
        // in flight; sometimes kill it before it has saved anything.
        // A child that died early shows in its exit status below.
        int reported = onDisk;
        if (random() % 4 != 0 && ::read(report[0], &reported, sizeof reported) != sizeof reported)
            reported = onDisk;
        // The pause only picks the moment of the kill; no result depends on how long it is.
        std::timespec pause{0, static_cast<long>(random() % 3000) * 1000};
        ::nanosleep(&pause, nullptr);
        ::kill(child, SIGKILL);
        int status = 0;
        pid_t reaped = ::waitpid(child, &status, 0);
        reported = LastReported(report[0], reported);
        ::close(report[0]);
        ASSERT_EQ(reaped, child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped on its own with exit code " << WEXITSTATUS(status);

        ScopedLogCapture capture;
        Preferences reopened(file);
        int generation = reopened.GetInt("generation");
        ASSERT_FALSE(capture->Contains(LogType::Error)) << capture->Entries()[0].Message;
        // A save that reported success is on disk; the one after it may have got there too.
        ASSERT_TRUE(generation == reported || generation == reported + 1)
            << "found generation " << generation << ", last reported " << reported;
        ASSERT_EQ(CheckWhole(reopened, generation), "") << "generation " << generation;
        if (generation == reported + 1) ++renamedUnreported;
        onDisk = generation;
    }
    for (const auto& name : Listing()) EXPECT_EQ(name.find(".damaged-"), std::string::npos) << name;
    RecordProperty("RenamedButNotReported", renamedUnreported);
}

}  // namespace
}  // namespace engine
