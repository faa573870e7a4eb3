#pragma once

#include <memory>
#include <string>

#include "consent/IGetAreaResultAsyncHandler.h"
#include "engine/core/Template.h"
#include "kernel/module/ModuleConfig.h"
#include "localization/BaseDataStore.h"

namespace consent {

// The consent module's asset, "Config/DataUsageConsentConfig".
class DataUsageConsentConfig : public kernel::ModuleConfig {
public:
    bool ForceCacheLocation = false;
    // The popup the default flow copies; its root carries a ConsentPromptViewBase.
    std::shared_ptr<engine::Template> DefaultPopupTemplate;
    int AgeRestriction = 16;
    // Authored with the asset; nothing reads it (the popup's localized view names its own store).
    std::shared_ptr<localization::BaseDataStore> LocalizationDataStore;
    bool UseNativeTexts = true;
    bool PreATTPopupEnabled = true;
    std::string UsageDescription =
        "Your data will only be used to deliver personalized ads and content to you";

    bool Enabled() const override { return _enabled; }
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    bool InternetRequired() const override { return false; }

    // The area lookup the asset names by class ("EngineRegulationLookupService" or
    // "GoogleRegulationLookupService"), made on the first read and kept with the asset; none
    // for an empty or unknown name.
    std::shared_ptr<IGetAreaResultAsyncHandler> DataRegulationLookupService();
    const std::string& DataRegulationLookupServiceName() const { return _lookupName; }
    // Replaces the lookup, for hosts that make their own.
    void SetDataRegulationLookupService(std::shared_ptr<IGetAreaResultAsyncHandler> lookup);

    void Serialize(engine::Fields& fields) override;

private:
    bool _enabled = true;
    std::string _lookupName = "EngineRegulationLookupService";
    bool _lookupMade = false;
    std::shared_ptr<IGetAreaResultAsyncHandler> _lookup;
};

}  // namespace consent
