#include "engine/storage/Files.h"

#include <system_error>

#include "engine/log/Log.h"
#include "engine/storage/internal/FileIo.h"

namespace engine {
namespace {

constexpr std::string_view TAG = "Storage";

bool Write(const std::filesystem::path& file, std::span<const std::byte> data) {
    std::string failure = internal::WriteFileAtomically(file, data);
    if (failure.empty()) return true;
    Log::Write(LogType::Error, TAG, failure);
    return false;
}

}  // namespace

std::optional<std::string> Files::ReadAllText(const std::filesystem::path& file) {
    std::string content;
    internal::ReadResult result = internal::ReadWholeFile(file, content);
    if (!result.Ok) {
        Log::Write(LogType::Warning, TAG, result.Error);
        return std::nullopt;
    }
    return content;
}

std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(const std::filesystem::path& file) {
    std::optional<std::string> text = ReadAllText(file);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

bool Files::WriteAllText(const std::filesystem::path& file, std::string_view text) {
    return Write(file, std::as_bytes(std::span(text.data(), text.size())));
}

bool Files::WriteAllBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    return Write(file, std::as_bytes(bytes));
}

bool Files::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    bool exists = std::filesystem::exists(path, ec);
    if (ec) Log::Write(LogType::Warning, TAG, "cannot check " + internal::Quoted(path) + ": " + ec.message());
    return exists;
}

bool Files::CreateDirectories(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!ec && std::filesystem::is_directory(folder, ec)) return true;
    if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
    Log::Write(LogType::Error, TAG, "cannot create folder " + internal::Quoted(folder) + ": " + ec.message());
    return false;
}

bool Files::Delete(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (!ec) return true;
    Log::Write(LogType::Error, TAG, "cannot delete " + internal::Quoted(path) + ": " + ec.message());
    return false;
}

}  // namespace engine
