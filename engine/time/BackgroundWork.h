#pragma once

#include <cstddef>

namespace engine {

// Work off the main thread whose answer the game waits for: a network fetch, a time-server
// query. While any is in flight, waiting on a virtual clock first lets it finish, so that its
// answer reaches the game in the same frame of every run however fast the frames go; the real
// clock waits for nothing. Begin on the main thread before the worker starts; the token ends
// once the answer is handed over.
class BackgroundWork {
public:
    class Token {
    public:
        Token() = default;
        Token(Token&& other) noexcept : _held(other._held) { other._held = false; }
        Token& operator=(Token&& other) noexcept;
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;
        ~Token() { End(); }
        // Ends the work now rather than when the token goes.
        void End();

    private:
        friend class BackgroundWork;
        explicit Token(bool held) : _held(held) {}
        bool _held = false;
    };

    BackgroundWork() = delete;

    static Token Begin();
    // Blocks until no work is in flight.
    static void WaitIdle();
    static std::size_t InFlight();
};

}  // namespace engine
