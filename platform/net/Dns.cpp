#include "platform/net/Dns.h"

#include <ares.h>
#include <poll.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>

#include "platform/net/internal/SocketAddress.h"

namespace platform::net {
namespace {

using Clock = std::chrono::steady_clock;

bool IsUnderInvalid(std::string_view host) {
    if (!host.empty() && host.back() == '.') host.remove_suffix(1);
    constexpr std::string_view label = "invalid";
    if (host.size() < label.size()) return false;
    std::string_view last = host.substr(host.size() - label.size());
    if (host.size() > label.size() && host[host.size() - label.size() - 1] != '.') return false;
    return std::equal(last.begin(), last.end(), label.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

std::string Quoted(std::string_view host) {
    return "cannot resolve \"" + std::string(host) + "\"";
}

// The library's process-wide set-up, made once and kept for the process.
bool LibraryReady() {
    static const int status = ares_library_init(ARES_LIB_INIT_ALL);
    return status == ARES_SUCCESS;
}

// One look-up's channel, destroyed on every path out.
struct Channel {
    ares_channel Handle = nullptr;
    ~Channel() {
        if (Handle) ares_destroy(Handle);
    }
};

struct Answer {
    bool Done = false;
    int Status = ARES_SUCCESS;
    ares_addrinfo* List = nullptr;
};

void OnAnswer(void* argument, int status, int /*timeouts*/, ares_addrinfo* list) {
    auto& answer = *static_cast<Answer*>(argument);
    answer.Done = true;
    answer.Status = status;
    answer.List = list;
}

// How long to wait before the library wants to act again, bounded by what is left.
int PollTimeout(ares_channel channel, Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return 0;
    timeval bound{static_cast<time_t>(left / 1000), static_cast<suseconds_t>(left % 1000 * 1000)};
    timeval next{};
    // Either `bound` or `next`, whichever comes first.
    const timeval* wait = ares_timeout(channel, &bound, &next);
    const long long wanted = static_cast<long long>(wait->tv_sec) * 1000 + (wait->tv_usec + 999) / 1000;
    return static_cast<int>(std::clamp<long long>(wanted, 0, std::min<long long>(left, INT_MAX)));
}

}  // namespace

DnsResult Dns::Resolve(std::string_view host, const DnsOptions& options) {
    DnsResult result;
    if (host.empty()) {
        result.Status = NetStatus::Failure("cannot resolve an empty host name");
        return result;
    }
    if (IsUnderInvalid(host)) {
        result.Status = NetStatus::Failure(Quoted(host) + ": " + ares_strerror(ARES_ENOTFOUND));
        return result;
    }
    // An address written out needs no look-up (and no resolver that a loaded machine may keep
    // waiting).
    if (auto literal = IpAddress::Parse(host)) {
        result.Addresses.push_back(*literal);
        return result;
    }
    if (!LibraryReady()) {
        result.Status = NetStatus::Failure(Quoted(host) + ": the resolver library could not start");
        return result;
    }
    const auto deadline = Clock::now() + options.Timeout;

    // Several tries within the limit, so that one lost datagram does not fail the look-up.
    constexpr int TRIES = 3;
    ares_options settings{};
    settings.timeout = static_cast<int>(std::clamp<long long>(options.Timeout.count() / TRIES, 1, INT_MAX));
    settings.tries = TRIES;
    Channel channel;
    int status = ares_init_options(&channel.Handle, &settings, ARES_OPT_TIMEOUTMS | ARES_OPT_TRIES);
    if (status == ARES_SUCCESS && !options.Servers.empty())
        status = ares_set_servers_ports_csv(channel.Handle, options.Servers.c_str());
    if (status != ARES_SUCCESS) {
        result.Status = NetStatus::Failure(Quoted(host) + ": " + ares_strerror(status));
        return result;
    }

    ares_addrinfo_hints hints{};
    hints.ai_family = AF_UNSPEC;
    // One entry per address instead of one per socket type.
    hints.ai_socktype = SOCK_DGRAM;
    Answer answer;
    const std::string name(host);
    ares_getaddrinfo(channel.Handle, name.c_str(), nullptr, &hints, &OnAnswer, &answer);

    while (!answer.Done) {
        if (Clock::now() >= deadline) {
            result.Status = {
                Quoted(host) + ": no answer in " + std::to_string(options.Timeout.count()) + " ms", true};
            break;
        }
        ares_socket_t sockets[ARES_GETSOCK_MAXNUM];
        const int bits = ares_getsock(channel.Handle, sockets, ARES_GETSOCK_MAXNUM);
        pollfd entries[ARES_GETSOCK_MAXNUM + 1];
        nfds_t count = 0;
        for (int i = 0; i < ARES_GETSOCK_MAXNUM; ++i) {
            short events = 0;
            if (ARES_GETSOCK_READABLE(bits, i)) events |= POLLIN;
            if (ARES_GETSOCK_WRITABLE(bits, i)) events |= POLLOUT;
            if (events != 0) entries[count++] = {sockets[i], events, 0};
        }
        const nfds_t interruptEntry = count;
        entries[count++] = {options.Interrupt ? options.Interrupt->Fd() : -1, POLLIN, 0};

        const int ready = ::poll(entries, count, PollTimeout(channel.Handle, deadline));
        if (ready < 0 && errno != EINTR) {
            result.Status = NetStatus::Failure(internal::ErrnoText(Quoted(host) + ": poll", errno));
            break;
        }
        if (ready > 0 && entries[interruptEntry].revents != 0) {
            result.Status = NetStatus::Cancelled();
            break;
        }
        bool handled = false;
        for (nfds_t i = 0; i < interruptEntry && ready > 0; ++i) {
            if (entries[i].revents == 0) continue;
            const bool readable = (entries[i].revents & (POLLIN | POLLERR | POLLHUP)) != 0;
            const bool writable = (entries[i].revents & POLLOUT) != 0;
            ares_process_fd(channel.Handle, readable ? entries[i].fd : ARES_SOCKET_BAD,
                            writable ? entries[i].fd : ARES_SOCKET_BAD);
            handled = true;
        }
        // Lets the library notice its own time-outs and move to the next try or server.
        if (!handled) ares_process_fd(channel.Handle, ARES_SOCKET_BAD, ARES_SOCKET_BAD);
    }
    if (!answer.Done) {
        // Ends the query; its callback runs inside with a cancellation, and nothing is kept.
        ares_cancel(channel.Handle);
        if (answer.List) ares_freeaddrinfo(std::exchange(answer.List, nullptr));
        return result;
    }

    if (answer.Status != ARES_SUCCESS) {
        result.Status = NetStatus::Failure(Quoted(host) + ": " + ares_strerror(answer.Status));
        return result;
    }
    for (const ares_addrinfo_node* node = answer.List ? answer.List->nodes : nullptr; node != nullptr;
         node = node->ai_next) {
        auto address = internal::AddressFromSockaddr(node->ai_addr);
        if (!address) continue;
        if (std::find(result.Addresses.begin(), result.Addresses.end(), *address) == result.Addresses.end())
            result.Addresses.push_back(*address);
    }
    if (answer.List) ares_freeaddrinfo(answer.List);
    if (result.Addresses.empty())
        result.Status = NetStatus::Failure(Quoted(host) + ": no IPv4 or IPv6 address");
    return result;
}

}  // namespace platform::net
