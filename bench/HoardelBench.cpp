#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchEngine.h"
#include "engine/core/Engine.h"
#include "kernel/hoardel/Encryptor.h"
#include "kernel/hoardel/Hoardel.h"
#include "kernel/toolkit/MainThreadDispatcher.h"

namespace {

using namespace platform::nrbf;

// An engine on a virtual clock with its own data folder and a pass phrase.
struct StoreEngine : bench::BenchEngine {
    StoreEngine()
        : BenchEngine(
              {.Name = "hoardel-bench",
               .Folders = bench::BenchFolders::Data,
               .Tweak = [](engine::EngineSettings& settings) {
                   settings.Settings.Set(
                       kernel::Encryptor::PASS_PHRASE_SETTING,
                       "Zx81Qw7eRt5yUi3oPa9sDf2gHj4kLm6nBv8cXz0qWe1rTy3uIo5pAs7dFg9hJk2lZx4cVb6nMq8wEr"
                       "0tYu2iOp4aSd6fGh8jKl0z");
               }}) {
        kernel::MainThreadDispatcher::Instance();
    }
};

// 50 entries shaped like the settings store: switches, counters, texts of remote values, a
// date, the tester record and a cross-promotion record.
void Fill(kernel::Hoardel& store) {
    for (int i = 0; i < 12; ++i) store.Set("Switch" + std::to_string(i), i % 2 == 0);
    for (int i = 0; i < 12; ++i) store.Set("Counter" + std::to_string(i), i * 1000);
    for (int i = 0; i < 20; ++i)
        store.Set("Text" + std::to_string(i),
                  "Hurry!,The enemy is upon us! Tap to attack! " + std::to_string(i));
    for (int i = 0; i < 3; ++i) store.Set("Ratio" + std::to_string(i), 0.5 * i);
    store.Set("InstallTime", DateTime{638400000000000000, DateTimeKind::Utc});
    store.Set("MaxTesters", MaxTesters{StringList{"6D92078A-8246-4BA4-AE5B-76104861E7DC"},
                                       StringList{"38400000-8cf0-11bd-b23e-10b96e40000d"}});
    OtherGame game;
    game.Name = "Tank Rush";
    game.AndroidTokens = std::vector<AndroidToken>{{"token-1"}};
    game.IosTokens = std::vector<IosToken>{{"token-2"}};
    game.LargeImages = std::vector<PromoImage>{{"B1_Medium_01.png"}, {"B1_Medium_02.png"}};
    game.SmallImages = std::vector<PromoImage>{{"B1_Small_01.png"}};
    store.Set("FanfaroConfig", CrossPromo{std::vector<OtherGame>{game, game}});
}

// Decryption and decoding of a blob already in memory: the store's own work on open.
void BM_DecodeBlob(benchmark::State& state) {
    StoreEngine bench;
    auto store = kernel::Hoardel::PersistentPath("BenchFile", {}, false);
    Fill(*store);
    const std::vector<std::uint8_t> blob = store->ToEncryptedBytes(store->StoredValues());
    state.counters["blob_bytes"] = static_cast<double>(blob.size());
    for (auto _ : state) benchmark::DoNotOptimize(store->FromDecryptedBytes(blob));
}
BENCHMARK(BM_DecodeBlob)->Unit(benchmark::kMicrosecond);

// Encoding and sealing without the write.
void BM_EncodeBlob(benchmark::State& state) {
    StoreEngine bench;
    auto store = kernel::Hoardel::PersistentPath("BenchFile", {}, false);
    Fill(*store);
    for (auto _ : state) benchmark::DoNotOptimize(store->ToEncryptedBytes(store->StoredValues()));
}
BENCHMARK(BM_EncodeBlob)->Unit(benchmark::kMicrosecond);

void BM_FileStoreOpenAndDecode(benchmark::State& state) {
    StoreEngine bench;
    auto store = kernel::Hoardel::PersistentPath("BenchFile", {}, false);
    Fill(*store);
    store->Save();
    for (auto _ : state) benchmark::DoNotOptimize(kernel::Hoardel::PersistentPath("BenchFile", {}, false));
}
BENCHMARK(BM_FileStoreOpenAndDecode)->Unit(benchmark::kMicrosecond);

// Encoding, sealing and the atomic write with its fsyncs.
void BM_FileStoreEncodeAndSave(benchmark::State& state) {
    StoreEngine bench;
    auto store = kernel::Hoardel::PersistentPath("BenchFile", {}, false);
    Fill(*store);
    for (auto _ : state) store->Save();
}
BENCHMARK(BM_FileStoreEncodeAndSave)->Unit(benchmark::kMicrosecond);

void BM_PreferencesStoreOpenAndDecode(benchmark::State& state) {
    StoreEngine bench;
    auto store = kernel::Hoardel::Preferences("BenchPrefs", {}, false);
    Fill(*store);
    store->Save();
    bench.Frame();
    for (auto _ : state) benchmark::DoNotOptimize(kernel::Hoardel::Preferences("BenchPrefs", {}, false));
}
BENCHMARK(BM_PreferencesStoreOpenAndDecode)->Unit(benchmark::kMicrosecond);

// Save and the drain that writes and flushes the preferences.
void BM_PreferencesStoreEncodeAndSave(benchmark::State& state) {
    StoreEngine bench;
    auto store = kernel::Hoardel::Preferences("BenchPrefs", {}, false);
    Fill(*store);
    for (auto _ : state) {
        store->Save();
        bench.Frame();
    }
}
BENCHMARK(BM_PreferencesStoreEncodeAndSave)->Unit(benchmark::kMicrosecond);

}  // namespace
