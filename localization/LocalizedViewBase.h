#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "kernel/toolkit/Subscription.h"
#include "localization/ILocalizeHelper.h"
#include "localization/SerializedFontData.h"

namespace localization {

// Base of the components that put localized texts, pictures and fonts onto interface
// elements. It initializes a component at its first enabling, follows the facade's language
// while enabled (switches while disabled are caught up at the next enabling), and picks the
// font of each language: the component's own override, else the configuration's special font,
// else the default font. A component whose first language has no special font keeps its
// authored font until it leaves a language that has one; a label authored without a font gets
// the default font then, so no label is drawn without one.
//
// A subclass sets `localizer` in Initialize: the facade's main service, or a localizer of its
// own that it keeps as a member (a BasicLocalizeHelper over its data store, started with
// InitializeDefault).
class LocalizedViewBase : public engine::Component {
public:
    const std::string& ActiveLanguage() const { return activeLanguage; }
    // The language whose special font is applied; empty while the default or authored font is.
    const std::string& ActiveFontLanguage() const { return activeFontLanguage; }
    std::map<std::string, SerializedFontData>& OverriddenSpecialFonts() { return _overridenSpecialFontData; }

    void CheckLanguageChange(const std::string& code);
    void CheckFontChange();

    // The authoring check of the overridden fonts; empty when they are fine.
    std::string Validate() const;

    void Serialize(engine::Fields& fields) override;

protected:
    virtual void Initialize() = 0;
    // Puts the font on the component's labels; with keepAuthored, only on those that have none.
    virtual void OnFontChange(const SerializedFontData& fontData, bool keepAuthored) = 0;
    static void ApplyFont(engine::ui::Text& label, const SerializedFontData& fontData, bool keepAuthored);
    virtual void OnLanguageChange() = 0;

    void OnEnable() override;
    void OnDisable() override;

    bool isInitialized = false;
    // Set by the subclass's Initialize; not owned when it is the facade's main service.
    ILocalizeHelper* localizer = nullptr;
    std::string activeLanguage;
    std::string activeFontLanguage;
    bool fontChecked = false;

private:
    std::map<std::string, SerializedFontData> _overridenSpecialFontData;
    kernel::Subscription _languageSubscription;
};

}  // namespace localization
