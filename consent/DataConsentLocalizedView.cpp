#include "consent/DataConsentLocalizedView.h"

#include "consent/AppInfo.h"
#include "consent/DataUsageConsentManager.h"
#include "kernel/logging/Extensions.h"
#include "platform/text/Format.h"

namespace consent {
namespace {

bool UseNativeTexts() {
    auto config = DataUsageConsentManager::Config();
    return !config || config->UseNativeTexts;
}

int AgeRestriction() {
    auto config = DataUsageConsentManager::Config();
    return config ? config->AgeRestriction : 16;
}

// The thanks text with the product name in place. The popup fills the first text itself when
// it opens, but a later language brings the bare template again; a template that does not
// format stays as it is, for the popup to report.
std::string WithProductName(const std::string& thanks) {
    try {
        return platform::Format(thanks, AppInfo::ProductName());
    } catch (const std::exception&) {
        return thanks;
    }
}

}  // namespace

void DataConsentLocalizedView::Initialize() {
    _localizer = std::make_unique<localization::BasicLocalizeHelper>(dataStore);
    _localizer->InitializeDefault();
    localizer = _localizer.get();
}

std::string DataConsentLocalizedView::Text(const char* key) const {
    return _localizer ? _localizer->Get(key, "") : std::string();
}

void DataConsentLocalizedView::OnFontChange(const localization::SerializedFontData& fontData,
                                            bool keepAuthored) {
    if (!fontData.IsComplete()) {
        kernel::Extensions::Error(engine::Ref<engine::Object>(this), "FontAsset or Material is null");
        return;
    }
    for (auto* label : {&ThanksForDownloadingText, &DataConsentCheckText, &ConfirmAndPlayText})
        if (*label) ApplyFont(**label, fontData, keepAuthored);
}

void DataConsentLocalizedView::OnLanguageChange() {
    if (ThanksForDownloadingText)
        ThanksForDownloadingText->SetText(WithProductName(Text(Keys::ThanksForDownloading)));
    if (ConfirmAndPlayText)
        ConfirmAndPlayText->SetText(Text(UseNativeTexts() ? Keys::OK : Keys::ConfirmAndPlay));
    _mainCheckText = Text(Keys::DataConsentCheck);
    _privacyPart = Text(Keys::DataConsentCheckPP);
    _termsPart = Text(Keys::DataConsentCheckToS);
    _paragraph = Text(Keys::DataConsentParagraph);
    _nativeParagraph = Text(Keys::NativeConsentParagraph);
    SetConsentCheckText();
}

void DataConsentLocalizedView::SetConsentCheckText() {
    if (_mainCheckText.empty() || _privacyPart.empty() || _termsPart.empty() || _paragraph.empty()) return;
    try {
        const std::string privacyLink = platform::Format(LINK_MARKUP, "privacy", _privacyPart);
        const std::string termsLink = platform::Format(LINK_MARKUP, "terms", _termsPart);
        const std::string nativeParagraph =
            platform::Format(_nativeParagraph, AppInfo::ProductName(), privacyLink, termsLink);
        const bool native = UseNativeTexts();
        const std::string consent =
            native ? nativeParagraph
                   : platform::Format(_paragraph + "\n\n" + _mainCheckText, privacyLink, termsLink,
                                      AppInfo::CompanyName(), std::to_string(AgeRestriction()));
        _nativeParagraph = nativeParagraph;
        if (DataConsentCheckText) DataConsentCheckText->SetText(consent);
        if (ConfirmAndPlayText) ConfirmAndPlayText->SetText(Text(native ? Keys::OK : Keys::ConfirmAndPlay));
    } catch (const std::exception& error) {
        DataUsageConsentManager::Instance().Logger().Fatal("Format error in: " + _mainCheckText, error);
    }
}

void DataConsentLocalizedView::Serialize(engine::Fields& fields) {
    LocalizedViewBase::Serialize(fields);
    fields.Field("dataStore", dataStore);
    fields.Field("ThanksForDownloadingText", ThanksForDownloadingText);
    fields.Field("DataConsentCheckText", DataConsentCheckText);
    fields.Field("ConfirmAndPlayText", ConfirmAndPlayText);
}

}  // namespace consent
