// The banner module: a browser view for the 73-pixel banner area.

#include <QDesktopServices>
#include <QObject>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "ui/widgets/banner_engine.h"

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
    connect(page, &QWebEnginePage::urlChanged, page, [page](const QUrl& url) {
      QDesktopServices::openUrl(url);
      page->deleteLater();
    });
    return page;
  }
};

}  // namespace

class BannerPlugin : public QObject, public BannerEngine {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID NUVREL_BANNER_ENGINE_IID)
  Q_INTERFACES(nuvrel::BannerEngine)

 public:
  QWidget* CreateView(const QUrl& address, QWidget* parent) override {
    auto* view = new QWebEngineView(parent);
    auto* page = new BannerPage(view);
    // A failed load leaves the area blank instead of an error page.
    page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    view->setPage(page);
    view->load(address);
    return view;
  }
};

}  // namespace nuvrel

#include "banner_plugin.moc"
