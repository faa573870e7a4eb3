#include "localization/LocalizedView.h"

#include "kernel/logging/Extensions.h"
#include "localization/Polyglen.h"
#include "localization/internal/MapField.h"

namespace localization {

namespace {

ILocalizeHelper* MainService() {
    Polyglen* facade = Polyglen::Instance();
    return facade ? facade->MainService() : nullptr;
}

}  // namespace

ILocalizeHelper* LocalizedView::Localizer() {
    if (!localizer) localizer = MainService();
    return localizer;
}

void LocalizedView::Initialize() {
    localizer = MainService();
    for (const auto& [key, label] : localizedTexts)
        Set(key, [label = label](bool, const std::string& value) {
            if (label) label->SetText(value);
        });
}

void LocalizedView::Set(const std::string& key, Callback callback) {
    if (subjects.contains(key)) {
        kernel::Extensions::Warn(engine::Ref<engine::Object>(this), key + " already exists.");
        return;
    }
    ILocalizeHelper* source = Localizer();
    auto subject =
        std::make_unique<kernel::Subject<std::string>>(source ? source->Get(key, "") : std::string());
    auto& stored = *subjects.emplace(key, std::move(subject)).first->second;
    if (callback) stored.Subscribe(std::move(callback));
}

kernel::Subscription LocalizedView::Subscribe(const std::string& key, Callback callback) {
    auto it = subjects.find(key);
    if (it == subjects.end()) {
        kernel::Extensions::Error(engine::Ref<engine::Object>(this), key + " does not exist.");
        return {};
    }
    return it->second->Subscribe(std::move(callback));
}

void LocalizedView::Unsubscribe(const std::string& key, kernel::Subscription subscription) {
    auto it = subjects.find(key);
    if (it == subjects.end()) {
        kernel::Extensions::Error(engine::Ref<engine::Object>(this), key + " does not exist.");
        return;
    }
    it->second->Unsubscribe(subscription);
}

void LocalizedView::Remove(const std::string& key) {
    if (subjects.erase(key) == 0)
        kernel::Extensions::Warn(engine::Ref<engine::Object>(this), key + " does not exist.");
}

const std::string* LocalizedView::Value(const std::string& key) const {
    auto it = subjects.find(key);
    return it == subjects.end() ? nullptr : &it->second->Value();
}

void LocalizedView::OnLanguageChange() {
    ILocalizeHelper* source = Localizer();
    if (!source) return;
    std::string text;
    for (auto& [key, subject] : subjects)
        if (source->TryGet(key, text)) subject->SetValue(text);
}

void LocalizedView::OnFontChange(const SerializedFontData& fontData, bool keepAuthored) {
    for (auto& [key, label] : localizedTexts)
        if (label) ApplyFont(*label, fontData, keepAuthored);
}

void LocalizedView::Serialize(engine::Fields& fields) {
    LocalizedViewBase::Serialize(fields);
    internal::MapField(fields, "localizedTexts", localizedTexts, "Key", "Label");
}

}  // namespace localization
