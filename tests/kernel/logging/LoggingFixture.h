#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/time/VirtualClock.h"
#include "engine/time/VirtualWallClock.h"
#include "kernel/logging/LogManager.h"

namespace kernel::test {

inline constexpr const char* TestAppId = "com.example.gunner";

// An engine over the logging test resources, which hold a "Config/LoggerConfig".
class TestEngine {
public:
    TestEngine() {
        _dataFolder = std::filesystem::temp_directory_path() /
                      ("kernel-logging-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        engine::EngineSettings settings;
        settings.AppId = TestAppId;
        settings.FrameClock = &Clock;
        settings.DeviceClock = &WallClock;
        settings.ResourcesFolder =
            std::filesystem::path(GAME_SOURCE_DIR) / "tests/kernel/logging/data/resources";
        settings.DataFolder = _dataFolder;
        Engine = std::make_unique<engine::Engine>(std::move(settings));
    }
    ~TestEngine() {
        Engine.reset();
        std::filesystem::remove_all(_dataFolder);
    }

    engine::VirtualClock Clock;
    engine::VirtualWallClock WallClock;
    std::unique_ptr<engine::Engine> Engine;

private:
    static inline int counter = 0;
    std::filesystem::path _dataFolder;
};

// Each test gets an engine and the captured platform log; the global level is put back after.
class LoggingTest : public ::testing::Test {
protected:
    ~LoggingTest() override { LogManager::SetGlobalLevel(_savedGlobalLevel); }

    void Frame() {
        Test.Clock.Advance(0.02);
        Test.Engine->RunFrame();
    }
    std::vector<engine::LogEntry> Entries() { return Capture->Entries(); }
    std::vector<std::string> Messages() {
        std::vector<std::string> messages;
        for (const auto& entry : Capture->Entries()) messages.push_back(entry.Message);
        return messages;
    }
    static std::string Line(const std::string& text) { return text + "\n[" + TestAppId + "]"; }

    TestEngine Test;
    engine::ScopedLogCapture Capture;

private:
    LogLevel _savedGlobalLevel = LogManager::GlobalLevel();
};

}  // namespace kernel::test
