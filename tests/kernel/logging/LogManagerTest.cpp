/*
 * Checks the registry of named loggers and which level wins when several apply. The first
 * registration of a name stays, a configured level beats the level function passed in code, and
 * the global level limits every logger on top of that. The last test covers the LogManager calls
 * that hand back a method object only when the level is open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/logging/LogManager.h"
#include "tests/kernel/logging/LoggingFixture.h"

namespace kernel::test {
namespace {

using engine::LogType;

using LogManagerTest = LoggingTest;

TEST_F(LogManagerTest, SameNameGivesTheSameLoggerAndKeepsItsFirstLevelFunction) {
    Logger& first = LogManager::GetLogger("Registry.Same");
    // The logger already exists, so this function is ignored; had it been taken over, the level
    // would be Off.
    Logger& second = LogManager::GetLogger("Registry.Same", [] { return LogLevel::Off; });
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.Level(), LogLevel::Debug);

    // Creating a logger under a taken name neither replaces the object nor changes its level, so
    // references handed out earlier stay valid.
    LogManager::CreateLogger("Registry.Same", LogLevel::Fatal);
    EXPECT_EQ(&LogManager::GetLogger("Registry.Same"), &first);
    EXPECT_EQ(first.Level(), LogLevel::Debug);

    first.Debug("written");
    EXPECT_EQ(Messages(), std::vector<std::string>{Line("written")});
}

TEST_F(LogManagerTest, CreatedLoggerHasAFixedLevelThatLaterLevelFunctionsDoNotChange) {
    LogManager::CreateLogger("Registry.Fixed", LogLevel::Error);
    Logger& logger = LogManager::GetLogger("Registry.Fixed", [] { return LogLevel::Debug; });
    EXPECT_EQ(logger.Level(), LogLevel::Error);
    EXPECT_FALSE(logger.IsWarnEnabled());
    EXPECT_TRUE(logger.IsErrorEnabled());
}

TEST_F(LogManagerTest, ConfiguredLevelWinsOverThePackagesLevelFunction) {
    Logger& logger = LogManager::GetLogger("ConfiguredWarn", [] { return LogLevel::Debug; });
    // Warn comes from the configuration, although the function answers Debug. Of the five lines
    // below, Debug and Info are therefore dropped.
    EXPECT_EQ(logger.Level(), LogLevel::Warn);
    logger.Debug("d");
    logger.Info("i");
    logger.Warn("w");
    logger.Error("e");
    logger.Fatal("f");
    EXPECT_EQ(Messages(), (std::vector<std::string>{Line("w"), Line("e"), Line("[!] f")}));

    Capture->Clear();
    // No configured level holds this name back, so its Debug line passes.
    LogManager::GetLogger("Configured.NotListed").Debug("d");
    EXPECT_EQ(Messages(), std::vector<std::string>{Line("d")});
}

TEST_F(LogManagerTest, ConfiguredOffWritesNothingAtAll) {
    const Logger& logger = LogManager::GetLogger("ConfiguredOff");
    logger.Fatal("f");
    logger.FatalFormat("{0}", {1});
    // The exception entry is withheld together with its line.
    logger.Error("e", std::runtime_error("boom"));
    EXPECT_TRUE(Entries().empty());
}

TEST_F(LogManagerTest, GlobalLevelClosesEveryLoggerAlsoOnesConfiguredToDebug) {
    LogManager::SetGlobalLevel(LogLevel::Error);
    // The logger's own Debug level would let Warn through, but the global Error level refuses it.
    LogManager::GetLogger("ConfiguredDebug").Warn("w");
    LogManager::GetLogger("Global.Default").Warn("w");
    EXPECT_TRUE(Entries().empty());

    LogManager::GetLogger("ConfiguredDebug").Error("e");
    EXPECT_EQ(Messages(), std::vector<std::string>{Line("e")});
}

TEST_F(LogManagerTest, MethodIsPresentOnlyForLevelsTheLoggerLetsPass) {
    const Logger& logger = LogManager::GetLogger("ConfiguredWarn");
    EXPECT_FALSE(LogManager::Debug(logger));
    EXPECT_FALSE(LogManager::Info(logger));
    // Warn is the logger's own level and counts as open, so the three levels from Warn upwards
    // each give a method.
    for (auto method : {LogManager::Warn(logger), LogManager::Error(logger), LogManager::Fatal(logger)}) {
        ASSERT_TRUE(method);
        EXPECT_EQ(method->Log, &logger);
    }
    EXPECT_EQ(LogManager::Warn(logger)->LogType, LogLevel::Warn);
    // The method carries the level that was asked for, not the logger's level of Warn.
    EXPECT_EQ(LogManager::Fatal(logger)->LogType, LogLevel::Fatal);
}

}  // namespace
}  // namespace kernel::test
