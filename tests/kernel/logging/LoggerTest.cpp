/*
 * Checks the Logger class on loggers built directly instead of fetched by name from LogManager. A
 * line must pass the global level first and the logger's own level second; it is then turned into
 * text and written as an entry tagged with the logger's name. An exception follows as a second
 * entry, and a context object travels with both. The global level is shared by all loggers, and
 * several tests change it through SetGlobalLevel.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "kernel/logging/Logger.h"
#include "platform/text/FormatError.h"
#include "tests/kernel/logging/LoggingFixture.h"

namespace kernel::test {
namespace {

using engine::LogType;

using LoggerTest = LoggingTest;

// One row of the gate table: a line passes when its level is at or above both Global and Own, and
// a line of level Off does not pass.
struct GateCase {
    LogLevel Global;
    LogLevel Own;
    LogLevel Line;
    bool Passes;
};

TEST_F(LoggerTest, LinePassesOnlyWhenBothLevelsLetIt) {
    // For example, global Error with own Debug refuses a Warn line, because Warn lies below Error
    // even though the logger itself would let it through. The last row keeps both levels wide open
    // and still refuses a line of level Off.
    const std::vector<GateCase> cases = {
        {LogLevel::Debug, LogLevel::Debug, LogLevel::Debug, true},
        {LogLevel::Debug, LogLevel::Info, LogLevel::Debug, false},
        {LogLevel::Info, LogLevel::Debug, LogLevel::Debug, false},
        {LogLevel::Debug, LogLevel::Warn, LogLevel::Warn, true},
        {LogLevel::Error, LogLevel::Debug, LogLevel::Warn, false},
        {LogLevel::Debug, LogLevel::Fatal, LogLevel::Error, false},
        {LogLevel::Fatal, LogLevel::Fatal, LogLevel::Fatal, true},
        {LogLevel::Debug, LogLevel::Off, LogLevel::Fatal, false},
        {LogLevel::Off, LogLevel::Debug, LogLevel::Fatal, false},
        {LogLevel::Debug, LogLevel::Debug, LogLevel::Off, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "global " << int(c.Global) << " own " << int(c.Own) << " line " << int(c.Line));
        LogManager::SetGlobalLevel(c.Global);
        Logger logger("Gate", c.Own);
        // Drops the entries of earlier rows, so the count below belongs to this row alone.
        Capture->Clear();
        logger.Write(c.Line, "m", nullptr, nullptr);
        // IsEnabled and Write must agree: whatever the first answers, the second writes one entry
        // or none.
        EXPECT_EQ(logger.IsEnabled(c.Line), c.Passes);
        EXPECT_EQ(Entries().size(), c.Passes ? 1u : 0u);
    }
}

TEST_F(LoggerTest, LevelFunctionIsAskedAtEveryGateButOnlyOnceTheGlobalLevelPasses) {
    int asked = 0;
    LogLevel own = LogLevel::Debug;
    // The lambda captures by reference, so the change of own below is seen at the next gate. A
    // logger that kept the first answer would write "b" as well.
    Logger logger("Asked", [&] {
        ++asked;
        return own;
    });
    logger.Debug("a");
    own = LogLevel::Error;
    logger.Debug("b");
    // One question per line. "b" was refused by the answer Error, but the function still had to be
    // asked.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Messages(), std::vector<std::string>{Line("a")});

    // Info is now refused by the global level, before the function is reached, so the count stays
    // at 2.
    LogManager::SetGlobalLevel(LogLevel::Warn);
    logger.Info("c");
    EXPECT_EQ(asked, 2);
}

TEST_F(LoggerTest, WithoutLevelFunctionTheLoggerFollowsTheGlobalLevel) {
    Logger logger("Follows");
    EXPECT_EQ(logger.Level(), LogLevel::Debug);
    // The logger was built before this change and still reports the new level, so it reads the
    // global level anew instead of keeping a copy.
    LogManager::SetGlobalLevel(LogLevel::Error);
    EXPECT_EQ(logger.Level(), LogLevel::Error);
}

TEST_F(LoggerTest, EachLevelWritesItsEntryTypeUnderTheLoggersName) {
    Logger logger("Kinds");
    logger.Debug("d");
    logger.Info("i");
    logger.Warn("w");
    logger.Error("e");
    logger.Fatal("f");
    // Five levels map to three entry types: Debug shares Info, and Fatal shares Error. Only the
    // "[!] " mark tells a Fatal line from an Error line.
    const std::vector<std::pair<LogType, std::string>> expected = {{LogType::Info, Line("d")},
                                                                   {LogType::Info, Line("i")},
                                                                   {LogType::Warning, Line("w")},
                                                                   {LogType::Error, Line("e")},
                                                                   {LogType::Error, Line("[!] f")}};
    auto entries = Entries();
    // Must stop the test on a mismatch, because the loop indexes expected by the number of
    // captured entries.
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].Type, expected[i].first) << i;
        EXPECT_EQ(entries[i].Message, expected[i].second) << i;
        EXPECT_EQ(entries[i].Tag, "Kinds") << i;
    }
}

TEST_F(LoggerTest, MessagesAreWrittenAsTheirTextForm) {
    Logger logger("Texts");
    logger.Info("Auto Initializing");
    // A null message is accepted and written as an empty text.
    logger.Info(nullptr);
    logger.Info(42);
    logger.Info(std::string("owned"));
    // A bool is written with a capital letter, as "True".
    logger.Info(true);
    EXPECT_EQ(Messages(), (std::vector<std::string>{Line("Auto Initializing"), Line(""), Line("42"),
                                                    Line("owned"), Line("True")}));
}

TEST_F(LoggerTest, FormattedLinesEndWithABlankAfterTheIdentifier) {
    Logger logger("Formats");
    logger.InfoFormat("Reachability changed to: {0}", {"ReachableViaLocalAreaNetwork"});
    // D3 pads the number to three digits, so 5 becomes 005. The "[!] " mark comes before the
    // formatted text.
    logger.FatalFormat("Lost {0} of {1:D3}", {3, 5});
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{Line("Reachability changed to: ReachableViaLocalAreaNetwork") + " ",
                                        Line("[!] Lost 3 of 005") + " "}));
}

TEST_F(LoggerTest, BadFormatTextFailsAndWritesNothing) {
    Logger logger("BadFormat");
    // Index 1 asks for a second argument, but only one is given.
    EXPECT_THROW(logger.WarnFormat("{1}", {"only one"}), platform::FormatError);
    // The first argument is the context, absent here; the format text is a brace that is never
    // closed.
    EXPECT_THROW(logger.ErrorFormat(nullptr, "{", {}), platform::FormatError);
    EXPECT_TRUE(Entries().empty());

    // A closed gate formats nothing, so it cannot fail either.
    Logger closed("BadFormat.Closed", LogLevel::Off);
    // The same format text with no arguments at all: the gate is tested before any formatting, so
    // the error cannot arise.
    EXPECT_NO_THROW(closed.WarnFormat("{1}", {}));
}

TEST_F(LoggerTest, ExceptionFollowsAsItsOwnEntryOnlyWhenTheLineIsWritten) {
    Logger logger("Throws", LogLevel::Error);
    const std::runtime_error error("boom");
    // Warn is below the logger's Error level, so neither the line nor its exception is written.
    logger.Warn("hidden", error);
    EXPECT_TRUE(Entries().empty());

    logger.Error("failed", error);
    auto entries = Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Type, LogType::Error);
    EXPECT_EQ(entries[0].Message, Line("failed"));
    EXPECT_EQ(entries[1].Type, LogType::Exception);
    // The exception entry carries the engine's description of the exception and not Line(), yet it
    // has the logger's tag.
    EXPECT_EQ(entries[1].Message, engine::DescribeException(error));
    EXPECT_EQ(entries[1].Tag, "Throws");
}

TEST_F(LoggerTest, ContextFormsHandTheSceneObjectToThePlatformLog) {
    Logger logger("Contexts");
    auto& turret = engine::GameObject::Create("Turret");
    logger.Warn("w", &turret);
    // Gives two entries, the line and the exception, so the three calls make four. The loop below
    // checks that the exception entry carries the context too.
    logger.Fatal("f", std::runtime_error("x"), &turret);
    logger.DebugFormat(&turret, "{0}", {7});
    auto entries = Entries();
    ASSERT_EQ(entries.size(), 4u);
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.Context.Name, "Turret");
        EXPECT_EQ(entry.Context.Object, &turret);
    }
    EXPECT_EQ(entries[3].Message, Line("7") + " ");
}

}  // namespace
}  // namespace kernel::test
