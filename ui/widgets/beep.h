#pragma once

#include <functional>

namespace nuvrel {

// The refusal sound of a control that discards a key. Tests count beeps
// through the hook instead of making a sound.
void Beep();
void SetBeepHook(std::function<void()> hook);

}  // namespace nuvrel
