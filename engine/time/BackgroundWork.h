#pragma once

namespace engine {

// Work off the main thread whose answer the game waits for: a network fetch, a time-server
// query. A run that must repeat exactly (the game on its virtual clock) turns settling on: the
// main thread then waits for such work where it starts, so that its answer is there at the
// same point of every run however fast the machine runs the frames. Otherwise nothing waits,
// and a test on a virtual clock can still race a slow server. Begin on the main thread before
// the worker starts; the token ends once the answer is handed over.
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
    // After starting a worker: blocks until no work is in flight, when settling is on.
    static void Settle();
    // Blocks until no work is in flight.
    static void WaitIdle();
    static void SetSettling(bool settling);
};

}  // namespace engine
