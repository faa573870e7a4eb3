/*
 * Checks LogMethod, which pairs a log with a level and forwards Call and CallFormat to that log's
 * operation for the level. Tests with a real Logger look at the captured entries, while a strict
 * mock stands behind ILog to show exactly which operations reach another kind of log. The last
 * test turns to LogManager and how it decides whether to hand out such a method.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "kernel/logging/LogManager.h"
#include "kernel/logging/LogMethod.h"
#include "tests/kernel/logging/LoggingFixture.h"

namespace kernel::test {
namespace {

using ::testing::Return;
using ::testing::StrictMock;

// A logger of another kind than Logger, seen only through ILog.
class MockLog : public ILog {
public:
    using Args = const std::vector<platform::FormatArg>&;
    // Each overload is mocked on its own, so an expectation can tell the plain form from the one
    // with an exception. The override qualifier makes a signature that no longer matches ILog fail
    // to compile.
    MOCK_METHOD(LogLevel, Level, (), (const, override));
    MOCK_METHOD(void, Debug, (const platform::FormatArg&), (const, override));
    MOCK_METHOD(void, Debug, (const platform::FormatArg&, const std::exception&), (const, override));
    MOCK_METHOD(void, DebugFormat, (std::string_view, Args), (const, override));
    MOCK_METHOD(void, Info, (const platform::FormatArg&), (const, override));
    MOCK_METHOD(void, Info, (const platform::FormatArg&, const std::exception&), (const, override));
    MOCK_METHOD(void, InfoFormat, (std::string_view, Args), (const, override));
    MOCK_METHOD(void, Warn, (const platform::FormatArg&), (const, override));
    MOCK_METHOD(void, Warn, (const platform::FormatArg&, const std::exception&), (const, override));
    MOCK_METHOD(void, WarnFormat, (std::string_view, Args), (const, override));
    MOCK_METHOD(void, Error, (const platform::FormatArg&), (const, override));
    MOCK_METHOD(void, Error, (const platform::FormatArg&, const std::exception&), (const, override));
    MOCK_METHOD(void, ErrorFormat, (std::string_view, Args), (const, override));
    MOCK_METHOD(void, Fatal, (const platform::FormatArg&), (const, override));
    MOCK_METHOD(void, Fatal, (const platform::FormatArg&, const std::exception&), (const, override));
    MOCK_METHOD(void, FatalFormat, (std::string_view, Args), (const, override));
    // LogManager asks these tests before it hands out a method, so a mock can open or close a
    // level without having a Level() of its own.
    MOCK_METHOD(bool, IsDebugEnabled, (), (const, override));
    MOCK_METHOD(bool, IsInfoEnabled, (), (const, override));
    MOCK_METHOD(bool, IsWarnEnabled, (), (const, override));
    MOCK_METHOD(bool, IsErrorEnabled, (), (const, override));
    MOCK_METHOD(bool, IsFatalEnabled, (), (const, override));
};

using LogMethodTest = LoggingTest;

TEST_F(LogMethodTest, CallsGoToTheOperationOfTheMethodsLevel) {
    const Logger& logger = LogManager::GetLogger("Method.Levels");
    const std::runtime_error error("boom");
    LogMethod{&logger, LogLevel::Warn}.Call("plain");
    // A call with an exception writes two entries, the line and the exception, so the three calls
    // here give four entries.
    LogMethod{&logger, LogLevel::Fatal}.Call("with", error);
    LogMethod{&logger, LogLevel::Info}.CallFormat("n={0}", {1});
    auto entries = Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].Type, engine::LogType::Warning);
    EXPECT_EQ(entries[0].Message, Line("plain"));
    EXPECT_EQ(entries[1].Type, engine::LogType::Error);
    EXPECT_EQ(entries[1].Message, Line("[!] with"));
    EXPECT_EQ(entries[2].Type, engine::LogType::Exception);
    EXPECT_EQ(entries[3].Type, engine::LogType::Info);
    EXPECT_EQ(entries[3].Message, Line("n=1") + " ");
}

TEST_F(LogMethodTest, OffOrUnknownLevelWritesNothing) {
    const Logger& logger = LogManager::GetLogger("Method.Off");
    auto& object = engine::GameObject::Create("ctx");
    // The cast makes a level that the method has no operation for. All six call forms must then
    // return quietly, just as they do for Off.
    for (auto level : {LogLevel::Off, static_cast<LogLevel>(9)}) {
        LogMethod method{&logger, level};
        method.Call("m");
        method.Call("m", std::runtime_error("x"));
        method.CallFormat("{0}", {1});
        method.Call(&object, "m");
        method.Call(&object, "m", std::runtime_error("x"));
        method.CallFormat(&object, "{0}", {1});
    }
    EXPECT_TRUE(Entries().empty());
}

TEST_F(LogMethodTest, ContextFormsReachOnlyALogger) {
    auto& object = engine::GameObject::Create("ctx");
    // The scene-object forms work on a Logger only. On any other ILog they do nothing, and do not
    // fall back to the plain Error operation without the context.
    StrictMock<MockLog> other;  // any call on it fails the test
    LogMethod method{&other, LogLevel::Error};
    method.Call(&object, "m");
    method.Call(&object, "m", std::runtime_error("x"));
    method.CallFormat(&object, "{0}", {1});

    // The expectation is set only after the three context calls, so any of them reaching the mock
    // would have failed as an unexpected call. From here on exactly one plain Error is due.
    EXPECT_CALL(other, Error(::testing::_));
    method.Call("m");
}

TEST_F(LogMethodTest, ManagerAsksTheLogsOwnEnabledTest) {
    StrictMock<MockLog> other;
    // Each test may be asked once. Level() has no expectation, so a LogManager that compared
    // levels itself, instead of asking the log, would fail here.
    EXPECT_CALL(other, IsInfoEnabled()).WillOnce(Return(false));
    EXPECT_CALL(other, IsErrorEnabled()).WillOnce(Return(true));
    EXPECT_FALSE(LogManager::Info(other));
    auto method = LogManager::Error(other);
    ASSERT_TRUE(method);
    // The method refers to the very log that was passed in. Obtaining it writes nothing, which the
    // strict mock would otherwise report.
    EXPECT_EQ(method->Log, &other);
    EXPECT_EQ(method->LogType, LogLevel::Error);
}

}  // namespace
}  // namespace kernel::test
