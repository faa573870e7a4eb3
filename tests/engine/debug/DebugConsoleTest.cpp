/*
 * Drives the debug console through a test engine: options are added directly or inside containers,
 * and commands arrive either through Execute or as timed input script lines. The option lambdas
 * read and write fixture fields such as Speed and Presses, so a test can tell a refused command
 * from one that went through. Execute answers at once with a bool, while a script line needs
 * frames to run, so script tests judge by the captured log and the fields.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/debug/DebugConsole.h"
#include "engine/debug/RegisterDebug.h"
#include "engine/input/InputScript.h"
#include "engine/log/CapturingLogSink.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::test {
namespace {

class DebugConsoleTest : public EngineFixture {
protected:
    // The registration test avoids this accessor and uses FindSystem, because it must show that
    // the console exists before anything asks for it.
    DebugConsole& Console() { return Engine->System<DebugConsole>(); }

    // Runs the script through the engine's input, the way a headless run does.
    void RunScript(const std::string& text) {
        std::string error;
        auto script = InputScript::Parse(text, &error);
        // A fatal assertion returns only from this helper, so after a parse error the calling test
        // carries on with no new script set.
        ASSERT_TRUE(script) << error;
        Engine->GetInput().SetScript(std::move(*script));
        // Five frames must carry the engine past the latest time these scripts use, 0.06. A script
        // with later times needs more frames.
        Frames(5);
    }

    std::vector<std::string> Lines(LogType type) {
        std::vector<std::string> lines;
        // Other systems log into the same capture, so the tag check is what makes exact line
        // counts and whole-list comparisons possible.
        for (const auto& entry : Capture->Find(type))
            if (entry.Tag == DebugConsole::LOG_TAG) lines.push_back(entry.Message);
        return lines;
    }

    ScopedLogCapture Capture;
    int Speed = 3;
    bool Cheat = false;
    int Presses = 0;
};

TEST_F(DebugConsoleTest, ScriptOpensTheConsoleAndSetsAQuotedOptionWithinItsRange) {
    auto speed = DebugOption::View<int>(
        "Some Option", [this] { return Speed; }, [this](int v) { Speed = v; }, "Page");
    speed->SetRange(0, 5);
    Console().AddOption(speed);
    EXPECT_FALSE(Console().IsUp());

    // The first and last commands are identical, and only the open between them changes the
    // outcome. Speed starts at 3, ignores 4 while the console is down, ignores 9 because the range
    // ends at 5, and then takes 4.
    RunScript(
        "0.00 debug set Page \"Some Option\" 4\n"  // refused: console down
        "0.02 debug open\n"
        "0.04 debug set Page \"Some Option\" 9\n"  // refused: out of range
        "0.06 debug set Page \"Some Option\" 4\n");

    EXPECT_TRUE(Console().IsUp());
    EXPECT_EQ(Speed, 4);
    auto warnings = Lines(LogType::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "The debug console is not up");
    EXPECT_NE(warnings[1].find("outside 0..5"), std::string::npos) << warnings[1];
    EXPECT_TRUE(Capture->Contains(LogType::Info, "Page/Some Option = 4"));
}

TEST_F(DebugConsoleTest, ShowListsAPageInPriorityOrderWithOptionsOfShownContainers) {
    Console().SetUp(true);
    Console().AddOption(DebugOption::View<bool>(
        "Cheat", [this] { return Cheat; }, nullptr, "Game", 5));
    Console().AddOption(DebugOption::Button(
        "Win", [this] { ++Presses; }, "Game", -1));
    Console().AddOption(DebugOption::View<std::string>(
        "Elsewhere", [] { return std::string("x"); }, nullptr, "Other"));
    auto container = std::make_shared<DebugOptionContainer>();
    auto speed = DebugOption::View<int>(
        "Speed", [this] { return Speed; }, [this](int v) { Speed = v; }, "Game", 0);
    speed->SetRange(1, 9);
    container->AddOption(speed);
    Console().AddContainer(container);

    ASSERT_TRUE(Console().Execute({"list"}));
    ASSERT_TRUE(Console().Execute({"show", "Game"}));
    // The options were added with priorities 5, -1 and 0 and come out as Win, Speed, Cheat, so
    // lower numbers go first and container options are merged with loose ones. The comparison
    // covers every Info line under the console's tag, so an extra message from either command
    // fails it.
    EXPECT_EQ(Lines(LogType::Info),
              (std::vector<std::string>{"Page Game (3 options)", "Page Other (1 options)",
                                        "Page Game:", "  Win [button]", "  Speed = 3 [1..9]",
                                        "  Cheat = false (read-only)"}));

    // A container taken off the console takes its options with it.
    Console().RemoveContainer(container);
    EXPECT_EQ(Console().FindOption("Game", "Speed"), nullptr);
    EXPECT_FALSE(Console().Execute({"set", "Game", "Speed", "4"}));
    EXPECT_EQ(Speed, 3);
}

TEST_F(DebugConsoleTest, RefusesMalformedCommandsAndMissingTargetsWithAWarning) {
    Console().SetUp(true);
    Console().AddOption(DebugOption::View<bool>(
        "Cheat", [this] { return Cheat; }, nullptr, "Game"));
    Console().AddOption(DebugOption::Button(
        "Win", [this] { ++Presses; }, "Game"));
    const std::vector<std::vector<std::string>> refused = {
        {},
        {"dance"},
        {"list", "extra"},
        {"show"},
        {"show", "Nowhere"},
        {"set", "Game", "Cheat"},
        {"set", "Game", "Cheat", "true"},  // read-only
        {"set", "Game", "Win", "1"},       // a button
        {"set", "Game", "Missing", "1"},
        {"press", "Game", "Cheat"},  // not a button
        {"press", "Nowhere", "Win"},
        {"open", "now"},
    };
    for (const auto& args : refused) {
        // Clearing first makes the count below belong to this row alone: one refusal, one warning.
        Capture->Clear();
        EXPECT_FALSE(Console().Execute(args)) << ::testing::PrintToString(args);
        EXPECT_EQ(Lines(LogType::Warning).size(), 1u) << ::testing::PrintToString(args);
    }
    EXPECT_FALSE(Cheat);
    EXPECT_EQ(Presses, 0);
}

TEST_F(DebugConsoleTest, AButtonMayTakeItsOwnContainerOffTheConsole) {
    Console().SetUp(true);
    auto container = std::make_shared<DebugOptionContainer>();
    // The callback drops the container and then the very option being pressed, so the press path
    // must keep the running lambda alive until it returns. The lambda holds container by
    // reference, which works because the press happens while this test's local is still in scope.
    container->AddOption(DebugOption::Button(
        "Hide",
        [this, &container] {
            ++Presses;
            Console().RemoveContainer(container);
            container->RemoveOptionAt(0);
        },
        "Page"));
    Console().AddContainer(container);

    RunScript("0.00 debug press Page Hide\n");
    EXPECT_EQ(Presses, 1);
    EXPECT_FALSE(Console().HasContainer(container));
    EXPECT_EQ(container->Count(), 0u);
}

TEST_F(DebugConsoleTest, AThrowingButtonIsLoggedAndLaterCommandsStillRun) {
    Console().SetUp(true);
    // The exception must stop at the command that raised it. If it escaped the frame, the press
    // scheduled at 0.02 would not run and Presses would stay 0.
    Console().AddOption(DebugOption::Button(
        "Boom", [] { throw std::runtime_error("boom"); }, "Page"));
    Console().AddOption(DebugOption::Button(
        "Win", [this] { ++Presses; }, "Page"));
    RunScript(
        "0.00 debug press Page Boom\n"
        "0.02 debug press Page Win\n");
    EXPECT_TRUE(Capture->Contains(LogType::Exception, "boom"));
    EXPECT_EQ(Presses, 1);
}

TEST_F(DebugConsoleTest, RegisteredTheConsoleTakesScriptCommandsBeforeAnyoneAsksForIt) {
    RegisterDebug(Engine->GetRegistry());
    Engine->Boot("Init");
    ASSERT_NE(Engine->FindSystem<DebugConsole>(), nullptr);
    RunScript("0.00 debug open\n");
    EXPECT_TRUE(Engine->FindSystem<DebugConsole>()->IsUp());
    // Input warns about a verb without a handler, so the absence of warnings under any tag shows
    // that "debug" was already registered when the line came due.
    EXPECT_FALSE(Capture->Contains(LogType::Warning));
}

}  // namespace
}  // namespace engine::test
