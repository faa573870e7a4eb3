/*
 * Runs the typed key-value store over its two back ends: a file in the data folder and a Base64
 * text in the engine's preferences. The round-trip tests set values, save, and then open a second
 * store under the same id, so the values they compare have passed through the back end. A file is
 * written during Save, or during Set with autosave on. A preferences write is queued on the main
 * thread dispatcher instead, so Frame() must run before the entry can be seen, unless the
 * dispatcher is already gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kernel/hoardel/Hoardel.h"
#include "platform/crypto/Base64.h"
#include "tests/kernel/hoardel/HoardelFixture.h"

namespace kernel::test {
namespace {

using namespace platform::nrbf;

using HoardelStoreTest = HoardelFixture;

// Opens a store of either back end; the tests below run on both.
struct BackEnd {
    // Shown through SCOPED_TRACE, so a failure inside the shared loop tells which back end it came
    // from.
    std::string Name;
    // Gives both factories one signature: store id, error handler, autosave flag. The round-trip
    // test passes an empty handler and false, so nothing is written before its Save.
    std::function<std::shared_ptr<Hoardel>(const std::string&, HoardelErrorHandler, bool)> Open;
};

std::vector<BackEnd> BackEnds() {
    return {
        {"file",
         [](const std::string& id, HoardelErrorHandler onError, bool autosave) -> std::shared_ptr<Hoardel> {
             return Hoardel::PersistentPath(id, onError, autosave);
         }},
        {"preferences",
         [](const std::string& id, HoardelErrorHandler onError, bool autosave) -> std::shared_ptr<Hoardel> {
             return Hoardel::Preferences(id, onError, autosave);
         }},
    };
}

// Builds a fresh value at each call, so the reopened store is compared with an equal object and
// not with the one that was saved. Its lists have one, two and no elements, which covers the empty
// list as well.
CrossPromo SomePromo() {
    OtherGame game;
    game.Name = "Tank Rush";
    game.IosTokens = std::vector<IosToken>{{"ios1"}};
    game.AndroidTokens = std::vector<AndroidToken>{{"and1"}, {"and2"}};
    game.LargeImages = std::vector<PromoImage>{{"B1_Medium_01.png"}};
    game.SmallImages = std::vector<PromoImage>{};
    return CrossPromo{std::vector<OtherGame>{game}};
}

TEST_F(HoardelStoreTest, EveryValueTypeSurvivesSaveAndReopenWithItsType) {
    const DateTime installed{638400000000000000, DateTimeKind::Utc};
    const MaxTesters testers{StringList{"idfa-1"}, StringList{"gaid-1", "gaid-2"}};
    for (const BackEnd& backEnd : BackEnds()) {
        SCOPED_TRACE(backEnd.Name);
        {
            // The inner scope lets go of the first store before the second opens, so the reads
            // below depend on what Save wrote.
            auto store = backEnd.Open("Types", {}, false);
            store->Set("count", 5);
            // The last character takes two bytes in UTF-8, so a length counted in characters
            // instead of bytes would break the round trip.
            store->Set("name", "player \xc3\xa9");
            store->Set("on", true);
            store->Set("ratio", 0.25);
            // 2^40 does not fit in 32 bits, so a value narrowed on its way through the store would
            // come back different.
            store->Set("big", int64_t{1} << 40);
            store->Set("single", 1.5f);
            store->Set("installed", installed);
            store->Set("consent", StringBoolMap{{"ads", true}, {"analytics", false}});
            store->Set("levels", StringList{"1", "-1", "2"});
            store->Set("testers", testers);
            store->Set("promo", SomePromo());
            store->Save();
            Frame();  // the preferences write waits for the queue's drain
        }
        auto store = backEnd.Open("Types", {}, false);
        EXPECT_EQ(store->Get<int32_t>("count"), 5);
        EXPECT_EQ(store->Get("name", ""), "player \xc3\xa9");
        EXPECT_TRUE(store->Get<bool>("on"));
        // 0.25 and 1.5 are exact in binary floating point, so plain equality is enough here and
        // for the float below.
        EXPECT_EQ(store->Get<double>("ratio"), 0.25);
        EXPECT_EQ(store->Get<int64_t>("big"), int64_t{1} << 40);
        EXPECT_EQ(store->Get<float>("single"), 1.5f);
        EXPECT_EQ(store->Get<DateTime>("installed"), installed);
        EXPECT_EQ(store->Get<StringBoolMap>("consent"), (StringBoolMap{{"ads", true}, {"analytics", false}}));
        EXPECT_EQ(store->Get<StringList>("levels"), (StringList{"1", "-1", "2"}));
        EXPECT_EQ(store->Get<MaxTesters>("testers"), testers);
        EXPECT_EQ(store->Get<CrossPromo>("promo"), SomePromo());
        // Reads the variant itself: the entry must hold int32_t as its alternative, not merely a
        // number equal to 5.
        EXPECT_TRUE(std::holds_alternative<int32_t>(store->Get<Hoardel::Value>("count")));
    }
}

// The requested type comes from the template argument or from the default's type, and it must
// match the stored type exactly.
TEST_F(HoardelStoreTest, ReadsGiveTheDefaultForAbsentKeysAndRefuseAnotherType) {
    auto store = Hoardel::PersistentPath("Reads", {}, false);
    store->Set("count", 5);
    store->Set("name", "x");
    EXPECT_TRUE(store->Has("count"));
    EXPECT_FALSE(store->Has("missing"));
    EXPECT_EQ(store->Get("missing", 7), 7);
    // Without a default argument, an absent key gives the type's empty value: 0 here, an empty
    // MaxTesters below.
    EXPECT_EQ(store->Get<int32_t>("missing"), 0);
    EXPECT_EQ(store->Get<MaxTesters>("missing"), MaxTesters{});
    EXPECT_THROW(store->Get<bool>("count"), HoardelTypeError);
    EXPECT_THROW(store->Get<int64_t>("count"), HoardelTypeError);  // no widening either
    // The default 0 makes this a read of an int, while the key holds a string. The default does
    // not stand in for a value of another type.
    EXPECT_THROW(store->Get("name", 0), HoardelTypeError);
    EXPECT_EQ(store->Get<int32_t>("count"), 5);  // the failed reads changed nothing
    // The earlier reads of this key handed out defaults without inserting an entry.
    EXPECT_FALSE(store->Has("missing"));
}

TEST_F(HoardelStoreTest, SetAddsOrReplacesEvenWithAnotherType) {
    auto store = Hoardel::PersistentPath("Replace", {}, false);
    store->Set("k", 1);
    store->Set("k", 2);
    EXPECT_EQ(store->Get<int32_t>("k"), 2);
    store->Set("k", "two");
    EXPECT_EQ(store->Get("k", ""), "two");
    // Three Sets on one key, the last with a new type, leave a single entry.
    EXPECT_EQ(store->StoredValues().Entries.size(), 1u);
}

TEST_F(HoardelStoreTest, AutosaveRewritesTheFileAtEverySetAndOffWritesOnlyAtSave) {
    auto store = Hoardel::PersistentPath("Auto", {}, true);
    std::vector<std::vector<std::uint8_t>> written;
    // After step i the file must decode to i entries: n1 alone at first, then n1 and n2, then all
    // three. The bytes are read right after Set, with no Save or Frame between.
    for (int i = 1; i <= 3; ++i) {
        store->Set("n" + std::to_string(i), i);
        written.push_back(ReadBytes(StoreFile("Auto")));
        // Each write holds the map as it was at its Set.
        EXPECT_EQ(store->FromDecryptedBytes(written.back()).Entries.size(), static_cast<std::size_t>(i));
    }
    EXPECT_NE(written[0], written[1]);
    EXPECT_NE(written[1], written[2]);

    auto manual = Hoardel::PersistentPath("Manual", {}, false);
    manual->Set("a", 1);
    manual->Set("b", 2);
    // Two Sets with autosave off must not even create the file.
    EXPECT_FALSE(std::filesystem::exists(StoreFile("Manual")));
    manual->Save();
    // Opens a second store while the first is still alive, so the value 2 has to come from the
    // file that Save wrote.
    EXPECT_EQ(Hoardel::PersistentPath("Manual")->Get<int32_t>("b"), 2);
}

TEST_F(HoardelStoreTest, FileStoreLivesInThePersistentFolderAndLogsItsPath) {
    auto store = Hoardel::PersistentPath("AppSettings");
    const std::string expected = (DataFolder() / "AppSettings.hoardel").string();
    EXPECT_EQ(store->Path(), expected);
    EXPECT_TRUE(Log->Contains(engine::LogType::Info, "Hoardel> Path: " + expected));
    // No file exists under this id in the fresh data folder, and opening still succeeds with an
    // empty map.
    EXPECT_TRUE(store->StoredValues().Entries.empty());
}

TEST_F(HoardelStoreTest, PreferencesStoreWithoutEntryOpensEmptyAndWritesAtTheNextDrainThenFlushes) {
    auto store = Hoardel::Preferences("Glimmon", {}, false);
    EXPECT_TRUE(Log->Contains(engine::LogType::Info, "Hoardel : No save file found. Creating new one."));
    EXPECT_TRUE(store->StoredValues().Entries.empty());

    store->Set("FirstSession", true);
    store->Save();
    // Queued, with the map as it was at Save: a later change waits for the next Save.
    store->Set("Later", 1);
    // Save has only queued the write, so the key appears after the next Frame() and not before.
    EXPECT_FALSE(Engine->Prefs().HasKey("Glimmon"));
    Frame();
    ASSERT_TRUE(Engine->Prefs().HasKey("Glimmon"));
    const std::string text = Engine->Prefs().GetString("Glimmon");
    // Preferences hold text, so the store's bytes must be there as valid Base64.
    EXPECT_TRUE(platform::Base64Decode(text).has_value());
    // Flushed: the preferences file on disk holds it too.
    EXPECT_NE(ReadText(Engine->Prefs().File()).find(text), std::string::npos);

    auto reopened = Hoardel::Preferences("Glimmon", {}, false);
    EXPECT_TRUE(reopened->Get<bool>("FirstSession"));
    // "Later" was set after Save but before the drain. Had the queued write read the live map when
    // it ran, this key would be present.
    EXPECT_FALSE(reopened->Has("Later"));
}

TEST_F(HoardelStoreTest, SuccessivePreferenceSavesLandInOrder) {
    // Autosave queues one write per Set, and the single Frame() drains all three. The snapshots
    // are {a=1}, {a=1, b=2} and {a=3, b=2}; run in reverse order, the first would land last and b
    // would be lost.
    auto store = Hoardel::Preferences("Order", {}, true);
    store->Set("a", 1);
    store->Set("b", 2);
    store->Set("a", 3);
    Frame();
    auto reopened = Hoardel::Preferences("Order");
    EXPECT_EQ(reopened->Get<int32_t>("a"), 3);
    EXPECT_EQ(reopened->Get<int32_t>("b"), 2);
}

// Once the queue's object is gone (the application is quitting) a queued write would never
// run, so the save writes the preferences at once.
TEST_F(HoardelStoreTest, PreferenceSaveWithoutTheQueueWritesAtOnce) {
    auto store = Hoardel::Preferences("Late", {}, false);
    // Destruction takes effect during the following Frame(), and the assertion makes sure that the
    // dispatcher is gone before Save is tried.
    engine::Destroy(MainThreadDispatcher::Instance()->GetGameObject());
    Frame();
    ASSERT_EQ(MainThreadDispatcher::Instance(), nullptr);
    store->Set("FirstSession", false);
    store->Save();
    // No Frame() runs after Save here, so the entry can only have been written by Save itself.
    ASSERT_TRUE(Engine->Prefs().HasKey("Late"));
    EXPECT_NE(ReadText(Engine->Prefs().File()).find(Engine->Prefs().GetString("Late")), std::string::npos);
}

// The committed blobs were written by the independent peer.
TEST_F(HoardelStoreTest, ReadsStoresWrittenByThePeerThroughBothBackEnds) {
    for (const std::string name : {"empty", "primitives", "collections", "records", "mixed"}) {
        SCOPED_TRACE(name);
        const ObjectMap expected = FixtureMap(name);
        // Placed under the store's own file name, the blob is what PersistentPath opens. copy_file
        // throws if the target exists, so this relies on the fixture's fresh data folder.
        std::filesystem::copy_file(NrbfFixture(name + ".blob"), StoreFile(name));
        Engine->Prefs().SetString(name, ReadText(NrbfFixture(name + ".b64")));
        // Both stores share this counter. For "empty" an equal map proves little, since a failed
        // read that left the store empty would match too; the count tells the two apart.
        int errors = 0;
        auto count = [&errors](HoardelError) { ++errors; };
        EXPECT_EQ(Hoardel::PersistentPath(name, count)->StoredValues().Entries, expected.Entries);
        EXPECT_EQ(Hoardel::Preferences(name, count)->StoredValues().Entries, expected.Entries);
        EXPECT_EQ(errors, 0);
    }
    auto mixed = Hoardel::PersistentPath("mixed");
    EXPECT_EQ(mixed->Get<int32_t>("count"), 5);
    EXPECT_EQ(mixed->Get("name", ""), "player");
    EXPECT_EQ(mixed->Get<int32_t>("LastPlayedLevel"), 12);
    EXPECT_EQ(mixed->Get<DateTime>("InstallTime"), (DateTime{638400000000000000, DateTimeKind::Utc}));
    // The default is true, so false can only come from the stored entry.
    EXPECT_FALSE(mixed->Get("NoAds", true));
}

}  // namespace
}  // namespace kernel::test
