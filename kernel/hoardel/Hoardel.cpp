#include "kernel/hoardel/Hoardel.h"

#include <exception>
#include <stdexcept>
#include <thread>

#include "engine/log/Log.h"
#include "engine/routine/TaskCompletionSource.h"
#include "kernel/hoardel/Encryptor.h"
#include "kernel/hoardel/HoardelUtils.h"
#include "kernel/toolkit/MainThreadDispatcher.h"

namespace kernel {
namespace {

constexpr std::string_view NO_SAVE_FILE_ASYNC = "Hoardel> No save file found. Creating new one.";

std::string_view TypeNameOf(const Hoardel::Value& value) {
    static constexpr std::string_view NAMES[] = {"null",         "Boolean",    "Int32",
                                                 "Int64",        "Single",     "Double",
                                                 "DateTime",     "String",     "Dictionary<String,Boolean>",
                                                 "List<String>", "MaxTesters", "CrossPromo"};
    static_assert(std::size(NAMES) == std::variant_size_v<Hoardel::Value>);
    return NAMES[value.index()];
}

// The pass phrase, or the reason it cannot be had, read on the main thread so that workers
// never touch the engine.
struct PassPhrase {
    std::string Phrase;
    std::string Error;
};

PassPhrase ReadPassPhrase() {
    try {
        return {Encryptor::KEY_PHRASE(), {}};
    } catch (const std::exception& error) {
        return {{}, error.what()};
    }
}

MainThreadDispatcher& Dispatcher() {
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance();
    if (dispatcher == nullptr) throw std::runtime_error("the main-thread queue is gone");
    return *dispatcher;
}

}  // namespace

Hoardel::Hoardel(std::string id, HoardelErrorHandler onError, bool autoSave)
    : ErrorCallback(std::move(onError)), _id(std::move(id)), _autoSave(autoSave) {}

bool Hoardel::Has(std::string_view key) const {
    return _storedValues.Entries.contains(std::string(key));
}

void Hoardel::ThrowTypeError(std::string_view key, const Value& stored, const Value& asked) {
    throw HoardelTypeError("Hoardel: \"" + std::string(key) + "\" holds " + std::string(TypeNameOf(stored)) +
                           ", not " + std::string(TypeNameOf(asked)));
}

void Hoardel::ReportDecodeFailure(std::string_view description) const {
    engine::Log::Info("Error raised at deserialization process " + std::string(description));
    if (ErrorCallback) ErrorCallback(HoardelError::CorruptedFile);
}

Hoardel::Map Hoardel::Decode(std::span<const std::uint8_t> blob, const std::string& passPhrase) const {
    try {
        return HoardelUtils::Deserialize(Encryptor::Decrypt(blob, passPhrase));
    } catch (const std::exception& error) {
        ReportDecodeFailure(error.what());
        return {};
    }
}

Hoardel::Map Hoardel::FromDecryptedBytes(std::span<const std::uint8_t> bytes) const {
    const PassPhrase pass = ReadPassPhrase();
    if (!pass.Error.empty()) {
        ReportDecodeFailure(pass.Error);
        return {};
    }
    return Decode(bytes, pass.Phrase);
}

std::vector<std::uint8_t> Hoardel::ToEncryptedBytes(const Map& value) const {
    try {
        return Encryptor::Encrypt(HoardelUtils::Serialize(value));
    } catch (const std::exception& error) {
        engine::Log::Info(std::string("Error raised at serialization process ") + error.what());
        if (ErrorCallback) ErrorCallback(HoardelError::CorruptedFile);
        return {};
    }
}

std::shared_ptr<HoardelPreferences> Hoardel::Preferences(std::string id, HoardelErrorHandler onError,
                                                         bool autosave) {
    std::shared_ptr<HoardelPreferences> store(
        new HoardelPreferences(std::move(id), std::move(onError), autosave));
    const PassPhrase pass = ReadPassPhrase();
    store->Load("Hoardel : No save file found. Creating new one.", pass.Phrase);
    return store;
}

engine::Task<std::shared_ptr<HoardelPreferences>> Hoardel::PreferencesAsync(std::string id,
                                                                            HoardelErrorHandler onError,
                                                                            bool autosave) {
    std::shared_ptr<HoardelPreferences> store(
        new HoardelPreferences(std::move(id), std::move(onError), autosave));
    engine::TaskCompletionSource<std::shared_ptr<HoardelPreferences>> source;
    // The preferences belong to the main thread: the read is a step of the queue, and the task
    // completes once that step has run.
    Dispatcher().Enqueue([store, source] {
        try {
            store->Load(NO_SAVE_FILE_ASYNC, ReadPassPhrase().Phrase);
            source.SetResult(store);
        } catch (...) {
            source.SetException(std::current_exception());
        }
    });
    return source.GetTask();
}

std::shared_ptr<HoardelPersistentPath> Hoardel::PersistentPath(std::string id, HoardelErrorHandler onError,
                                                               bool autosave) {
    std::shared_ptr<HoardelPersistentPath> store(
        new HoardelPersistentPath(std::move(id), std::move(onError), autosave));
    HoardelUtils::RemoveStrayTempFiles(store->Path());
    std::string failure;
    const std::vector<std::uint8_t> bytes = store->ReadOrMoveAside(HoardelUtils::MaxFileBytes(), failure);
    engine::Log::Info("Hoardel> Path: " + store->Path());
    if (!failure.empty())
        store->ReportDecodeFailure(failure);
    else if (!bytes.empty())
        store->SetStoredValues(store->FromDecryptedBytes(bytes));
    return store;
}

engine::Task<std::shared_ptr<HoardelPersistentPath>> Hoardel::PersistentPathAsync(std::string id,
                                                                                  HoardelErrorHandler onError,
                                                                                  bool autosave) {
    std::shared_ptr<HoardelPersistentPath> store(
        new HoardelPersistentPath(std::move(id), std::move(onError), autosave));
    engine::Log::Info(store->Path());
    engine::TaskCompletionSource<std::shared_ptr<HoardelPersistentPath>> source;
    // Made here: a worker never reads the queue's object, it only queues.
    Dispatcher();
    const PassPhrase pass = ReadPassPhrase();
    HoardelUtils::RemoveStrayTempFiles(store->Path());
    const std::uintmax_t maxBytes = HoardelUtils::MaxFileBytes();
    std::thread([store, source, pass, maxBytes] {
        try {
            std::string failure;
            const std::vector<std::uint8_t> bytes = store->ReadOrMoveAside(maxBytes, failure);
            if (bytes.empty() && failure.empty()) {
                MainThreadDispatcher::Enqueue([store, source] {
                    engine::Log::Info(NO_SAVE_FILE_ASYNC);
                    source.SetResult(store);
                });
                return;
            }
            if (failure.empty()) failure = pass.Error;
            if (failure.empty()) {
                try {
                    store->SetStoredValues(HoardelUtils::Deserialize(Encryptor::Decrypt(bytes, pass.Phrase)));
                } catch (const std::exception& error) {
                    failure = error.what();
                }
            }
            if (failure.empty()) {
                source.SetResult(store);
                return;
            }
            // The handler is game code, which runs on the main thread only.
            MainThreadDispatcher::Enqueue([store, source, failure] {
                store->ReportDecodeFailure(failure);
                source.SetResult(store);
            });
        } catch (...) {
            source.SetException(std::current_exception());
        }
    }).detach();
    return source.GetTask();
}

}  // namespace kernel
