#pragma once

#include <functional>
#include <string>

#include "ads/glimmon/IConsentSource.h"

namespace ads {

// The data-usage consent module as the Admost bridge reads it.
class DataUsageConsentSource final : public IConsentSource {
public:
    void WhenReady(std::function<void(kernel::InitializationResult)> callback) override;
    bool Ready() const override;
    UserResponse GetConsent(const std::string& key) override;
    Area CurrentArea() override;
    void WhenConsentUpdated(std::function<void()> handler) override;
};

}  // namespace ads
