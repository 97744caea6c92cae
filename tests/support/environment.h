#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace nuvrel::test {

// Sets an environment variable (or, with a null value, unsets it) for one
// scope, and puts back what was there however the scope ends: a failed
// assertion must not leave a later test in another environment.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string m_name;
  std::optional<std::string> m_old;
};

// Sends standard error to a file for one scope. Text() reads what came so
// far; the old standard error is back when the scope ends, however it ends.
class StderrCapture {
 public:
  explicit StderrCapture(const std::filesystem::path& file);
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  std::string Text() const;

 private:
  std::filesystem::path m_file;
  int m_saved = -1;
};

}  // namespace nuvrel::test
