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

#include "ui/chart/chart_view.h"

namespace nuvrel {
namespace {

// SaveWithDialog offers these strings to the file dialog and compares the returned filter with
// them to pick an extension, so both uses must share the same constants.
const QString kPdfFilter = QStringLiteral("PDF 文書 (*.pdf)");
const QString kPngFilter = QStringLiteral("PNG 画像 (*.png)");
// Paper and PDF pages measure the chart in points; the screen has 96
// pixels to the inch.
constexpr double kPointsPerPixel = 72.0 / 96.0;
// Dots per inch of the PDF page. A chart 800 pixels wide becomes 600 points, which is 2500 device
// units at this resolution.
constexpr int kPdfResolution = 300;

// Returns false so that a caller can report and leave in one statement; a null `error` drops the
// reason.
bool Fail(QString* error, const QString& reason) {
  if (error) *error = reason;
  return false;
}

// Scales the painter so that a chart of `logical` pixels fills `target`
// with its proportions kept, centred.
void FitChart(QPainter& painter, const QSizeF& logical, const QRectF& target) {
  // The smaller ratio lets both sides fit: 400x300 in a 1000x600 target gives min(2.5, 2) = 2, so
  // the chart covers 800x600 and starts at x = 100. `logical` must not be empty, or this divides
  // by zero; both callers check that first.
  const double scale = std::min(target.width() / logical.width(), target.height() / logical.height());
  // The offset is in target units, so it has to come before the scaling, which would otherwise
  // multiply it too.
  painter.translate(target.center() - QPointF(logical.width(), logical.height()) * scale / 2);
  painter.scale(scale, scale);
}

}  // namespace

// The lower-cased extension picks the writer: "pdf" goes to QPdfWriter, anything else to
// QImageWriter, and no extension means PNG. Both routes write into the same QSaveFile, and each
// early return before its commit discards what was written so far.
bool ChartView::SaveImage(const QString& path, QString* error) const {
  const QSize logical = size();
  if (logical.isEmpty()) return Fail(error, QStringLiteral("グラフの大きさが 0 です"));
  const QString suffix = QFileInfo(path).suffix().toLower();
  const bool pdf = suffix == QStringLiteral("pdf");
  QByteArray format = "png";
  if (!pdf && !suffix.isEmpty()) {
    // Checked before the file is opened, so an unsupported extension creates nothing on disk.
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
    // The page takes the chart's own size and has no margins, so the writer's width and height
    // span the whole page and FitChart fills it.
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(logical) * kPointsPerPixel, QPageSize::Point),
                                     QPageLayout::Portrait, QMarginsF()));
    writer.setTitle(m_settings.title);
    QPainter painter;
    if (!painter.begin(&writer)) return Fail(error, QStringLiteral("PDF を作れませんでした"));
    FitChart(painter, logical, QRectF(0, 0, writer.width(), writer.height()));
    Paint(painter, QRectF(QPointF(), logical));
    // Ending the painter completes the PDF, so it must come before the commit below.
    if (!painter.end()) return Fail(error, QStringLiteral("PDF を作れませんでした"));
  } else {
    const double ratio = devicePixelRatioF();
    // The image holds device pixels while painting stays in logical ones: at a ratio of 1.5, a
    // 400x300 chart gives a 600x450 image. The ratio must be set on the image before the painter
    // begins.
    QImage image(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    Paint(painter, QRectF(QPointF(), logical));
    painter.end();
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
  // Only the size of the printable area is taken; unless the printer is in full-page mode, painter
  // coordinates already start at that area's corner.
  const QRectF page(QPointF(), printer.pageLayout().paintRectPixels(printer.resolution()).size());
  FitChart(painter, logical, page);
  Paint(painter, QRectF(QPointF(), logical));
  return painter.end();
}

QMenu* ChartView::CreateContextMenu() {
  // The chart is the parent as well, so a menu that is never opened still goes away with it.
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->addAction(QStringLiteral("画像として保存…"), this, [this] { RunAction(&ChartView::SaveWithDialog); });
  menu->addAction(QStringLiteral("印刷…"), this, [this] { RunAction(&ChartView::PrintWithDialog); });
  if (m_settings.zoomEnabled) {
    QAction* all = menu->addAction(QStringLiteral("全体を表示"), this, [this] { ShowAll(); });
    // Set once, when the menu is built; this is enough because ShowContextMenu builds a new menu
    // each time.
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
    // The exception pointer keeps the original type, so a receiver can rethrow and tell failures
    // apart.
    emit failed(std::current_exception());
  }
}

// popup returns at once, so the menu outlives this call and relies on deleting itself.
void ChartView::ShowContextMenu(const QPoint& localPos) { CreateContextMenu()->popup(mapToGlobal(localPos)); }

void ChartView::SaveWithDialog() {
  // Goes in as the preselected filter and comes back as the one the user chose.
  QString filter = kPngFilter;
  QString path = QFileDialog::getSaveFileName(this, QStringLiteral("画像として保存"), objectName() + QStringLiteral(".png"),
                                              kPngFilter + QStringLiteral(";;") + kPdfFilter, &filter);
  if (path.isEmpty()) return;
  // A typed extension wins over the filter: "a.pdf" under the PNG filter is saved as PDF, while
  // plain "a" under the PDF filter becomes "a.pdf".
  if (QFileInfo(path).suffix().isEmpty()) path += filter == kPdfFilter ? QStringLiteral(".pdf") : QStringLiteral(".png");
  QString reason;
  if (!SaveImage(path, &reason)) {
    QMessageBox::warning(this, QStringLiteral("画像として保存"),
                         QStringLiteral("画像を保存できませんでした。\n%1\n%2").arg(path, reason));
  }
}

void ChartView::PrintWithDialog() {
  // The dialog stores the user's choices in this printer, so the same object must go on to Print.
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (!Print(printer)) {
    QMessageBox::warning(this, QStringLiteral("印刷"), QStringLiteral("印刷できませんでした。"));
  }
}

}  // namespace nuvrel
