/*
 * Reports a failure either to a hook or in a modal box. ShowFailureMessage looks at the hook first
 * and, when it is empty, builds the box and blocks in exec(). Two function-local statics hold the
 * shared state: the hook and a pointer to the box on screen, through which CloseFailureMessage
 * ends that exec() from code run by its event loop.
 */
#include "ui/dialogs/failure_message.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace nuvrel {
namespace {

std::function<void(const QString&)>& Hook() {
  static std::function<void(const QString&)> hook;
  return hook;
}

// Does not own the box; a QPointer turns null by itself if the box is destroyed.
QPointer<QMessageBox>& OpenBox() {
  static QPointer<QMessageBox> box;
  return box;
}

// Centres itself on the screen once its size is known.
class FailureMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect frame = frameGeometry();
      // The difference is the offset from the frame's corner to its centre: with a 400 by 200
      // frame it is (199, 99).
      move(screen->availableGeometry().center() - (frame.center() - frame.topLeft()));
    }
  }
};

}  // namespace

std::unique_ptr<QMessageBox> CreateFailureMessageBox(const QString& detail) {
  auto box = std::make_unique<FailureMessageBox>(QMessageBox::Information, QStringLiteral("情報"),
                                                 QStringLiteral("設定に問題があります"),
                                                 QMessageBox::NoButton);
  QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box->setDefaultButton(ok);
  box->setEscapeButton(ok);
  box->setWindowModality(Qt::ApplicationModal);
  if (!detail.isEmpty()) {
    box->setInformativeText(detail);
    // The box is as wide as its short first line; the detail would wrap
    // into a narrow column of a few characters a line.
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
      label->setMinimumWidth(label->fontMetrics().averageCharWidth() * 48);
    }
  }
  return box;
}

void ShowFailureMessage(const QString& detail) {
  if (Hook()) {
    Hook()(detail);
    return;
  }
  auto box = CreateFailureMessageBox(detail);
  OpenBox() = box.get();
  box->exec();
  OpenBox() = nullptr;
}

void SetFailureMessageHook(std::function<void(const QString&)> hook) { Hook() = std::move(hook); }

void CloseFailureMessage() {
  // Ends exec(); the result 0 is not read.
  if (QMessageBox* box = OpenBox()) box->done(0);
}

}  // namespace nuvrel
