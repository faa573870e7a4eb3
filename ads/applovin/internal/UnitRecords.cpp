#include "ads/applovin/internal/UnitRecords.h"

#include <memory>

#include "ads/applovin/internal/AdRecords.h"
#include "kernel/toolkit/DateTimeUtility.h"

namespace ads::applovin {

void UnitRecords::BeginLoad(const std::string& adUnitId, const char* format) {
    Data = StartRecord(adUnitId, format);
    ErrorData = std::make_shared<AdErrorDTO>();
    RevenueData = std::make_shared<AdRevenueDTO>();
}

void UnitRecords::EndLoad(IAd& ad, const std::string& adUnitId, const char* format,
                          const sdk::MaxAdInfo& info) {
    ad.Loaded().Raise();
    ad.LoadedStatusChanged().Raise();
    if (!Data) Data = StartRecord(adUnitId, format);
    FillRecord(*Data, info);
    ad.AdDataObtained().Raise(Data);
}

void UnitRecords::FailLoad(IAd& ad, int code) {
    const IAd::Record data = Data;
    ad.FailedToLoad().Raise();
    const IAd::ErrorRecord failure = ErrorRecord(AdOpError::Load, code);
    if (Data == data) ErrorData = failure;
    if (data) data->EndLoadingTime = kernel::DateTimeUtility::UtcNow();
    ad.ErrorDataObtained().Raise(data, failure);
}

IAd::RevenueRecord UnitRecords::Pay(double revenue, bool renew) {
    if (renew || !RevenueData) RevenueData = std::make_shared<AdRevenueDTO>();
    RevenueData->SetRevenue(revenue);
    return RevenueData;
}

}  // namespace ads::applovin
