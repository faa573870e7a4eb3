#include "kernel/hoardel/HoardelPreferences.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "kernel/toolkit/MainThreadDispatcher.h"
#include "platform/crypto/Base64.h"

namespace kernel {
namespace {

void WritePreference(const std::string& key, const std::string& text) {
    engine::Preferences& preferences = engine::Engine::Current().Prefs();
    preferences.SetString(key, text);
    preferences.Save();
}

}  // namespace

void HoardelPreferences::Load(std::string_view missingMessage, const std::string& passPhrase) {
    const std::string text = engine::Engine::Current().Prefs().GetString(Id(), "");
    if (text.empty()) {
        engine::Log::Info(missingMessage);
        return;
    }
    std::optional<std::vector<std::uint8_t>> blob = platform::Base64Decode(text);
    if (!blob) {
        ReportDecodeFailure("the stored text is not valid Base64");
        return;
    }
    SetStoredValues(Decode(*blob, passPhrase));
}

void HoardelPreferences::Save() {
    const std::vector<std::uint8_t> blob = ToEncryptedBytes(StoredValues());
    if (blob.empty()) return;
    std::string text = platform::Base64Encode(blob);
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance();
    if (dispatcher == nullptr) {
        // The queue's object is gone (the application is quitting): a queued write would never
        // run, so the store is written now, on the main thread it belongs to.
        WritePreference(Id(), text);
        return;
    }
    dispatcher->Enqueue([key = Id(), text = std::move(text)] { WritePreference(key, text); });
}

}  // namespace kernel
