/*
 * Follows input from a timed script or from events fed by hand, through Poll, into the pointer and
 * back key state, the ordered pointer events, the application events and the command handlers.
 * Input waits until a Poll picks it up, and a script entry also waits until the polled time
 * reaches its own. Presses, releases and the back key last for one poll, while the held state and
 * the position carry over. The tests compare this state poll by poll, or collect handler calls and
 * log warnings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/log/CapturingLogSink.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    void Run(std::string_view text) {
        std::string error;
        auto script = InputScript::Parse(text, &error);
        ASSERT_TRUE(script) << error;
        // This only hands the script over. Its entries are delivered when the test calls Poll with
        // a time that has reached them.
        _input.SetScript(std::move(*script));
    }

    // Records every call of a command as its verb followed by its arguments.
    void Record(const std::string& verb) {
        // The verb is captured by copy because the handler stays registered after this call, when
        // the caller's string may be gone.
        _input.RegisterCommand(verb, [this, verb](const std::vector<std::string>& args) {
            std::vector<std::string> call{verb};
            call.insert(call.end(), args.begin(), args.end());
            _calls.push_back(call);
        });
    }

    Input _input;
    std::vector<std::vector<std::string>> _calls;
};

// The state expected right after polling at Now. Down and Up mark changes within that poll, while
// Held is what remains once its events are applied.
struct Frame {
    double Now;
    bool Down, Held, Up, Back;
    float X, Y;
};

// Rows depend on each other, because held state and position carry over from one poll to the next.
// They must be listed in time order.
void ExpectFrames(Input& input, const std::vector<Frame>& frames) {
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.Now);
        input.Poll(frame.Now);
        EXPECT_EQ(input.PointerDown(), frame.Down);
        EXPECT_EQ(input.PointerHeld(), frame.Held);
        EXPECT_EQ(input.PointerUp(), frame.Up);
        EXPECT_EQ(input.BackKeyDown(), frame.Back);
        EXPECT_FLOAT_EQ(input.PointerPosition().x, frame.X);
        EXPECT_FLOAT_EQ(input.PointerPosition().y, frame.Y);
    }
}

TEST_F(InputTest, ScriptedDragFrameByFrame) {
    Run("0.50 down 120 300\n0.60 move 140 300\n0.70 up\n");
    // An entry is due when the polled time equals its own, as at 0.50. On the release frame Held
    // is already false, and the up without coordinates leaves the pointer at 140, 300, where the
    // move had put it.
    ExpectFrames(_input, {
                             {0.40, false, false, false, false, 0, 0},
                             {0.50, true, true, false, false, 120, 300},
                             {0.55, false, true, false, false, 120, 300},
                             {0.60, false, true, false, false, 140, 300},
                             {0.70, false, false, true, false, 140, 300},
                             {0.80, false, false, false, false, 140, 300},
                         });
    EXPECT_TRUE(_input.Script()->Finished());
}

TEST_F(InputTest, TapAndBackLastOneFrame) {
    Run("1.00 tap 200 200\n2.00 back\n");
    // A press and release in the same poll report Down and Up together while Held stays false, so
    // code that watches only Held would miss a tap.
    ExpectFrames(_input, {
                             {0.9, false, false, false, false, 0, 0},
                             {1.0, true, false, true, false, 200, 200},
                             {1.5, false, false, false, false, 200, 200},
                             {2.0, false, false, false, true, 200, 200},
                             {2.1, false, false, false, false, 200, 200},
                         });
}

TEST_F(InputTest, FedEventsWaitForThePollAndLandTogether) {
    _input.Feed(InputEvent::PointerDown({10, 20}));
    _input.Feed(InputEvent::PointerMove({30, 40}));
    _input.Feed(InputEvent::PointerUp());
    EXPECT_FALSE(_input.PointerDown());
    EXPECT_FLOAT_EQ(_input.PointerPosition().x, 0);

    // All three events collapse into one frame. Down and Up are both set, and the position is that
    // of the move, the last event with coordinates.
    ExpectFrames(_input, {{0, true, false, true, false, 30, 40}});
}

TEST_F(InputTest, PointerEventsOfAPollKeepTheirOrder) {
    using Kind = Input::PointerEvent::Kind;
    _input.Feed(InputEvent::PointerDown({1, 1}));
    _input.Feed(InputEvent::PointerUp());
    _input.Feed(InputEvent::PointerUp(Vector2{5, 5}));  // not held: no release
    _input.Feed(InputEvent::PointerDown({2, 2}));
    _input.Feed(InputEvent::PointerDown({3, 3}));  // held: no new press, a move
    _input.Feed(InputEvent::PointerMove({4, 4}));
    _input.Poll(0);
    // Six events go in and five come out. The release without coordinates takes the current
    // position 1, the release at 5 disappears because nothing is held, and the second press at 3
    // turns into a move.
    const std::vector<std::pair<Kind, float>> expected = {
        {Kind::Down, 1}, {Kind::Up, 1}, {Kind::Down, 2}, {Kind::Move, 3}, {Kind::Move, 4}};
    const auto& events = _input.PointerEvents();
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].Type, expected[i].first) << i;
        EXPECT_FLOAT_EQ(events[i].Position.x, expected[i].second) << i;
    }
    EXPECT_TRUE(_input.PointerHeld());
    // The next poll starts empty.
    const auto polls = _input.PollCount();
    _input.Poll(1);
    EXPECT_TRUE(_input.PointerEvents().empty());
    // The count rises even for a poll that delivers nothing.
    EXPECT_EQ(_input.PollCount(), polls + 1);
}

TEST_F(InputTest, ApplicationEventsKeepTheirOrder) {
    Run("1 pause true\n1 focus false\n1 back\n2 focus true\n2 pause false\n2 quit\n");
    _input.Poll(1);
    _input.Poll(2);
    // Application events pile up over both polls until they are taken, in script order. The back
    // key is not among them, since it is reported through BackKeyDown instead, and taking the list
    // empties it.
    std::vector<ApplicationEvent> expected = {
        {ApplicationEventType::Pause, true}, {ApplicationEventType::Focus, false},
        {ApplicationEventType::Focus, true}, {ApplicationEventType::Pause, false},
        {ApplicationEventType::Quit, false},
    };
    EXPECT_EQ(_input.TakeApplicationEvents(), expected);
    EXPECT_TRUE(_input.TakeApplicationEvents().empty());
}

TEST_F(InputTest, CommandsReachTheirHandlersInOrderWhenDue) {
    Record("debug");
    Record("other");
    Run("1 debug set Page \"Some Option\" 3\n1 other\n1 debug get Page\n2 other x\n");
    _input.Poll(1);
    // Commands due in the same poll keep their script order even across different handlers, and
    // the entry at 2 is not delivered early.
    EXPECT_EQ(_calls,
              (std::vector<std::vector<std::string>>{
                  {"debug", "set", "Page", "Some Option", "3"}, {"other"}, {"debug", "get", "Page"}}));
    _calls.clear();
    _input.Poll(2);
    EXPECT_EQ(_calls, (std::vector<std::vector<std::string>>{{"other", "x"}}));
}

TEST_F(InputTest, UnknownVerbIsWarnedOnceAndSkipped) {
    ScopedLogCapture capture;
    Record("known");
    Run("1 nope a\n1 nope b\n1 known\n2 nope c\n2 missing\n");
    _input.Poll(1);
    _input.Poll(2);
    // The verb turns up three times over two polls, so the memory of having warned must outlast a
    // single poll. The known command after it still runs.
    EXPECT_EQ(capture->Find(LogType::Warning, "'nope'").size(), 1u);
    EXPECT_EQ(capture->Find(LogType::Warning, "'missing'").size(), 1u);
    EXPECT_EQ(_calls, (std::vector<std::vector<std::string>>{{"known"}}));
}

TEST_F(InputTest, AnUnknownVerbIsShownEscapedAndCut) {
    ScopedLogCapture capture;
    Run("1 \"\x1b]0;owned\x07" + std::string(100000, 'v') + "\"\n");
    _input.Poll(1);
    const auto warnings = capture->Find(LogType::Warning, "no handler");
    ASSERT_EQ(warnings.size(), 1u);
    const std::string& message = warnings[0].Message;
    EXPECT_LT(message.size(), 200u);
    // Each control byte must appear as visible text such as \x1b, and the long run of letters must
    // end in dots just before the closing quote.
    EXPECT_NE(message.find("'\\x1b]0;owned\\x07vvv"), std::string::npos) << message;
    EXPECT_NE(message.find("...'"), std::string::npos) << message;
}

TEST_F(InputTest, EventsFedByAHandlerWaitForTheNextPoll) {
    _input.RegisterCommand("press", [this](const std::vector<std::string>&) {
        // Feeding a hundred events while Poll is delivering forces a growing vector to reallocate,
        // so a Poll that walked the live queue would be left with invalid references.
        for (int i = 0; i < 100; ++i) _input.Feed(InputEvent::Back());
    });
    _input.Feed(InputEvent::Command("press"));
    _input.Poll(0);
    EXPECT_FALSE(_input.BackKeyDown());
    // The time has not moved, which shows that fed events wait for the next poll and not for the
    // clock.
    _input.Poll(0);
    EXPECT_TRUE(_input.BackKeyDown());
}

TEST(InputCurrentTest, IsClearedWhenItsInputGoes) {
    {
        Input input;
        Input::SetCurrent(&input);
        EXPECT_EQ(&Input::Current(), &input);
    }
    // The input's destructor must have cleared the current pointer, or this call would return a
    // dangling reference instead of aborting. The death test runs the call in a child process and
    // matches the text against its error output.
    EXPECT_DEATH(Input::Current(), "no Input has been set");
}

}  // namespace
}  // namespace engine
