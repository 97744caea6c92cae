// The chart's context menu: the picture saved as an image or PDF, printed,
// or the whole data shown again.

#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QMenu>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>

#include "chart/chart_view.h"
#include "chart/export_folder.h"
#include "chart/export_name.h"

namespace nuvrel {
namespace {

const QString kPdfFilter = QStringLiteral("PDF 文書 (*.pdf)");
constexpr int kPdfResolution = 300;
// 210 mm at 300 dots to the inch.
constexpr int kA4WidthAt300Dpi = 2480;
constexpr int kDotsPerMeterAt300Dpi = 11811;
constexpr double kPdfMarginMm = 10;


// The PNG scales the save dialog offers, each a filter of its own that
// names the picture's size in pixels.
struct PngChoice {
  PngScale scale;
  const char* name;
};
constexpr PngChoice kPngChoices[] = {
    {PngScale::Screen, "PNG 画像 等倍"},
    {PngScale::Double, "PNG 画像 2倍"},
    {PngScale::A4At300Dpi, "PNG 画像 A4幅 300dpi"},
};

QString PngFilter(const PngChoice& choice, const QSize& pixels) {
  return QStringLiteral("%1 %2×%3 (*.png)").arg(QString::fromUtf8(choice.name)).arg(pixels.width()).arg(pixels.height());
}

bool Fail(QString* error, const QString& reason) {
  if (error) *error = reason;
  return false;
}

// Scales the painter so that a chart of `logical` pixels fills `target`
// with its proportions kept, centred.
void FitChart(QPainter& painter, const QSizeF& logical, const QRectF& target) {
  const double scale = std::min(target.width() / logical.width(), target.height() / logical.height());
  painter.translate(target.center() - QPointF(logical.width(), logical.height()) * scale / 2);
  painter.scale(scale, scale);
}

}  // namespace

QSize ChartView::PngSize(PngScale scale) const {
  const QSize logical = size();
  if (logical.isEmpty()) return {};
  switch (scale) {
    case PngScale::Screen:
      return logical * devicePixelRatioF();
    case PngScale::Double:
      return logical * 2;
    case PngScale::A4At300Dpi:
      return {kA4WidthAt300Dpi, std::max(1, qRound(kA4WidthAt300Dpi * double(logical.height()) / logical.width()))};
  }
  return {};
}

bool ChartView::SaveImage(const QString& path, QString* error, PngScale scale) const {
  const QSize logical = size();
  if (logical.isEmpty()) return Fail(error, QStringLiteral("グラフの大きさが 0 です"));
  const QString suffix = QFileInfo(path).suffix().toLower();
  const bool pdf = suffix == QStringLiteral("pdf");
  QByteArray format = "png";
  if (!pdf && !suffix.isEmpty()) {
    if (!QImageWriter::supportedImageFormats().contains(suffix.toLatin1())) {
      return Fail(error, QStringLiteral("この形式では保存できません: ") + suffix);
    }
    format = suffix.toLatin1();
  }

  // Written beside the target and renamed over it only when complete.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return Fail(error, file.errorString());
  if (pdf) {
    QPdfWriter writer(&file);
    writer.setResolution(kPdfResolution);
    // A wide chart lies better on a landscape page, a tall one upright.
    const QPageLayout::Orientation orientation =
        logical.width() > logical.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation,
                                     QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                                     QPageLayout::Millimeter));
    writer.setTitle(m_settings.title);
    QPainter painter;
    if (!painter.begin(&writer)) return Fail(error, QStringLiteral("PDF を作れませんでした"));
    FitChart(painter, logical, QRectF(0, 0, writer.width(), writer.height()));
    Paint(painter, QRectF(QPointF(), logical));
    if (!painter.end()) return Fail(error, QStringLiteral("PDF を作れませんでした"));
  } else {
    // The chart is laid out at its screen size and painted through a
    // device pixel ratio, so every line and letter is drawn at the image's
    // own resolution.
    const QSize pixels = PngSize(scale);
    const double ratio =
        scale == PngScale::Screen ? devicePixelRatioF() : double(pixels.width()) / logical.width();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    Paint(painter, QRectF(QPointF(), logical));
    painter.end();
    // Set only now: the chart's fonts are in pixels, but the image's
    // resolution must not take part in its painting.
    if (scale == PngScale::A4At300Dpi) {
      image.setDotsPerMeterX(kDotsPerMeterAt300Dpi);
      image.setDotsPerMeterY(kDotsPerMeterAt300Dpi);
    }
    QImageWriter writer(&file, format);
    if (!writer.write(image)) return Fail(error, writer.errorString());
  }
  if (!file.commit()) return Fail(error, file.errorString());
  return true;
}

bool ChartView::Print(QPrinter& printer) const {
  const QSize logical = size();
  if (logical.isEmpty()) return false;
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRectF page(QPointF(), printer.pageLayout().paintRectPixels(printer.resolution()).size());
  FitChart(painter, logical, page);
  Paint(painter, QRectF(QPointF(), logical));
  return painter.end();
}

QMenu* ChartView::CreateContextMenu() {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->addAction(QStringLiteral("画像として保存…"), this, [this] { RunAction(&ChartView::SaveWithDialog); });
  menu->addAction(QStringLiteral("印刷…"), this, [this] { RunAction(&ChartView::PrintWithDialog); });
  if (m_settings.zoomEnabled) {
    QAction* all = menu->addAction(QStringLiteral("全体を表示"), this, [this] { ShowAll(); });
    all->setEnabled(m_zoom.has_value());
  }
  return menu;
}

void ChartView::RunAction(void (ChartView::*action)()) {
  // Qt calls the action from inside itself, where a failure must not
  // unwind.
  try {
    (this->*action)();
  } catch (...) {
    emit failed(std::current_exception());
  }
}

void ChartView::ShowContextMenu(const QPoint& localPos) { CreateContextMenu()->popup(mapToGlobal(localPos)); }

void ChartView::SaveWithDialog() {
  QStringList filters;
  for (const PngChoice& choice : kPngChoices) filters << PngFilter(choice, PngSize(choice.scale));
  QString filter = filters.front();
  QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("画像として保存"),
      InExportFolder(ExportFileName(m_exportNamePrefix, m_settings.title, QStringLiteral("png"))),
      filters.join(QStringLiteral(";;")) + QStringLiteral(";;") + kPdfFilter, &filter);
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += filter == kPdfFilter ? QStringLiteral(".pdf") : QStringLiteral(".png");
  const qsizetype chosen = filters.indexOf(filter);
  const PngScale scale = chosen < 0 ? PngScale::Screen : kPngChoices[chosen].scale;
  QString reason;
  if (!SaveImage(path, &reason, scale)) {
    QMessageBox::warning(this, QStringLiteral("画像として保存"),
                         QStringLiteral("画像を保存できませんでした。\n%1\n%2").arg(path, reason));
    return;
  }
  SetExportFolder(QFileInfo(path).absolutePath());
}

void ChartView::PrintWithDialog() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (!Print(printer)) {
    QMessageBox::warning(this, QStringLiteral("印刷"), QStringLiteral("印刷できませんでした。"));
  }
}

}  // namespace nuvrel
