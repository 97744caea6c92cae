#pragma once

#include <QMessageBox>

#include <functional>
#include <memory>

namespace nuvrel {

// The program's one report of a failure: "設定に問題があります" under the
// caption "情報", information icon, a single "OK" that is both default and
// escape button, application-modal, centred on the screen. Under it stands
// `detail`, the line that says what failed and where (FailureDetail), when
// there is one. The failure's own English text is never shown or logged.
std::unique_ptr<QMessageBox> CreateFailureMessageBox(const QString& detail = {});

// Shows the message and waits until it is closed, unless a hook is set.
void ShowFailureMessage(const QString& detail = {});

// Tests record the message instead of blocking on it; an empty hook
// restores the dialog.
void SetFailureMessageHook(std::function<void(const QString& detail)> hook);

// Closes the message when it is open, as if "OK" had been pressed.
void CloseFailureMessage();

}  // namespace nuvrel
