#pragma once

namespace kernel {

// Something that waits for the player, such as a consent prompt.
class IUserResponseHandler {
public:
    virtual ~IUserResponseHandler() = default;

    // Seconds the player took to answer.
    virtual double UserResponseDuration() const = 0;
};

}  // namespace kernel
