#pragma once

#include <functional>

#include <string>

#include "kernel/toolkit/IAsyncInitialize.h"

namespace ads {

// What the Admost bridge needs of the data-usage consent module: its readiness, the user's
// answer for one consent-map key and the regulation area. The enumerations carry the consent
// module's own values, so an adapter over the module converts them one to one.
class IConsentSource : public kernel::IAsyncInitialize {
public:
    enum class UserResponse { Unknown = 0, Yes = 1, No = 2 };
    enum class Area { Safe = 0, EuropeEconomicArea = 1, California = 2 };

    virtual bool Ready() const = 0;
    virtual UserResponse GetConsent(const std::string& key) = 0;
    virtual Area CurrentArea() = 0;
    // Calls `handler` on the main thread after every later update of the consent; a source
    // whose answers never change keeps this default.
    virtual void WhenConsentUpdated(std::function<void()> /*handler*/) {}
};

}  // namespace ads
