#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace engine {

// Work off the main thread whose answer the game waits for: a network fetch, a time-server
// query. A run that must repeat exactly (the game on its virtual clock) turns settling on: the
// main thread then waits for such work where it starts, so that its answer is there at the
// same point of every run however fast the machine runs the frames. Otherwise nothing waits,
// and a test on a virtual clock can still race a slow server. Begin on the main thread before
// the worker starts; the token ends once the answer is handed over.
//
// The wait for one piece of work lasts at most its limit, the time its caller gives the answer
// before going on without it: a server that never answers then meets the caller's own time-out
// on the virtual clock as it would on the real one, instead of stopping the frames for the whole
// request. A stop asked for (a signal) ends every wait at once.
class BackgroundWork {
public:
    using Duration = std::chrono::steady_clock::duration;

    class Token {
    public:
        Token() = default;
        Token(Token&& other) noexcept : _id(other._id.exchange(0)) {}
        Token& operator=(Token&& other) noexcept;
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;
        ~Token() { End(); }
        // Ends the work now rather than when the token goes. Any thread; also while another
        // thread ends it.
        void End();

    private:
        friend class BackgroundWork;
        explicit Token(std::uint64_t id) : _id(id) {}
        std::atomic<std::uint64_t> _id{0};
    };

    // Work begun while a group is open is waited for once, when the last open group closes:
    // requests sent together stay together on the virtual clock. Main thread.
    class Group {
    public:
        Group();
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;
    };

    BackgroundWork() = delete;

    // `limit`: how long its caller waits for the answer; the largest duration waits until the
    // work ends.
    static Token Begin(Duration limit = Duration::max());
    // After starting a worker: blocks until no work is in flight, or what is left is past its
    // limit, or a stop was asked for, when settling is on and no group is open.
    static void Settle();
    static void SetSettling(bool settling);
    // The flag a signal handler sets to end the run; it also ends the waits. Null: none.
    static void SetStopFlag(const std::atomic<bool>* stop);
};

}  // namespace engine
