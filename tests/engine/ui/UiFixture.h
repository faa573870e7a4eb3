#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "engine/log/CapturingLogSink.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUi.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::ui::test {

// An engine on a virtual clock with the interface registered, a 1000 x 2000 screen and one
// canvas at scale 1. Packaged and persistent data sit in two folders under DataFolder().
class UiFixture : public engine::test::EngineFixture {
public:
    UiFixture()
        : EngineFixture({.Resources = "tests/engine/ui/data/resources",
                         .Tag = "engine-ui",
                         .Tweak =
                             [](EngineSettings& settings) {
                                 const std::filesystem::path root = settings.DataFolder;
                                 settings.PackagedFolder = root / "packaged";
                                 settings.DataFolder = root / "data";
                             },
                         .Deferred = true}) {
        // Started here so that the capture, made before this body, sees the engine's start.
        StartEngine();
        RegisterUi(Engine->GetRegistry());
        Ui().SetScreenSize({1000.0f, 2000.0f});
        CanvasObject = &GameObject::Create("Canvas");
        CanvasObject->AddComponent<RectTransform>();
        CanvasObject->AddComponent<Canvas>();
    }
    // The engine goes while the capture still listens.
    ~UiFixture() override { Engine.reset(); }

    UiSystem& Ui() { return Engine->System<UiSystem>(); }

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

    ScopedLogCapture Logs;
    GameObject* CanvasObject = nullptr;
};

}  // namespace engine::ui::test
