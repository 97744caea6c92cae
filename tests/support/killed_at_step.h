#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "tests/support/faulty_system_calls.h"

namespace nuvrel::test {

// Runs `save` in a child process killed at its `step`-th system call; true
// when the kill came before the save was done. A save that fails instead is
// a test failure: only the kill may stop it.
inline bool KilledAtStep(long step, const std::function<void()>& save) {
  const pid_t child = ::fork();
  if (child == 0) {
    nuvrel::testing::KillAtStep(step);
    try {
      save();
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) ADD_FAILURE() << "the save failed at step " << step;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace nuvrel::test
