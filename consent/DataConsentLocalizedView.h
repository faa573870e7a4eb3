#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "localization/BaseDataStore.h"
#include "localization/BasicLocalizeHelper.h"
#include "localization/LocalizedViewBase.h"

namespace consent {

// Fills the consent popup's labels in the interface language from the popup's own data store,
// through a localizer of its own that follows the facade's language switches.
class DataConsentLocalizedView : public localization::LocalizedViewBase {
public:
    struct Keys {
        static constexpr const char* ThanksForDownloading = "ThanksForDownloading";
        static constexpr const char* OK = "OK";
        static constexpr const char* ConfirmAndPlay = "ConfirmAndPlay";
        static constexpr const char* NativeConsentParagraph = "NativeConsentParagraph";
        static constexpr const char* DataConsentParagraph = "DataConsentParagraph";
        static constexpr const char* DataConsentCheck = "DataConsentCheck";
        static constexpr const char* DataConsentCheckPP = "DataConsentCheckPP";
        static constexpr const char* DataConsentCheckToS = "DataConsentCheckToS";
    };
    static constexpr const char* LINK_MARKUP = "<link=\"{0}\"><color=#00C000><b>{1}</b></color></link>";

    void SetConsentCheckText();

    void Serialize(engine::Fields& fields) override;

protected:
    void Initialize() override;
    void OnFontChange(const localization::SerializedFontData& fontData, bool keepAuthored) override;
    void OnLanguageChange() override;

private:
    std::string Text(const char* key) const;

    std::shared_ptr<localization::BaseDataStore> dataStore;
    engine::Ref<engine::ui::Text> ThanksForDownloadingText;
    engine::Ref<engine::ui::Text> DataConsentCheckText;
    engine::Ref<engine::ui::Text> ConfirmAndPlayText;
    std::string _mainCheckText;
    std::string _paragraph;
    std::string _nativeParagraph;
    std::string _privacyPart = "Privacy Policy";
    std::string _termsPart = "Terms of Service";
    std::unique_ptr<localization::BasicLocalizeHelper> _localizer;
};

}  // namespace consent
