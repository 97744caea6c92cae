// Qt's own texts (the standard file and print dialogs) read in the user's
// language where Qt ships a catalogue for it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>

#include <memory>

#include "app/startup.h"

namespace nuvrel {
namespace {

// The translator is the application's; each case takes it down again, so
// the other tests keep Qt's texts as the test run's own locale has them.
using Loaded = std::unique_ptr<QTranslator>;

Loaded Load(const QLocale& locale) { return Loaded(LoadQtTranslations(*QCoreApplication::instance(), locale)); }

// Restores the default locale a case changed.
class DefaultLocale {
 public:
  explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
  ~DefaultLocale() { QLocale::setDefault(m_saved); }

 private:
  QLocale m_saved = QLocale();
};

TEST(QtTranslations, JapaneseLocaleTranslatesTheStandardDialogs) {
  const Loaded translator = Load(QLocale(QLocale::Japanese, QLocale::Japan));
  ASSERT_NE(translator, nullptr);
  EXPECT_EQ(translator->parent(), QCoreApplication::instance());
  const struct {
    const char* context;
    const char* source;
    const char* japanese;
  } cases[] = {
      {"QFileDialog", "&Open", "開く(&O)"},
      {"QFileDialog", "&Save", "保存(&S)"},
      {"QFileDialog", "File &name:", "ファイル名(&N):"},
      {"QPlatformTheme", "Cancel", "キャンセル"},
      {"QPrintDialog", "Print", "印刷"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QCoreApplication::translate(c.context, c.source), QString::fromUtf8(c.japanese)) << c.source;
  }

  // A real dialog, as the charts' save item shows it.
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  ASSERT_NE(buttons->button(QDialogButtonBox::Save), nullptr);
  EXPECT_EQ(buttons->button(QDialogButtonBox::Save)->text(), QString::fromUtf8("保存(&S)"));
  ASSERT_NE(buttons->button(QDialogButtonBox::Cancel), nullptr);
  EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("キャンセル"));
}

// The start-up asks for the user's locale: the default one.
TEST(QtTranslations, TheDefaultLocaleIsTheUsers) {
  const DefaultLocale japanese(QLocale(QLocale::Japanese, QLocale::Japan));
  const Loaded translator = Load(QLocale());
  ASSERT_NE(translator, nullptr);
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QString::fromUtf8("開く(&O)"));
}

TEST(QtTranslations, ALocaleWithoutACatalogueLoadsNothing) {
  const int before = QCoreApplication::instance()->findChildren<QTranslator*>().size();
  EXPECT_EQ(Load(QLocale::c()), nullptr);
  EXPECT_EQ(QCoreApplication::instance()->findChildren<QTranslator*>().size(), before) << "nothing left behind";
}

}  // namespace
}  // namespace nuvrel
