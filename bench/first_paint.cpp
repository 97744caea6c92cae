// Start-up to the first painted window, as a whole process: run under an X
// server and time it from outside. Built three times: with
// NUVREL_BARE_WINDOW a plain Qt window of the same size; with
// NUVREL_TEXT_WINDOW the same plain window painting the texts our first
// frame shows, in our face, and nothing else (what any window showing
// those texts pays: the fonts found, the face loaded, the glyphs drawn);
// otherwise the real main window over the files in the working directory.
// All end as soon as the window has been painted once.

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QPainter>
#include <QStringList>
#include <QLocale>
#include <QTimer>
#include <QWidget>

#if !defined(NUVREL_BARE_WINDOW) && !defined(NUVREL_TEXT_WINDOW)
#include "app/application.h"
#include "app/program_session.h"
#include "app/startup.h"
#include "ui/window/main_window.h"
#endif

namespace {

// Quits once the watched window has been painted, after the paint has been
// handed to the window system.
class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !m_seen) {
      m_seen = true;
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool m_seen = false;
};

#ifdef NUVREL_TEXT_WINDOW
// The texts of an empty year's first frame: menus, tabs, chart title,
// axis and legend, the grid's headings, month names and zeros, the entry
// row's captions and the button.
class TextWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(12);
    painter.setFont(font);
    const QStringList lines = {
        QStringLiteral("ファイル(F)  編集(E)  表示(V)  ヘルプ(H)"),
        QStringLiteral("C/CO2排出量  種類別排出量  金額  種類別金額  比較  設定  表示する年  2026年"),
        QStringLiteral("年間　C/CO2　排出量(kg)  C  CO2  0  1月 2月 3月 4月 5月 6月 7月 8月 9月 10月 11月 12月"),
        QStringLiteral("電力(kwh) 上水道(m3) 都市ガス(m3) LPガス(m3) ガソリン(L) 軽油(L) 灯油(L) ゴミ(45L袋) C計(kg) CO2計(kg) 金額(円)"),
        QStringLiteral("計 C計 CO2計 金額  0 0 0 0 0 0 0 0 0 0 0"),
        QStringLiteral("月 電力(kwh) 上水道(m3) 都市ガス(m3) LPガス(m3) ガソリン(L) 軽油(L) 灯油(L) ゴミ袋(45L袋) 登録"),
    };
    int y = 20;
    for (const QString& line : lines) {
      painter.drawText(8, y, line);
      y += 20;
    }
    for (int month = 1; month <= 12; ++month, y += 18) {
      painter.drawText(8, y, QStringLiteral("%1月  0  0  0  0  0  0  0  0  0  0  0").arg(month));
    }
  }
};
#endif

}  // namespace

int main(int argc, char** argv) {
#if defined(NUVREL_BARE_WINDOW) || defined(NUVREL_TEXT_WINDOW)
  QApplication app(argc, argv);
#ifdef NUVREL_TEXT_WINDOW
  TextWindow window;
#else
  QWidget window;
#endif
  // The program's window with its menu bar, as the IPA fonts draw it.
  window.resize(782, 654);
#else
  nuvrel::PrepareApplication();
  nuvrel::Application app(argc, argv);
  nuvrel::SetUpApplication(app);
  nuvrel::ProgramSession session;
  nuvrel::MainWindow window(session.Session(), session.Start(), nuvrel::NumberFormatOf(QLocale::system()));
#endif
  FirstPaint watcher;
  window.installEventFilter(&watcher);
  window.show();
  return app.exec();
}
