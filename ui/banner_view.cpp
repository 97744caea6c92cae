/*
 * Shows a web page inside a widget and sends the links clicked in it to the desktop's browser.
 * Navigate stores the address; a paint that finds a valid one queues StartEngine, which builds the
 * view and loads whatever address is stored by then. Once the view exists, Navigate loads into it
 * directly.
 */
#include "ui/banner_view.h"

#include <QDesktopServices>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>

namespace nuvrel {
namespace {

// Links clicked in the banner open in the user's browser, never inside the
// small banner area.
class BannerPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    if (type == NavigationTypeLinkClicked) {
      QDesktopServices::openUrl(url);
      return false;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
  }

  QWebEnginePage* createWindow(WebWindowType) override {
    // A link that asks for a new window: open its address outside.
    auto* page = new QWebEnginePage(this);
    // createWindow is not told the address, so a temporary page waits to learn it, passes it on
    // and deletes itself.
    connect(page, &QWebEnginePage::urlChanged, page, [page](const QUrl& url) {
      QDesktopServices::openUrl(url);
      page->deleteLater();
    });
    return page;
  }
};

}  // namespace

QUrl BannerAddress(const QString& host) {
  QUrl url;
  url.setScheme(QStringLiteral("https"));
  url.setHost(host);
  url.setPath(QStringLiteral("/ban/index.html"));
  return url;
}

BannerView::BannerView(QWidget* parent) : QWidget(parent) {}

bool BannerView::EngineAllowed() {
  if (::geteuid() != 0) return true;
  return qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
         qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QStringLiteral("--no-sandbox"));
}

void BannerView::Navigate(const QUrl& address) {
  m_address = address;
  if (m_view) m_view->load(m_address);
}

void BannerView::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!m_startQueued && m_address.isValid() && EngineAllowed()) {
    // Set before the timer fires, so that further paints cannot queue a second engine.
    m_startQueued = true;
    QTimer::singleShot(0, this, &BannerView::StartEngine);
  }
}

void BannerView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_view) m_view->setGeometry(rect());
}

void BannerView::StartEngine() {
  m_view = new QWebEngineView(this);
  auto* page = new BannerPage(m_view);
  // A failed load then shows no engine error page in the banner.
  page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
  m_view->setPage(page);
  m_view->setGeometry(rect());
  m_view->show();
  m_view->load(m_address);
}

}  // namespace nuvrel
