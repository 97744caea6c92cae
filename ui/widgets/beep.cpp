#include "ui/widgets/beep.h"

#include <QApplication>

namespace nuvrel {
namespace {

std::function<void()>& Hook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

void Beep() {
  if (Hook()) {
    Hook()();
  } else {
    QApplication::beep();
  }
}

void SetBeepHook(std::function<void()> hook) { Hook() = std::move(hook); }

}  // namespace nuvrel
