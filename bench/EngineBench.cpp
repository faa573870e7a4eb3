#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/BenchEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/routine/Waits.h"

namespace {

// An engine on a virtual clock with its own resources (an empty template folder) and data.
struct EngineBench : bench::BenchEngine {
    EngineBench()
        : BenchEngine({.Name = "engine-bench", .Tweak = [](engine::EngineSettings& settings) {
                           std::filesystem::create_directories(settings.ResourcesFolder / "Templates");
                       }}) {}
};

class Idle : public engine::Component {
public:
    float Value = 0;
    engine::Ref<engine::GameObject> Link;
    void Serialize(engine::Fields& fields) override {
        fields.Field("Value", Value);
        fields.Field("Link", Link);
    }

protected:
    void OnFrame() override {}
};

void FrameWith10000IdleComponents(benchmark::State& state) {
    EngineBench bench;
    for (int i = 0; i < 10000; ++i) engine::GameObject::Create().AddComponent<Idle>();
    bench.Frame();
    for (auto _ : state) bench.Frame();
}
BENCHMARK(FrameWith10000IdleComponents)->Unit(benchmark::kMicrosecond);

class Waiter : public engine::Component {
public:
    engine::Routine WaitForever() {
        for (;;) co_await engine::NextFrame();
    }
};

void FrameWith10000RoutinesWaitingOneFrame(benchmark::State& state) {
    EngineBench bench;
    auto& host = engine::GameObject::Create().AddComponent<Waiter>();
    for (int i = 0; i < 10000; ++i) host.StartRoutine(host.WaitForever());
    bench.Frame();
    for (auto _ : state) bench.Frame();
}
BENCHMARK(FrameWith10000RoutinesWaitingOneFrame)->Unit(benchmark::kMicrosecond);

void InstantiateFiftyObjectTemplate(benchmark::State& state) {
    EngineBench bench;
    bench.engine->GetRegistry().AddComponent<Idle>();
    // A root with 49 descendants in chains of seven, each with a component that refers to
    // the root.
    nlohmann::json root = {{"name", "root"}, {"children", nlohmann::json::array()}};
    for (int chain = 0; chain < 7; ++chain) {
        nlohmann::json node = {
            {"name", "leaf"},
            {"components", {{{"type", "Idle"}, {"fields", {{"Value", 1}, {"Link", {{"ref", ""}}}}}}}}};
        for (int depth = 0; depth < 6; ++depth)
            node = {{"name", "n" + std::to_string(depth)},
                    {"components", {{{"type", "Idle"}, {"fields", {{"Value", depth}}}}}},
                    {"children", {node}}};
        root["children"].push_back(node);
    }
    std::ofstream(bench.folder / "resources/Templates/Fifty.json") << root.dump();
    auto fifty = bench.engine->GetResources().Load<engine::Template>("Templates/Fifty");
    if (!fifty) {
        state.SkipWithError("template did not load");
        return;
    }
    int made = 0;
    for (auto _ : state) {
        engine::GameObject& copy = engine::Instantiate(*fifty);
        benchmark::DoNotOptimize(&copy);
        state.PauseTiming();
        if (++made % 100 == 0) bench.Frame();  // destroy in batches, outside the timing
        engine::Destroy(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(InstantiateFiftyObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
