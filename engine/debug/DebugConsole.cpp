#include "engine/debug/DebugConsole.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <exception>
#include <set>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/debug/DebugValue.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

std::string Number(double value) {
    std::array<char, 64> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : "?";
}

std::string Describe(const DebugOption& option) {
    if (option.IsButton()) return "  " + option.Name() + " [button]";
    std::string line = "  " + option.Name() + " = " + option.ValueText();
    if (const auto& range = option.GetRange())
        line += " [" + Number(range->Min) + ".." + Number(range->Max) + "]";
    if (option.ReadOnly()) line += " (read-only)";
    return line;
}

void Info(const std::string& message) {
    Log::Write(LogType::Info, DebugConsole::LOG_TAG, message);
}

}  // namespace

DebugConsole::DebugConsole(Engine& engine) : _engine(engine) {
    _up = engine.GetSettings().GetBool("debug.consoleUp", false);
    _engine.GetInput().RegisterCommand(COMMAND_VERB, [this](const std::vector<std::string>& args) {
        // A getter, setter or button that throws must not take the input poll down with it.
        try {
            Execute(args);
        } catch (const std::exception& exception) {
            Log::Exception(exception, LogContext{LOG_TAG});
        } catch (...) {
            Log::Exception("unknown exception", LogContext{LOG_TAG});
        }
    });
}

DebugConsole::~DebugConsole() {
    // The input outlives the engine's systems; later commands must not reach a dead console.
    _engine.GetInput().RegisterCommand(COMMAND_VERB, [](const std::vector<std::string>&) {});
}

void DebugConsole::AddOption(std::shared_ptr<DebugOption> option) {
    if (!option || std::find(_options.begin(), _options.end(), option) != _options.end()) return;
    _options.push_back(std::move(option));
}

bool DebugConsole::RemoveOption(const std::shared_ptr<DebugOption>& option) {
    auto it = std::find(_options.begin(), _options.end(), option);
    if (it == _options.end()) return false;
    _options.erase(it);
    return true;
}

void DebugConsole::AddContainer(std::shared_ptr<DebugOptionContainer> container) {
    if (!container || HasContainer(container)) return;
    _containers.push_back(std::move(container));
}

bool DebugConsole::RemoveContainer(const std::shared_ptr<DebugOptionContainer>& container) {
    auto it = std::find(_containers.begin(), _containers.end(), container);
    if (it == _containers.end()) return false;
    _containers.erase(it);
    return true;
}

bool DebugConsole::HasContainer(const std::shared_ptr<DebugOptionContainer>& container) const {
    return std::find(_containers.begin(), _containers.end(), container) != _containers.end();
}

std::vector<std::shared_ptr<DebugOption>> DebugConsole::AllOptions() const {
    std::vector<std::shared_ptr<DebugOption>> all = _options;
    for (const auto& container : _containers)
        all.insert(all.end(), container->Options().begin(), container->Options().end());
    return all;
}

std::vector<std::string> DebugConsole::Pages() const {
    std::set<std::string> pages;
    for (const auto& option : AllOptions()) pages.insert(option->Category());
    return {pages.begin(), pages.end()};
}

std::vector<std::shared_ptr<DebugOption>> DebugConsole::PageOptions(const std::string& page) const {
    std::vector<std::shared_ptr<DebugOption>> options;
    for (auto& option : AllOptions())
        if (option->Category() == page) options.push_back(std::move(option));
    std::stable_sort(options.begin(), options.end(),
                     [](const auto& a, const auto& b) { return a->SortPriority() < b->SortPriority(); });
    return options;
}

std::shared_ptr<DebugOption> DebugConsole::FindOption(const std::string& page,
                                                      const std::string& name) const {
    for (auto& option : PageOptions(page))
        if (option->Name() == name) return option;
    return nullptr;
}

bool DebugConsole::Refuse(const std::string& reason) const {
    Log::Write(LogType::Warning, LOG_TAG, reason);
    return false;
}

bool DebugConsole::Execute(const std::vector<std::string>& args) {
    if (args.empty()) return Refuse("Usage: debug open|close|list|show|set|press ...");
    const std::string& verb = args[0];
    if (verb == "open" || verb == "close") {
        if (args.size() != 1) return Refuse("Usage: debug " + verb);
        _up = verb == "open";
        Info(_up ? "Debug console up" : "Debug console down");
        return true;
    }
    if (verb != "list" && verb != "show" && verb != "set" && verb != "press")
        return Refuse("Unknown debug command \"" + verb + "\"");
    if (!_up) return Refuse("The debug console is not up");
    if (verb == "list") {
        if (args.size() != 1) return Refuse("Usage: debug list");
        return List();
    }
    if (verb == "show") {
        if (args.size() != 2) return Refuse("Usage: debug show <page>");
        return Show(args[1]);
    }
    if (verb == "set") {
        if (args.size() != 4) return Refuse("Usage: debug set <page> <option> <value>");
        return Set(args[1], args[2], args[3]);
    }
    if (args.size() != 3) return Refuse("Usage: debug press <page> <button>");
    return Press(args[1], args[2]);
}

bool DebugConsole::List() const {
    const auto pages = Pages();
    if (pages.empty()) Info("No debug pages");
    for (const auto& page : pages)
        Info("Page " + page + " (" + std::to_string(PageOptions(page).size()) + " options)");
    return true;
}

bool DebugConsole::Show(const std::string& page) const {
    const auto options = PageOptions(page);
    if (options.empty()) return Refuse("No debug page \"" + page + "\"");
    Info("Page " + page + ":");
    for (const auto& option : options) Info(Describe(*option));
    return true;
}

bool DebugConsole::Set(const std::string& page, const std::string& name, const std::string& value) {
    auto option = FindOption(page, name);
    if (!option) return Refuse("No option \"" + name + "\" on page \"" + page + "\"");
    std::string error;
    if (!option->TrySet(value, &error)) return Refuse("Cannot set " + page + "/" + name + ": " + error);
    Info(page + "/" + name + " = " + option->ValueText());
    return true;
}

bool DebugConsole::Press(const std::string& page, const std::string& name) {
    auto option = FindOption(page, name);
    if (!option) return Refuse("No button \"" + name + "\" on page \"" + page + "\"");
    if (!option->IsButton()) return Refuse("Cannot press " + page + "/" + name + ": it is not a button");
    Info("Pressed " + page + "/" + name);
    // Held by `option`: the button may take its own container off the console.
    option->Press();
    return true;
}

}  // namespace engine
