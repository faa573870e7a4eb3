/*
 * Runs the static consent manager against a scripted platform and checks the answers it gives, the
 * lines it logs and the preference it stores. A test sets the fake's fields and the manager's
 * config first, then calls Start, which registers the platform and starts both modules. The fake's
 * events fire on a worker that is joined before the call returns, but the manager reacts on the
 * test's own thread, so a Wait has to follow before the effect can be checked. Test and manager
 * share one fake, so a field changed after Start counts for the next question.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "consent/DataUsageConsentDebugger.h"
#include "engine/debug/DebugConsole.h"
#include "engine/routine/TaskCompletionSource.h"
#include "tests/consent/ConsentFixture.h"

namespace consent::test {
namespace {

using engine::LogType;
using IR = kernel::InitializationResult;
using Manager = DataUsageConsentManager;

// Empty, because ServiceConfig must return a reference to some config object; the fake keeps one
// as a member, so the reference lives as long as the fake.
class NoConfig : public IDataUsageConsentServiceConfig {};

// A consent platform whose answers the test sets; its callbacks come from a thread of its own,
// as a real platform's may.
class FakePlatform : public IDataUsageConsentService {
public:
    bool IsReady = true;
    bool Required = true;
    // False by default, so a test that wants the platform's form must set it before FinishStart.
    bool Collect = false;
    // While unset, the manager's area is the one from the lookup service; once set, it wins over
    // the lookup, as California does over EuropeEconomicArea below.
    std::optional<Area> PlatformArea;
    std::optional<std::map<std::string, bool>> Map;
    // The two codes start out filled in, which the safe-area tests depend on: with codes the
    // platform is dropped, with both empty it is kept.
    std::string Tc, Ac, Country = "DE", Region = "BE";
    int BasicForms = 0;
    std::thread::id CallbackThread;

    bool Ready() const override { return IsReady; }
    const IDataUsageConsentServiceConfig& ServiceConfig() const override { return _config; }
    bool IsConsentRequiredInThisLocation() const override { return Required; }
    bool ShouldCollectConsent() const override { return Collect; }
    engine::Event<>& BasicConsentFormClosed() override { return _basicClosed; }
    engine::Event<>& AdvancedConsentFormClosed() override { return _advancedClosed; }
    engine::Event<>& ConsentUpdated() override { return _updated; }
    std::optional<Area> CurrentArea() const override { return PlatformArea; }
    std::optional<std::map<std::string, bool>> ConsentMap() const override { return Map; }
    std::string TCString() const override { return Tc; }
    std::string ACString() const override { return Ac; }
    std::string CountryCode() const override { return Country; }
    std::string RegionCode() const override { return Region; }
    void Initialize() override {}
    void ShowBasicConsentForm() override { ++BasicForms; }
    void ShowAdvancedConsentForm() override {}
    void LogTCFData() override {}
    void LogACData() override {}
    // Keeps one callback, so a second call would replace the first.
    void WhenReady(std::function<void(IR)> callback) override { _ready = std::move(callback); }

    // Each raise happens on a worker, which the test joins.
    void FinishStart(IR result) {
        // Needs a callback stored by WhenReady, so Start must come first: calling an empty
        // std::function throws, and an exception leaving a std::thread ends the whole process.
        OnWorker([&] { _ready(result); });
    }
    void RaiseConsentUpdated() {
        OnWorker([&] { _updated.Raise(); });
    }
    void CloseBasicForm() {
        OnWorker([&] { _basicClosed.Raise(); });
    }

private:
    template <typename F>
    void OnWorker(F work) {
        // Capturing by reference is sound because the join below keeps this frame, and the
        // caller's lambda with its locals, alive until the worker has ended.
        std::thread worker([&] {
            CallbackThread = std::this_thread::get_id();
            work();
        });
        // The join also orders memory: whatever the worker wrote is visible to the test once the
        // raise returns, without a lock.
        worker.join();
    }

    NoConfig _config;
    engine::Event<> _basicClosed, _advancedClosed, _updated;
    std::function<void(IR)> _ready;
};

// Sets the defaults in its constructor, before any Start, so a test body can still replace them;
// the safe-area tests swap in another lookup this way.
class ConsentPlatformTest : public ConsentTest {
protected:
    ConsentPlatformTest() {
        // In this mode the privacy module finishes inside its Initialize call, so no text fetch
        // holds up the start.
        PrivacyPolicy::Config()->SetMode(PrivacyPolicyMode::Webpage);
        Manager::Config()->SetDataRegulationLookupService(
            std::make_shared<ScriptedLookup>(Area::EuropeEconomicArea));
    }
    // Brings the modules up in a fixed order: the platform is registered before PreInitialize, and
    // the privacy module is initialized before the manager. The closing Wait gives the area lookup
    // time to answer. The platform itself has not reported yet; a test does that with FinishStart.
    void Start() {
        Manager::RegisterService(Platform);
        Manager::PreInitialize();
        PrivacyPolicy::Instance().Initialize();
        Manager::Instance().Initialize();
        Manager::Instance().WhenReady([this](IR result) { Result = result; });
        Wait(0.1);
    }
    bool LoggedManager(LogType type, const std::string& line) {
        return Logged(type, "DataUsageConsentManager", line);
    }
    // A consent update carrying these strings, handed over and run.
    void Update(std::string tc, std::string ac) {
        // Both strings are in place before the raise, so the handler finds the new pair however
        // late it reads them.
        Platform->Tc = std::move(tc);
        Platform->Ac = std::move(ac);
        Platform->RaiseConsentUpdated();
        Wait(0.05);
    }

    std::shared_ptr<FakePlatform> Platform = std::make_shared<FakePlatform>();
    // Empty until the manager reports its result, which lets a test check that the start is still
    // pending.
    std::optional<IR> Result;
};

// Vendor 2, 6, 8 consent and legitimate interest, purposes 1-3 consented (a published example).
const char* TC_STRING = "COvFyGBOvFyGBAbAAAENAPCAAOAAAAAAAAAAAEEUACCKAAA";

// Follows the form from start to answer. Both the ready callback and the closing of the form take
// effect only after a Wait, which is why the count is still 0 and Result still empty right after
// the raises.
TEST_F(ConsentPlatformTest, PlatformCallbacksRunOnTheMainThreadAndTheFormStoresYes) {
    Platform->Collect = true;
    Start();
    Platform->FinishStart(IR::Initialized);
    EXPECT_EQ(Platform->BasicForms, 0);  // handed over, not run on the worker
    Wait(0.05);
    EXPECT_EQ(Platform->BasicForms, 1);
    EXPECT_EQ(Manager::CountryCode(), "DE");
    EXPECT_TRUE(LoggedManager(LogType::Info, "Consent required from CMP. Starting CMP Consent Flow..."));
    // Plays the time the user spends on the form; the duration check at the end asks for more than
    // 1.9 to leave a little slack below these 2 seconds.
    Wait(2.0);
    Platform->CloseBasicForm();
    EXPECT_FALSE(Result);
    Wait(0.1);
    EXPECT_EQ(Result, IR::Initialized);
    // 1 is the stored Yes; the debug page test below shows 2 for No.
    EXPECT_EQ(Engine->Prefs().GetInt("userConsent"), 1);
    EXPECT_GT(Manager::Instance().UserResponseDuration(), 1.9);
}

// The argument types choose the source of the answer: a string is looked up in the platform's map,
// a vendor with purposes in the decoded TC string, and a single 64-bit id in the additional
// consent string. FinishStart is not called, so these questions are answered before the platform
// has reported its result.
TEST_F(ConsentPlatformTest, ConsentQuestionsReadThePlatformsMapAndStrings) {
    Platform->Map = std::map<std::string, bool>{{"yGveQPfS2", true}, {"ng9Zkddv0auJ_c", false}};
    Platform->PlatformArea = Area::California;
    Start();
    EXPECT_EQ(Manager::CurrentArea(), Area::California);
    EXPECT_EQ(Manager::GetConsent("yGveQPfS2"), UserResponse::Yes);
    EXPECT_EQ(Manager::GetConsent("ng9Zkddv0auJ_c"), UserResponse::No);
    // An id missing from the map is Unknown, not No, and leaves a warning.
    EXPECT_EQ(Manager::GetConsent("Kp0xDAnl9-eipQ"), UserResponse::Unknown);
    EXPECT_TRUE(LoggedManager(LogType::Warning,
                              "Consent for Kp0xDAnl9-eipQ is not found in ConsentMap. Returning Unknown"));
    EXPECT_EQ(Manager::GetConsent(2, {1, 2}), UserResponse::Unknown);  // nothing decoded yet
    EXPECT_EQ(Manager::GetConsent(std::uint64_t{1}), UserResponse::Unknown);

    // Ids 1 and 35 are consented, and 9 is merely disclosed. 35 stands in both lists and counts as
    // consented, so the log names 9 alone as disclosed.
    Update(TC_STRING, "2~1.35~dv.9.35");
    EXPECT_EQ(Manager::TcString(), TC_STRING);
    EXPECT_EQ(Manager::GetConsent(2, {1, 3}), UserResponse::Yes);
    EXPECT_EQ(Manager::GetConsent(2, {1, 4}), UserResponse::No);
    EXPECT_TRUE(LoggedManager(LogType::Warning,
                              "Vendor 2 doesn't have consent or legitimate interest for purpose id 4"));
    // An empty purpose list gives No, even for a vendor that has consent.
    EXPECT_EQ(Manager::GetConsent(2, {}), UserResponse::No);
    EXPECT_EQ(Manager::GetConsent(3, {1}), UserResponse::No);
    EXPECT_EQ(Manager::GetConsent(std::uint64_t{35}), UserResponse::Yes);
    EXPECT_EQ(Manager::GetConsent(std::uint64_t{9}), UserResponse::No);
    EXPECT_TRUE(LoggedManager(LogType::Info, "Disclosed ATP IDs: 9"));

    // Where no consent is required the answer is Yes, even for an id the map holds as false.
    Platform->Required = false;
    EXPECT_EQ(Manager::GetConsent("ng9Zkddv0auJ_c"), UserResponse::Yes);
}

// Feeds the strings one after another into the same manager, so the order of the rows matters: the
// last two are rejected and must leave the ids of the row before them, {1}, in place.
TEST_F(ConsentPlatformTest, AdditionalConsentStringsOfEachShape) {
    Start();
    struct Case {
        std::string Ac;
        std::optional<std::vector<std::uint64_t>> Ids;  // none: unchanged from before
        std::string Line;
    };
    // The fourth row holds a non-number, a repeated 7 and a number above the 64-bit maximum of
    // 18446744073709551615; the bad entries are skipped and one 7 remains.
    const std::vector<Case> cases = {
        {"1~1.35", std::vector<std::uint64_t>{1, 35}, "Disclosed ATP IDs: None"},
        {"2~1.35~dv.9.35", std::vector<std::uint64_t>{1, 35}, "Disclosed ATP IDs: 9"},
        {"2~dv.4.5", std::vector<std::uint64_t>{}, "User-Consented ATP IDs: None"},
        {"2~7.x.7.99999999999999999999~dv.", std::vector<std::uint64_t>{7}, "Specification Version: 2"},
        {"2~1~dv", std::vector<std::uint64_t>{1}, "Disclosed ATP IDs: None"},  // cut only within its length
        {"1~2~3~4", std::nullopt, "The AC string is not in the expected format."},
        {"", std::nullopt, "ACString is null or empty"},
    };
    std::optional<std::vector<std::uint64_t>> last;
    for (const auto& c : cases) {
        // Clearing per row keeps a line logged for an earlier string from satisfying this one, as
        // "Disclosed ATP IDs: None" is expected more than once.
        Capture->Clear();
        Update(TC_STRING, c.Ac);
        const auto expected = c.Ids ? c.Ids : last;
        EXPECT_EQ(Manager::AtpMap(), expected) << c.Ac;
        last = Manager::AtpMap();
        // Accepted strings log their line as Info and rejected ones as Error, so either level will
        // do.
        const bool logged = LoggedManager(LogType::Info, c.Line) || LoggedManager(LogType::Error, c.Line);
        EXPECT_TRUE(logged) << c.Ac << ": " << c.Line;
    }
}

TEST_F(ConsentPlatformTest, ARejectedTcStringIsLoggedAndTheLastGoodOneStays) {
    Start();
    Update(TC_STRING, "1~1");
    // Shows that the first string was decoded; without this the check after the rejected one would
    // prove nothing.
    ASSERT_TRUE(Manager::TcfMap());
    Update("BOEFEAyOEFEAyAHABDENAI4AAAB9vABAASA", "1~1");  // a version 1 string
    EXPECT_TRUE(LoggedManager(LogType::Error,
                              "The TC string was rejected, not a TCF v2 TC string: version 1 instead of 2"));
    ASSERT_TRUE(Manager::TcfMap());
    // 27 comes from the first string, so the rejected one has overwritten nothing.
    EXPECT_EQ(Manager::TcfMap()->CmpId, 27);
}

// A failed start of the platform does not end the flow: the manager warns and goes on to its own
// popup. Tc was never set, hence the error about the empty string.
TEST_F(ConsentPlatformTest, AFailedPlatformFallsBackToThePopup) {
    Start();
    Platform->FinishStart(IR::FailedToInitialize);
    Wait(0.1);
    EXPECT_TRUE(LoggedManager(LogType::Warning,
                              "Service failed to initialize. Continuing with default consent flow..."));
    EXPECT_TRUE(LoggedManager(LogType::Error, "TCString is null or empty"));
    EXPECT_TRUE(LoggedManager(LogType::Info, "ATT is not required. Opening Default Popup..."));
}

TEST_F(ConsentPlatformTest, ASafeAreaDropsThePlatformUnlessLocationMustBeCached) {
    Manager::Config()->SetDataRegulationLookupService(std::make_shared<ScriptedLookup>(Area::Safe));
    // Forcing the cache keeps the platform only while a code is missing; here DE and BE are there,
    // so it is dropped all the same.
    Manager::Config()->ForceCacheLocation = true;  // the ready platform reports its codes
    Start();
    EXPECT_EQ(Manager::Service(), nullptr);
    EXPECT_EQ(Manager::GetConsent("yGveQPfS2"), UserResponse::Yes);
    EXPECT_TRUE(LoggedManager(
        LogType::Info,
        "User area is safe and country code and region code is set; thus, overriding the service as null."));
}

// Counterpart of the test above: with the same safe area and the same flag, the empty codes alone
// keep the service registered.
TEST_F(ConsentPlatformTest, ForcedLocationCachingKeepsThePlatformInASafeAreaWhileNoCodesAreStored) {
    Manager::Config()->SetDataRegulationLookupService(std::make_shared<ScriptedLookup>(Area::Safe));
    Manager::Config()->ForceCacheLocation = true;
    Platform->Map = std::map<std::string, bool>{{"yGveQPfS2", false}};
    Platform->Country = Platform->Region = "";  // nothing to cache yet
    Start();
    EXPECT_EQ(Manager::Service(), Platform.get());
    EXPECT_TRUE(
        LoggedManager(LogType::Warning,
                      "User area is safe but country code and region code must be set. Service will be "
                      "initialized."));
    // The kept platform answers, not the safe area's blanket Yes.
    EXPECT_EQ(Manager::GetConsent("yGveQPfS2"), UserResponse::No);
}

TEST_F(ConsentPlatformTest, AVendorCheckStopsAtTheFirstPurposeWithoutABasis) {
    Start();
    Update(TC_STRING, "");
    // Drops the lines from the start and the update, so the exact comparison of warnings below
    // sees those of this one question.
    Capture->Clear();
    // Purposes 1-3 have a basis for vendor 2, 4 has none: 3 after it is never looked at.
    EXPECT_EQ(Manager::GetConsent(2, {1, 4, 3}), UserResponse::No);
    const auto lines = Lines(LogType::Info, "DataUsageConsentManager");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Vendor 2 has consent for purpose id 1"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "Vendor 2 has consent for purpose id 3"), lines.end());
    EXPECT_EQ(
        Lines(LogType::Warning, "DataUsageConsentManager"),
        std::vector<std::string>{"Vendor 2 doesn't have consent or legitimate interest for purpose id 4"});
    // The closing line lists the purposes as they were asked, including 3, which was not examined.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Returning False for vendor 2 and purposes 1, 4, 3"),
              lines.end());
}

// The log line appears for the ignored registration too, so it does not show which platform is in
// use; Service() does.
TEST_F(ConsentPlatformTest, TheFirstRegistrationWins) {
    auto second = std::make_shared<FakePlatform>();
    Manager::RegisterService(Platform);
    Manager::RegisterService(second);
    EXPECT_EQ(Manager::Service(), Platform.get());
    EXPECT_EQ(
        Lines(LogType::Info, "DataUsageConsentManager"),
        (std::vector<std::string>{"Registering Service: FakePlatform", "Registering Service: FakePlatform"}));
}

// The console must be set up before the page is injected, and the long Wait gives the scheduled
// page time to appear before its options are read.
TEST_F(ConsentPlatformTest, TheDebugPageShowsTheStateAndTheSnapshotsOfTheStartUp) {
    auto& console = Engine->System<engine::DebugConsole>();
    console.SetUp(true);
    Platform->Map = std::map<std::string, bool>{{"a", true}};
    Engine->Prefs().SetInt("userConsent", 1);  // so the start-up ends without the popup
    Start();
    Update(TC_STRING, "2~1.35~dv.9");
    Manager::Inject();  // schedules the page
    Platform->FinishStart(IR::Initialized);
    Wait(5.3, 0.1);
    const auto value = [&](const std::string& name) {
        const auto option = console.FindOption("DataUsageConsentManager", name);
        // A missing option yields a text that matches no expected value, so the check fails with a
        // readable message instead of dereferencing null.
        return option ? option->ValueText() : "(missing)";
    };
    EXPECT_EQ(value("CurrentArea"), "EuropeEconomicArea");
    EXPECT_EQ(value("UserAdTracking"), "Unknown");
    EXPECT_EQ(value("GeoLocationFetchingFailed"), "false");
    EXPECT_EQ(value("FakePlatform"), "true");
    // Expanding comes before the detailed values are read; the lists there end in a semicolon
    // after the last id as well.
    ASSERT_TRUE(console.Execute({"press", "DataUsageConsentManager", "ExpandOptions"}));
    EXPECT_EQ(value("DataRegulationLookupService"), "ScriptedLookup");
    EXPECT_EQ(value("CountryCode"), "DE");
    EXPECT_EQ(value("PurposeConsents"), "1;2;3;");
    EXPECT_EQ(value("VendorConsents"), "2;6;8;");
    EXPECT_EQ(value("ATPs"), "1;35;");
    EXPECT_EQ(value("a"), "true");
    ASSERT_TRUE(console.Execute({"press", "DataUsageConsentManager", "SetUserConsentToNo"}));
    // The button overwrites the 1 stored at the top of the test.
    EXPECT_EQ(Engine->Prefs().GetInt("userConsent"), 2);
}

}  // namespace
}  // namespace consent::test
