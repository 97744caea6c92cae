#include "ui/widgets/banner_view.h"

#include <QPainter>
#include <QPluginLoader>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "ui/window/program_modules.h"
#include "ui/widgets/banner_engine.h"

#ifndef NUVREL_BANNER_INSTALL_DIR
#define NUVREL_BANNER_INSTALL_DIR ""
#endif

namespace nuvrel {

namespace fs = std::filesystem;

QUrl BannerAddress(const QString& host) {
  QUrl url;
  url.setScheme(QStringLiteral("https"));
  url.setHost(host);
  url.setPath(QStringLiteral("/ban/index.html"));
  return url;
}

bool HostCanResolve(std::string_view host) {
  while (!host.empty() && host.back() == '.') host.remove_suffix(1);  // a fully qualified name
  std::string lower(host);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string_view name = lower;
  return !name.empty() && name != "invalid" && !name.ends_with(".invalid");
}

std::vector<fs::path> BannerModuleCandidates(const fs::path& programFolder) {
  return ModuleCandidates(programFolder, kBannerModuleName, {NUVREL_BANNER_INSTALL_DIR});
}

fs::path FindBannerModule(const fs::path& programFolder) { return FirstModuleFound(BannerModuleCandidates(programFolder)); }


bool BannerWanted(std::string_view host) {
  return HostCanResolve(host) && BannerView::EngineAllowed() && !FindBannerModule(ModuleSearchFolder()).empty();
}

BannerView::BannerView(QWidget* parent) : QWidget(parent) {}

bool BannerView::EngineAllowed() {
  if (::geteuid() != 0) return true;
  return qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
         qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QStringLiteral("--no-sandbox"));
}

void BannerView::Navigate(const QUrl& address) {
  m_address = address;
  // The engine, once running, shows the one page it was started with; the
  // address is asked for once at start-up.
}

void BannerView::SetTargetLine(const QString& text) {
  if (text == m_targetLine) return;
  m_targetLine = text;
  TextChanged();
}

void BannerView::SetAdviceLine(const QString& text) {
  if (text == m_adviceLine) return;
  m_adviceLine = text;
  TextChanged();
}

void BannerView::TextChanged() {
  QStringList lines;
  for (const QString& line : {m_targetLine, m_adviceLine}) {
    if (!line.isEmpty()) lines << line;
  }
  const QString whole = lines.join(QLatin1Char('\n'));
  setToolTip(whole);
  setAccessibleDescription(whole);
  update();
}

void BannerView::PaintLines() {
  constexpr int kMargin = 8;
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  const QFontMetrics metrics(font());
  const int width = std::max(0, this->width() - 2 * kMargin);
  const int lineHeight = metrics.lineSpacing();
  // The target's text, over both lines while there is no advice.
  QStringList shown;
  if (!m_targetLine.isEmpty()) {
    const int room = m_adviceLine.isEmpty() ? 2 : 1;
    QTextLayout layout(m_targetLine, font());
    layout.beginLayout();
    int start = 0;
    for (int n = 0; n < room; ++n) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      line.setLineWidth(width);
      const bool last = n == room - 1;
      const QString rest = m_targetLine.mid(start);
      shown << (last ? metrics.elidedText(rest, Qt::ElideRight, width) : rest.left(line.textLength()));
      start += line.textLength();
      if (start >= m_targetLine.size()) break;
    }
    layout.endLayout();
  }
  if (!m_adviceLine.isEmpty()) shown << metrics.elidedText(m_adviceLine, Qt::ElideRight, width);
  int top = (height() - static_cast<int>(shown.size()) * lineHeight) / 2;
  for (const QString& line : shown) {
    painter.drawText(QRect(kMargin, top, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
    top += lineHeight;
  }
}

void BannerView::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (m_view == nullptr && (!m_targetLine.isEmpty() || !m_adviceLine.isEmpty())) PaintLines();
  if (!m_startQueued && m_address.isValid() && HostCanResolve(m_address.host().toStdString()) &&
      EngineAllowed()) {
    m_startQueued = true;
    QTimer::singleShot(0, this, &BannerView::StartEngine);
  }
}

void BannerView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_view) m_view->setGeometry(rect());
}

void BannerView::StartEngine() {
  const fs::path module = FindBannerModule(ModuleSearchFolder());
  QPluginLoader loader(QString::fromStdString(module.string()));
  auto* engine = module.empty() ? nullptr : qobject_cast<BannerEngine*>(loader.instance());
  if (!engine) {
    // Nothing else depends on the banner: say so once and carry on.
    const std::string why = module.empty() ? "not found" : loader.errorString().toStdString();
    std::fprintf(stderr, "nuvrel: banner module %s: %s; the banner area stays empty\n",
                 std::string(kBannerModuleName).c_str(), why.c_str());
    return;
  }
  m_view = engine->CreateView(m_address, this);
  m_view->setGeometry(rect());
  m_view->show();
  emit engineStarted();
}

}  // namespace nuvrel
