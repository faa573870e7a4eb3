#pragma once

#include <cstdint>

#include "ads/glimmon/DummyMediationServiceConfig.h"
#include "ads/glimmon/IAdFullScreen.h"
#include "ads/glimmon/IAdPartialScreen.h"
#include "ads/glimmon/internal/DummyRecords.h"
#include "engine/routine/Routine.h"
#include "kernel/logging/ILog.h"

namespace ads::internal {

// What one simulated format loads by.
struct DummyLoadTraits {
    // The format text of its records.
    const char* Format;
    bool DummyMediationServiceConfig::*LoadSuccessfully;
    std::int32_t DummyMediationServiceConfig::*LoadDelay;
    const char* LoadedLine;
    const char* LoadFailedLine;
};

// What the simulated full-screen and partial-screen ads share: the flags and records, and a
// load that ends after the configured delay in real time as the configuration says. When a
// load begins and how showing works is the derived class's. Main thread only.
template <typename TInterface>
class DummyAd : public TInterface {
public:
    bool Enabled() const override { return true; }
    bool IsLoaded() const override { return _isLoaded; }
    bool IsLoading() const override { return _isLoading; }
    IAd::Record Data() const override { return _records.Data; }
    IAd::RevenueRecord RevenueData() const override { return _records.RevenueData; }
    IAd::ErrorRecord ErrorData() const override { return _records.ErrorData; }

    void Initialize() override {}

protected:
    explicit DummyAd(const DummyLoadTraits& traits) : _loadTraits(traits) {}

    static const DummyMediationServiceConfig& Config();
    static const kernel::ILog& Log();
    // Where a load fails at once.
    static bool Offline();

    // Begins the records of a load that the caller marked as loading, and ends it after the
    // configured delay; at once without one.
    void StartLoad();

    bool _isLoaded = false;
    bool _isLoading = false;
    DummyRecords _records;

private:
    engine::Routine LoadAfter(std::int32_t seconds);
    void EndLoad();

    const DummyLoadTraits& _loadTraits;
};

extern template class DummyAd<IAdFullScreen>;
extern template class DummyAd<IAdPartialScreen>;

}  // namespace ads::internal
