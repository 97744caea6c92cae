#pragma once

#include <QtPlugin>

class QUrl;
class QWidget;

namespace nuvrel {

// What the banner module offers: a view showing one page. The module is the
// only code that links the browser engine, and the window loads it only
// when there is a banner to show.
class BannerEngine {
 public:
  virtual ~BannerEngine() = default;
  // A child of `parent` that loads `address` at once.
  virtual QWidget* CreateView(const QUrl& address, QWidget* parent) = 0;
};

}  // namespace nuvrel

#define NUVREL_BANNER_ENGINE_IID "org.nuvrel.BannerEngine/1"
Q_DECLARE_INTERFACE(nuvrel::BannerEngine, NUVREL_BANNER_ENGINE_IID)
