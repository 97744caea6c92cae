#pragma once

#include <QUrl>
#include <QWidget>

class QWebEngineView;

namespace nuvrel {

// The banner area. The browser engine is expensive to start, so a load
// request only records the address and returns at once; the engine starts
// after the area is first painted, so it never delays the window's first
// paint. As root the engine would end the whole process unless its own
// sandbox switch is set, so without that the area stays empty.
class BannerView : public QWidget {
  Q_OBJECT

 public:
  explicit BannerView(QWidget* parent = nullptr);

  void Navigate(const QUrl& address);
  QUrl Address() const { return m_address; }
  bool EngineStarted() const { return m_view != nullptr; }
  static bool EngineAllowed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void StartEngine();

  QUrl m_address;
  bool m_startQueued = false;
  QWebEngineView* m_view = nullptr;
};

// https://HOST/ban/index.html
QUrl BannerAddress(const QString& host);

}  // namespace nuvrel
