#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/CapturingLogSink.h"
#include "engine/routine/Task.h"
#include "kernel/hoardel/Encryptor.h"
#include "kernel/hoardel/Hoardel.h"
#include "kernel/toolkit/MainThreadDispatcher.h"
#include "kernel/toolkit/SingletonReset.h"
#include "platform/nrbf/NrbfReader.h"
#include "tests/engine/core/EngineFixture.h"

namespace kernel::test {

inline std::filesystem::path NrbfFixture(const std::string& name) {
    return std::filesystem::path(GAME_SOURCE_DIR) / "tests/platform/nrbf/data" / name;
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadText(const std::filesystem::path& file) {
    const std::vector<std::uint8_t> bytes = ReadBytes(file);
    std::string text(bytes.begin(), bytes.end());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// The pass phrase the peer wrote the committed fixtures with.
inline std::string FixturePassPhrase() {
    return ReadText(NrbfFixture("passphrase.txt"));
}

// What the codec reads from a fixture's bare stream: the map its store must hold.
inline platform::nrbf::ObjectMap FixtureMap(const std::string& name) {
    platform::nrbf::ReadResult read = platform::nrbf::ReadObjectMap(ReadBytes(NrbfFixture(name + ".nrbf")));
    EXPECT_TRUE(read) << name << ": " << read.Error;
    return read ? *read.Map : platform::nrbf::ObjectMap{};
}

// An engine on the virtual clock with a fresh data folder and the store's pass phrase in its
// settings; the platform log is captured and singletons are forgotten around each test.
class HoardelFixture : public engine::test::EngineFixture {
protected:
    HoardelFixture() : EngineFixture({.Resources = "", .Tag = "kernel-hoardel", .Deferred = true}) {
        StartEngine(FixturePassPhrase());
    }
    ~HoardelFixture() override { StopEngine(); }

    // A new engine on the same data folder, as at the next start of the game.
    void StartEngine(const std::string& passPhrase) {
        StopEngine();
        ResetSingletons();
        EngineFixture::StartEngine([&passPhrase](engine::EngineSettings& settings) {
            settings.Settings.Set(Encryptor::PASS_PHRASE_SETTING, passPhrase);
        });
        // Made on the main thread before any worker queues, as the game does at start-up.
        ASSERT_NE(MainThreadDispatcher::Instance(), nullptr);
    }
    void StopEngine() {
        Engine.reset();
        ResetSingletons();
    }

    // Runs frames until a worker's task completes; workers run in real time.
    template <typename T>
    bool RunUntilCompleted(const engine::Task<T>& task) {
        for (int i = 0; i < 5000 && !task.IsCompleted(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return task.IsCompleted();
    }

    std::filesystem::path StoreFile(const std::string& id) const { return DataFolder() / (id + ".hoardel"); }

    engine::ScopedLogCapture Log;
};

}  // namespace kernel::test
