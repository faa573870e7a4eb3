#include "consent/TCStringDecoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace consent::test {
namespace {

// Builds strings bit by bit, for the layouts no published example shows.
class BitWriter {
public:
    BitWriter& Put(std::uint64_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) _bits.push_back(((value >> i) & 1u) ? '1' : '0');
        return *this;
    }
    BitWriter& Letters(const char* two) { return Put(two[0] - 'A', 6).Put(two[1] - 'A', 6); }
    std::string Base64Url() const {
        static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
        std::string bits = _bits;
        while (bits.size() % 6) bits.push_back('0');
        std::string text;
        for (std::size_t i = 0; i < bits.size(); i += 6)
            text.push_back(alphabet[std::stoi(bits.substr(i, 6), nullptr, 2)]);
        return text;
    }

private:
    std::string _bits;
};

// A core segment up to the vendor sections, with recognisable values.
BitWriter CoreHead(int version = 2) {
    BitWriter writer;
    writer.Put(version, 6).Put(16000000000ull, 36).Put(16000000123ull, 36).Put(300, 12).Put(7, 12).Put(5, 6);
    writer.Letters("FR").Put(123, 12).Put(4, 6).Put(1, 1).Put(0, 1);
    writer.Put(0b101000000000, 12);              // special features 1 and 3
    writer.Put(0b110000000000000000000001, 24);  // purposes 1, 2, 24
    writer.Put(0b001000000000000000000000, 24);  // legitimate interest purpose 3
    writer.Put(1, 1).Letters("IT");
    return writer;
}

TEST(TCStringDecoderTest, ThePublishedExamplesReadFieldByField) {
    std::string error;
    const auto first = TCStringDecoder::Decode(
        "COvFyGBOvFyGBAbAAAENAPCAAOAAAAAAAAAAAEEUACCKAAA."
        "IFoEUQQgAIQwgIwQABAEAAAAOIAACAIAAAAQAIAgEAACEAAAAAgAQBAAAAAAAG"
        "BAAgAAAAAAAFAAECAAAgAAQARAEQAAAAAJAAIAAgAAAYQEAAAQmAgBC3ZAYzUw",
        &error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(first->Version, 2);
    EXPECT_EQ(first->Created, 15822430593);
    EXPECT_EQ(first->LastUpdated, 15822430593);
    EXPECT_EQ(first->CmpId, 27);
    EXPECT_EQ(first->CmpVersion, 0);
    EXPECT_EQ(first->ConsentScreen, 0);
    EXPECT_EQ(first->ConsentLanguage, "EN");
    EXPECT_EQ(first->VendorListVersion, 15);
    EXPECT_EQ(first->PolicyVersion, 2);
    EXPECT_FALSE(first->IsServiceSpecific);
    EXPECT_FALSE(first->UseNonStandardTexts);
    EXPECT_TRUE(first->SpecialFeatureOptIns.empty());
    EXPECT_EQ(first->PurposeConsents, (std::set<int>{1, 2, 3}));
    EXPECT_TRUE(first->PurposeLegitimateInterests.empty());
    EXPECT_FALSE(first->PurposeOneTreatment);
    EXPECT_EQ(first->PublisherCountryCode, "AA");
    EXPECT_EQ(first->VendorConsents, (std::set<int>{2, 6, 8}));  // bit field
    EXPECT_EQ(first->VendorLegitimateInterests, (std::set<int>{2, 6, 8}));
    EXPECT_TRUE(first->PublisherRestrictions.empty());
    ASSERT_TRUE(first->DisclosedVendors);
    EXPECT_EQ(first->DisclosedVendors->size(), 79u);
    EXPECT_EQ(*first->DisclosedVendors->begin(), 2);
    EXPECT_EQ(*first->DisclosedVendors->rbegin(), 720);
    EXPECT_FALSE(first->AllowedVendors);
    EXPECT_FALSE(first->Publisher);

    const auto second =
        TCStringDecoder::Decode("CQSbk4AQSbk4ANwAAAENAwCgAAAAAAAAAAYgACPAAAAA.IDKQA4AAgAKAGQAygAAA", &error);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(second->Created, 17489088000);
    EXPECT_EQ(second->CmpId, 880);
    EXPECT_EQ(second->CmpVersion, 0);
    EXPECT_EQ(second->ConsentLanguage, "EN");
    EXPECT_EQ(second->VendorListVersion, 48);
    EXPECT_TRUE(second->IsServiceSpecific);
    EXPECT_TRUE(second->PurposeConsents.empty());
    EXPECT_EQ(second->PublisherCountryCode, "DE");
    EXPECT_EQ(second->VendorConsents, (std::set<int>{1, 2, 3, 4}));
    EXPECT_TRUE(second->VendorLegitimateInterests.empty());
    ASSERT_TRUE(second->DisclosedVendors);
    EXPECT_EQ(*second->DisclosedVendors, (std::set<int>{1, 2, 3, 4, 5, 100, 404}));  // ranges
}

TEST(TCStringDecoderTest, RangesRestrictionsAndThePublisherSegmentRead) {
    BitWriter core = CoreHead();
    // Vendor consents as ranges: 3, 10-12 and an overlapping 11-14.
    core.Put(20, 16).Put(1, 1).Put(3, 12);
    core.Put(0, 1).Put(3, 16).Put(1, 1).Put(10, 16).Put(12, 16).Put(1, 1).Put(11, 16).Put(14, 16);
    // Vendor legitimate interests as a bit field of 5: vendors 2 and 5.
    core.Put(5, 16).Put(0, 1).Put(0b01001, 5);
    // One restriction: purpose 7, require consent, vendors 40-42.
    core.Put(1, 12).Put(7, 6).Put(1, 2).Put(1, 12).Put(1, 1).Put(40, 16).Put(42, 16);
    BitWriter publisher;
    publisher.Put(3, 3).Put(0b100000000000000000000000, 24).Put(0b010000000000000000000000, 24);
    publisher.Put(3, 6).Put(0b101, 3).Put(0b010, 3);

    std::string error;
    const auto model = TCStringDecoder::Decode(core.Base64Url() + "." + publisher.Base64Url(), &error);
    ASSERT_TRUE(model) << error;
    EXPECT_EQ(model->Created, 16000000000);
    EXPECT_EQ(model->LastUpdated, 16000000123);
    EXPECT_EQ(model->CmpId, 300);
    EXPECT_EQ(model->CmpVersion, 7);
    EXPECT_EQ(model->ConsentScreen, 5);
    EXPECT_EQ(model->ConsentLanguage, "FR");
    EXPECT_EQ(model->VendorListVersion, 123);
    EXPECT_EQ(model->PolicyVersion, 4);
    EXPECT_TRUE(model->IsServiceSpecific);
    EXPECT_EQ(model->SpecialFeatureOptIns, (std::set<int>{1, 3}));
    EXPECT_EQ(model->PurposeConsents, (std::set<int>{1, 2, 24}));
    EXPECT_EQ(model->PurposeLegitimateInterests, (std::set<int>{3}));
    EXPECT_TRUE(model->PurposeOneTreatment);
    EXPECT_EQ(model->PublisherCountryCode, "IT");
    EXPECT_EQ(model->VendorConsents, (std::set<int>{3, 10, 11, 12, 13, 14}));
    EXPECT_EQ(model->VendorLegitimateInterests, (std::set<int>{2, 5}));
    ASSERT_EQ(model->PublisherRestrictions.size(), 1u);
    EXPECT_EQ(model->PublisherRestrictions[0].PurposeId, 7);
    EXPECT_EQ(model->PublisherRestrictions[0].RestrictionType, 1);
    EXPECT_EQ(model->PublisherRestrictions[0].Vendors, (IdRanges{{40, 42}}));
    ASSERT_TRUE(model->Publisher);
    EXPECT_EQ(model->Publisher->PurposeConsents, std::set<int>{1});
    EXPECT_EQ(model->Publisher->PurposeLegitimateInterests, std::set<int>{2});
    EXPECT_EQ(model->Publisher->NumCustomPurposes, 3);
    EXPECT_EQ(model->Publisher->CustomPurposeConsents, (std::set<int>{1, 3}));
    EXPECT_EQ(model->Publisher->CustomPurposeLegitimateInterests, std::set<int>{2});
    EXPECT_NE(model->ToJson().find("\"CmpId\": 300"), std::string::npos);
}

// A core segment whose vendor sections are empty bit fields, then `tail` appended.
std::string CoreWith(const std::function<void(BitWriter&)>& tail, int version = 2) {
    BitWriter core = CoreHead(version);
    tail(core);
    return core.Base64Url();
}

TEST(TCStringDecoderTest, HostileStringsAreRejectedWithTheReason) {
    const auto emptyVendors = [](BitWriter& w) { w.Put(0, 16).Put(0, 1).Put(0, 16).Put(0, 1).Put(0, 12); };
    const std::string good = CoreWith(emptyVendors);
    ASSERT_TRUE(TCStringDecoder::Decode(good));
    struct Case {
        std::string Text;
        std::string Reason;
    };
    const std::vector<Case> cases = {
        {"", "an empty string"},
        {CoreWith(emptyVendors, 1), "version 1 instead of 2"},
        {good + "=", "a character outside URL-safe Base64"},
        {"CO+F", "a character outside URL-safe Base64"},
        {good.substr(0, 20), "the string ends inside"},
        {good + ".", "an empty segment"},
        {good + ".." + good, "an empty segment"},
        {CoreWith([](BitWriter& w) { w.Put(10, 16).Put(1, 1).Put(1, 12).Put(1, 1).Put(8, 16).Put(4, 16); }),
         "VendorConsents holds the range 8-4 outside 1-10"},
        {CoreWith([](BitWriter& w) { w.Put(10, 16).Put(1, 1).Put(1, 12).Put(0, 1).Put(11, 16); }),
         "VendorConsents holds the range 11-11 outside 1-10"},
        {CoreWith([](BitWriter& w) { w.Put(10, 16).Put(1, 1).Put(1, 12).Put(0, 1).Put(0, 16); }),
         "VendorConsents holds the range 0-0"},
        {CoreWith([](BitWriter& w) { w.Put(60000, 16).Put(0, 1); }), "the string ends inside VendorConsents"},
        {CoreWith([](BitWriter& w) { w.Put(0, 16).Put(0, 1).Put(0, 16).Put(0, 1).Put(4095, 12); }),
         "the string ends inside PubRestrictionEntry"},
        {good + "." + BitWriter().Put(5, 3).Put(0, 21).Base64Url(), "a segment of unknown type"},
        {good + "." + BitWriter().Put(0, 3).Put(0, 21).Base64Url(), "a segment of unknown type"},
        {good + "." + BitWriter().Put(1, 3).Put(0, 17).Base64Url() + "." +
             BitWriter().Put(1, 3).Put(0, 17).Base64Url(),
         "a second DisclosedVendors segment"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(TCStringDecoder::Decode(c.Text, &error)) << c.Text;
        EXPECT_EQ(error.rfind("not a TCF v2 TC string: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << c.Text << ": " << error;
    }
}

TEST(TCStringDecoderTest, OverlappingRangesCostNoMoreThanTheIdsTheyCover) {
    // 4095 copies of the widest range: one pass over the ids, not one per entry.
    BitWriter core = CoreHead();
    core.Put(65535, 16).Put(1, 1).Put(4095, 12);
    for (int i = 0; i < 4095; ++i) core.Put(1, 1).Put(1, 16).Put(65535, 16);
    core.Put(0, 16).Put(0, 1).Put(0, 12);
    const auto model = TCStringDecoder::Decode(core.Base64Url());
    ASSERT_TRUE(model);
    EXPECT_EQ(model->VendorConsents.size(), 65535u);
}

TEST(TCStringDecoderTest, RestrictionsKeepTheirVendorsAsMergedRanges) {
    // 4095 restrictions over every vendor, then one over 1-3, 5-7, 8 and 10-12: the first kind
    // once cost every id it names, in the decoder and in the logged model.
    BitWriter core = CoreHead();
    core.Put(0, 16).Put(0, 1).Put(0, 16).Put(0, 1);  // no vendor consents or interests
    core.Put(4095, 12);
    for (int i = 0; i < 4094; ++i) core.Put(1, 6).Put(0, 2).Put(1, 12).Put(1, 1).Put(1, 16).Put(65535, 16);
    core.Put(2, 6).Put(2, 2).Put(4, 12);
    core.Put(1, 1).Put(5, 16).Put(7, 16).Put(0, 1).Put(8, 16).Put(1, 1).Put(10, 16).Put(12, 16);
    core.Put(1, 1).Put(1, 16).Put(3, 16);

    std::string error;
    const auto model = TCStringDecoder::Decode(core.Base64Url(), &error);
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->PublisherRestrictions.size(), 4095u);
    EXPECT_EQ(model->PublisherRestrictions.front().Vendors, (IdRanges{{1, 65535}}));
    const auto& last = model->PublisherRestrictions.back();
    EXPECT_EQ(last.Vendors, (IdRanges{{1, 3}, {5, 8}, {10, 12}}));
    for (auto [vendor, covered] : std::vector<std::pair<int, bool>>{
             {0, false}, {1, true}, {3, true}, {4, false}, {8, true}, {9, false}, {12, true}, {13, false}})
        EXPECT_EQ(last.Covers(vendor), covered) << vendor;
    EXPECT_TRUE(model->PublisherRestrictions.front().Covers(65535));
    // The log holds the ranges: a few hundred KB, not the 268 million ids they name.
    const std::string logged = model->ToJson();
    EXPECT_LT(logged.size(), 1u << 20);
    EXPECT_NE(logged.find("\"Vendors\": \"1-3,5-8,10-12\""), std::string::npos);
}

std::set<int> IdSet(const nlohmann::json& list) {
    return list.get<std::set<int>>();
}

// Reads what tests/consent/tcf_peer_check.sh had the peer library encode; skipped otherwise.
TEST(TcfPeerCheck, EveryFieldThePeerEncodedReadsBackTheSame) {
    const char* path = std::getenv("TCF_PEER_STRINGS");
    if (!path) GTEST_SKIP() << "run through tests/consent/tcf_peer_check.sh";
    std::ifstream lines(path);
    std::string line;
    int checked = 0;
    while (std::getline(lines, line)) {
        const auto entry = nlohmann::json::parse(line);
        const std::string text = entry["tcString"];
        const auto& f = entry["fields"];
        std::string error;
        const auto model = TCStringDecoder::Decode(text, &error);
        ASSERT_TRUE(model) << text << ": " << error;
        SCOPED_TRACE(text);
        EXPECT_EQ(model->Version, f["Version"].get<int>());
        EXPECT_EQ(model->Created, f["Created"].get<std::int64_t>());
        EXPECT_EQ(model->LastUpdated, f["LastUpdated"].get<std::int64_t>());
        EXPECT_EQ(model->CmpId, f["CmpId"].get<int>());
        EXPECT_EQ(model->CmpVersion, f["CmpVersion"].get<int>());
        EXPECT_EQ(model->ConsentScreen, f["ConsentScreen"].get<int>());
        EXPECT_EQ(model->ConsentLanguage, f["ConsentLanguage"].get<std::string>());
        EXPECT_EQ(model->VendorListVersion, f["VendorListVersion"].get<int>());
        EXPECT_EQ(model->PolicyVersion, f["PolicyVersion"].get<int>());
        EXPECT_EQ(model->IsServiceSpecific, f["IsServiceSpecific"].get<bool>());
        EXPECT_EQ(model->UseNonStandardTexts, f["UseNonStandardTexts"].get<bool>());
        EXPECT_EQ(model->SpecialFeatureOptIns, IdSet(f["SpecialFeatureOptIns"]));
        EXPECT_EQ(model->PurposeConsents, IdSet(f["PurposeConsents"]));
        EXPECT_EQ(model->PurposeLegitimateInterests, IdSet(f["PurposeLegitimateInterests"]));
        EXPECT_EQ(model->PurposeOneTreatment, f["PurposeOneTreatment"].get<bool>());
        EXPECT_EQ(model->PublisherCountryCode, f["PublisherCountryCode"].get<std::string>());
        EXPECT_EQ(model->VendorConsents, IdSet(f["VendorConsents"]));
        EXPECT_EQ(model->VendorLegitimateInterests, IdSet(f["VendorLegitimateInterests"]));
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no strings in " << path;
    std::cout << "tcf peer: " << checked << " strings read back field by field\n";
}

}  // namespace
}  // namespace consent::test
