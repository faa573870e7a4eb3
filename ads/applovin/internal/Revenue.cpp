#include "ads/applovin/internal/Revenue.h"

#include <cmath>

#include "ads/applovin/ApplovinMediationService.h"

namespace ads::applovin {
namespace {

void WarnDropped(const sdk::MaxAdInfo& info, const char* what) {
    ApplovinMediationService::Instance().Logger().WarnFormat(
        "Dropped the {0} revenue {1} of {2}: not a finite amount of at least 0",
        {what, std::to_string(info.Revenue), info.AdUnitIdentifier});
}

}  // namespace

bool IsValidRevenue(double revenue) {
    return std::isfinite(revenue) && revenue >= 0;
}

sdk::MaxAdInfo WithValidRevenue(const sdk::MaxAdInfo& info) {
    if (IsValidRevenue(info.Revenue)) return info;
    WarnDropped(info, "load");
    sdk::MaxAdInfo valid = info;
    valid.Revenue = 0;
    return valid;
}

bool KeepPaidRevenue(const sdk::MaxAdInfo& info) {
    if (IsValidRevenue(info.Revenue)) return true;
    WarnDropped(info, "paid");
    return false;
}

}  // namespace ads::applovin
