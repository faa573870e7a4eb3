/*
 * Checks the screen's default size, its safe area and its refusal of sizes that are not positive.
 */
#include <stdexcept>

#include "CameraFixture.h"

namespace engine::test {
namespace {

using ScreenTest = CameraFixture;

TEST_F(ScreenTest, StartsAsAPortraitPhoneWithTheWholeScreenSafe) {
    Screen& screen = Screen::Current();
    EXPECT_EQ(screen.Width(), 1080);
    EXPECT_EQ(screen.Height(), 1920);
    EXPECT_EQ(screen.SafeArea(), Rect(0, 0, 1080, 1920));
    EXPECT_GT(screen.Dpi(), 0);
}

TEST_F(ScreenTest, SafeAreaIsClippedToTheScreenAndResetByANewResolution) {
    Screen& screen = GetScreen();
    // The x range -10 to 1090 is cut to 0 to 1080. The y range 60 to 1860 already fits, so the
    // height stays 1800.
    screen.SetSafeArea(Rect(-10, 60, 1100, 1800));
    EXPECT_EQ(screen.SafeArea(), Rect(0, 60, 1080, 1800));
    screen.SetResolution(720, 1280);
    EXPECT_EQ(screen.SafeArea(), Rect(0, 0, 720, 1280));
}

TEST_F(ScreenTest, RejectsAnEmptyResolution) {
    EXPECT_THROW(GetScreen().SetResolution(0, 100), std::invalid_argument);
    EXPECT_THROW(GetScreen().SetResolution(100, -1), std::invalid_argument);
    // A refused size leaves the old one in place.
    EXPECT_EQ(GetScreen().Width(), 1080);
}

}  // namespace
}  // namespace engine::test
