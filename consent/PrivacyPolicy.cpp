#include "consent/PrivacyPolicy.h"

#include <cctype>

#include "consent/PrivacyPolicyDebugger.h"
#include "consent/PrivacyPolicyView.h"
#include "engine/camera/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/routine/Waits.h"
#include "engine/time/BackgroundWork.h"
#include "kernel/logging/LogManager.h"
#include "kernel/toolkit/RoutineExtensions.h"
#include "platform/net/HttpRequest.h"

namespace consent {
namespace {

using kernel::InitializationResult;

bool IsBlank(const std::string& text) {
    for (unsigned char c : text)
        if (!std::isspace(c)) return false;
    return true;
}

// A setting wins over the asset's address.
std::string Address(const char* key, const std::string& authored) {
    const auto& settings = engine::Engine::Current().GetSettings();
    return settings.Has(key) ? settings.GetString(key) : authored;
}

struct Fetch {
    const char* Name;
    std::string PrivacyPolicyConfig::*Text;
    const char* FailedLine;
    const char* InvalidLine;
    const char* InvalidWithTextLine;
    std::unique_ptr<platform::HttpRequest> Request;
};

}  // namespace

PrivacyPolicy::PrivacyPolicy() : _logger(kernel::LogManager::GetLogger("PrivacyPolicy")) {}

const kernel::ILog& PrivacyPolicy::Logger() const {
    return _logger;
}

void PrivacyPolicy::Initialize(SetResult setResult) {
    _setResult = std::move(setResult);
    auto config = Config();
    if (config->Mode() != PrivacyPolicyMode::InGameModal) {
        Logger().Info("Using Offline mode");
        if (config->privacyPolicyText.empty())
            config->privacyPolicyText =
                "WARNING: YOU ARE IN OFFLINE MODE AND\nNO PRIVACY POLICY TEXT FOUND IN CONFIG\nPLEASE ENTER "
                "PP TEXT";
        if (config->termsAndConditionsText.empty())
            config->termsAndConditionsText =
                "WARNING: YOU ARE IN OFFLINE MODE AND\nNO TERMS AND CONDITIONS TEXT FOUND IN CONFIG\nPLEASE "
                "ENTER TC "
                "TEXT";
        return _setResult(InitializationResult::Initialized);
    }
    _fetch = kernel::RoutineExtensions::Start(FetchTexts());
}

engine::Routine PrivacyPolicy::FetchTexts() {
    auto config = Config();
    auto& engine = engine::Engine::Current();
    const double deadline = engine.GetTime().RealtimeSinceStartup() + config->fetchRequestTimeout;
    auto http = platform::HttpSettings::From(engine.GetSettings());
    // Nothing waits for a text past the module's own limit, a repeatable run included.
    http.AwaitSeconds = config->fetchRequestTimeout;
    Fetch fetches[] = {
        {"privacy.privacyPolicyTextFetchURL", &PrivacyPolicyConfig::privacyPolicyText,
         "Privacy Policy couldn't be fetched", "Privacy Policy URL is invalid",
         "Privacy Policy URL is invalid, using default text", nullptr},
        {"privacy.termsAndConditionsTextFetchURL", &PrivacyPolicyConfig::termsAndConditionsText,
         "Terms and conditions couldn't be fetched", "Terms and conditions URL is invalid",
         "Terms and conditions URL is invalid, using default text", nullptr},
    };
    const std::string authored[] = {config->privacyPolicyTextFetchURL,
                                    config->termsAndConditionsTextFetchURL};
    {
        // Both requests go out at once, before anything waits for either.
        engine::BackgroundWork::Group sentTogether;
        for (int i = 0; i < 2; ++i) {
            const std::string url = Address(fetches[i].Name, authored[i]);
            if (!IsBlank(url)) fetches[i].Request = platform::HttpRequest::Get(url, http);
        }
    }
    for (auto& fetch : fetches) {
        if (!fetch.Request) {
            if (((*config).*fetch.Text).empty())
                Logger().Error(fetch.InvalidLine);
            else
                Logger().Warn(fetch.InvalidWithTextLine);
            continue;
        }
        while (!fetch.Request->IsDone()) {
            // The time limit covers both texts; a text that arrived before it stays.
            if (engine::Engine::Current().GetTime().RealtimeSinceStartup() >= deadline) {
                OnTimeout();
                co_return;
            }
            co_await engine::NextFrame();
        }
        const auto& response = fetch.Request->Response();
        if (response.Ok())
            (*config).*fetch.Text = response.Body;
        else
            Logger().Error(fetch.FailedLine, std::runtime_error(response.Message));
    }
    _fetch = {};
    _setResult(InitializationResult::Initialized);
}

void PrivacyPolicy::OnTimeout() {
    _fetch = {};
    SetFailureReason(kernel::FailureReason::Timeout);
    _setResult(InitializationResult::FailedToInitialize);
}

void PrivacyPolicy::DisplayPrivacyPolicy() {
    auto config = Config();
    if (!config) return;
    if (config->Mode() == PrivacyPolicyMode::InGameModal)
        OpenPage(PrivacyPolicyURL());
    else if (config->Mode() == PrivacyPolicyMode::Webpage)
        ShowPrivacyPopup();
}

void PrivacyPolicy::DisplayTermsAndConditions() {
    auto config = Config();
    if (!config) return;
    if (config->Mode() == PrivacyPolicyMode::InGameModal)
        OpenPage(TermsAndConditionsURL());
    else if (config->Mode() == PrivacyPolicyMode::Webpage)
        ShowTermsAndConditions();
}

void PrivacyPolicy::ShowPrivacyPopup() {
    ShowPopup("Privacy Policy", PrivacyPolicyText());
}

void PrivacyPolicy::ShowTermsAndConditions() {
    ShowPopup("Terms & Conditions", TermsAndConditionsText());
}

void PrivacyPolicy::ShowPopup(const std::string& title, const std::string& text) {
    auto config = Config();
    if (!config) return;
    const auto& screen = engine::Screen::Current();
    const auto& chosen =
        screen.Width() > screen.Height() ? config->wideScreenTemplate : config->portraitTemplate;
    if (!chosen) return Instance().Logger().Error("No popup template for " + title);
    auto& copy = engine::Instantiate(*chosen);
    auto* view = copy.GetComponent<PrivacyPolicyView>();
    if (!view)
        return Instance().Logger().Error("The popup template for " + title + " has no PrivacyPolicyView");
    view->SetTitle(title);
    view->SetText(text);
}

void PrivacyPolicy::OpenPage(const std::string& url) {
    std::string error;
    if (!Instance()._browser.OpenUrl(url, &error))
        Instance().Logger().Error("Could not open " + url + ": " + error);
}

std::string PrivacyPolicy::PrivacyPolicyText() {
    auto config = Config();
    return config ? config->privacyPolicyText : "";
}

std::string PrivacyPolicy::TermsAndConditionsText() {
    auto config = Config();
    return config ? config->termsAndConditionsText : "";
}

std::string PrivacyPolicy::PrivacyPolicyURL() {
    auto config = Config();
    return Address("privacy.privacyPolicyURL", config ? config->privacyPolicyURL : "");
}

std::string PrivacyPolicy::TermsAndConditionsURL() {
    auto config = Config();
    return Address("privacy.termsAndConditionsURL", config ? config->termsAndConditionsURL : "");
}

}  // namespace consent
