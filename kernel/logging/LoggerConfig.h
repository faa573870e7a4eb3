#pragma once

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Resource.h"
#include "kernel/logging/LogLevel.h"

namespace kernel {

// One configured logger: its name and fixed level (a LogLevel number).
struct LoggerConfigEntry {
    std::string Name;
    LogLevel Level = LogLevel::Debug;

    void Serialize(engine::Fields& fields) {
        fields.Field("Name", Name);
        fields.Field("Level", Level);
    }
};

// The optional asset "Config/LoggerConfig": per-logger levels, applied in the listed order.
// Authored as {"Loggers": [{"Name": "DateTimeUtility", "Level": 2}, ...]}.
class LoggerConfig : public engine::Resource {
public:
    static constexpr const char* ResourcePath = "Config/LoggerConfig";

    std::vector<LoggerConfigEntry> Loggers;

    void Serialize(engine::Fields& fields) override { fields.Field("Loggers", Loggers); }
};

}  // namespace kernel
