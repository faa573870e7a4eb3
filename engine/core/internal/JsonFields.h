#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Fields.h"

namespace engine::internal {

// Reads authored fields from a JSON object. Missing fields keep their defaults; a field of
// the wrong shape keeps its default and is reported as a warning naming the source.
class JsonFields final : public Fields {
public:
    using ResolvePath = std::function<Object*(const std::string& path)>;

    JsonFields(const nlohmann::json& object, Resources& resources, ResolvePath resolve, std::string source);
    void Visit(std::string_view name, const Slot& slot) override;

private:
    void Read(const nlohmann::json& value, std::string_view name, const Slot& slot);
    void Complain(std::string_view name, std::string_view expected);

    const nlohmann::json* _current;
    Resources& _resources;
    ResolvePath _resolve;
    std::string _source;
};

}  // namespace engine::internal
