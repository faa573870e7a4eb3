#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace consent {

// Ids from First to Last, both included.
struct IdRange {
    int First = 0;
    int Last = 0;
    bool operator==(const IdRange&) const = default;
};
// Sorted, neither overlapping nor touching: a few bits of a TC string can name 65535 ids, and
// a string can hold thousands of such lists.
using IdRanges = std::vector<IdRange>;

// A decoded TCF version 2 TC string. Times are deciseconds since the Unix epoch, as the string
// holds them; id sets hold the ids whose bit is set.
struct TCModel {
    struct PublisherRestriction {
        int PurposeId = 0;
        int RestrictionType = 0;  // 0 not allowed, 1 require consent, 2 require legitimate interest
        IdRanges Vendors;

        bool Covers(int vendorId) const;
    };

    int Version = 0;
    std::int64_t Created = 0;
    std::int64_t LastUpdated = 0;
    int CmpId = 0;
    int CmpVersion = 0;
    int ConsentScreen = 0;
    std::string ConsentLanguage;  // two upper-case letters
    int VendorListVersion = 0;
    int PolicyVersion = 0;
    bool IsServiceSpecific = false;
    bool UseNonStandardTexts = false;
    std::set<int> SpecialFeatureOptIns;
    std::set<int> PurposeConsents;
    std::set<int> PurposeLegitimateInterests;
    bool PurposeOneTreatment = false;
    std::string PublisherCountryCode;
    std::set<int> VendorConsents;
    std::set<int> VendorLegitimateInterests;
    std::vector<PublisherRestriction> PublisherRestrictions;

    // The optional segments, when the string carries them.
    std::optional<std::set<int>> DisclosedVendors;
    std::optional<std::set<int>> AllowedVendors;
    struct PublisherSegment {
        std::set<int> PurposeConsents;
        std::set<int> PurposeLegitimateInterests;
        int NumCustomPurposes = 0;
        std::set<int> CustomPurposeConsents;
        std::set<int> CustomPurposeLegitimateInterests;
    };
    std::optional<PublisherSegment> Publisher;

    // The model as indented JSON, for the log. Id sets are written as ranges ("1-5,8"), so the
    // text grows with the TC string, not with the ids it names.
    std::string ToJson() const;
};

}  // namespace consent
