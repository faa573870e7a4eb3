/*
 * Checks how the logging helpers derive a line's tag and context from the source they are given. A
 * plain object lends its run-time class name, a scene object its own name and itself as context,
 * and a given logger is written to directly. An exception adds a second entry after its line. The
 * tests read the captured entries back and compare their text with Line().
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "kernel/logging/Extensions.h"
#include "kernel/logging/LogManager.h"
#include "tests/kernel/logging/LoggingFixture.h"

namespace kernel::test {
namespace {

// The virtual destructor makes the type polymorphic, so a Weapon pointer can still reveal that it
// points to a Mortar.
struct Weapon {
    virtual ~Weapon() = default;
};
struct Mortar : Weapon {};

using ExtensionsTest = LoggingTest;

TEST_F(ExtensionsTest, PlainObjectLogsUnderItsRunTimeTypesSimpleName) {
    Mortar mortar;
    const Weapon* weapon = &mortar;
    auto& target = engine::GameObject::Create("Target");
    // No context object is passed here, so the first entry's context stays null, while the next
    // two carry the target.
    Extensions::Info(weapon, "aimed");
    Extensions::Warn(weapon, &target, "hit");
    Extensions::DebugFormat(weapon, &target, "{0} shells", {3});
    auto entries = Entries();
    ASSERT_EQ(entries.size(), 3u);
    for (const auto& entry : entries) EXPECT_EQ(entry.Tag, "Mortar");
    EXPECT_EQ(entries[0].Message, Line("aimed"));
    EXPECT_EQ(entries[0].Context.Object, nullptr);
    EXPECT_EQ(entries[1].Context.Object, &target);
    // Lines from the Format calls end with one more blank after the text that Line() builds.
    EXPECT_EQ(entries[2].Message, Line("3 shells") + " ");
}

TEST_F(ExtensionsTest, SceneObjectLogsUnderItsNameWithItselfAsContext) {
    auto& turret = engine::GameObject::Create("Extensions.Turret");
    auto& target = engine::GameObject::Create("Target");
    Extensions::Warn(&turret, "overheated");
    EXPECT_EQ(LogManager::GetLogger("Extensions.Turret").Name(), "Extensions.Turret");
    // An explicit context replaces the source as context, but the tag is still the source's name.
    Extensions::ErrorFormat(&turret, &target, "lost {0}", {"lock"});
    auto entries = Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Tag, "Extensions.Turret");
    EXPECT_EQ(entries[0].Type, engine::LogType::Warning);
    EXPECT_EQ(entries[0].Context.Object, &turret);
    EXPECT_EQ(entries[1].Tag, "Extensions.Turret");
    EXPECT_EQ(entries[1].Message, Line("lost lock") + " ");
    EXPECT_EQ(entries[1].Context.Object, &target);
}

TEST_F(ExtensionsTest, GivenLoggerWritesWithTheGivenContext) {
    const Logger& logger = LogManager::GetLogger("ConfiguredWarn");
    auto& target = engine::GameObject::Create("Target");
    // This logger is configured to Warn, so the Info line is dropped and only the Fatal line is
    // captured, with its "[!] " mark.
    Extensions::Info(&logger, &target, "dropped");
    Extensions::Fatal(&logger, &target, "down");
    auto entries = Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Message, Line("[!] down"));
    EXPECT_EQ(entries[0].Context.Object, &target);
}

TEST_F(ExtensionsTest, ExceptionLogsAFatalLineAndTheExceptionEntry) {
    const std::runtime_error error("boom");
    // Without a source the tag is the exception's own type name. Each of the two calls writes a
    // line and an exception entry, hence four entries.
    Extensions::Log(&error, "crashed");
    auto& turret = engine::GameObject::Create("Extensions.Crashing");
    Extensions::Log(&error, "crashed here", &turret);
    auto entries = Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].Tag, "runtime_error");
    EXPECT_EQ(entries[0].Message, Line("[!] crashed"));
    EXPECT_EQ(entries[1].Type, engine::LogType::Exception);
    EXPECT_EQ(entries[2].Tag, "Extensions.Crashing");
    EXPECT_EQ(entries[2].Context.Object, &turret);
    EXPECT_EQ(entries[3].Type, engine::LogType::Exception);
}

TEST_F(ExtensionsTest, AbsentOrDestroyedSourceDoesNothing) {
    auto& doomed = engine::GameObject::Create("Extensions.Doomed");
    // The handle is taken while the object lives. Once Frame() has carried out the destruction it
    // tests false, and the calls below must treat it as no source at all.
    engine::Ref<engine::Object> handle(&doomed);
    engine::Destroy(doomed);
    Frame();
    ASSERT_FALSE(handle);

    const std::runtime_error error("boom");
    Extensions::Warn(handle, "late");
    Extensions::WarnFormat(handle, "{0}", {1});
    Extensions::Log(&error, "late", handle);
    // The casts give the null pointers a type, which selects the plain-object form here and the
    // logger form on the next line.
    Extensions::Warn(static_cast<const Mortar*>(nullptr), "none");
    Extensions::Warn(static_cast<const ILog*>(nullptr), nullptr, "none");
    Extensions::Log(nullptr, "none");
    EXPECT_TRUE(Entries().empty());
}

}  // namespace
}  // namespace kernel::test
