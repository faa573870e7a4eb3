/*
 * Gathers named value maps, the committed fixtures and one built by hand, and writes each through
 * a file store and a preferences store into the folder given by an environment variable. For each
 * name the folder receives the file store as .hoardel and the preferences text as .b64. What they
 * should decode to lies beside them: a .reference blob for each fixture, own.json for the
 * hand-made map.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "kernel/hoardel/Hoardel.h"
#include "tests/kernel/hoardel/HoardelFixture.h"

namespace kernel::test {
namespace {

using namespace platform::nrbf;

using HoardelPeerExport = HoardelFixture;

// Not a check by itself: writes stores through both back ends for peer_check.sh, which has the
// independent peer decode them. Runs only when HOARDEL_PEER_EXPORT_DIR is set.
TEST_F(HoardelPeerExport, WritesStoresOfBothBackEndsForThePeer) {
    const char* dir = std::getenv("HOARDEL_PEER_EXPORT_DIR");
    if (dir == nullptr) GTEST_SKIP() << "HOARDEL_PEER_EXPORT_DIR not set";
    // The folder must already exist and hold no .reference or .hoardel files of the same names,
    // because copy_file without options throws when its target is present. The files written with
    // WriteBytes are simply replaced.
    const std::filesystem::path out(dir);

    std::vector<std::pair<std::string, ObjectMap>> maps;
    for (const char* name : {"empty", "primitives", "collections", "records", "mixed"}) {
        maps.emplace_back(name, FixtureMap(name));
        // The peer's own reading of its blob is what ours must match.
        std::filesystem::copy_file(NrbfFixture(std::string(name) + ".blob"),
                                   out / (std::string(name) + ".reference"));
    }

    // Values as the store's users write them, with the map in the peer's notation.
    ObjectMap own;
    own.Entries["count"] = 5;
    own.Entries["name"] = std::string("joueur \xc3\xa9");
    own.Entries["FirstSession"] = true;
    own.Entries["ratio"] = 0.25;
    own.Entries["big"] = int64_t{1} << 40;
    own.Entries["InterstitialAdNextShowTime"] = DateTime{638400000000000000, DateTimeKind::Utc};
    own.Entries["ConsentMap"] = StringBoolMap{{"ads", true}, {"analytics", false}};
    own.Entries["levels"] = StringList{"1", "-1", "2"};
    own.Entries["testerIDs"] = MaxTesters{StringList{"idfa-1"}, StringList{"gaid-1", "gaid-2"}};
    maps.emplace_back("own", own);
    // Repeats the nine entries of the map above with their type names. A change to one must be
    // made in the other, or the decoded store will no longer agree with own.json.
    const nlohmann::json ownJson = {
        {"count", {{"type", "Int32"}, {"value", 5}}},
        {"name", {{"type", "String"}, {"value", "joueur \xc3\xa9"}}},
        {"FirstSession", {{"type", "Boolean"}, {"value", true}}},
        {"ratio", {{"type", "Double"}, {"value", 0.25}}},
        {"big", {{"type", "Int64"}, {"value", int64_t{1} << 40}}},
        {"InterstitialAdNextShowTime",
         {{"type", "DateTime"}, {"value", {{"ticks", 638400000000000000}, {"kind", "Utc"}}}}},
        {"ConsentMap", {{"type", "StringBoolMap"}, {"value", {{"ads", true}, {"analytics", false}}}}},
        {"levels", {{"type", "StringList"}, {"value", {"1", "-1", "2"}}}},
        {"testerIDs",
         {{"type", "MaxTesters"}, {"value", {{"idfas", {"idfa-1"}}, {"gaids", {"gaid-1", "gaid-2"}}}}}},
    };
    const std::string ownText = ownJson.dump(1);
    WriteBytes(out / "own.json", std::vector<std::uint8_t>(ownText.begin(), ownText.end()));

    for (const auto& [name, map] : maps) {
        // With autosave off, each store is written once, with the whole map. For "empty" no Set
        // runs at all, and Save alone has to produce the output.
        auto file = Hoardel::PersistentPath(name, {}, false);
        auto prefs = Hoardel::Preferences(name, {}, false);
        for (const auto& [key, value] : map.Entries) {
            file->Set(key, value);
            prefs->Set(key, value);
        }
        file->Save();
        prefs->Save();
        // Drains the queued preferences write; without it the text read below would still be empty
        // and the assertion would stop the test.
        Frame();
        std::filesystem::copy_file(StoreFile(name), out / (name + ".hoardel"));
        const std::string text = Engine->Prefs().GetString(name);
        ASSERT_FALSE(text.empty()) << name;
        WriteBytes(out / (name + ".b64"), std::vector<std::uint8_t>(text.begin(), text.end()));
    }
}

}  // namespace
}  // namespace kernel::test
