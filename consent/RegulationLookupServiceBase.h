#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "consent/DataUsageConsentManager.h"
#include "consent/IGetAreaResultAsyncHandler.h"
#include "engine/core/Engine.h"
#include "engine/routine/TaskCompletionSource.h"
#include "engine/storage/Json.h"
#include "kernel/logging/LogManager.h"
#include "platform/net/HttpClient.h"

namespace consent {

// One GET to a regulation web service, its JSON answer read into T and turned into an area.
// The answer is fetched once per object: later calls answer from the first result, also after
// a failure. Every failure ends in Safe, logged. Main thread.
//
// The answer comes from outside: it is parsed with the engine's nesting limit, and anything
// but an object (or null) is an error, as is a member of the wrong type or out of its range.
template <typename T>
class RegulationLookupServiceBase : public IGetAreaResultAsyncHandler,
                                    public std::enable_shared_from_this<RegulationLookupServiceBase<T>> {
public:
    // Needs the object to be held by a shared pointer.
    engine::Task<Area> GetResultAsync() override {
        if (_result) {
            engine::TaskCompletionSource<Area> done;
            done.SetResult(*_result);
            return done.GetTask();
        }
        return Run(this->shared_from_this());
    }

    // The endpoint.
    virtual std::string URL() const = 0;

    const std::string& RawData() const { return _rawData; }
    const std::optional<T>& ParsedData() const { return _parsedData; }
    std::optional<Area> Result() const { return _result; }

protected:
    // The parsed answer, none for a JSON null, to an area.
    virtual Area EvaluateData() const = 0;

private:
    static engine::Task<Area> Run(std::shared_ptr<RegulationLookupServiceBase> self) {
        std::string failure;
        try {
            if (self->_rawData.empty()) {
                auto http = platform::HttpSettings::From(engine::Engine::Current().GetSettings());
                // The consent module waits no longer for the answer.
                http.AwaitSeconds = DataUsageConsentManager::AREA_TIMEOUT_SECONDS;
                const platform::HttpResponse response = co_await platform::HttpClient::Get(self->URL(), http);
                if (!response.Ok()) throw std::runtime_error(response.Message);
                self->_rawData = response.Body;
            }
            std::string error;
            const auto json = engine::Json::Parse(self->_rawData, error);
            if (!json) throw std::runtime_error("the answer is not JSON: " + error);
            if (json->is_null())
                self->_parsedData.reset();
            else if (!json->is_object())
                throw std::runtime_error(std::string("the answer is a JSON ") + json->type_name() +
                                         ", not an object");
            else
                self->_parsedData = json->template get<T>();
            self->_result = self->EvaluateData();
        } catch (const std::exception& error) {
            failure = error.what();
        }
        if (!failure.empty()) {
            kernel::LogManager::GetLogger("DataUsageConsentManager")
                .Error("Error while fetching data regulation", std::runtime_error(failure));
            self->_result = Area::Safe;
        }
        co_return *self->_result;
    }

    std::string _rawData;
    std::optional<T> _parsedData;
    std::optional<Area> _result;
};

}  // namespace consent
