#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

class QMenu;

namespace nuvrel {

class ChartView;
class FileSaver;

// A chart's context menu in the window: "画像として保存…" (PNG at the scale
// the dialog's filter names, or PDF), "印刷…", and "全体を表示" on charts
// that zoom, usable while zoomed. Failures go to the program's failure
// message.
class ChartMenu : public QObject {
  Q_OBJECT

 public:
  // Saves go through `saver`, which must outlive the menu.
  explicit ChartMenu(FileSaver& saver, QObject* parent = nullptr);

  // The chart's right click and menu key open this menu at the place asked.
  void Attach(ChartView* chart);
  // What a saved chart's suggested name begins with, before its title;
  // nothing until given.
  void SetNamePrefix(const ChartView* chart, const QString& prefix);
  QString SuggestedName(const ChartView& chart, const QString& suffix) const;

  // The menu for `chart`, which deletes itself once closed. Each action's
  // objectName and accessible name are its caption.
  QMenu* Create(ChartView* chart);
  // Asks where to save the chart and saves it; answers the path written.
  std::optional<QString> SaveWithDialog(ChartView& chart);
  void PrintWithDialog(ChartView& chart);

 private:
  FileSaver& m_saver;
  QHash<const ChartView*, QString> m_namePrefixes;
};

}  // namespace nuvrel
