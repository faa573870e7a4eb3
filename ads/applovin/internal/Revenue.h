#pragma once

#include "sdk/max/MaxAdInfo.h"

namespace ads::applovin {

// Revenues come from the network: a NaN, infinite or negative one means nothing, and is dropped
// with a warning before it reaches a unit choice or a record.
bool IsValidRevenue(double revenue);

// A load's info with an invalid revenue dropped to none (0): the unit then never wins a choice
// by it.
sdk::MaxAdInfo WithValidRevenue(const sdk::MaxAdInfo& info);

// Whether a paid revenue is kept; an invalid one is dropped.
bool KeepPaidRevenue(const sdk::MaxAdInfo& info);

}  // namespace ads::applovin
