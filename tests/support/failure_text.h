#pragma once

#include <exception>
#include <string>

namespace nuvrel::test {

// The text a caught failure carries, for asserting which one it was.
inline std::string WhatOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "not a std::exception";
  }
}

}  // namespace nuvrel::test
