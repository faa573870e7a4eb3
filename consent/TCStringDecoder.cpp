#include "consent/TCStringDecoder.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "consent/internal/BitReader.h"

namespace consent {
namespace {

using internal::BitReader;

// Not a TC string; the message says why.
struct Rejected : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int Base64UrlValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

BitReader DecodeSegment(std::string_view text) {
    if (text.empty()) throw Rejected("an empty segment");
    std::vector<std::uint8_t> bytes((text.size() * 6 + 7) / 8, 0);
    std::size_t bit = 0;
    for (char c : text) {
        const int value = Base64UrlValue(c);
        if (value < 0) throw Rejected("a character outside URL-safe Base64");
        for (int i = 5; i >= 0; --i, ++bit)
            if ((value >> i) & 1) bytes[bit / 8] |= static_cast<std::uint8_t>(0x80u >> (bit % 8));
    }
    return BitReader(std::move(bytes), text.size() * 6);
}

int ReadInt(BitReader& reader, int bits, const char* field) {
    return static_cast<int>(reader.Read(bits, field));
}

std::set<int> ReadBitField(BitReader& reader, int count, const char* field) {
    std::set<int> ids;
    for (int id = 1; id <= count; ++id)
        if (reader.ReadBool(field)) ids.insert(id);
    return ids;
}

std::string ReadLetters(BitReader& reader, const char* field) {
    std::string letters;
    for (int i = 0; i < 2; ++i) {
        const int value = ReadInt(reader, 6, field);
        if (value > 25) throw Rejected(std::string(field) + " holds a letter beyond Z");
        letters.push_back(static_cast<char>('A' + value));
    }
    return letters;
}

// Merged: overlapping and touching entries become one range, so what a list costs is bounded
// by the string's length, not by the ids it names.
IdRanges ReadRanges(BitReader& reader, int maxId, const char* field) {
    const int entries = ReadInt(reader, 12, field);
    std::vector<std::pair<int, int>> ranges;
    for (int i = 0; i < entries; ++i) {
        const bool isRange = reader.ReadBool(field);
        const int first = ReadInt(reader, 16, field);
        const int last = isRange ? ReadInt(reader, 16, field) : first;
        if (first == 0 || last < first || last > maxId)
            throw Rejected(std::string(field) + " holds the range " + std::to_string(first) + "-" +
                           std::to_string(last) + " outside 1-" + std::to_string(maxId));
        ranges.emplace_back(first, last);
    }
    std::sort(ranges.begin(), ranges.end());
    IdRanges merged;
    for (auto [first, last] : ranges) {
        if (!merged.empty() && first <= merged.back().Last + 1)
            merged.back().Last = std::max(merged.back().Last, last);
        else
            merged.push_back({first, last});
    }
    return merged;
}

// MaxVendorId, then a bit field or a list of ranges. One section names at most 65535 ids.
std::set<int> ReadVendorSection(BitReader& reader, const char* field) {
    const int maxId = ReadInt(reader, 16, field);
    if (!reader.ReadBool(field)) return ReadBitField(reader, maxId, field);
    std::set<int> ids;
    for (const auto& range : ReadRanges(reader, maxId, field))
        for (int id = range.First; id <= range.Last; ++id) ids.insert(ids.end(), id);
    return ids;
}

void ReadCore(BitReader& reader, TCModel& model) {
    model.Version = ReadInt(reader, 6, "Version");
    if (model.Version != 2) throw Rejected("version " + std::to_string(model.Version) + " instead of 2");
    model.Created = static_cast<std::int64_t>(reader.Read(36, "Created"));
    model.LastUpdated = static_cast<std::int64_t>(reader.Read(36, "LastUpdated"));
    model.CmpId = ReadInt(reader, 12, "CmpId");
    model.CmpVersion = ReadInt(reader, 12, "CmpVersion");
    model.ConsentScreen = ReadInt(reader, 6, "ConsentScreen");
    model.ConsentLanguage = ReadLetters(reader, "ConsentLanguage");
    model.VendorListVersion = ReadInt(reader, 12, "VendorListVersion");
    model.PolicyVersion = ReadInt(reader, 6, "TcfPolicyVersion");
    model.IsServiceSpecific = reader.ReadBool("IsServiceSpecific");
    model.UseNonStandardTexts = reader.ReadBool("UseNonStandardTexts");
    model.SpecialFeatureOptIns = ReadBitField(reader, 12, "SpecialFeatureOptIns");
    model.PurposeConsents = ReadBitField(reader, 24, "PurposesConsent");
    model.PurposeLegitimateInterests = ReadBitField(reader, 24, "PurposesLITransparency");
    model.PurposeOneTreatment = reader.ReadBool("PurposeOneTreatment");
    model.PublisherCountryCode = ReadLetters(reader, "PublisherCC");
    model.VendorConsents = ReadVendorSection(reader, "VendorConsents");
    model.VendorLegitimateInterests = ReadVendorSection(reader, "VendorLegitimateInterests");
    const int restrictions = ReadInt(reader, 12, "NumPubRestrictions");
    for (int i = 0; i < restrictions; ++i) {
        TCModel::PublisherRestriction restriction;
        restriction.PurposeId = ReadInt(reader, 6, "PubRestrictionEntry");
        restriction.RestrictionType = ReadInt(reader, 2, "PubRestrictionEntry");
        if (restriction.RestrictionType == 3)
            throw Rejected("a publisher restriction of the undefined type 3");
        restriction.Vendors = ReadRanges(reader, 0xFFFF, "PubRestrictionEntry");
        model.PublisherRestrictions.push_back(std::move(restriction));
    }
}

void ReadOptional(BitReader& reader, TCModel& model) {
    switch (ReadInt(reader, 3, "SegmentType")) {
        case 1:
            if (model.DisclosedVendors) throw Rejected("a second DisclosedVendors segment");
            model.DisclosedVendors = ReadVendorSection(reader, "DisclosedVendors");
            return;
        case 2:
            if (model.AllowedVendors) throw Rejected("a second AllowedVendors segment");
            model.AllowedVendors = ReadVendorSection(reader, "AllowedVendors");
            return;
        case 3: {
            if (model.Publisher) throw Rejected("a second PublisherTC segment");
            TCModel::PublisherSegment publisher;
            publisher.PurposeConsents = ReadBitField(reader, 24, "PubPurposesConsent");
            publisher.PurposeLegitimateInterests = ReadBitField(reader, 24, "PubPurposesLITransparency");
            publisher.NumCustomPurposes = ReadInt(reader, 6, "NumCustomPurposes");
            publisher.CustomPurposeConsents =
                ReadBitField(reader, publisher.NumCustomPurposes, "CustomPurposesConsent");
            publisher.CustomPurposeLegitimateInterests =
                ReadBitField(reader, publisher.NumCustomPurposes, "CustomPurposesLITransparency");
            model.Publisher = std::move(publisher);
            return;
        }
        default:
            throw Rejected("a segment of unknown type");
    }
}

}  // namespace

std::optional<TCModel> TCStringDecoder::Decode(std::string_view tcString, std::string* error) {
    try {
        if (tcString.empty()) throw Rejected("an empty string");
        TCModel model;
        std::size_t start = 0;
        for (int segment = 0;; ++segment) {
            const std::size_t dot = tcString.find('.', start);
            const auto text = tcString.substr(start, dot == std::string_view::npos ? dot : dot - start);
            BitReader reader = DecodeSegment(text);
            if (segment == 0)
                ReadCore(reader, model);
            else
                ReadOptional(reader, model);
            if (dot == std::string_view::npos) break;
            start = dot + 1;
        }
        return model;
    } catch (const std::exception& rejected) {
        if (error) *error = std::string("not a TCF v2 TC string: ") + rejected.what();
        return std::nullopt;
    }
}

}  // namespace consent
