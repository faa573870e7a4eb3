#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::render {

// Writes RGBA pixels (rows from the top) as an RGB PNG: a screenshot has no transparency.
// The file is written beside its place and renamed over it, so a failed write leaves no half
// image. Returns false with the reason in `error`.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace engine::render
