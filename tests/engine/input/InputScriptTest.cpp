/*
 * Pins down the input script text format and the way scripts are loaded from disk. Two tables pair
 * script text with the events it must produce or with a fragment of the error it must give, and a
 * loop sends each row through InputScript::Parse. The file tests go through InputScript::Load,
 * using files kept under the test build folder, and check that errors name the path and that
 * unsuitable files are refused.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputScript.h"

namespace engine {
namespace {

// Rows may stop early and leave the remaining fields at their defaults, which are still checked:
// {0.7, T::PointerUp} demands an event with no position and a false Value.
struct ExpectedEvent {
    double Time = 0;
    InputEventType Type = InputEventType::PointerMove;
    std::optional<std::pair<float, float>> At;
    bool Value = false;
    // A command's verb followed by its arguments.
    std::vector<std::string> Words;
};

struct GoodCase {
    std::string Text;
    std::vector<ExpectedEvent> Events;
};

using T = InputEventType;

TEST(InputScriptTest, GoodLinesGiveTheirEvents) {
    // A tap becomes two entries with the same time, a press followed by a release. Equal times are
    // allowed, as the five lines at 3 show. Inside quotes a # is plain text and \" gives a quote
    // character, while "" counts as an empty argument. Tabs separate words, and both \r\n endings
    // and a last line without a newline are accepted.
    const std::vector<GoodCase> cases = {
        {"0.50 down 120 300      # pointer down\n\n   # a comment line\n0.60 move 140.5 300\n0.70 up\n",
         {{0.5, T::PointerDown, {{120, 300}}}, {0.6, T::PointerMove, {{140.5f, 300}}}, {0.7, T::PointerUp}}},
        {"1 up 5 6", {{1, T::PointerUp, {{5, 6}}}}},
        {"1.00 tap 200 200", {{1, T::PointerDown, {{200, 200}}}, {1, T::PointerUp, {{200, 200}}}}},
        {"2 back\n3 pause true\n3 pause false\n3 focus true\n3 focus false\n3 quit",
         {{2, T::Back},
          {3, T::Pause, {}, true},
          {3, T::Pause, {}, false},
          {3, T::Focus, {}, true},
          {3, T::Focus, {}, false},
          {3, T::Quit}}},
        {"4 debug set Page \"Some Option\" 3",
         {{4, T::Command, {}, false, {"debug", "set", "Page", "Some Option", "3"}}}},
        {"4 say \"a # b\" \"x\\\"y\" \"\" # note",
         {{4, T::Command, {}, false, {"say", "a # b", "x\"y", ""}}}},
        {"1\tback\r\n2 quit\r\n", {{1, T::Back}, {2, T::Quit}}},
        {"", {}},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.Text);
        std::string error;
        auto script = InputScript::Parse(c.Text, &error);
        ASSERT_TRUE(script) << error;
        const auto& entries = script->Entries();
        // Fatal, because the loop below indexes the expected events by the position of the parsed
        // ones.
        ASSERT_EQ(entries.size(), c.Events.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            SCOPED_TRACE(i);
            const ExpectedEvent& expected = c.Events[i];
            const InputEvent& event = entries[i].Event;
            EXPECT_DOUBLE_EQ(entries[i].Time, expected.Time);
            EXPECT_EQ(event.Type, expected.Type);
            // Presence must match before the coordinates are read, since dereferencing an empty
            // optional is undefined.
            ASSERT_EQ(event.Position.has_value(), expected.At.has_value());
            if (expected.At) {
                EXPECT_FLOAT_EQ(event.Position->x, expected.At->first);
                EXPECT_FLOAT_EQ(event.Position->y, expected.At->second);
            }
            EXPECT_EQ(event.Value, expected.Value);
            if (expected.Type == T::Command) {
                // The event stores its verb apart from its arguments, so they are joined again
                // here: "debug" plus four arguments gives the five expected words.
                std::vector<std::string> words{event.Verb};
                words.insert(words.end(), event.Args.begin(), event.Args.end());
                EXPECT_EQ(words, expected.Words);
            }
        }
        // Nothing has been played yet, so only a script without entries may already count as
        // finished.
        EXPECT_EQ(script->Finished(), entries.empty());
    }
}

TEST(InputScriptTest, BadLinesNameTheLineAndTheFault) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"abc down 1 2", "line 1: bad time 'abc'"},
        {"0.5 back\n-1 back", "line 2: bad time '-1'"},
        {"nan back", "line 1: bad time 'nan'"},
        {"1 back\n\n0.5 back", "line 3: time 0.5 is before the previous line's 1"},
        {"2.5", "line 1: no event after the time"},
        {"1 down 5", "line 1: 'down' needs X and Y coordinates"},
        {"1 tap", "line 1: 'tap' needs X and Y coordinates"},
        {"1 up 5", "line 1: 'up' needs X and Y coordinates"},
        {"# header\n1 move x 5", "line 2: 'move' coordinate 'x' is not a number"},
        {"1 down 1 2x", "line 1: 'down' coordinate '2x' is not a number"},
        {"1 down 1 2 3", "line 1: unexpected '3' after 'down'"},
        {"1 back now", "line 1: unexpected 'now' after 'back'"},
        {"1 pause yes", "line 1: 'pause' needs true or false, not 'yes'"},
        {"1 focus", "line 1: 'focus' needs true or false"},
        {"1 say \"open", "line 1: unterminated quote"},
        // What is quoted back is escaped and cut, so a stray byte cannot reach the terminal.
        {"\x1b[2Jx back", "line 1: bad time '\\x1b[2Jx'"},
        {"1 pause \"a\tb\r\x7f\"", "line 1: 'pause' needs true or false, not 'a\\tb\\r\\x7f'"},
        {"1 back " + std::string(5000, 'w'),
         "line 1: unexpected '" + std::string(40, 'w') + "...' after 'back'"},
    };
    for (const auto& [text, fragment] : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, &error));
        // Only a fragment is matched, so the message may carry more text around it.
        EXPECT_NE(error.find(fragment), std::string::npos) << error;
    }
}

class InputScriptFileTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(_folder);
        std::filesystem::path path = _folder / name;
        // Binary mode keeps the line endings exactly as given. The temporary stream closes at the
        // end of this statement, so the text is flushed before the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Nothing deletes this folder, so files from one run are still there in the next.
    std::filesystem::path _folder = std::filesystem::path(GAME_TEST_BINARY_DIR) / "input_script_files";
};

TEST_F(InputScriptFileTest, LoadsAFile) {
    std::string error;
    auto script = InputScript::Load(Write("good.txt", "0.5 tap 1 2\n1 quit\n"), &error);
    ASSERT_TRUE(script) << error;
    // Two lines give three entries, because the tap counts as a press and a release.
    EXPECT_EQ(script->Entries().size(), 3u);
}

TEST_F(InputScriptFileTest, ErrorsNameTheFile) {
    std::string error;
    // No test may ever write a file of this name, since it would survive into later runs and the
    // open would succeed.
    std::filesystem::path missing = _folder / "missing.txt";
    EXPECT_FALSE(InputScript::Load(missing, &error));
    EXPECT_NE(error.find("input script: cannot open '" + missing.string() + "'"), std::string::npos) << error;

    std::filesystem::path bad = Write("bad.txt", "0.5 back\n0.6 pause maybe\n");
    EXPECT_FALSE(InputScript::Load(bad, &error));
    EXPECT_NE(error.find(bad.string() + ": line 2: 'pause' needs true or false"), std::string::npos) << error;
}

TEST_F(InputScriptFileTest, OnlyARegularFileOfBoundedSizeIsRead) {
    const std::filesystem::path fifo = _folder / "script.fifo";
    // A FIFO left by an earlier run would make mkfifo fail, as it refuses an existing path.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path large = Write("large.txt", "");
    // One byte past the limit puts the file just over the boundary, without writing that much
    // data.
    std::filesystem::resize_file(large, InputScript::MAX_SCRIPT_BYTES + 1);  // sparse
    struct Case {
        std::filesystem::path Path;
        std::string Says;
    };
    // Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero has no end,
    // so a loader that read first and checked the file type later could hang on these rows instead
    // of failing.
    const Case cases[] = {
        {fifo, "it is a FIFO, not a regular file"},
        {"/dev/zero", "it is a device, not a regular file"},
        {_folder, "it is a folder, not a regular file"},
        {large, "it holds more than " + std::to_string(InputScript::MAX_SCRIPT_BYTES) + " bytes"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Load(c.Path, &error)) << c.Path;
        EXPECT_NE(error.find(c.Says), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
