#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/time/VirtualClock.h"
#include "engine/time/VirtualWallClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUi.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui::test {

// An engine on a virtual clock with the interface registered, a 1000 x 2000 screen and one
// canvas at scale 1.
class UiFixture : public ::testing::Test {
public:
    UiFixture() {
        _dataFolder = std::filesystem::temp_directory_path() /
                      ("engine-ui-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(_dataFolder);
        EngineSettings settings;
        settings.FrameClock = &Clock;
        settings.DeviceClock = &WallClock;
        settings.ResourcesFolder = std::filesystem::path(GAME_SOURCE_DIR) / "tests/engine/ui/data/resources";
        settings.PackagedFolder = _dataFolder / "packaged";
        settings.DataFolder = _dataFolder / "data";
        Engine = std::make_unique<engine::Engine>(std::move(settings));
        RegisterUi(Engine->GetRegistry());
        Ui().SetScreenSize({1000.0f, 2000.0f});
        CanvasObject = &GameObject::Create("Canvas");
        CanvasObject->AddComponent<RectTransform>();
        CanvasObject->AddComponent<Canvas>();
    }
    ~UiFixture() override {
        Engine.reset();
        std::filesystem::remove_all(_dataFolder);
    }

    UiSystem& Ui() { return Engine->System<UiSystem>(); }
    std::filesystem::path DataFolder() const { return _dataFolder; }

    void Frame(double seconds = 0.02) {
        Clock.Advance(seconds);
        Engine->RunFrame();
    }
    FrameRunner Runner() {
        return [this] { Frame(); };
    }

    // A child element with the given anchors (stretching when they differ) and size.
    GameObject& Element(GameObject& parent, std::string name, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 sizeDelta = {}, Vector2 position = {}) {
        GameObject& object = GameObject::Create(std::move(name));
        object.GetTransform().SetParent(&parent.GetTransform(), false);
        auto& rect = object.AddComponent<RectTransform>();
        rect.AnchorMin = anchorMin;
        rect.AnchorMax = anchorMax;
        rect.SizeDelta = sizeDelta;
        rect.AnchoredPosition = position;
        return object;
    }

    VirtualClock Clock;
    VirtualWallClock WallClock;
    ScopedLogCapture Logs;
    std::unique_ptr<engine::Engine> Engine;
    GameObject* CanvasObject = nullptr;

private:
    static inline int counter = 0;
    std::filesystem::path _dataFolder;
};

}  // namespace engine::ui::test
