#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "engine/log/CapturingLogSink.h"
#include "kernel/toolkit/SingletonReset.h"
#include "localization/LanguageConfig.h"
#include "localization/Polyglen.h"
#include "tests/engine/core/EngineFixture.h"

namespace localization::test {

// A configuration with the given locales, each active unless listed as inactive; "en" is the
// default language.
inline std::shared_ptr<LanguageConfig> MakeConfig(std::initializer_list<std::string> codes,
                                                  std::initializer_list<std::string> inactive = {}) {
    auto config = std::make_shared<LanguageConfig>();
    for (const std::string& code : codes) {
        config->locales.push_back(Locale{code});
        const bool active = std::find(inactive.begin(), inactive.end(), code) == inactive.end();
        config->ActiveLocaleSettings.push_back({Name(&config->locales.back()), active});
    }
    return config;
}

// An engine on the virtual clock with the test resources (no configuration: tests hand theirs in), a fresh
// data folder and a packaged folder of its own, the log captured, and the device language given by the
// setting.
class LocalizationFixture : public ::testing::Test {
protected:
    LocalizationFixture()
        : Harness(
              {.Resources = "tests/localization/data/resources", .Tag = "localization", .Deferred = true}),
          _packaged(Harness.DataFolder().string() + "-packaged") {
        kernel::ResetSingletons();
        std::filesystem::create_directories(_packaged / "Languages");
    }
    ~LocalizationFixture() override {
        Harness.Engine.reset();
        kernel::ResetSingletons();
        std::filesystem::remove_all(_packaged);
    }

    // A new run on the same data folder: the earlier engine shuts down (flushing preferences)
    // first. The configuration, when given, stands in for the packaged one.
    void Launch(const std::string& deviceLanguage, std::shared_ptr<LanguageConfig> config = nullptr) {
        Harness.Engine.reset();
        Harness.StartEngine([&](engine::EngineSettings& settings) {
            settings.PackagedFolder = _packaged;
            settings.Settings.Set("localization.deviceLanguage", deviceLanguage);
            settings.Settings.Merge(MoreSettings);
        });
        if (config) Polyglen::SetConfig(std::move(config));
    }
    // Launch, then the facade's own start as the load-time hook runs it.
    void Boot(const std::string& deviceLanguage, std::shared_ptr<LanguageConfig> config = nullptr) {
        Launch(deviceLanguage, std::move(config));
        Polyglen::InjectDefault();
    }

    void WritePackaged(const std::string& code, const std::string& content) {
        std::ofstream(_packaged / "Languages" / (code + ".txt"), std::ios::binary) << content;
    }
    std::filesystem::path PersistentFile(const std::string& code) const {
        return Harness.DataFolder() / "Languages" / (code + ".txt");
    }
    engine::Preferences& Prefs() { return Harness.Engine->Prefs(); }
    ILocalizeService& Service() { return *Polyglen::Instance()->MainService(); }

    engine::test::EngineHarness Harness;
    engine::ScopedLogCapture Log;
    // Merged into the settings of every later launch.
    nlohmann::json MoreSettings = nlohmann::json::object();

private:
    std::filesystem::path _packaged;
};

}  // namespace localization::test
