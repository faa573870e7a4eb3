#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/CapturingLogSink.h"
#include "kernel/logging/LogManager.h"
#include "tests/engine/core/EngineFixture.h"

namespace kernel::test {

inline constexpr const char* TestAppId = "com.example.gunner";

// An engine over the logging test resources, which hold a "Config/LoggerConfig".
class TestEngine : public engine::test::EngineHarness {
public:
    TestEngine()
        : EngineHarness({.Resources = "tests/kernel/logging/data/resources",
                         .Tag = "kernel-logging",
                         .Tweak = [](engine::EngineSettings& settings) { settings.AppId = TestAppId; }}) {}
};

// Each test gets an engine and the captured platform log; the global level is put back after.
class LoggingTest : public ::testing::Test {
protected:
    ~LoggingTest() override { LogManager::SetGlobalLevel(_savedGlobalLevel); }

    void Frame() { Test.Frame(); }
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
