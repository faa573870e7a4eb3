/*
 * Keeps the named loggers and one process-wide level in a single registry, built on first access.
 * GetLogger and CreateLogger look names up there and add what is absent, while the per-level
 * helpers ask the given log whether it is enabled and wrap it in a LogMethod only then.
 */
#include "kernel/logging/LogManager.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "kernel/logging/LoggerConfig.h"

namespace kernel {
namespace {

struct Registry {
    // Runs once per process, so if the first access comes before an engine exists, the configured
    // levels are not picked up later.
    Registry() {
        // No engine yet means no packaged resources: as with a missing asset, every logger
        // follows the global level.
        if (!engine::Engine::HasCurrent()) return;
        auto config = engine::Engine::Current().GetResources().Load<LoggerConfig>(LoggerConfig::ResourcePath);
        if (!config) return;
        // The first entry of a name wins: "Net" listed with Warn and then with Debug stays at
        // Warn.
        for (const auto& entry : config->Loggers)
            if (!loggers.contains(entry.Name))
                loggers.emplace(entry.Name, std::make_unique<Logger>(entry.Name, entry.Level));
    }

    std::atomic<LogLevel> globalLevel{LogLevel::Debug};
    // The transparent comparator lets find take a string_view without building a string. Loggers
    // sit behind pointers because they can be neither copied nor moved.
    std::map<std::string, std::unique_ptr<Logger>, std::less<>> loggers;
};

// Concurrent first calls wait for one construction. Registry's constructor must not lead back
// here, as re-entering a static's initialization is undefined.
Registry& Instance() {
    static Registry registry;
    return registry;
}

// The result holds a bare pointer to log, so log must outlive it.
std::optional<LogMethod> MethodIf(bool enabled, const ILog& log, LogLevel level) {
    if (!enabled) return std::nullopt;
    return LogMethod{&log, level};
}

}  // namespace

Logger& LogManager::GetLogger(std::string_view name, Logger::LevelFunction levelFunc) {
    auto& loggers = Instance().loggers;
    if (auto found = loggers.find(name); found != loggers.end()) return *found->second;
    auto logger = std::make_unique<Logger>(std::string(name), std::move(levelFunc));
    return *loggers.emplace(std::string(name), std::move(logger)).first->second;
}

void LogManager::CreateLogger(std::string_view name, LogLevel level) {
    auto& loggers = Instance().loggers;
    if (loggers.find(name) != loggers.end()) return;
    loggers.emplace(std::string(name), std::make_unique<Logger>(std::string(name), level));
}

std::optional<LogMethod> LogManager::Debug(const ILog& log) {
    return MethodIf(log.IsDebugEnabled(), log, LogLevel::Debug);
}
std::optional<LogMethod> LogManager::Info(const ILog& log) {
    return MethodIf(log.IsInfoEnabled(), log, LogLevel::Info);
}
std::optional<LogMethod> LogManager::Warn(const ILog& log) {
    return MethodIf(log.IsWarnEnabled(), log, LogLevel::Warn);
}
std::optional<LogMethod> LogManager::Error(const ILog& log) {
    return MethodIf(log.IsErrorEnabled(), log, LogLevel::Error);
}
std::optional<LogMethod> LogManager::Fatal(const ILog& log) {
    return MethodIf(log.IsFatalEnabled(), log, LogLevel::Fatal);
}

LogLevel LogManager::GlobalLevel() {
    // Relaxed order is enough because the level stands alone and publishes no other data.
    return Instance().globalLevel.load(std::memory_order_relaxed);
}
void LogManager::SetGlobalLevel(LogLevel level) {
    Instance().globalLevel.store(level, std::memory_order_relaxed);
}

}  // namespace kernel
