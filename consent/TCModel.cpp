#include "consent/TCModel.h"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>

namespace consent {
namespace {

std::string Listed(const IdRanges& ranges) {
    std::string text;
    for (const auto& range : ranges) {
        if (!text.empty()) text += ',';
        text += std::to_string(range.First);
        if (range.Last != range.First) text += '-' + std::to_string(range.Last);
    }
    return text;
}

std::string Listed(const std::set<int>& ids) {
    IdRanges ranges;
    for (int id : ids) {
        if (!ranges.empty() && ranges.back().Last + 1 == id)
            ranges.back().Last = id;
        else
            ranges.push_back({id, id});
    }
    return Listed(ranges);
}

}  // namespace

bool TCModel::PublisherRestriction::Covers(int vendorId) const {
    auto after = std::upper_bound(Vendors.begin(), Vendors.end(), vendorId,
                                  [](int id, const IdRange& range) { return id < range.First; });
    return after != Vendors.begin() && std::prev(after)->Last >= vendorId;
}

std::string TCModel::ToJson() const {
    nlohmann::ordered_json json = {
        {"Version", Version},
        {"Created", Created},
        {"LastUpdated", LastUpdated},
        {"CmpId", CmpId},
        {"CmpVersion", CmpVersion},
        {"ConsentScreen", ConsentScreen},
        {"ConsentLanguage", ConsentLanguage},
        {"VendorListVersion", VendorListVersion},
        {"PolicyVersion", PolicyVersion},
        {"IsServiceSpecific", IsServiceSpecific},
        {"UseNonStandardTexts", UseNonStandardTexts},
        {"SpecialFeatureOptIns", Listed(SpecialFeatureOptIns)},
        {"PurposeConsents", Listed(PurposeConsents)},
        {"PurposeLegitimateInterests", Listed(PurposeLegitimateInterests)},
        {"PurposeOneTreatment", PurposeOneTreatment},
        {"PublisherCountryCode", PublisherCountryCode},
        {"VendorConsents", Listed(VendorConsents)},
        {"VendorLegitimateInterests", Listed(VendorLegitimateInterests)},
    };
    auto& restrictions = json["PublisherRestrictions"] = nlohmann::ordered_json::array();
    for (const auto& restriction : PublisherRestrictions)
        restrictions.push_back({{"PurposeId", restriction.PurposeId},
                                {"RestrictionType", restriction.RestrictionType},
                                {"Vendors", Listed(restriction.Vendors)}});
    if (DisclosedVendors) json["DisclosedVendors"] = Listed(*DisclosedVendors);
    if (AllowedVendors) json["AllowedVendors"] = Listed(*AllowedVendors);
    if (Publisher)
        json["Publisher"] = {
            {"PurposeConsents", Listed(Publisher->PurposeConsents)},
            {"PurposeLegitimateInterests", Listed(Publisher->PurposeLegitimateInterests)},
            {"NumCustomPurposes", Publisher->NumCustomPurposes},
            {"CustomPurposeConsents", Listed(Publisher->CustomPurposeConsents)},
            {"CustomPurposeLegitimateInterests", Listed(Publisher->CustomPurposeLegitimateInterests)}};
    return json.dump(2);
}

}  // namespace consent
