#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ads::internal {

// The controllers' answer to a failed load: count it and load again after 2^min(attempt, 6)
// seconds of real time, but only while a network is reachable (the facade reloads when one
// returns, and the chain goes on from its count). One wait at a time: failures that arrive
// while it runs (the other units of a format) neither count nor start another, and the
// controllers hold every other load until it ends (a reload after a failed show, the network's
// return), so a format backs off as one. Only quitting ends a wait. Main thread only.
class LoadRetry {
public:
    static constexpr std::int32_t MAX_EXPONENT = 6;

    // `className` names the controller in the retry line.
    explicit LoadRetry(std::string className) : _className(std::move(className)) {}

    std::int32_t Attempt() const { return _attempt; }
    bool Waiting() const { return *_waiting; }
    void SetAttempt(std::int32_t attempt) { _attempt = attempt; }

    // `load` runs when the wait ends; the caller keeps whatever it refers to alive for the
    // process (the controllers do).
    void OnFailed(std::function<void()> load);

    // The wait before the next load after `attempt` failures.
    static double DelaySeconds(std::int32_t attempt);

private:
    std::string _className;
    std::int32_t _attempt = 0;
    // Shared with the wait, which may end after a test has forgotten the controller.
    std::shared_ptr<bool> _waiting = std::make_shared<bool>(false);
};

}  // namespace ads::internal
