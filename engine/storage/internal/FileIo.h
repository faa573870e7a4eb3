#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

// File primitives shared by Files and Preferences. They never throw and never log: the
// callers know what the file is for and how bad a failure is.
namespace engine::internal {

// Replaces `target` so that anyone opening it, even after a crash or kill mid-write, finds
// either the old content or the new, never a part: a temp file beside it, fsync, rename
// over the target, fsync of the folder. Missing parent folders are created.
// Returns an empty string on success, else what failed, naming the file and the reason.
std::string WriteFileAtomically(const std::filesystem::path& target, std::span<const std::byte> data);

struct ReadResult {
    bool Ok = false;
    // errno of the failure; ENOENT tells a missing file from a broken one.
    int Errno = 0;
    // Why it failed, naming the file.
    std::string Error;
};

// Reads a regular file whole. Anything else in its place (a folder, a FIFO, a device) is
// refused without waiting on it, and so is a file of more than `maxBytes` (EFBIG).
ReadResult ReadWholeFile(const std::filesystem::path& file, std::string& content,
                         std::size_t maxBytes = static_cast<std::size_t>(-1));

// Moves a damaged file to a free name beside it, "<name>.damaged-<UTC time>", keeping any
// earlier damaged copies; the new path, or none with `failure` set.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& failure);

// Removes the temp files "<file>.tmp-<process>-<count>" that WriteFileAtomically leaves beside
// `target` when a save is killed; the names of those removed. Only the owner of the data folder
// may call it: another process's save in progress would lose its temp file.
std::vector<std::string> RemoveStrayTempFiles(const std::filesystem::path& target);

// How messages name a file.
std::string Quoted(const std::filesystem::path& path);

// "a folder", "a FIFO", "a device"...: what a stat mode names, for messages.
std::string FileKind(unsigned mode);

// "No such file or directory" for ENOENT; safe from any thread.
std::string ErrnoText(int error);

}  // namespace engine::internal
