#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "kernel/toolkit/Subject.h"
#include "localization/LocalizedViewBase.h"

namespace localization {

// Binds keys to text labels through observable texts of the facade's main service. A key the
// new language lacks keeps the text it had.
class LocalizedView : public LocalizedViewBase {
public:
    using Callback = kernel::Subject<std::string>::SubscriptionCallback;

    ILocalizeHelper* Localizer();

    // Binds a key: its subject starts with the key's text (empty when there is none) and the
    // callback, when given, is called at once. A key bound already is refused with a warning.
    void Set(const std::string& key, Callback callback);
    kernel::Subscription Subscribe(const std::string& key, Callback callback);
    void Unsubscribe(const std::string& key, kernel::Subscription subscription);
    void Remove(const std::string& key);
    // The key's current text; none for a key without a subject.
    const std::string* Value(const std::string& key) const;

    std::map<std::string, engine::Ref<engine::ui::Text>>& LocalizedTexts() { return localizedTexts; }

    void Serialize(engine::Fields& fields) override;

protected:
    void Initialize() override;
    void OnLanguageChange() override;
    void OnFontChange(const SerializedFontData& fontData, bool keepAuthored) override;

    std::map<std::string, engine::Ref<engine::ui::Text>> localizedTexts;

private:
    std::map<std::string, std::unique_ptr<kernel::Subject<std::string>>> subjects;
};

}  // namespace localization
