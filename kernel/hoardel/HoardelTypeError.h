#pragma once

#include <stdexcept>
#include <string>

namespace kernel {

// A store's value was read as another type than the one it was written with.
class HoardelTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace kernel
