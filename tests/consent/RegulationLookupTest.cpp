#include <gtest/gtest.h>

#include "consent/EngineRegulationLookupService.h"
#include "consent/GoogleRegulationLookupService.h"
#include "tests/consent/ConsentFixture.h"
#include "tests/platform/net/HttpTestServer.h"

namespace consent::test {
namespace {

using engine::LogType;

// Made before the engine, whose settings name its port.
struct LoopbackServer {
    platform::test::HttpTestServer Server;
};

class RegulationLookupTest : protected LoopbackServer, public ConsentTest {
protected:
    RegulationLookupTest() : ConsentTest(Server.Url("")) {}

    template <typename Lookup>
    Area Ask(Lookup& lookup) {
        auto task = lookup.GetResultAsync();
        EXPECT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
        return task.IsCompleted() ? task.Result() : Area::Safe;
    }
    std::vector<std::string> Errors() { return Lines(LogType::Error, "DataUsageConsentManager"); }
};

TEST_F(RegulationLookupTest, TheEngineLookupReadsTheIdentifierExactly) {
    struct Case {
        std::string Body;
        Area Expected;
    };
    const Case cases[] = {
        {R"({"identifier":"gdpr"})", Area::EuropeEconomicArea},
        {R"({"identifier":"ccpa","country":"US","region":"CA","ageGateLimit":13})", Area::California},
        {R"({"identifier":"GDPR"})", Area::Safe},
        {R"({"identifier":""})", Area::Safe},
        {R"({})", Area::Safe},
        {R"({"identifier":"lgpd"})", Area::Safe},
        {"null", Area::Safe},
        {R"({"identifier":"gdpr","ageGateLimit":-9223372036854775808})", Area::EuropeEconomicArea},
        {R"({"identifier":"gdpr","ageGateLimit":16.0})", Area::EuropeEconomicArea},
    };
    for (const auto& c : cases) {
        Server.Route("/engine/api/v1/user-lookup", c.Body);
        auto lookup = std::make_shared<EngineRegulationLookupService>();
        EXPECT_EQ(Ask(*lookup), c.Expected) << c.Body;
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(RegulationLookupTest, TheGoogleLookupReadsItsFlag) {
    struct Case {
        std::string Body;
        Area Expected;
    };
    const Case cases[] = {
        {R"({"is_request_in_eea_or_unknown":true})", Area::EuropeEconomicArea},
        {R"({"is_request_in_eea_or_unknown":false})", Area::Safe},
        {R"({"other":1})", Area::Safe},
    };
    for (const auto& c : cases) {
        Server.Route("/google/getconfig/pubvendors", c.Body);
        auto lookup = std::make_shared<GoogleRegulationLookupService>();
        EXPECT_EQ(Ask(*lookup), c.Expected) << c.Body;
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(RegulationLookupTest, EveryFailureEndsInSafeWithTheErrorLine) {
    struct Case {
        std::string Body;  // empty: no route, so the server answers 404
        std::string Failure;
    };
    const Case cases[] = {
        {"", "HTTP 404 from"},
        {"<html>not json</html>", "not JSON"},
        {R"({"identifier":42})", "type must be string"},
        {R"(["gdpr"])", "a JSON array, not an object"},
        {R"("gdpr")", "a JSON string, not an object"},
        {std::string(100000, '[') + std::string(100000, ']'), "nested deeper than"},
        {R"({"identifier":"gdpr","ageGateLimit":1e30})", "ageGateLimit 1e+30 is not a whole number"},
        {R"({"identifier":"gdpr","ageGateLimit":18446744073709551615})", "is not a whole number"},
        {R"({"identifier":"gdpr","ageGateLimit":13.5})", "is not a whole number"},
        {R"({"identifier":"gdpr","ageGateLimit":"13"})", "type must be number"},
    };
    for (const auto& c : cases) {
        Capture->Clear();
        if (c.Body.empty())
            Server.Unroute("/engine/api/v1/user-lookup");
        else
            Server.Route("/engine/api/v1/user-lookup", c.Body);
        auto lookup = std::make_shared<EngineRegulationLookupService>();
        EXPECT_EQ(Ask(*lookup), Area::Safe) << c.Body;
        EXPECT_EQ(Errors(), std::vector<std::string>{"Error while fetching data regulation"}) << c.Body;
        const auto failures = Lines(LogType::Exception, "DataUsageConsentManager");
        ASSERT_EQ(failures.size(), 1u) << c.Body;
        EXPECT_NE(failures[0].find(c.Failure), std::string::npos) << failures[0];
    }
}

TEST_F(RegulationLookupTest, AnAnswerIsFetchedOnceAndKeptAlsoAfterAFailure) {
    Server.Route("/engine/api/v1/user-lookup", R"({"identifier":"gdpr"})");
    auto lookup = std::make_shared<EngineRegulationLookupService>();
    EXPECT_EQ(Ask(*lookup), Area::EuropeEconomicArea);
    auto again = lookup->GetResultAsync();
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result(), Area::EuropeEconomicArea);
    EXPECT_EQ(Server.Hits("/engine/api/v1/user-lookup"), 1);
    EXPECT_EQ(lookup->RawData(), R"({"identifier":"gdpr"})");

    auto failing = std::make_shared<GoogleRegulationLookupService>();  // no route: 404
    EXPECT_EQ(Ask(*failing), Area::Safe);
    EXPECT_TRUE(failing->GetResultAsync().IsCompleted());
    EXPECT_EQ(Server.Hits("/google/getconfig/pubvendors"), 1);
}

}  // namespace
}  // namespace consent::test
