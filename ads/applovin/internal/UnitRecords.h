#pragma once

#include <string>

#include "ads/glimmon/IAd.h"
#include "sdk/max/MaxAdInfo.h"

namespace ads::applovin {

// The records of one unit-level ad object and the events that end its loads: each load begins
// new records, a loaded callback fills the load's record, a failure keeps its own even when a
// listener starts the next load meanwhile.
struct UnitRecords {
    IAd::Record Data;
    IAd::RevenueRecord RevenueData;
    IAd::ErrorRecord ErrorData;

    void BeginLoad(const std::string& adUnitId, const char* format);
    // Raises `ad`'s Loaded and LoadedStatusChanged, then its AdDataObtained with the filled
    // record; a loaded callback that comes before any load still gets one.
    void EndLoad(IAd& ad, const std::string& adUnitId, const char* format, const sdk::MaxAdInfo& info);
    // Raises `ad`'s FailedToLoad, then its ErrorDataObtained with the failed load's records.
    void FailLoad(IAd& ad, int code);
    // The revenue record of one payment: a new one when `renew`, else the load's one, made when
    // none is there so that revenue before any load is not lost.
    IAd::RevenueRecord Pay(double revenue, bool renew);
};

}  // namespace ads::applovin
