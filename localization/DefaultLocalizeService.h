#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "localization/BaseLocalizeHelper.h"
#include "localization/ILocalizeService.h"

namespace localization {

// The main text service: the texts of one language at a time, read from the language's file
// in the persistent data folder. Before a language is read the first time, and again whenever
// its packaged file has a new expected hash (or the copy went missing), the packaged file is
// copied there.
//
// A language file larger than the setting "localization.maxLanguageFileBytes" is neither copied
// nor read (an error line says so): the texts then fall back to the callers' own.
class DefaultLocalizeService final : public BaseLocalizeHelper, public ILocalizeService {
public:
    static constexpr const char* MAX_FILE_BYTES_SETTING = "localization.maxLanguageFileBytes";
    static constexpr double DEFAULT_MAX_FILE_BYTES = 1 << 20;

    DefaultLocalizeService() = default;

    // Copies the packaged file of the language over the persistent one. The hash is recorded
    // only when the copy is complete, so a failed copy is tried again at the next load.
    bool ImportLanguage(const std::string& code, const std::string& expectedHash);

    bool TryGet(std::string_view key, std::string& text) const override;
    std::string Get(std::string_view key, std::string_view fallback) const override;
    std::string GetFormatted(std::string_view key, std::string_view args0,
                             std::string_view fallback) const override;
    std::string GetFormatted(std::string_view key, std::string_view args0, std::string_view args1,
                             std::string_view fallback) const override;
    std::string GetFormatted(std::string_view key, std::string_view args0, std::string_view args1,
                             std::string_view args2, std::string_view fallback) const override;
    void InvokeLanguageChangeWhenReady() override;

    std::size_t Count() const { return _translations.size(); }

protected:
    void LoadData(const std::string& code) override;
    void UnloadData() override {}
    std::string LoggerName() const override { return "DefaultLocalizeService"; }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    template <typename... Args>
    std::string Formatted(std::string_view key, std::string_view fallback, const Args&... args) const;

    std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>> _translations;
};

}  // namespace localization
