#include "ads/glimmon/DataUsageConsentSource.h"

#include "consent/DataUsageConsentManager.h"

namespace ads {

// The two enumerations carry the consent module's values one to one.
static_assert(static_cast<int>(IConsentSource::UserResponse::No) ==
              static_cast<int>(consent::UserResponse::No));
static_assert(static_cast<int>(IConsentSource::Area::California) ==
              static_cast<int>(consent::Area::California));

void DataUsageConsentSource::WhenReady(std::function<void(kernel::InitializationResult)> callback) {
    consent::DataUsageConsentManager::Instance().WhenReady(std::move(callback));
}

bool DataUsageConsentSource::Ready() const {
    return consent::DataUsageConsentManager::Instance().Ready();
}

IConsentSource::UserResponse DataUsageConsentSource::GetConsent(const std::string& key) {
    return static_cast<UserResponse>(consent::DataUsageConsentManager::GetConsent(key));
}

IConsentSource::Area DataUsageConsentSource::CurrentArea() {
    return static_cast<Area>(consent::DataUsageConsentManager::CurrentArea());
}

void DataUsageConsentSource::WhenConsentUpdated(std::function<void()> handler) {
    consent::DataUsageConsentManager::ConsentUpdated().Subscribe(std::move(handler));
}

}  // namespace ads
