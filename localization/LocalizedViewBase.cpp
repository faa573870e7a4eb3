#include "localization/LocalizedViewBase.h"

#include "engine/core/Ref.h"
#include "kernel/logging/Extensions.h"
#include "localization/Polyglen.h"
#include "localization/internal/MapField.h"

namespace localization {

void LocalizedViewBase::OnEnable() {
    if (!isInitialized) {
        isInitialized = true;
        Initialize();
    }
    _languageSubscription = Polyglen::OnLanguageChange().Subscribe(
        [self = engine::Ref<LocalizedViewBase>(this)](const std::string& code) {
            if (self) self->CheckLanguageChange(code);
        });
    if (localizer) {
        CheckLanguageChange(localizer->ActiveLanguage());
    } else {
        kernel::Extensions::Error(engine::Ref<engine::Object>(this), "localizer is null.");
    }
}

void LocalizedViewBase::OnDisable() {
    Polyglen::OnLanguageChange().Unsubscribe(_languageSubscription);
    _languageSubscription = {};
}

void LocalizedViewBase::CheckLanguageChange(const std::string& code) {
    if (code.empty()) return;
    activeLanguage = code;
    OnLanguageChange();
    CheckFontChange();
}

void LocalizedViewBase::CheckFontChange() {
    if (activeLanguage.empty()) {
        kernel::Extensions::Error(engine::Ref<engine::Object>(this), "Active Language is null");
        return;
    }
    SerializedFontData candidate;
    std::string fontLanguage;
    if (auto overridden = _overridenSpecialFontData.find(activeLanguage);
        overridden != _overridenSpecialFontData.end()) {
        if (overridden->second.IsMissing()) return;
        candidate = overridden->second;
        fontLanguage = activeLanguage;
    } else if (Polyglen::TryGetSpecialFontAsset(activeLanguage, candidate)) {
        if (candidate.IsMissing()) return;
        fontLanguage = activeLanguage;
    } else if (candidate.IsMissing()) {
        return;
    }
    const bool firstCheck = !fontChecked;
    fontChecked = true;
    if (activeFontLanguage == fontLanguage) {
        if (firstCheck && candidate.IsComplete()) OnFontChange(candidate, true);
        return;
    }
    activeFontLanguage = fontLanguage;
    if (candidate.IsComplete()) {
        OnFontChange(candidate, false);
    } else {
        kernel::Extensions::Error(engine::Ref<engine::Object>(this), "Font Asset or Material is null.");
    }
}

void LocalizedViewBase::ApplyFont(engine::ui::Text& label, const SerializedFontData& fontData,
                                  bool keepAuthored) {
    if (keepAuthored && label.Font) return;
    label.SetFont(fontData.FontAsset, fontData.FontMaterial);
}

std::string LocalizedViewBase::Validate() const {
    auto config = Polyglen::Config();
    if (!config) return {};
    std::string messages;
    for (const auto& [code, font] : _overridenSpecialFontData)
        for (const std::string& message : config->ValidateSpecialFonts(code, &font))
            messages += (messages.empty() ? "" : "\n") + message;
    return messages;
}

void LocalizedViewBase::Serialize(engine::Fields& fields) {
    internal::MapField(fields, "_overridenSpecialFontData", _overridenSpecialFontData, "Code", "Font");
}

}  // namespace localization
