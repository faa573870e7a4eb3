/*
 * Declares helpers for the NRBF tests that carry an ObjectMap to and from JSON in which a value
 * stands beside its type name, and that move text and bytes between files and memory.
 */
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/nrbf/ObjectMap.h"

namespace platform::nrbf::testing {

// The peer tool's map notation: {"key": {"type": "Int32", "value": 5}, ...}.
ObjectMap MapFromTaggedJson(const nlohmann::json& json);
nlohmann::json MapToTaggedJson(const ObjectMap& map);

std::string ReadText(const std::filesystem::path& path);
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

std::filesystem::path NrbfData(const std::string& name);

}  // namespace platform::nrbf::testing
