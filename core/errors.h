#pragma once

#include <stdexcept>

namespace nuvrel {

// A text that is not a number of the form asked for.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An arithmetic result that left the extended-precision range.
class RangeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace nuvrel
