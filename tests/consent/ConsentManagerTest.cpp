/*
 * Runs the consent start-up against a scripted area lookup on virtual time, and checks what the
 * player sees, what is stored and how the start-up ends. A test first changes the configuration or
 * the preferences, then calls Start, completes the lookup and steps frames until the popup or the
 * result appears. Later fixtures build on the first one: one opens the popup to check its texts
 * and links, another adds a running localization to follow language switches. Expectations rest on
 * log lines, preferences, the label contents and the recorded browser calls.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "consent/DataConsentLocalizedView.h"
#include "consent/DetailedConsentView.h"
#include "consent/PrivacyPolicyView.h"
#include "engine/routine/TaskCompletionSource.h"
#include "engine/storage/Files.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "localization/LanguageFile.h"
#include "localization/LocalizationUtility.h"
#include "localization/Polyglen.h"
#include "platform/text/Format.h"
#include "tests/consent/ConsentFixture.h"

namespace consent::test {
namespace {

using engine::LogType;
using IR = kernel::InitializationResult;
using Manager = DataUsageConsentManager;

class ConsentManagerTest : public ConsentTest {
protected:
    // The configuration is set before Start, as every test that changes it also does. The
    // manager's configuration is handed the lookup object itself, so a test that replaces Lookup
    // has to set the service again.
    ConsentManagerTest() {
        PrivacyPolicy::Config()->SetMode(PrivacyPolicyMode::Webpage);
        Manager::Config()->SetDataRegulationLookupService(Lookup);
    }

    // The start-up as the game runs it; the result lands in Result.
    void Start() {
        // The privacy module is initialized before the manager, which waits for it. Result stays
        // empty until the manager reports, so an empty Result means that the start-up is still
        // under way.
        Manager::PreInitialize();
        PrivacyPolicy::Instance().Initialize();
        Manager::Instance().Initialize();
        Manager::Instance().WhenReady([this](IR result) { Result = result; });
    }
    // Null while no popup exists. The two helpers below dereference it unchecked, so a test
    // asserts Popup() before it asks for a part or a text.
    DetailedConsentView* Popup() { return Engine->Scenes().FindFirstObjectByType<DetailedConsentView>(); }
    engine::GameObject& PopupPart(const std::string& path) {
        return Popup()->GetGameObject().GetTransform().Find(path)->GetGameObject();
    }
    engine::ui::Text& PopupText(const std::string& path) {
        return *PopupPart(path).GetComponent<engine::ui::Text>();
    }
    // Lets the interface driver advance the engine by whole frames while it carries out a press.
    engine::ui::FrameRunner Runner() {
        return [this] { Frame(); };
    }
    // Reads the file from disk rather than asking the preferences object, so it shows what has
    // really been saved and not what is only held in memory.
    std::string PreferencesFile() {
        std::ifstream file(Engine->Prefs().File());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    bool LoggedManager(LogType type, const std::string& line) {
        return Logged(type, "DataUsageConsentManager", line);
    }

    std::shared_ptr<ScriptedLookup> Lookup = std::make_shared<ScriptedLookup>();
    std::optional<IR> Result;
};

TEST_F(ConsentManagerTest, AFirstLaunchAsksAndTheButtonStoresYesAtOnceAndFinishesAfterTheAnimation) {
    Start();
    Lookup->Completion.SetResult(Area::EuropeEconomicArea);
    Wait(0.1);
    ASSERT_TRUE(Popup());
    EXPECT_TRUE(LoggedManager(LogType::Info, "User Response: Unknown"));
    EXPECT_TRUE(LoggedManager(LogType::Info, "User Area: EuropeEconomicArea"));
    EXPECT_EQ(PopupText("Panel/Thanks").GetText(), "Thanks for downloading Gunner!");

    Wait(1.0);  // the player reads
    ASSERT_TRUE(engine::ui::Press(PopupPart("Panel/OkButton"), Runner()));
    // Stored and on disk before the close animation ends: a crash now cannot lose it.
    EXPECT_EQ(Engine->Prefs().GetInt("userConsent"), 1);
    EXPECT_NE(PreferencesFile().find("\"userConsent\": 1"), std::string::npos);
    EXPECT_TRUE(LoggedManager(LogType::Info, "Setting user consent as Yes"));
    // The answer is stored by now, but the start-up is not reported as finished until the popup
    // has closed, which the next half second allows for.
    EXPECT_FALSE(Result);

    Wait(0.5);
    ASSERT_EQ(Result, IR::Initialized);
    EXPECT_FALSE(Popup());
    // The player had the popup open for the 1.0 s waited above before pressing, so the measured
    // duration must exceed that.
    EXPECT_GT(Manager::Instance().UserResponseDuration(), 1.0);
    EXPECT_EQ(Manager::CurrentArea(), Area::EuropeEconomicArea);
    EXPECT_EQ(Manager::GetConsent("yGveQPfS2"), UserResponse::Yes);
}

TEST_F(ConsentManagerTest, AStoredAnswerShowsNoPopup) {
    // Both answers run in one engine, so each round starts over: the singletons are forgotten, the
    // log is cleared so that the first round's lines cannot satisfy the second, and a new lookup
    // replaces the one already completed. The stored answer goes into the preferences before
    // Start, which decides by it whether to ask.
    for (const UserResponse stored : {UserResponse::Yes, UserResponse::No}) {
        kernel::ResetSingletons();
        Capture->Clear();
        PrivacyPolicy::Config()->SetMode(PrivacyPolicyMode::Webpage);
        Lookup = std::make_shared<ScriptedLookup>();
        Manager::Config()->SetDataRegulationLookupService(Lookup);
        Result.reset();
        Engine->Prefs().SetInt("userConsent", static_cast<int>(stored));
        Start();
        Lookup->Completion.SetResult(Area::Safe);
        Wait(0.2);
        EXPECT_FALSE(Popup());
        EXPECT_EQ(Result, IR::Initialized);
        const std::string name(ToString(stored));
        EXPECT_TRUE(LoggedManager(LogType::Info,
                                  "UserConsent is already given: " + name + ". Finishing initialization..."));
        // Without a consent platform every question answers Yes, whatever was stored.
        EXPECT_EQ(Manager::GetConsent("Kp0xDAnl9-eipQ"), UserResponse::Yes);
        EXPECT_EQ(Manager::GetConsent(755, {1, 2}), UserResponse::Yes);
        EXPECT_EQ(Manager::GetConsent(std::uint64_t{89}), UserResponse::Yes);
    }
}

// The limit is seven seconds of virtual time: at 6.9 s nothing shows, at 7.1 s the popup is up and
// the timeout is logged. The failure does not end the start-up by itself. The player is still
// asked and the answer is stored as 1, and only then does Result arrive, as FailedToInitialize.
TEST_F(ConsentManagerTest, ALookupSlowerThanSevenSecondsGivesSafeAFailureAndStillThePopup) {
    Start();
    Wait(6.9);
    EXPECT_FALSE(Popup());
    Wait(0.2);
    ASSERT_TRUE(Popup());
    EXPECT_TRUE(LoggedManager(LogType::Warning, "GDPR fetching timeout"));
    EXPECT_TRUE(Manager::GeoLocationFetchingFailed());
    Lookup->Completion.SetResult(Area::California);  // too late: ignored
    ASSERT_TRUE(engine::ui::Press(PopupPart("Panel/OkButton"), Runner()));
    Wait(0.5);
    EXPECT_EQ(Result, IR::FailedToInitialize);
    // California came after the timeout, so the area remains the fallback.
    EXPECT_EQ(Manager::CurrentArea(), Area::Safe);
    EXPECT_EQ(Engine->Prefs().GetInt("userConsent"), 1);
}

TEST_F(ConsentManagerTest, TheShippedAssetNamesTheStoreThePopupReadsItsTextsFrom) {
    const auto& store = Manager::Config()->LocalizationDataStore;
    ASSERT_TRUE(store);
    // The same loaded store the popup's view names, texts and all.
    EXPECT_EQ(store,
              Engine->GetResources().Load<localization::BaseDataStore>("Localization/ConsentDataStore"));
    EXPECT_TRUE(store->Data.contains("ThanksForDownloading"));
}

TEST_F(ConsentManagerTest, AMissingPopupTemplateIsLoggedAndTheStartUpStillEnds) {
    Manager::Config()->DefaultPopupTemplate.reset();
    Start();
    Lookup->Completion.SetResult(Area::Safe);
    Wait(0.2);
    EXPECT_EQ(Result, IR::Initialized);
    EXPECT_TRUE(
        LoggedManager(LogType::Error,
                      "DefaultPopupTemplate is not set. Finishing initialization without the consent popup"));
    // The default of -1 comes back because no answer was stored: without a popup nobody was asked,
    // and the start-up makes up no answer.
    EXPECT_EQ(Engine->Prefs().GetInt("userConsent", -1), -1);
}

TEST_F(ConsentManagerTest, TheModuleWaitsForThePrivacyModule) {
    PrivacyPolicy::Config()->SetMode(PrivacyPolicyMode::InGameModal);
    PrivacyPolicy::Config()->privacyPolicyTextFetchURL = "http://127.0.0.1:9/privacy.md";  // a closed port
    // Completed before Start, so the area cannot be what holds the manager up and the privacy
    // module is the only thing left to wait for.
    Lookup->Completion.SetResult(Area::Safe);
    Start();
    EXPECT_TRUE(LoggedManager(LogType::Warning,
                              "PrivacyPolicy is required for DataUsageConsentManager. Will continue after "
                              "PrivacyPolicy initialization"));
    EXPECT_FALSE(LoggedManager(LogType::Info, "User Response: Unknown"));
    // Nothing listens on the port, so the text cannot be fetched, yet the privacy module still
    // becomes ready. The manager goes on in that same step: its next log line is expected without
    // a further frame.
    EXPECT_TRUE(StepUntil([&] { return PrivacyPolicy::Instance().Ready(); }));
    EXPECT_TRUE(LoggedManager(LogType::Info, "User Response: Unknown"));
}

// The lookup is never completed here, so a disabled manager must report its failure without
// waiting for an area, and the area stays Safe. A start that failed still counts as a start: the
// second Initialize is refused with an error.
TEST_F(ConsentManagerTest, DisabledBypassedAndRepeatedStarts) {
    Manager::Config()->SetEnabled(false);
    Start();
    Wait(0.1);
    EXPECT_EQ(Result, IR::FailedToInitialize);
    EXPECT_EQ(Manager::Instance().FailureReason(), kernel::FailureReason::Disabled);
    EXPECT_FALSE(Popup());
    EXPECT_EQ(Manager::CurrentArea(), Area::Safe);

    Manager::Instance().Initialize();
    EXPECT_TRUE(LoggedManager(LogType::Error, "Initialization already started or done!"));
}

TEST_F(ConsentManagerTest, WithTheStructureBypassedNothingIsAskedOrStored) {
    // Set before Start, which then skips the question although no answer is stored.
    Manager::SetConsentStructureBypassed(true);
    Start();
    Lookup->Completion.SetResult(Area::EuropeEconomicArea);
    Wait(0.2);
    EXPECT_FALSE(Popup());
    EXPECT_EQ(Result, IR::Initialized);
    EXPECT_TRUE(
        LoggedManager(LogType::Warning, "Consent structure has been bypassed. Finishing initialization..."));
    // The call is still logged, but no key is written, and the No has no effect on the answers
    // below, which remain Yes.
    Manager::SetUserConsent(UserResponse::No);
    EXPECT_FALSE(Engine->Prefs().HasKey("userConsent"));
    EXPECT_TRUE(LoggedManager(LogType::Info, "Setting user consent as No"));
    EXPECT_EQ(Manager::GetConsent("yGveQPfS2"), UserResponse::Yes);
    EXPECT_TRUE(
        LoggedManager(LogType::Info, "Consent is bypassed in this build. Returning Yes for yGveQPfS2"));
}

TEST_F(ConsentManagerTest, WithoutALookupTheHookLogsAndTheAreaIsSafe) {
    Manager::Config()->SetDataRegulationLookupService(nullptr);
    Start();
    // Checked straight after Start, with no frame between: the missing service is reported during
    // the calls themselves.
    EXPECT_TRUE(
        LoggedManager(LogType::Error, "DataRegulationLookupService is null, service won't be initialized"));
    Wait(0.2);
    EXPECT_TRUE(Popup());
    // Having no lookup at all is not counted as a failed one, unlike the timeout, which sets this
    // flag.
    EXPECT_FALSE(Manager::GeoLocationFetchingFailed());
}

class ConsentPopupTest : public ConsentManagerTest {
protected:
    // Changes to the configuration, the network or the store belong before this call, since the
    // labels are filled when the popup is made. It returns void because ASSERT_TRUE needs that,
    // and a failure there ends only Open, not the test that called it.
    void Open() {
        Start();
        Lookup->Completion.SetResult(Area::Safe);
        Wait(0.1);
        ASSERT_TRUE(Popup());
    }
};

TEST_F(ConsentPopupTest, TheNativeTextCarriesTheProductNameAndBothLinks) {
    Open();
    const auto& consentText = PopupText("Panel/Consent");
    // PlainText is what the player reads, without the tags. GetText, checked next, keeps the
    // markup that makes the words a link.
    EXPECT_EQ(consentText.PlainText(),
              "Gunner uses data to show ads and improve the game. By playing you accept our Privacy Policy "
              "and Terms of Service.");
    EXPECT_NE(
        consentText.GetText().find("<link=\"privacy\"><color=#00C000><b>Privacy Policy</b></color></link>"),
        std::string::npos);
    ASSERT_EQ(consentText.Links().size(), 2u);
    EXPECT_EQ(PopupText("Panel/OkButton/Label").GetText(), "OK");
}

TEST_F(ConsentPopupTest, TheOtherVariantJoinsParagraphAndCheckWithCompanyAndAge) {
    Manager::Config()->UseNativeTexts = false;
    Open();
    // Paragraph and check are two texts of the store joined by an empty line. "Studio" is the
    // company name from the fixture's settings.
    EXPECT_EQ(
        PopupText("Panel/Consent").PlainText(),
        "We and our partners use data from your device to show ads, measure them and improve the "
        "game.\n\nBy tapping the button you confirm that you have read the Privacy Policy and the Terms "
        "of Service of Studio and that you are at least 16 years old.");
    EXPECT_EQ(PopupText("Panel/OkButton/Label").GetText(), "CONFIRM AND PLAY");
}

TEST_F(ConsentPopupTest, AFormatErrorIsFatalAndLeavesTheLabels) {
    // The popup's store is the one the template references, loaded before the popup is made.
    auto store = Engine->GetResources().Load<localization::BaseDataStore>("Localization/ConsentDataStore");
    ASSERT_TRUE(store);
    // Placeholder 5 lies beyond the arguments the paragraph is given, so formatting it fails. The
    // check text is cut to "c" because the expected log line quotes it.
    store->Data["NativeConsentParagraph"]["en"] = "Read {5}";
    store->Data["DataConsentCheck"]["en"] = "c";
    Open();
    EXPECT_TRUE(LoggedManager(LogType::Error, "[!] Format error in: c"));
    // Only the consent label is left empty. The thanks label is filled all the same.
    EXPECT_EQ(PopupText("Panel/Consent").GetText(), "");
    EXPECT_EQ(PopupText("Panel/Thanks").GetText(), "Thanks for downloading Gunner!");
}

TEST_F(ConsentPopupTest, TappingTheLinksShowsThePoliciesTheWayTheModeSays) {
    PrivacyPolicy::Config()->SetMode(PrivacyPolicyMode::InGameModal);
    Network.Reachable = false;  // the privacy module fails at once and the popup still comes
    Open();
    auto& consentText = PopupText("Panel/Consent");
    // With InGameModal set and the network down, both taps end in the browser, in the order they
    // were made.
    engine::ui::PressAt(*consentText.LinkScreenPoint("privacy"), Runner());
    engine::ui::PressAt(*consentText.LinkScreenPoint("terms"), Runner());
    EXPECT_EQ(Opened, (std::vector<std::string>{"https://example.com/privacy", "https://example.com/terms"}));
    ASSERT_TRUE(Popup());  // the popup stays

    // In Webpage mode each tap makes a popup of its own; the first one covers the link, so the
    // second tap comes straight to the view.
    PrivacyPolicy::Config()->SetMode(PrivacyPolicyMode::Webpage);
    engine::ui::PressAt(*consentText.LinkScreenPoint("privacy"), Runner());
    Popup()->OnLinkClicked("privacy");
    std::vector<std::string> titles;
    // The policy popups are root objects of the active scene, so its roots are searched for them.
    // Two equal titles show that the second tap made a popup of its own instead of reusing the
    // first.
    for (auto* root : Engine->Scenes().ActiveScene().RootObjects())
        if (auto* view = root->GetComponent<PrivacyPolicyView>()) titles.push_back(view->Title());
    EXPECT_EQ(titles, (std::vector<std::string>{"Privacy Policy", "Privacy Policy"}));
    // Still the two pages from before the mode changed: these taps did not reach the browser.
    EXPECT_EQ(Opened.size(), 2u);
}

TEST_F(ConsentPopupTest, ATapOnALinkInTheWrappedParagraphOpensItsPage) {
    Network.Reachable = false;  // the privacy module fails at once and the popup still comes
    Open();
    auto& consentText = PopupText("Panel/Consent");
    // The stored text has no line break of its own, so more than one line in the layout can only
    // come from wrapping.
    ASSERT_EQ(consentText.GetText().find('\n'), std::string::npos);
    const auto& layout = consentText.Layout();
    ASSERT_GT(layout.Lines.size(), 1u);  // broken at the label's width alone
    // The layout gives its boxes in the label's own coordinates, while a press needs a point on
    // the screen.
    const auto toScreen = [&](engine::Vector2 local) {
        return engine::ui::RectOf(consentText.GetGameObject())->ComputeScreenSpace().ToScreen(local);
    };
    const auto pages = [this] {
        std::vector<std::string> titles;
        for (auto* root : Engine->Scenes().ActiveScene().RootObjects())
            if (auto* view = root->GetComponent<PrivacyPolicyView>()) titles.push_back(view->Title());
        return titles;
    };

    // The first word is no link.
    engine::ui::PressAt(toScreen(layout.Characters.front().Box.Center()), Runner());
    EXPECT_TRUE(pages().empty());

    const auto boxes = consentText.LinkBoxes("privacy");
    ASSERT_FALSE(boxes.empty());
    // The last of the link's boxes is taken to land on a later line. The assertion below makes
    // sure of it: lines count from 0, so a link wholly on the first line would not test wrapping.
    const engine::Vector2 onLink = boxes.back().Center();
    ASSERT_GT(layout.Characters.at(layout.CharacterAt(onLink)).Line, 0);  // a wrapped line
    EXPECT_EQ(consentText.LinkIdAt(toScreen(onLink)), "privacy");
    engine::ui::PressAt(toScreen(onLink), Runner());
    EXPECT_EQ(pages(), (std::vector<std::string>{"Privacy Policy"}));
    ASSERT_TRUE(Popup());  // the popup stays
}

// The popup's store is authored from the language files: every popup key, in every language.
TEST_F(ConsentManagerTest, ThePopupsStoreHoldsTheLanguageFilesTexts) {
    using Keys = DataConsentLocalizedView::Keys;
    auto store = Engine->GetResources().Load<localization::BaseDataStore>("Localization/ConsentDataStore");
    ASSERT_TRUE(store);
    // The lists are compared as vectors, so the order of the keys matters as well as their number.
    // A new popup key has to be added here too.
    EXPECT_EQ(
        store->KeyValuesFunction(),
        (std::vector<std::string>{Keys::ConfirmAndPlay, Keys::DataConsentCheck, Keys::DataConsentCheckPP,
                                  Keys::DataConsentCheckToS, Keys::DataConsentParagraph,
                                  Keys::NativeConsentParagraph, Keys::OK, Keys::ThanksForDownloading}));
    auto config = localization::Polyglen::Config();
    ASSERT_TRUE(config);
    for (const auto* locale : config->ActiveLocales()) {
        const std::string code = localization::Code(locale);
        const auto file =
            engine::Files::ReadAllText(localization::LocalizationUtility::LocalLanguageFilePath(code));
        ASSERT_TRUE(file) << code;
        const auto parsed = localization::LanguageFile::Parse(*file);
        const std::map<std::string, std::string> entries(parsed.Entries.begin(), parsed.Entries.end());
        // Goes from the store to the file: each key must have a text in this language, equal to
        // the file's. A key the file lacks makes at() throw, which fails the test.
        for (const auto& [key, texts] : store->Data) {
            const auto text = texts.find(code);
            ASSERT_NE(text, texts.end()) << key << " lacks " << code;
            EXPECT_EQ(text->second, entries.at(key)) << key << " in " << code;
        }
    }
}

// Localization running as the game starts it: the facade and its main service are up before
// the first scene, on the device language (English).
class LocalizedConsentPopupTest : public ConsentPopupTest {
protected:
    // Runs after the base constructors have started the engine and before a test calls Open, so
    // the popup finds localization already up.
    LocalizedConsentPopupTest() { localization::Polyglen::InjectDefault(); }
    // Expected texts are read from the store, so rewording a translation does not break the tests.
    // An unknown key or language throws.
    static std::string StoreText(const std::string& key, const std::string& code) {
        auto store = engine::Engine::Current().GetResources().Load<localization::BaseDataStore>(
            "Localization/ConsentDataStore");
        return store->Data.at(key).at(code);
    }
};

TEST_F(LocalizedConsentPopupTest, TheTextsFollowALanguageSwitchWithTheLanguagesFontAndDirection) {
    Open();
    auto& consentText = PopupText("Panel/Consent");
    struct Case {
        std::string Code;
        bool SpecialFont;
        bool RightToLeft;
    };
    // English, the first language, keeps the fonts the popup authors; once a language with a
    // font of its own has been shown, the languages without one draw with the default font.
    const char* labels[] = {"Panel/Thanks", "Panel/Consent", "Panel/OkButton/Label"};
    std::map<std::string, localization::SerializedFontData> authored;
    for (const char* label : labels) authored[label] = {PopupText(label).Font, PopupText(label).Material};
    // Turns true at the first language with a special font and stays so. For en, de, es and tr the
    // authored fonts are expected, for ar and zh their own. The closing en is there to show that
    // English then gets the default font instead of the authored one.
    bool leftAuthored = false;
    for (const Case& c : {Case{"en", false, false}, Case{"de", false, false}, Case{"es", false, false},
                          Case{"tr", false, false}, Case{"ar", true, true}, Case{"zh", true, false},
                          Case{"en", false, false}}) {
        SCOPED_TRACE(c.Code);
        // The first case is the language already active, so it checks the popup as opened, without
        // a switch. After a switch one frame passes before the labels are read.
        if (c.Code != localization::Polyglen::ActiveLanguageCode()) {
            ASSERT_TRUE(localization::Polyglen::Instance()->ChangeLanguageByCode(c.Code));
            Frame();
        }
        EXPECT_EQ(PopupText("Panel/OkButton/Label").GetText(), StoreText("OK", c.Code));
        // Filled after a switch too, not the bare template.
        EXPECT_EQ(PopupText("Panel/Thanks").GetText(),
                  platform::Format(StoreText("ThanksForDownloading", c.Code), "Gunner"));
        const std::string plain = consentText.PlainText();
        EXPECT_NE(plain.find(StoreText("DataConsentCheckPP", c.Code)), std::string::npos) << plain;
        EXPECT_NE(plain.find(StoreText("DataConsentCheckToS", c.Code)), std::string::npos) << plain;
        EXPECT_EQ(consentText.Links().size(), 2u);

        localization::SerializedFontData font;
        // The call fills in a font even when it returns false: that is the default font, which the
        // closing en is compared with.
        EXPECT_EQ(localization::Polyglen::TryGetSpecialFontAsset(c.Code, font), c.SpecialFont);
        ASSERT_TRUE(font.IsComplete());
        // Updated before the labels are compared, so Arabic, the first special case, is already
        // held to its own font.
        leftAuthored = leftAuthored || c.SpecialFont;
        for (const char* label : labels) {
            const auto& expected = leftAuthored ? font : authored[label];
            ASSERT_TRUE(expected.FontAsset) << label;
            EXPECT_EQ(PopupText(label).Font, expected.FontAsset) << label;
            EXPECT_EQ(PopupText(label).Material, expected.FontMaterial) << label;
        }
        EXPECT_EQ(localization::LocalizationUtility::IsRtlLanguage(), c.RightToLeft);
        // The flag above speaks for the language setting; this one shows that the label was really
        // laid out in that direction, judged by its first character.
        EXPECT_EQ(consentText.Layout().Characters.front().RightToLeft, c.RightToLeft);
    }
}

}  // namespace
}  // namespace consent::test
