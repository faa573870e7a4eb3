/*
 * Checks the logging front end by recording what it hands to its sinks, and the type-name helper
 * that strips namespaces and template arguments. A ScopedLogCapture receives entries for as long
 * as its scope lasts, so a test makes one first, logs through the static Log calls, then reads the
 * entries back. Sinks added by hand stay in the shared Log until removed, so the tests take them
 * out again.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/TypeName.h"
#include "engine/log/CapturingLogSink.h"

namespace engine {
namespace test_names {
template <typename T>
struct Wrapper {};
struct Plain {};
}  // namespace test_names

TEST(TypeNameTest, DropsNamespacesAndTemplateArguments) {
    EXPECT_EQ(TypeName<test_names::Plain>(), "Plain");
    EXPECT_EQ(TypeName<test_names::Wrapper<int>>(), "Wrapper");
    EXPECT_EQ(QualifiedTypeName(typeid(test_names::Plain)), "engine::test_names::Plain");
}

TEST(LogTest, CapturedEntriesKeepTypeTagMessageAndContext) {
    ScopedLogCapture capture;
    Log::Info("hello", {"Player"});
    Log::Write(LogType::Warning, "Glimmon", "no fill");
    Log::Exception(std::runtime_error("boom"));

    // Entries come back in the order of the calls, which the indexes below rely on.
    auto entries = capture->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Type, LogType::Info);
    EXPECT_EQ(entries[0].Context.Name, "Player");
    EXPECT_EQ(entries[1].Tag, "Glimmon");
    EXPECT_EQ(entries[2].Type, LogType::Exception);
    // The message joins the type name without std:: to what().
    EXPECT_EQ(entries[2].Message, "runtime_error: boom");
    EXPECT_TRUE(capture->Contains(LogType::Warning, "fill"));
    EXPECT_FALSE(capture->Contains(LogType::Error));
}

TEST(LogTest, CaptureEndsWithItsScope) {
    std::shared_ptr<CapturingLogSink> outer = std::make_shared<CapturingLogSink>();
    // Added before the inner capture, so the end of that scope must take out one sink and leave
    // this one.
    Log::AddSink(outer);
    { ScopedLogCapture inner; }
    Log::Info("after");
    Log::RemoveSink(outer);
    Log::Info("removed");
    ASSERT_EQ(outer->Entries().size(), 1u);
    EXPECT_EQ(outer->Entries()[0].Message, "after");
}

TEST(LogTest, PrintableEscapesControlCharactersAndCutsBetweenCharacters) {
    struct Case {
        std::string Text;
        std::size_t Limit;
        const char* Shown;
    };
    // Limit counts bytes. The last two texts are four bytes long, so a limit of 3 falls inside the
    // two-byte letter and the cut moves back to 2.
    const Case cases[] = {
        {"plain", 40, "plain"},
        {"a\nforged line\r\t\x1b[2J\x7f", 40, "a\\nforged line\\r\\t\\x1b[2J\\x7f"},
        {std::string(50, 'x'), 4, "xxxx..."},
        {"ab\xc3\xa9", 3, "ab..."},  // the two bytes of an accented letter stay together
        {"ab\xc3\xa9", 4, "ab\xc3\xa9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.substr(0, 20));
        EXPECT_EQ(Printable(c.Text, c.Limit), c.Shown);
    }
}

TEST(LogTest, AFailingSinkLosesItsEntryButNeverTheCallerOrTheOtherSinks) {
    struct ThrowingSink : ILogSink {
        void Write(const LogEntry&) override { throw std::runtime_error("sink broke"); }
    };
    auto broken = std::make_shared<ThrowingSink>();
    Log::AddSink(broken);
    ScopedLogCapture capture;
    EXPECT_NO_THROW(Log::Error("still logged"));
    Log::RemoveSink(broken);
    EXPECT_TRUE(capture->Contains(LogType::Error, "still logged"));
}

}  // namespace engine
