#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "engine/base/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/debug/DebugConsole.h"
#include "engine/debug/DebugOption.h"
#include "engine/debug/DebugOptionContainer.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "kernel/toolkit/InitializationResult.h"
#include "kernel/toolkit/MainThreadDispatcher.h"
#include "kernel/toolkit/Singleton.h"

namespace kernel {

// Base of a module's page in the debug console. The readiness options go straight into the
// console under the module's type name; the module's own options sit in a container that two
// buttons show and hide, so the page opens collapsed. Main thread only.
template <typename TModuleDebugger, typename TModule, typename TModuleConfig>
class ModuleDebugger : public Singleton<TModuleDebugger> {
public:
    static constexpr std::int32_t LOWEST_PRIORITY = std::numeric_limits<std::int32_t>::min();
    // How long after the request the page is built, in seconds of real time.
    static constexpr double BUILD_DELAY = 5.0;

    // Builds the page BUILD_DELAY seconds after the dispatcher's next drain, when the console is
    // up then; otherwise nothing is shown.
    void Initialize() {
        if (_initialized) return;
        if (auto* dispatcher = MainThreadDispatcher::Instance()) dispatcher->Enqueue(Build());
    }

    bool Initialized() const { return _initialized; }

protected:
    using Container = std::shared_ptr<engine::DebugOptionContainer>;

    ModuleDebugger()
        : _addOptionalContainer(std::make_shared<engine::DebugOptionContainer>()),
          OptionalContainer(std::make_shared<engine::DebugOptionContainer>()) {}
    virtual ~ModuleDebugger() = default;

    static TModule& Module() { return TModule::Instance(); }
    static std::shared_ptr<TModuleConfig> ModuleConfig() { return TModule::Config(); }
    static std::string Category() { return engine::TypeName<TModule>(); }
    static engine::DebugConsole& Console() {
        return engine::Engine::Current().System<engine::DebugConsole>();
    }

    virtual void InitializeRequiredParameters() {
        std::int32_t priority = LOWEST_PRIORITY;
        // A missing asset reads as disabled, never as a crash of the page.
        AddRequiredView<bool>(
            "Enabled",
            [] {
                auto config = ModuleConfig();
                return config && config->Enabled();
            },
            nullptr, priority++);
        AddRequiredView<bool>(
            "Ready", [] { return Module().Ready(); }, nullptr, priority++);
        AddRequiredView<std::string>(
            "State", [] { return std::string(ToString(Module().State().Value())); }, nullptr, priority++);
        AddRequiredView<std::string>(
            "FailureReason", [] { return std::string(ToString(Module().FailureReason())); }, nullptr,
            priority++);
        auto config = ModuleConfig();
        if (!config || !config->AutoInitialize)
            AddRequiredButton(
                "Initialize", [] { Module().Initialize(); }, priority);
        ++priority;
        AddRequiredView<double>(
            "InitializationDuration", [] { return Module().InitializationDuration(); }, nullptr, priority);

        AddButton(
            _addOptionalContainer, "ExpandOptions", [this] { ExpandOptions(); }, 0);
        AddButton(
            OptionalContainer, "CollapseOptions", [this] { CollapseOptions(); }, 0);
        Console().AddContainer(_addOptionalContainer);
    }

    virtual void InitializeOptionalParameters() = 0;

    template <typename T>
    void AddRequiredView(std::string name, std::function<T()> getter, std::function<void(T)> setter,
                         std::int32_t sortPriority) {
        Console().AddOption(engine::DebugOption::View<T>(std::move(name), std::move(getter),
                                                         std::move(setter), Category(), sortPriority));
    }
    void AddRequiredButton(std::string name, std::function<void()> callback, std::int32_t sortPriority) {
        Console().AddOption(
            engine::DebugOption::Button(std::move(name), std::move(callback), Category(), sortPriority));
    }
    template <typename T>
    void AddOptionalView(std::string name, std::function<T()> getter, std::function<void(T)> setter,
                         std::int32_t sortPriority) {
        AddView<T>(OptionalContainer, std::move(name), std::move(getter), std::move(setter), sortPriority);
    }
    void AddOptionalButton(std::string name, std::function<void()> callback, std::int32_t sortPriority) {
        AddButton(OptionalContainer, std::move(name), std::move(callback), sortPriority);
    }
    template <typename T>
    void AddView(const Container& container, std::string name, std::function<T()> getter,
                 std::function<void(T)> setter, std::int32_t sortPriority) {
        container->AddOption(engine::DebugOption::View<T>(std::move(name), std::move(getter),
                                                          std::move(setter), Category(), sortPriority));
    }
    void AddButton(const Container& container, std::string name, std::function<void()> callback,
                   std::int32_t sortPriority) {
        container->AddOption(
            engine::DebugOption::Button(std::move(name), std::move(callback), Category(), sortPriority));
    }

    // Drops every optional option but the leading "CollapseOptions", shows the page collapsed and
    // asks the page for its optional options again.
    void RefreshOptionalContainer() {
        const std::size_t count = OptionalContainer->Count();
        for (std::size_t i = 1; i < count; ++i) OptionalContainer->RemoveOptionAt(1);
        CollapseOptions();
        InitializeOptionalParameters();
    }

private:
    Container _addOptionalContainer;

protected:
    Container OptionalContainer;

private:
    engine::Routine Build() {
        co_await engine::SecondsRealtime(BUILD_DELAY);
        if (_initialized || !Console().IsUp()) co_return;
        InitializeRequiredParameters();
        InitializeOptionalParameters();
        _initialized = true;
    }

    void ExpandOptions() {
        Console().AddContainer(OptionalContainer);
        Console().RemoveContainer(_addOptionalContainer);
    }
    void CollapseOptions() {
        Console().RemoveContainer(OptionalContainer);
        Console().AddContainer(_addOptionalContainer);
    }

    bool _initialized = false;
};

}  // namespace kernel
