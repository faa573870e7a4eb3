#pragma once

#include <stdexcept>

namespace platform {

// A composite format string or a numeric format string that cannot be used. Loggers catch it and
// log the message, so the message names the fault and where it is.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
