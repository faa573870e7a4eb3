#include "engine/storage/internal/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine::internal {
namespace {

std::string Failure(std::string_view what, const std::filesystem::path& path, int error) {
    return std::string(what) + " " + Quoted(path) + ": " + ErrnoText(error);
}

// Closes a descriptor on every early return.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return _fd; }
    // Close reports errors (deferred write-back on some file systems); the destructor cannot.
    int Close() {
        int result = ::close(_fd);
        _fd = -1;
        return result;
    }

private:
    int _fd;
};

bool WriteAll(int fd, std::span<const std::byte> data) {
    while (!data.empty()) {
        ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data = data.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// Unique among processes (pid) and among writes in this process (counter); O_EXCL catches the rest.
std::filesystem::path TempPathFor(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = target;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return temp;
}

}  // namespace

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

std::string FileKind(unsigned mode) {
    if (S_ISREG(mode)) return "a regular file";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::string WriteFileAtomically(const std::filesystem::path& target, std::span<const std::byte> data) {
    if (target.filename().empty()) return "cannot write " + Quoted(target) + ": not a file name";
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";

    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot create folder " + Quoted(folder) + ": " + ec.message();

    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = TempPathFor(target);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return Failure("cannot create temp file", temp, errno);

    FileDescriptor file(fd);
    auto abandon = [&](std::string_view what, const std::filesystem::path& path) {
        std::string failure = Failure(what, path, errno);
        if (file.Get() >= 0) file.Close();
        ::unlink(temp.c_str());
        return failure;
    };
    if (!WriteAll(file.Get(), data)) return abandon("cannot write temp file", temp);
    if (::fsync(file.Get()) != 0) return abandon("cannot sync temp file", temp);
    if (file.Close() != 0) return abandon("cannot close temp file", temp);
    if (::rename(temp.c_str(), target.c_str()) != 0) return abandon("cannot replace", target);

    // Without this the rename itself may not survive a power cut.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) return Failure("wrote but cannot open folder to sync it", folder, errno);
    // EINVAL: the file system has no folder sync; there is nothing more to do.
    if (::fsync(dir.Get()) != 0 && errno != EINVAL)
        return Failure("wrote but cannot sync folder", folder, errno);
    return {};
}

ReadResult ReadWholeFile(const std::filesystem::path& file, std::string& content, std::size_t maxBytes) {
    content.clear();
    auto fail = [&](std::string_view what) {
        int error = errno;
        content.clear();
        return ReadResult{false, error, Failure(what, file, error)};
    };

    // Non-blocking, so that a FIFO in the file's place cannot hold the open until a writer
    // comes; only a regular file is read.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) return fail("cannot open");
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return fail("cannot check");
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ReadResult refused = fail("cannot read");
        refused.Error =
            "cannot read " + Quoted(file) + ": it is " + FileKind(info.st_mode) + ", not a regular file";
        return refused;
    }
    auto tooLarge = [&] {
        errno = EFBIG;
        ReadResult refused = fail("cannot read");
        refused.Error =
            "cannot read " + Quoted(file) + ": it holds more than " + std::to_string(maxBytes) + " bytes";
        return refused;
    };
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();
    if (info.st_size > 0) content.reserve(static_cast<std::size_t>(info.st_size));

    char buffer[64 * 1024];
    for (;;) {
        ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return fail("cannot read");
        }
        if (got == 0) break;
        // The file may grow while it is read.
        if (static_cast<std::size_t>(got) > maxBytes - content.size()) return tooLarge();
        content.append(buffer, static_cast<std::size_t>(got));
    }
    return ReadResult{true, 0, {}};
}

namespace {

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return stamp;
}

}  // namespace

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& failure) {
    std::filesystem::path base = file;
    base += ".damaged-" + UtcStamp();
    for (int n = 0; n < 1000; ++n) {
        std::filesystem::path aside = base;
        if (n > 0) aside += "-" + std::to_string(n);
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) {
            failure = ErrnoText(errno);
            return std::nullopt;
        }
        // No replace-free rename on this file system; one process owns this folder, so a
        // check first is enough.
        std::error_code ec;
        if (std::filesystem::exists(aside, ec) || ec) continue;
        std::filesystem::rename(file, aside, ec);
        if (!ec) return aside;
        failure = ec.message();
        return std::nullopt;
    }
    failure = "no free name";
    return std::nullopt;
}

std::vector<std::string> RemoveStrayTempFiles(const std::filesystem::path& target) {
    const std::string prefix = target.filename().string() + ".tmp-";
    auto digits = [](std::string_view text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    auto isTemp = [&](std::string_view name) {
        if (name.size() <= prefix.size() || !name.starts_with(prefix)) return false;
        const std::string_view rest = name.substr(prefix.size());
        const std::size_t dash = rest.find('-');
        return dash != std::string_view::npos && digits(rest.substr(0, dash)) &&
               digits(rest.substr(dash + 1));
    };
    std::vector<std::string> removed;
    std::error_code error;
    std::filesystem::directory_iterator entries(target.parent_path(), error);
    if (error) return removed;
    for (const auto& entry : entries) {
        std::string name = entry.path().filename().string();
        if (!isTemp(name) || !entry.is_regular_file(error)) continue;
        if (std::filesystem::remove(entry.path(), error)) removed.push_back(std::move(name));
    }
    return removed;
}

}  // namespace engine::internal
