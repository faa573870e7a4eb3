// The template reader on any bytes: a template must load or be refused with a logged reason,
// never crash, and what loads must copy. A component with fields of every kind the reader
// fills stands for the game's.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/time/VirtualClock.h"

namespace {

class Authored final : public engine::Component {
public:
    void Serialize(engine::Fields& fields) override {
        fields.Field("Number", _number);
        fields.Field("Count", _count);
        fields.Field("Flag", _flag);
        fields.Field("Text", _text);
        fields.Field("Point", _point);
        fields.Field("Turn", _turn);
        fields.Field("Other", _other);
        fields.Field("Parts", _parts);
        fields.Field("Names", _names);
        fields.Field("Asset", _asset);
    }

private:
    float _number = 0;
    int _count = 0;
    bool _flag = false;
    std::string _text;
    engine::Vector3 _point;
    engine::Quaternion _turn = engine::Quaternion::Identity;
    engine::Ref<engine::Transform> _other;
    std::vector<engine::Ref<engine::GameObject>> _parts;
    std::vector<std::string> _names;
    std::shared_ptr<engine::Template> _asset;
};

struct Harness {
    Harness() {
        folder = std::filesystem::temp_directory_path() / ("template-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "resources" / "Fuzz");
        engine::Log::SetStderrLevel(engine::LogType::Exception);
        engine::EngineSettings settings;
        settings.FrameClock = &clock;
        settings.ResourcesFolder = folder / "resources";
        settings.DataFolder = folder / "data";
        settings.PackagedFolder = folder / "packaged";
        engine = std::make_unique<engine::Engine>(std::move(settings));
        engine->GetRegistry().AddComponent<Authored>("Authored");
        // A template that others may nest or point at.
        std::ofstream(folder / "resources" / "Fuzz" / "Nested.json")
            << R"({"name": "Nested", "components": [{"type": "Authored", "fields": {"Count": 2}}],
                  "children": [{"name": "Inner"}]})";
    }
    ~Harness() {
        engine.reset();
        std::filesystem::remove_all(folder);
    }

    engine::VirtualClock clock;
    std::filesystem::path folder;
    std::unique_ptr<engine::Engine> engine;
    int count = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    // A fresh path each time: loaded templates are kept by path.
    const std::string name = "Fuzz/Input" + std::to_string(harness.count++);
    const auto file = harness.folder / "resources" / (name + ".json");
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        auto loaded = harness.engine->GetResources().Load<engine::Template>(name);
        if (loaded) {
            engine::GameObject& copy = engine::Instantiate(*loaded);
            engine::Destroy(copy);
        }
    }
    harness.clock.Advance(0.02);
    harness.engine->RunFrame();
    harness.engine->GetResources().UnloadUnusedAssets();
    std::filesystem::remove(file);
    return 0;
}
