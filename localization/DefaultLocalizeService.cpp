#include "localization/DefaultLocalizeService.h"

#include <cstdint>
#include <exception>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/Files.h"
#include "kernel/logging/LogManager.h"
#include "localization/LanguageConfig.h"
#include "localization/LanguageFile.h"
#include "localization/LocalizationUtility.h"
#include "localization/Polyglen.h"
#include "platform/text/Format.h"

namespace localization {

namespace {

kernel::Logger& Logger() {
    return kernel::LogManager::GetLogger("DefaultLocalizeService");
}

// False, with the error line, for a file above the size limit: a huge file would cost its
// size several times over in memory and stall the start-up.
bool WithinSizeLimit(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return true;  // the read itself says what is wrong
    const double setting = engine::Engine::Current().GetSettings().GetDouble(
        DefaultLocalizeService::MAX_FILE_BYTES_SETTING, DefaultLocalizeService::DEFAULT_MAX_FILE_BYTES);
    const double limit = setting >= 0 ? setting : DefaultLocalizeService::DEFAULT_MAX_FILE_BYTES;
    if (static_cast<double>(size) <= limit) return true;
    Logger().Error("The language file " + path + " holds " + std::to_string(size) + " bytes, more than " +
                   DefaultLocalizeService::MAX_FILE_BYTES_SETTING + " (" +
                   std::to_string(static_cast<std::uintmax_t>(limit)) + "); it is not read");
    return false;
}

}  // namespace

void DefaultLocalizeService::LoadData(const std::string& code) {
    auto config = Polyglen::Config();
    const auto expected = config ? config->ExpectedHash(code) : std::nullopt;
    std::string recorded;
    const bool hasRecord = LocalizationUtility::TryGetHash(code, recorded);
    const std::string persistentFile = LocalizationUtility::PersistentLanguageFilePath(code);
    // Without an expected hash nothing tells whether the packaged file changed: copy afresh.
    if (!expected || !hasRecord || recorded != *expected || !engine::Files::Exists(persistentFile))
        ImportLanguage(code, expected.value_or(""));
    LocalizationUtility::CheckRootDirectory();

    _translations = {};
    if (engine::Files::Exists(persistentFile) && WithinSizeLimit(persistentFile)) {
        if (auto content = engine::Files::ReadAllText(persistentFile)) {
            LanguageFile::Result parsed = LanguageFile::Parse(*content);
            for (const std::string& line : parsed.EmptyTranslations)
                Logger().Warn("Empty translation: " + line);
            for (std::size_t line : parsed.InvalidUtf8Lines)
                Logger().Warn("Invalid UTF-8 in the language file of " + code + ", line " +
                              std::to_string(line));
            for (auto& [key, text] : parsed.Entries)
                if (!_translations.try_emplace(std::move(key), std::move(text)).second)
                    Logger().Warn("Duplicate key in " + code + ", the first text stays: " + key);
        }
    }
    SetBusy(false);
}

bool DefaultLocalizeService::ImportLanguage(const std::string& code, const std::string& expectedHash) {
    LocalizationUtility::CheckRootDirectory();
    const std::string source = LocalizationUtility::LocalLanguageFilePath(code);
    if (!WithinSizeLimit(source)) return false;
    try {
        auto bytes = engine::Files::ReadAllBytes(source);
        if (!bytes) {
            engine::Log::Info("Cannot import language " + code + ": " + source + " cannot be read");
            return false;
        }
        // WriteAllBytes writes a temporary file and renames it: never a partial copy.
        if (!engine::Files::WriteAllBytes(LocalizationUtility::PersistentLanguageFilePath(code), *bytes)) {
            engine::Log::Info("Cannot import language " + code + ": the copy cannot be written");
            return false;
        }
    } catch (const std::exception& exception) {
        engine::Log::Info(exception.what());
        return false;
    }
    LocalizationUtility::SetHash(code, expectedHash);
    return true;
}

bool DefaultLocalizeService::TryGet(std::string_view key, std::string& text) const {
    auto it = _translations.find(key);
    if (it == _translations.end()) return false;
    text = it->second;
    return true;
}

std::string DefaultLocalizeService::Get(std::string_view key, std::string_view fallback) const {
    auto it = _translations.find(key);
    return it == _translations.end() ? std::string(fallback) : it->second;
}

template <typename... Args>
std::string DefaultLocalizeService::Formatted(std::string_view key, std::string_view fallback,
                                              const Args&... args) const {
    const std::string format = Get(key, fallback);
    try {
        return platform::Format(format, args...);
    } catch (const std::exception& exception) {
        Logger().Error(format + ": " + exception.what());
    }
    try {
        return platform::Format(fallback, args...);
    } catch (const std::exception& exception) {
        // The caller's own fallback is broken too: show it as it is rather than nothing.
        Logger().Error(std::string(fallback) + ": " + exception.what());
        return std::string(fallback);
    }
}

std::string DefaultLocalizeService::GetFormatted(std::string_view key, std::string_view args0,
                                                 std::string_view fallback) const {
    return Formatted(key, fallback, args0);
}

std::string DefaultLocalizeService::GetFormatted(std::string_view key, std::string_view args0,
                                                 std::string_view args1, std::string_view fallback) const {
    return Formatted(key, fallback, args0, args1);
}

std::string DefaultLocalizeService::GetFormatted(std::string_view key, std::string_view args0,
                                                 std::string_view args1, std::string_view args2,
                                                 std::string_view fallback) const {
    return Formatted(key, fallback, args0, args1, args2);
}

void DefaultLocalizeService::InvokeLanguageChangeWhenReady() {
    Polyglen::InvokeLanguageChange();
}

}  // namespace localization
