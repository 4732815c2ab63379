#pragma once
// A shell with the ticket designer registered, in a data folder of its own: the forms
// table holds the raffle ticket forms, the page numberer, the coupons and a four-up
// test form, with the geometry the program installs for them.

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "db/table.h"
#include "designers/tickets/tickets.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "layoutdialogs/savelayout.h"
#include "layoutdialogs/selectlayout.h"
#include "layouts/formats.h"
#include "layouts/preferences.h"
#include "layouts/testtables.h"
#include "shell/app.h"
#include "shell/shellmenu.h"
#include "shell/shellwindow.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

struct TicketForm {
  QString FOID, FODE, FORI;
  double FHIG, FWID, SUBH, SUBW;
  int NSUB;
  std::vector<std::pair<double, double>> copies;
  int SWID, SHIG;
};

inline const std::vector<TicketForm>& ticketForms() {
  static const std::vector<TicketForm> forms{
      {"T881", "Raffle tickets 5.5 x 2.125 in, 8 a sheet", "L", 8.5, 11, 2.125, 5.5, 8,
       {{0, 0}, {5.5, 0}, {0, 2.125}, {5.5, 2.125}, {0, 4.25}, {5.5, 4.25}, {0, 6.375}, {5.5, 6.375}}, 528, 204},
      {"T808", "Raffle tickets 5.5 x 2.125, 16 on 11x17", "P", 17, 11, 2.125, 5.5, 8,
       {{0, 0}, {5.5, 0}, {0, 2.125}, {5.5, 2.125}, {0, 4.25}, {5.5, 4.25}, {0, 6.375}, {5.5, 6.375}}, 528, 204},
      // Four tickets a letter page, one above the other, for counting pages.
      {"T884", "Tickets 5 x 2 in, 4 a sheet", "P", 11, 8.5, 2, 5, 4,
       {{1.5, 1}, {1.5, 3.5}, {1.5, 6}, {1.5, 8.5}}, 480, 192},
      {"T001", "Numbered page 8.5 x 11 in", "P", 11, 8.5, 11, 8.5, 1, {{0, 0}}, 612, 792},
      {"TC01", "Coupons 4.25 x 2.75 in, 8 to a sheet", "P", 11, 8.5, 2.75, 4.25, 8,
       {{0, 0}, {4.25, 0}, {0, 2.75}, {4.25, 2.75}, {0, 5.5}, {4.25, 5.5}, {0, 8.25}, {4.25, 8.25}}, 408, 264},
  };
  return forms;
}

inline bool writeTicketForms(const QString& path) {
  if (!db::Table::create(path, layouts::FORMATS::STRUCTURE())) return false;
  db::Table t;
  if (!t.open(path, false)) return false;
  for (const TicketForm& f : ticketForms()) {
    bool ok = t.append() && t.put("FOID", f.FOID) && t.put("FODE", f.FODE) && t.put("FORI", f.FORI) &&
              t.put("FSID", "S") && t.put("FHIG", f.FHIG) && t.put("FWID", f.FWID) && t.put("SUBH", f.SUBH) &&
              t.put("SUBW", f.SUBW) && t.put("NSUB", f.NSUB) && t.put("SCAL", 3.13) && t.put("XDEV", 0) &&
              t.put("YDEV", 0) && t.put("SDEV", 0) && t.put("SHIG", f.SHIG) && t.put("SWID", f.SWID);
    for (size_t i = 0; i < f.copies.size(); ++i)
      ok = ok && t.put(QStringLiteral("X%1UP").arg(i + 1), f.copies[i].first) &&
           t.put(QStringLiteral("Y%1UP").arg(i + 1), f.copies[i].second);
    if (!ok) return false;
  }
  t.close();
  return true;
}

class TicketShell : public ::testing::Test {
 protected:
  static constexpr int kRaffleItem = 27626;
  static constexpr int kPageItem = 27628;

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    previousFolder = files::dataFolder();
    files::setDataFolder(dir.path() + "/");
    layouts::SETDEFAULTPREFERENCES();
    db::setHideDeleted(true);
    ASSERT_TRUE(writeTicketForms(dir.filePath("formats.dbf")));
    ASSERT_TRUE(testtables::createLayouts(dir.filePath("layout.dbf")));
    ASSERT_TRUE(db::Table::create(dir.filePath("sysset.dbf"), layouts::PREFERENCESSTRUCTURE()));
    designers::registerTickets();
    shell = new shell::STANDARDSHELLWINDOW(&app);
    shell->resize(1100, 950);
    shell->show();
  }
  void TearDown() override {
    if (shell) {
      shell->LQUITING = true;
      delete shell.data();
    }
    settle();
    shell::registerDesigner("TICKETS", {});
    files::setDataFolder(previousFolder);
  }
  static void settle() {
    for (int i = 0; i < 3; ++i) {
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }

  // The user picks form `form` in the layout selection and presses New, or Open on `layout`.
  void choose(const QString& form, const QString& layout = {}) {
    asker.answerDialog([form, layout](QDialog& d) {
      auto& s = dynamic_cast<layoutdialogs::SELECTLAYOUT&>(d);
      int row = -1;
      for (int r = 0; r < s.LISTBOX2->count(); ++r)
        if (layoutdialogs::SELECTLAYOUT::valueOf(*s.LISTBOX2, r) == form) row = r;
      EXPECT_GE(row, 0) << form.toStdString();
      s.LISTBOX2->setCurrentRow(row);
      if (!layout.isEmpty()) {
        const auto found = s.LISTBOX1->findItems(layout, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        if (!found.isEmpty()) s.LISTBOX1->setCurrentItem(found.first());
      }
      s.findChild<QPushButton*>(layout.isEmpty() ? "PUSHBUTTON5" : "PUSHBUTTON1")->click();
      return s.result();
    });
  }
  void saveAs(const QString& name) {
    asker.answerDialog([name](QDialog& d) {
      auto& s = dynamic_cast<layoutdialogs::SAVELAYOUT&>(d);
      s.SINGLELINEEDIT1->setText(name);
      s.PUSHBUTTON1->click();
      return s.result();
    });
  }
  // Selection > `item`, then New (or Open `layout`) on `form`.
  designers::TICKETS* open(int item, const QString& form, const QString& layout = {}) {
    choose(form, layout);
    shell->MENU()->item(item)->trigger();
    settle();
    return newest();
  }
  designers::TICKETS* newest() const {
    const auto& list = shell->ACHILDWINDOWS();
    return list.isEmpty() ? nullptr : qobject_cast<designers::TICKETS*>(list.last());
  }
  void closeWindow(designers::TICKETS* d) {
    auto* sub = qobject_cast<QMdiSubWindow*>(d->parentWidget());
    ASSERT_NE(sub, nullptr);
    sub->close();
    settle();
  }

  QTemporaryDir dir;
  QString previousFolder;
  gui::ScriptedAsker asker;
  shell::APP app;
  QPointer<shell::STANDARDSHELLWINDOW> shell;
};
