#include "consent/DataUsageConsentConfig.h"

#include "consent/EngineRegulationLookupService.h"
#include "consent/GoogleRegulationLookupService.h"
#include "engine/base/TypeName.h"

namespace consent {

std::shared_ptr<IGetAreaResultAsyncHandler> DataUsageConsentConfig::DataRegulationLookupService() {
    if (!_lookupMade) {
        _lookupMade = true;
        if (_lookupName == "EngineRegulationLookupService")
            _lookup = std::make_shared<EngineRegulationLookupService>();
        else if (_lookupName == "GoogleRegulationLookupService")
            _lookup = std::make_shared<GoogleRegulationLookupService>();
    }
    return _lookup;
}

void DataUsageConsentConfig::SetDataRegulationLookupService(
    std::shared_ptr<IGetAreaResultAsyncHandler> lookup) {
    _lookupMade = true;
    _lookup = std::move(lookup);
    _lookupName = _lookup ? engine::SimpleTypeName(typeid(*_lookup)) : "";
}

void DataUsageConsentConfig::Serialize(engine::Fields& fields) {
    ModuleConfig::Serialize(fields);
    fields.Field("Enabled", _enabled);
    fields.Field("DataRegulationLookupService", _lookupName);
    fields.Field("ForceCacheLocation", ForceCacheLocation);
    fields.Field("DefaultPopupTemplate", DefaultPopupTemplate);
    fields.Field("AgeRestriction", AgeRestriction);
    fields.Field("LocalizationDataStore", LocalizationDataStore);
    fields.Field("UseNativeTexts", UseNativeTexts);
    fields.Field("PreATTPopupEnabled", PreATTPopupEnabled);
    fields.Field("UsageDescription", UsageDescription);
}

}  // namespace consent
