#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/debug/DebugOption.h"
#include "engine/debug/DebugOptionContainer.h"

namespace engine {

class Engine;

// The in-game debug console: options and buttons grouped into pages by their category, and
// sorted within a page by sort priority (then by the order they came in). Options come in one
// by one or as whole containers. Main thread only.
//
// Headless runs drive it with the "debug" command of the input script (double quotes keep
// blanks inside one argument):
//
//   debug open | close
//   debug list
//   debug show <page>
//   debug set <page> <option> <value>
//   debug press <page> <button>
//
// What "list" and "show" print, and every refusal, go to the platform log under the tag
// "Debug". Only "open" and "close" work while the console is down.
class DebugConsole : public EngineSystem {
public:
    static constexpr const char* LOG_TAG = "Debug";
    static constexpr const char* COMMAND_VERB = "debug";

    // Registers the "debug" command; starts up when the setting "debug.consoleUp" says so.
    explicit DebugConsole(Engine& engine);
    ~DebugConsole() override;
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    bool IsUp() const { return _up; }
    void SetUp(bool up) { _up = up; }

    // Adding what is already there changes nothing.
    void AddOption(std::shared_ptr<DebugOption> option);
    bool RemoveOption(const std::shared_ptr<DebugOption>& option);
    void AddContainer(std::shared_ptr<DebugOptionContainer> container);
    bool RemoveContainer(const std::shared_ptr<DebugOptionContainer>& container);
    bool HasContainer(const std::shared_ptr<DebugOptionContainer>& container) const;

    // Page names, sorted.
    std::vector<std::string> Pages() const;
    // The options shown on a page, in display order.
    std::vector<std::shared_ptr<DebugOption>> PageOptions(const std::string& page) const;
    // The first option of that name on the page, in display order.
    std::shared_ptr<DebugOption> FindOption(const std::string& page, const std::string& name) const;

    // Runs one command (the words after "debug"). False when it was refused; the reason is
    // logged as a warning.
    bool Execute(const std::vector<std::string>& args);

private:
    std::vector<std::shared_ptr<DebugOption>> AllOptions() const;
    bool Refuse(const std::string& reason) const;
    bool List() const;
    bool Show(const std::string& page) const;
    bool Set(const std::string& page, const std::string& name, const std::string& value);
    bool Press(const std::string& page, const std::string& name);

    Engine& _engine;
    bool _up = false;
    // In the order they came; options first, then containers, when a page is shown.
    std::vector<std::shared_ptr<DebugOption>> _options;
    std::vector<std::shared_ptr<DebugOptionContainer>> _containers;
};

}  // namespace engine
