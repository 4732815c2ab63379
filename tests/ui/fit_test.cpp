// Every dialog of the program shows its whole text: each form is made, shown offscreen
// and measured control by control (font metrics of its text against its rectangle,
// wrapped where the control wraps).

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "addressbook/dlgfileselect.h"
#include "addressbook/dlgnewfile.h"
#include "addressbook/dlgsearch.h"
#include "addressbook/selectins.h"
#include "calendar/refcal.h"
#include "canvas/editdialogs.h"
#include "canvas/newgetfont.h"
#include "files/datafolder.h"
#include "gui/textfit.h"
#include "layoutdialogs/renamelayout.h"
#include "layoutdialogs/savelayout.h"
#include "layoutdialogs/selectlayout.h"
#include "printing/bingodlg.h"
#include "printing/hangerdlg.h"
#include "printing/numbereddlg.h"
#include "printing/otherdlgs.h"
#include "printing/printabort.h"
#include "printing/printadjust.h"
#include "printing/printdlg.h"
#include "printing/testowner.h"
#include "shell/backup.h"
#include "shell/dataupgrade.h"
#include "shell/helpabout.h"
#include "shell/sysset.h"
#include "utilities/gui/zelinputdlg.h"

namespace {

using Make = std::function<std::unique_ptr<QDialog>(QWidget*)>;
template <class T>
Make form() {
  return [](QWidget* parent) { return std::make_unique<T>(parent); };
}

// Shows `dialog` as the program does and names every control whose text is cut.
// With STN_FIT_SHOTS set to a folder, each dialog is also grabbed there to be looked at.
std::vector<QString> cutTexts(QDialog& dialog, const char* name) {
  dialog.show();
  QApplication::processEvents();
  if (const QString shots = qEnvironmentVariable("STN_FIT_SHOTS"); !shots.isEmpty())
    dialog.grab().save(shots + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
  std::vector<QString> out;
  for (const gui::TextMisfit& m : gui::textMisfits(dialog)) out.push_back(m.describe());
  dialog.hide();
  return out;
}

class EveryDialog : public ::testing::Test {
 protected:
  void SetUp() override { files::setDataFolder(dir.path()); }
  void expectWhole(const char* name, QDialog& dialog) {
    for (const QString& cut : cutTexts(dialog, name)) ADD_FAILURE() << name << ": " << cut.toStdString();
  }
  QTemporaryDir dir;
  QWidget parent;
  testing_printing::TestOwner owner;
  testing_printing::TestDevice device;
};

}  // namespace

TEST_F(EveryDialog, TheFormsShowEveryTextWhole) {
  const std::vector<std::pair<const char*, Make>> forms = {
      {"DLGBIPRINT", form<printing::DLGBIPRINT>()},
      {"DLGHAPRINT", form<printing::DLGHAPRINT>()},
      {"DLGPAGESELECT", form<printing::DLGPAGESELECT>()},
      {"DLGPCPRINT", form<printing::DLGPCPRINT>()},
      {"DLGSIPRINT", form<printing::DLGSIPRINT>()},
      {"DLGRPRINT", form<printing::DLGRPRINT>()},
      {"PRINTABORTDLG", form<printing::PRINTABORTDLG>()},
      {"PRINTADJUSTDLG", form<printing::PRINTADJUSTDLG>()},
      {"DLGRENAMELAYOUT", form<layoutdialogs::DLGRENAMELAYOUT>()},
      {"DLGSAVELAYOUT", form<layoutdialogs::DLGSAVELAYOUT>()},
      {"DLGSELECTLAYOUT", form<layoutdialogs::DLGSELECTLAYOUT>()},
      {"SYSSETDLG", form<shell::SYSSETDLG>()},
      {"HELPABOUT", form<shell::HELPABOUT>()},
      {"SELECTINS", form<addressbook::SELECTINS>()},
      {"DLGSEARCH", form<addressbook::DLGSEARCH>()},
      {"DLGNEWFILE", form<addressbook::DLGNEWFILE>()},
      {"DLGFILESELECT", form<addressbook::DLGFILESELECT>()},
      {"DLGREFCAL", form<calendar::DLGREFCAL>()},
      {"SELECTMONTH", form<canvas::SELECTMONTH>()},
      {"MARGINSET", form<canvas::MARGINSET>()},
      {"NEWGETFONT", form<canvas::NEWGETFONT>()},
      {"ZELINPUTDLG", form<utilities::ZELINPUTDLG>()},
      {"DLGNEWER", form<shell::DLGNEWER>()},
      {"SETFILES", form<shell::SETFILES>()},
  };
  for (const auto& [name, make] : forms) {
    SCOPED_TRACE(name);
    const std::unique_ptr<QDialog> d = make(&parent);
    ASSERT_NE(d, nullptr);
    expectWhole(name, *d);
  }
}

TEST_F(EveryDialog, ThePrintDialogsOfEveryKindShowEveryTextWhole) {
  // The longest form description the forms table holds.
  owner.a[31 - 1] = QStringLiteral("Raffle tickets 5.5 x 2.125 in, 8 a sheet");
  owner.a[26 - 1] = 2;
  const std::vector<std::pair<const char*, std::function<std::unique_ptr<QDialog>()>>> dialogs = {
      {"BKPRINTDLG", [&] { return std::make_unique<printing::BKPRINTDLG>(owner, &device); }},
      {"CAPRINTDLG", [&] { return std::make_unique<printing::CAPRINTDLG>(owner, &device); }},
      {"POPRINTDLG", [&] { return std::make_unique<printing::POPRINTDLG>(owner, &device); }},
      {"ENPRINTDLG", [&] { return std::make_unique<printing::ENPRINTDLG>(owner, &device); }},
      {"LAPRINTDLG", [&] { return std::make_unique<printing::LAPRINTDLG>(owner, &device); }},
      {"BCPRINTDLG", [&] { return std::make_unique<printing::BCPRINTDLG>(owner, &device); }},
      {"FOPRINTDLG", [&] { return std::make_unique<printing::FOPRINTDLG>(owner, &device); }},
      {"RBPRINTDLG", [&] { return std::make_unique<printing::RBPRINTDLG>(owner, &device); }},
      {"INPRINTDLG", [&] { return std::make_unique<printing::INPRINTDLG>(owner, &device); }},
      {"BUPRINTDLG", [&] { return std::make_unique<printing::BUPRINTDLG>(owner, &device); }},
      {"HAPRINTDLG", [&] { return std::make_unique<printing::HAPRINTDLG>(owner, &device); }},
      {"TKPRINTDLG", [&] { return std::make_unique<printing::TKPRINTDLG>(owner, &device); }},
      {"TPPRINTDLG", [&] { return std::make_unique<printing::TPPRINTDLG>(owner, &device); }},
      {"PCPRINTDLG", [&] { return std::make_unique<printing::PCPRINTDLG>(owner, &device); }},
      {"SIPRINTDLG", [&] { return std::make_unique<printing::SIPRINTDLG>(owner, &device); }},
      {"PRINTADJUST", [&] {
         printing::PRINTREQUEST r;
         r.NSADJ = -20;
         r.NHADJ = -32;
         r.NVADJ = -32;
         return std::make_unique<printing::PRINTADJUST>(owner.dialogParent(), r, owner);
       }},
  };
  for (const auto& [name, make] : dialogs) {
    SCOPED_TRACE(name);
    const std::unique_ptr<QDialog> d = make();
    ASSERT_NE(d, nullptr);
    expectWhole(name, *d);
  }
}

TEST_F(EveryDialog, AMeasureThatCannotFailIsNoMeasure) {
  // A label far narrower than its text is found, named, and grown by the dialog base.
  printing::PRINTADJUSTDLG d(&parent);
  auto* label = d.findChild<QLabel*>(QStringLiteral("FIXEDTEXT4"));
  ASSERT_NE(label, nullptr);
  label->setWordWrap(false);
  label->resize(gui::textNeed(*label, label->width()).width() * 3 / 4, label->height());
  QStringList before;
  for (const gui::TextMisfit& m : gui::textMisfits(d)) before << m.describe();
  EXPECT_EQ(before.filter(QStringLiteral("PRINTADJUSTDLG/FIXEDTEXT4: needs ")).size(), 1) << before.join("; ").toStdString();
  // Fitting stretches the dialog across rather than cut the text.
  const int width = d.width();
  gui::fitTexts(d);
  EXPECT_TRUE(gui::textMisfits(d).empty());
  EXPECT_GT(d.width(), width);
}
