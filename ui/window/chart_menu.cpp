/*
 * Builds a chart's context menu and carries out its actions. Attach ties a chart to it, so that
 * each request for a menu gets a fresh one from Create. Saving and printing take the file name and
 * document title from the chart's own title and the prefix kept for that chart. For a save, the
 * file saver asks for the path and calls back with it and the index of the chosen filter.
 */
#include "ui/window/chart_menu.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>

#include "chart/chart_view.h"
#include "ui/texts/export_name.h"
#include "ui/window/file_saver.h"
#include "ui/window/guard.h"
#include "ui/window/printing.h"

namespace nuvrel {
namespace {

const QString kSaveCaption = QStringLiteral("画像として保存…");
const QString kPrintCaption = QStringLiteral("印刷…");
const QString kShowAllCaption = QStringLiteral("全体を表示");

// The PNG scales the save dialog offers, each a filter of its own that
// names the picture's size in pixels, and after them the PDF.
struct PngChoice {
  PngScale scale;
  const char* name;
};
// The order counts: a filter's index in the save dialog is also the index into this array.
constexpr PngChoice kPngChoices[] = {
    {PngScale::Screen, "PNG 画像 等倍"},
    {PngScale::Double, "PNG 画像 2倍"},
    {PngScale::A4At300Dpi, "PNG 画像 A4幅 300dpi"},
};
constexpr qsizetype kPngChoiceCount = sizeof kPngChoices / sizeof kPngChoices[0];

QString PngFilter(const PngChoice& choice, const QSize& pixels) {
  // The Double choice at 800 by 600 pixels reads "PNG 画像 2倍 800×600 (*.png)"; the file saver takes
  // the suffix to add from the pattern in the brackets.
  return QStringLiteral("%1 %2×%3 (*.png)").arg(QString::fromUtf8(choice.name)).arg(pixels.width()).arg(pixels.height());
}

QAction* AddAction(QMenu* menu, const QString& caption) {
  // Menu items are read out by their text; the name finds the action.
  QAction* action = menu->addAction(caption);
  action->setObjectName(caption);
  return action;
}

}  // namespace

ChartMenu::ChartMenu(FileSaver& saver, QObject* parent) : QObject(parent), m_saver(saver) {}

void ChartMenu::Attach(ChartView* chart) {
  connect(chart, &ChartView::contextMenuRequested, this, [this, chart](QPoint globalPos) {
    Create(chart)->popup(globalPos);
  });
  // Prefixes are keyed by address, so an entry left behind could pass to a later chart created at
  // the same place.
  connect(chart, &QObject::destroyed, this, [this, chart] { m_namePrefixes.remove(chart); });
}

void ChartMenu::SetNamePrefix(const ChartView* chart, const QString& prefix) { m_namePrefixes[chart] = prefix; }

QString ChartMenu::SuggestedName(const ChartView& chart, const QString& suffix) const {
  // A chart that was given no prefix yields an empty one here, and the lookup adds no entry.
  return ExportFileName(m_namePrefixes.value(&chart), chart.Settings().title, suffix);
}

QMenu* ChartMenu::Create(ChartView* chart) {
  auto* menu = new QMenu(chart);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // Qt calls the actions from inside itself, where a failure must not
  // unwind.
  connect(AddAction(menu, kSaveCaption), &QAction::triggered, chart,
          [this, chart] { RunGuarded([&] { SaveWithDialog(*chart); }); });
  connect(AddAction(menu, kPrintCaption), &QAction::triggered, chart,
          [this, chart] { RunGuarded([&] { PrintWithDialog(*chart); }); });
  if (chart->Settings().zoomEnabled) {
    QAction* all = AddAction(menu, kShowAllCaption);
    // The zoom is read once, here; this stays right because each request builds a new menu.
    all->setEnabled(chart->Zoom().has_value());
    connect(all, &QAction::triggered, chart, [chart] { chart->ShowAll(); });
  }
  return menu;
}

std::optional<QString> ChartMenu::SaveWithDialog(ChartView& chart) {
  FileSaver::Request request;
  request.title = QStringLiteral("画像として保存");
  request.fileName = SuggestedName(chart, QStringLiteral("png"));
  for (const PngChoice& choice : kPngChoices) request.filters << PngFilter(choice, chart.PngSize(choice.scale));
  request.filters << QStringLiteral("PDF 文書 (*.pdf)");
  // The picture's format goes by the name, so a name typed as .jpg is a
  // JPEG.
  request.typedSuffix = FileSaver::TypedSuffix::Kept;
  const PdfProperties properties{DocumentTitle(m_namePrefixes.value(&chart), chart.Settings().title),
                                 QString::fromLatin1(kDocumentCreator)};
  return m_saver.Save(request, [&](const QString& path, qsizetype filter, QString* reason) {
    // Index 1 gives the Double scale; the PDF filter comes after the three PNG ones, so its index
    // 3 lies past the array and falls back to Screen.
    const PngScale scale = filter < kPngChoiceCount ? kPngChoices[filter].scale : PngScale::Screen;
    return chart.SaveImage(path, reason, scale, properties);
  });
}

void ChartMenu::PrintWithDialog(ChartView& chart) {
  PrintJob job;
  job.title = DocumentTitle(m_namePrefixes.value(&chart), chart.Settings().title);
  job.creator = QString::fromLatin1(kDocumentCreator);
  job.fileName = SuggestedName(chart, QStringLiteral("pdf"));
  job.paint = [&chart](QPagedPaintDevice& printer) { return chart.Print(printer); };
  // Only a failure is told to the user; every other outcome ends without a message.
  if (Printing().Print(&chart, QString(), job) == PrintEngine::Outcome::Failed) {
    QMessageBox::warning(&chart, QStringLiteral("印刷"), QStringLiteral("印刷できませんでした。"));
  }
}

}  // namespace nuvrel
