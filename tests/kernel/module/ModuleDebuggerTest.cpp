/*
 * Checks the debug console page that a module's debugger builds: when it appears, which options it
 * holds, and what pressing or setting them does to the module. A typical test brings the console
 * up, requests the page, lets 5.2 virtual seconds pass, then drives options by name through
 * console commands and reads the page or the module back. The order of the first two steps
 * matters, because a page that falls due while the console is down is not shown later.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/debug/DebugConsole.h"
#include "kernel/toolkit/MainThreadDispatcher.h"
#include "tests/kernel/module/ModuleFixture.h"

namespace kernel::test {
namespace {

using engine::LogType;
using IR = InitializationResult;

// The readiness options count up from the smallest 32-bit value, which sorts them ahead of the
// optional ones, whose priorities start at 0.
constexpr std::int32_t LOWEST = std::numeric_limits<std::int32_t>::min();

class ModuleDebuggerTest : public ModuleTest {
protected:
    ModuleDebuggerTest() { MainThreadDispatcher::Instance(); }

    engine::DebugConsole& Console() { return Engine->System<engine::DebugConsole>(); }

    // Name and priority of every option on the module's page, in display order.
    std::vector<std::pair<std::string, std::int32_t>> Page() {
        std::vector<std::pair<std::string, std::int32_t>> page;
        // Keeps the order the console returns instead of sorting, so a wrong display order fails
        // the comparison.
        for (const auto& option : Console().PageOptions("ProbeModule"))
            page.emplace_back(option->Name(), option->SortPriority());
        return page;
    }

    template <typename TConfig>
    void RequestPageAndWait() {
        ProbeModule<TConfig>::Instance().RequestDebugger();
        // Long enough for the delayed page to be built: it is still absent after 4.8 s and present
        // after 5.2 s.
        Wait(5.2);
    }

    using Page_ = std::vector<std::pair<std::string, std::int32_t>>;
};

TEST_F(ModuleDebuggerTest, WithTheConsoleUpThePageOpensCollapsedWithTheReadinessOptions) {
    Console().SetUp(true);
    ProbeModule<ReadyConfig>::Instance().RequestDebugger();
    Wait(4.8);
    EXPECT_TRUE(Page().empty());
    Wait(0.4);
    EXPECT_EQ(Page(), (Page_{{"Enabled", LOWEST},
                             {"Ready", LOWEST + 1},
                             {"State", LOWEST + 2},
                             {"FailureReason", LOWEST + 3},
                             {"Initialize", LOWEST + 4},
                             {"InitializationDuration", LOWEST + 5},
                             {"ExpandOptions", 0}}));
    EXPECT_EQ(Console().FindOption("ProbeModule", "Enabled")->ValueText(), "true");
    EXPECT_EQ(Console().FindOption("ProbeModule", "State")->ValueText(), "NotInitialized");
    EXPECT_TRUE(Console().FindOption("ProbeModule", "State")->ReadOnly());
}

TEST_F(ModuleDebuggerTest, WithTheConsoleDownNothingIsShown) {
    RequestPageAndWait<ReadyConfig>();
    // The console comes up after the page was due; the 6 s that follow are longer than the
    // original delay, so a postponed build would show here.
    Console().SetUp(true);
    Wait(6);
    EXPECT_TRUE(Page().empty());
    EXPECT_FALSE(ProbeDebugger<ReadyConfig>::Instance().Initialized());
}

TEST_F(ModuleDebuggerTest, TheInitializeButtonStartsTheModuleAndASecondPressIsRefused) {
    Console().SetUp(true);
    RequestPageAndWait<ReadyConfig>();
    auto& module = ProbeModule<ReadyConfig>::Instance();
    // Set before the press, so the start reports its result inside the press and the module is
    // ready as soon as Execute returns.
    module.Script.Immediate = IR::Initialized;
    ASSERT_TRUE(Console().Execute({"press", "ProbeModule", "Initialize"}));
    EXPECT_TRUE(module.Ready());
    EXPECT_EQ(Console().FindOption("ProbeModule", "Ready")->ValueText(), "true");
    EXPECT_EQ(Console().FindOption("ProbeModule", "State")->ValueText(), "Initialized");
    // Execute still returns true for a refused press; the refusal shows as a logged error. Exactly
    // one such line also means the first press logged none.
    ASSERT_TRUE(Console().Execute({"press", "ProbeModule", "Initialize"}));
    EXPECT_EQ(Lines(LogType::Error, "ProbeModule"),
              std::vector<std::string>{"Initialization already started or done!"});
}

TEST_F(ModuleDebuggerTest, AnAutoInitializedModuleHasNoInitializeButton) {
    Console().SetUp(true);
    RequestPageAndWait<AutoConfig>();
    EXPECT_EQ(Console().FindOption("ProbeModule", "Initialize"), nullptr);
    EXPECT_NE(Console().FindOption("ProbeModule", "InitializationDuration"), nullptr);
}

TEST_F(ModuleDebuggerTest, TheLoadHookStartsOnlyAnAutoInitializedModuleAndSchedulesBothPages) {
    Console().SetUp(true);
    ProbeModule<AutoConfig>::Inject();
    ProbeModule<ReadyConfig>::Inject();
    // No immediate result is scripted, so the automatic start stays at Initializing with its
    // setter kept.
    EXPECT_EQ(ProbeModule<AutoConfig>::Instance().State().Value(), IR::Initializing);
    EXPECT_EQ(ProbeModule<ReadyConfig>::Instance().State().Value(), IR::NotInitialized);
    // Both modules log under the same tag, so finding just these two lines also shows that the
    // ReadyConfig module announced no start.
    EXPECT_EQ(Lines(LogType::Info, "ProbeModule"),
              (std::vector<std::string>{"Auto Initializing", "Initializing..."}));
    Wait(5.2);
    EXPECT_TRUE(ProbeDebugger<AutoConfig>::Instance().Initialized());
    EXPECT_TRUE(ProbeDebugger<ReadyConfig>::Instance().Initialized());
}

TEST_F(ModuleDebuggerTest, AMissingAssetReadsDisabledAndKeepsTheInitializeButton) {
    Console().SetUp(true);
    RequestPageAndWait<MissingConfig>();
    EXPECT_EQ(Console().FindOption("ProbeModule", "Enabled")->ValueText(), "false");
    EXPECT_NE(Console().FindOption("ProbeModule", "Initialize"), nullptr);
}

TEST_F(ModuleDebuggerTest, ExpandAndCollapseSwapTheOptionalOptionsForTheExpandButton) {
    Console().SetUp(true);
    RequestPageAndWait<ReadyConfig>();
    const auto collapsed = Page();

    ASSERT_TRUE(Console().Execute({"press", "ProbeModule", "ExpandOptions"}));
    auto expanded = Page();
    // Drops the six readiness options, Enabled to InitializationDuration, and leaves the optional
    // part. The page must hold at least six entries for this range to be valid.
    expanded.erase(expanded.begin(), expanded.begin() + 6);
    EXPECT_EQ(expanded, (Page_{{"CollapseOptions", 0}, {"Value", 1}, {"Reset", 2}}));
    ASSERT_TRUE(Console().Execute({"set", "ProbeModule", "Value", "7"}));
    // The console's text has gone through the option's setter into the debugger's own field.
    EXPECT_EQ(ProbeDebugger<ReadyConfig>::Instance().Value, 7);

    ASSERT_TRUE(Console().Execute({"press", "ProbeModule", "CollapseOptions"}));
    EXPECT_EQ(Page(), collapsed);
}

TEST_F(ModuleDebuggerTest, RefreshKeepsOnlyTheCollapseButtonThenRebuildsCollapsed) {
    Console().SetUp(true);
    RequestPageAndWait<ReadyConfig>();
    auto& page = ProbeDebugger<ReadyConfig>::Instance();
    ASSERT_TRUE(Console().Execute({"press", "ProbeModule", "ExpandOptions"}));
    page.RefreshOptionalContainer();
    // The refresh happened while the page was expanded, yet the page ends collapsed: its last
    // option offers expansion again.
    ASSERT_EQ(Console().PageOptions("ProbeModule").back()->Name(), "ExpandOptions");

    ASSERT_TRUE(Console().Execute({"press", "ProbeModule", "ExpandOptions"}));
    auto expanded = Page();
    expanded.erase(expanded.begin(), expanded.begin() + 6);
    EXPECT_EQ(expanded, (Page_{{"CollapseOptions", 0}, {"Value", 1}, {"Reset", 2}}));
    // Two expansions with a refresh between them run the optional build twice, so the second one
    // is not showing the first one's options.
    EXPECT_EQ(page.OptionalBuilds, 2);
}

}  // namespace
}  // namespace kernel::test
