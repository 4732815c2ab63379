// The layout selection dialog: what it preselects, how it sorts, what it hands
// back, and retitling and deleting layouts under their record locks.

#include "layoutdialogs/selectlayout.h"

#include <QLabel>
#include <QLineEdit>

#include "gui/dialogunits.h"
#include "layoutdialogs/fixtures.h"
#include "layouts/layouts.h"

using layoutdialogs::SELECTLAYOUT;
using namespace dialogtests;

namespace {

class SelectLayout : public Tables {
 protected:
  // Shows `d` and runs `act` on it as the user; returns the dialog's result.
  int show(SELECTLAYOUT& d, std::function<void(SELECTLAYOUT&)> act) {
    asker.answerDialog([&d, act](QDialog&) {
      act(d);
      return d.result();
    });
    return d.SHOW();
  }
  bool layoutButtonsEnabled(const SELECTLAYOUT& d) {
    const bool open = d.PUSHBUTTON1->isEnabled();
    EXPECT_EQ(d.PUSHBUTTON2->isEnabled(), open);
    EXPECT_EQ(d.PUSHBUTTON3->isEnabled(), open);
    return open;
  }
  // The questions asked that were message boxes, as "caption / text".
  QStringList messages() const {
    QStringList out;
    for (const auto& q : asker.asked)
      if (q.kind == "message") out << q.caption + " / " + q.text;
    return out;
  }
  gui::ScriptedAsker asker;
};

int rowOf(const QListWidget& list, const QString& text) { return texts(list).indexOf(text); }

}  // namespace

TEST_F(SelectLayout, OpensOnTheNewestLayoutOfTheKindAndNewHandsBackItsForm) {
  SELECTLAYOUT d(nullptr, "BK01", "Select a bookmark", "BK0", "");
  EXPECT_EQ(d.windowTitle(), "Select a bookmark");
  // Sorted by letters, case ignored: a case-sensitive order would put "Bookmark" first.
  EXPECT_EQ(texts(*d.LISTBOX2), (QStringList{"another bookmark", "Bookmark narrow", "bookmark wide"}));
  EXPECT_EQ(currentText(*d.LISTBOX2), "bookmark wide");
  EXPECT_EQ(d.FID, "BK02");
  EXPECT_EQ(d.CFOR, "BK02");
  EXPECT_EQ(texts(*d.LISTBOX1), QStringList{"Beta"});
  EXPECT_EQ(currentText(*d.LISTBOX1), "Beta");
  EXPECT_TRUE(layoutButtonsEnabled(d));

  EXPECT_EQ(show(d, [](SELECTLAYOUT& s) { EXPECT_TRUE(press(s, "PUSHBUTTON5")); }), 1);
  EXPECT_EQ(d.RESULT(), 1);
  EXPECT_EQ(d.FID, "BK02");
  EXPECT_EQ(d.LDE, "");
  EXPECT_FALSE(d.LRNMDEL);
}

TEST_F(SelectLayout, AGivenNameKeepsTheDesignersFormAndIsFoundWithItsLetterCase) {
  add({"BK01", "Zulu", "20200101", "00:00:00"});
  add({"BK01", "charlie", "", ""});
  add({"BK01", "beta one", "", ""});
  {
    SELECTLAYOUT d(nullptr, "BK01", "", "BK0", "charlie");
    EXPECT_EQ(d.windowTitle(), "Select a ticket layout");
    EXPECT_EQ(currentText(*d.LISTBOX2), "Bookmark narrow");
    EXPECT_EQ(texts(*d.LISTBOX1), (QStringList{"Alpha", "beta one", "charlie", "Zulu"}));
    EXPECT_EQ(currentText(*d.LISTBOX1), "charlie");
    EXPECT_EQ(show(d, [](SELECTLAYOUT& s) { EXPECT_TRUE(press(s, "PUSHBUTTON1")); }), 1);
    EXPECT_EQ(d.FID, "BK01");
    EXPECT_EQ(d.LDE.trimmed(), "charlie");
    EXPECT_EQ(d.LDE.size(), 40);  // as stored; the designer trims it
  }
  {
    SELECTLAYOUT d(nullptr, "BK01", "", "BK0", "CHARLIE");
    EXPECT_EQ(currentText(*d.LISTBOX1), "Alpha");
  }
}

TEST_F(SelectLayout, NamesEqualButForLetterCaseKeepTheTablesOrderAndEachItsOwnStoredName) {
  for (const char* name : {"beta", "Gamma", "alpha", "BETA", "Beta"}) add({"BK01", name, "", ""});
  SELECTLAYOUT d(nullptr, "BK01", "", "BK0", "Gamma");
  EXPECT_EQ(texts(*d.LISTBOX1), (QStringList{"Alpha", "alpha", "beta", "BETA", "Beta", "Gamma"}));
  for (int row = 0; row < d.LISTBOX1->count(); ++row)
    EXPECT_EQ(SELECTLAYOUT::valueOf(*d.LISTBOX1, row).trimmed(), d.LISTBOX1->item(row)->text()) << row;
  EXPECT_EQ(currentText(*d.LISTBOX1), "Gamma");
  d.LISTBOX1->setCurrentRow(3);
  EXPECT_EQ(show(d, [](SELECTLAYOUT& s) { EXPECT_TRUE(press(s, "PUSHBUTTON1")); }), 1);
  EXPECT_EQ(d.LDE.trimmed(), "BETA");
}

TEST_F(SelectLayout, OpeningOnTheNewestListsWhatChoosingItsFormAgainLists) {
  // The opening list is gathered on the walk that finds the newest layout; choosing the
  // form again reads the table afresh. Both must show the same layouts with the same values.
  add({"BK02", "zeta", "", ""});
  add({"BK02", "gone", "20280101", "00:00:00", "", {}, true});  // deleted, and newest of all
  add({"BK01", "Theta", "", ""});
  add({"BK02", "Eta", "20190101", "00:00:00"});
  add({"BI02", "Bingo two", "", ""});
  SELECTLAYOUT d(nullptr, "BK01", "", "BK0", "");
  EXPECT_EQ(d.CFOR, "BK02");
  const QStringList opened = texts(*d.LISTBOX1);
  QStringList values;
  for (int row = 0; row < d.LISTBOX1->count(); ++row) values << SELECTLAYOUT::valueOf(*d.LISTBOX1, row);
  EXPECT_EQ(opened, (QStringList{"Beta", "Eta", "zeta"}));
  EXPECT_EQ(currentText(*d.LISTBOX1), "Beta");

  d.LISTBOX2->setCurrentRow(rowOf(*d.LISTBOX2, "Bookmark narrow"));
  EXPECT_EQ(texts(*d.LISTBOX1), (QStringList{"Alpha", "Theta"}));
  d.LISTBOX2->setCurrentRow(rowOf(*d.LISTBOX2, "bookmark wide"));
  EXPECT_EQ(texts(*d.LISTBOX1), opened);
  for (int row = 0; row < d.LISTBOX1->count(); ++row) EXPECT_EQ(SELECTLAYOUT::valueOf(*d.LISTBOX1, row), values[row]);
}

TEST_F(SelectLayout, ChoosingAFormRefillsTheLayoutsAndDoubleClicks) {
  SELECTLAYOUT d(nullptr, "BK01", "", "BK0", "");
  d.LISTBOX2->setCurrentRow(rowOf(*d.LISTBOX2, "Bookmark narrow"));  // as the user
  EXPECT_EQ(d.CFOR, "BK01");
  EXPECT_EQ(d.FID, "BK01");
  EXPECT_EQ(texts(*d.LISTBOX1), QStringList{"Alpha"});
  EXPECT_EQ(currentText(*d.LISTBOX1), "Alpha");

  d.LISTBOX2->setCurrentRow(rowOf(*d.LISTBOX2, "another bookmark"));
  EXPECT_TRUE(texts(*d.LISTBOX1).isEmpty());
  EXPECT_FALSE(layoutButtonsEnabled(d));
  EXPECT_FALSE(press(d, "PUSHBUTTON1"));  // disabled

  // A double click on a form only takes its id.
  d.LISTBOX2->setCurrentRow(rowOf(*d.LISTBOX2, "bookmark wide"));
  EXPECT_TRUE(layoutButtonsEnabled(d));
  bool closed = false;
  QObject::connect(&d, &QDialog::finished, [&closed] { closed = true; });
  emit d.LISTBOX2->itemDoubleClicked(d.LISTBOX2->currentItem());
  EXPECT_FALSE(closed);
  EXPECT_EQ(d.FID, "BK02");
  // A double click on a layout opens it.
  emit d.LISTBOX1->itemDoubleClicked(d.LISTBOX1->currentItem());
  EXPECT_TRUE(closed);
  EXPECT_EQ(d.result(), 1);
  EXPECT_EQ(d.LDE.trimmed(), "Beta");
}

TEST_F(SelectLayout, AFormWithoutLayoutsOrAKindWithoutForms) {
  {
    SELECTLAYOUT d(nullptr, "BK03", "", "BK0", "nothing of that name");
    EXPECT_EQ(currentText(*d.LISTBOX2), "another bookmark");
    EXPECT_FALSE(layoutButtonsEnabled(d));
    EXPECT_EQ(show(d, [](SELECTLAYOUT& s) { EXPECT_TRUE(press(s, "PUSHBUTTON5")); }), 1);
    EXPECT_EQ(d.FID, "BK03");
    EXPECT_EQ(d.LDE, "");
  }
  {
    SELECTLAYOUT d(nullptr, "", "", "", "");
    EXPECT_EQ(d.LISTBOX2->count(), 0);
    EXPECT_EQ(d.LISTBOX1->count(), 0);
    EXPECT_FALSE(layoutButtonsEnabled(d));
    EXPECT_EQ(show(d, [](SELECTLAYOUT& s) { EXPECT_TRUE(press(s, "PUSHBUTTON5")); }), 1);
    EXPECT_EQ(d.FID, "");
    EXPECT_EQ(d.LDE, "");
  }
  {
    SELECTLAYOUT d(nullptr, "BK01", "", "BK0", "");
    EXPECT_EQ(show(d, [](SELECTLAYOUT& s) { EXPECT_TRUE(press(s, "PUSHBUTTON4")); }), 0);
    EXPECT_EQ(d.RESULT(), 0);
  }
}

TEST_F(SelectLayout, RenameRefusesANameOfTheFormInAnyCaseAndABlankOne) {
  SELECTLAYOUT d(nullptr, "BK02", "", "BK0", "Beta");
  asker.answerDialog([&](QDialog&) {
    EXPECT_FALSE(press(d, "PUSHBUTTON2"));
    EXPECT_EQ(currentText(*d.LISTBOX1), "Gamma");
    EXPECT_TRUE(d.LRNMDEL);
    EXPECT_TRUE(press(d, "PUSHBUTTON4"));  // Cancel after a rename
    return d.result();
  });
  asker.answerDialog([&](QDialog& r) {
    auto* edit = r.findChild<QLineEdit*>("SINGLELINEEDIT1");
    EXPECT_EQ(edit->text(), "Beta");
    edit->setText("BETA");
    EXPECT_FALSE(press(r, "PUSHBUTTON1"));  // refused with the box below
    edit->setText("   ");
    EXPECT_FALSE(press(r, "PUSHBUTTON1"));  // refused without a box
    edit->setText(" Gamma ");
    EXPECT_TRUE(press(r, "PUSHBUTTON1"));
    return r.result();
  });
  asker.answer(gui::Ok);
  EXPECT_EQ(d.SHOW(), 0);
  EXPECT_TRUE(d.LRNMDEL);
  EXPECT_EQ(messages(), QStringList{"Name already exists. / Please enter a different name."});
  const Reading r = read();
  EXPECT_TRUE(r.visible.contains("BK02:Gamma"));
  EXPECT_FALSE(r.visible.contains("BK02:Beta"));
  EXPECT_EQ(r.count, 3);
}

TEST_F(SelectLayout, RenameTakesANameOfAnotherFormAndCutsLongNames) {
  const QString longName = QString(45, 'x');
  SELECTLAYOUT d(nullptr, "BK02", "", "BK0", "Beta");
  for (const QString& name : {QString("Alpha"), longName}) {
    asker.answerDialog([name](QDialog& r) {
      r.findChild<QLineEdit*>("SINGLELINEEDIT1")->setText(name);
      EXPECT_TRUE(press(r, "PUSHBUTTON1"));
      return r.result();
    });
    press(d, "PUSHBUTTON2");
  }
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(currentText(*d.LISTBOX1), QString(40, 'x'));
  EXPECT_TRUE(read().visible.contains("BK02:" + QString(40, 'x')));
}

TEST_F(SelectLayout, DeleteMarksTheRecordAndNeverPacks) {
  SELECTLAYOUT d(nullptr, "BK01", "", "BK0", "");
  asker.answer(gui::Cancel);  // first thoughts
  EXPECT_FALSE(press(d, "PUSHBUTTON3"));
  EXPECT_EQ(texts(*d.LISTBOX1), QStringList{"Beta"});
  EXPECT_FALSE(d.LRNMDEL);

  asker.answer(gui::Ok);
  EXPECT_FALSE(press(d, "PUSHBUTTON3"));
  EXPECT_EQ(messages(), (QStringList{"Delete selected item. / The selected item will be permanently deleted.",
                                     "Delete selected item. / The selected item will be permanently deleted."}));
  EXPECT_EQ(asker.asked.back().buttons, gui::Buttons::OkCancel);
  EXPECT_TRUE(d.LRNMDEL);
  EXPECT_EQ(d.LISTBOX1->count(), 0);
  EXPECT_FALSE(layoutButtonsEnabled(d));

  // Marked, not removed: the records other windows stand on keep their numbers.
  const Reading r = read();
  EXPECT_FALSE(r.visible.contains("BK02:Beta"));
  EXPECT_EQ(r.deleted, QStringList{"BK02:Beta"});
  EXPECT_EQ(r.count, 3);
  layouts::LAYOUTS table;
  EXPECT_FALSE(table.FINDLAYOUT("BK02", "Beta"));
  // Nor does the next selection find it: the newest of the kind is now "Alpha".
  SELECTLAYOUT again(nullptr, "BK02", "", "BK0", "");
  EXPECT_EQ(d.FID, "BK02");
  EXPECT_EQ(again.FID, "BK01");
  EXPECT_EQ(currentText(*again.LISTBOX1), "Alpha");
}

// A layout whose form id names no form of the kind (a damaged id, or a form gone from the
// forms table) is listed under each form of the kind, marked, on every road that fills the
// list; Open, a double click and Rename say why and leave the dialog open; Delete removes it.
TEST_F(SelectLayout, ALayoutWhoseFormIdNamesNoFormIsListedMarkedAndExplained) {
  add({QStringLiteral("BK0") + QChar(0x01), "Damaged", "20240101", "10:00:00"});
  add({"BK09", "Orphan", "", ""});
  add({"BI0?", "Other kind", "", ""});
  const QString damaged = "Damaged  (no form \"BK0?\")", orphan = "Orphan  (no form \"BK09\")";
  SELECTLAYOUT newest(nullptr, "BK01", "", "BK0", "");
  EXPECT_EQ(texts(*newest.LISTBOX1), (QStringList{"Beta", damaged, orphan}));
  SELECTLAYOUT d(nullptr, "BK01", "", "BK0", "Alpha");
  EXPECT_EQ(texts(*d.LISTBOX1), (QStringList{"Alpha", damaged, orphan}));
  d.LISTBOX2->setCurrentRow(rowOf(*d.LISTBOX2, "another bookmark"));
  EXPECT_EQ(texts(*d.LISTBOX1), (QStringList{damaged, orphan}));
  EXPECT_TRUE(layoutButtonsEnabled(d));

  asker
      .answerDialog([&d](QDialog&) {
        d.LISTBOX1->setCurrentRow(0);
        EXPECT_FALSE(press(d, "PUSHBUTTON1"));
        emit d.LISTBOX1->itemDoubleClicked(d.LISTBOX1->currentItem());
        EXPECT_FALSE(press(d, "PUSHBUTTON2"));
        EXPECT_FALSE(press(d, "PUSHBUTTON3"));  // Delete, answered OK
        EXPECT_TRUE(press(d, "PUSHBUTTON4"));
        return d.result();
      })
      .answer(gui::Ok)
      .answer(gui::Ok)
      .answer(gui::Ok)
      .answer(gui::Ok);
  EXPECT_EQ(d.SHOW(), 0);
  const QString why =
      "Layout cannot be opened / The layout \"Damaged\" is saved for the form id \"BK0?\", which names no form of "
      "this kind: the id is damaged, or the form has gone from the forms table. The layout can only be deleted.";
  EXPECT_EQ(messages(), (QStringList{why, why, why,
                                     "Delete selected item. / The selected item will be permanently deleted."}));
  EXPECT_EQ(texts(*d.LISTBOX1), QStringList{orphan});
  EXPECT_EQ(d.LDE, "");
  EXPECT_TRUE(d.LRNMDEL);
  EXPECT_EQ(read().deleted, QStringList{QStringLiteral("BK0") + QChar(0x01) + ":Damaged"});
}

// A forms table that cannot be read (here another user holds it) says nothing of any form:
// no layout is called formless, and none is offered only for deletion.
TEST_F(SelectLayout, AFormsTableThatCannotBeReadCallsNoLayoutsFormMissing) {
  db::Table holder;
  ASSERT_TRUE(holder.open(dir.filePath("formats.dbf"), /*shared=*/false));
  asker.answer(gui::Ignore);  // the table error, where the report asks
  SELECTLAYOUT d(nullptr, "BK01", "", "BK0", "Alpha");
  EXPECT_EQ(d.LISTBOX2->count(), 0);
  EXPECT_EQ(texts(*d.LISTBOX1), QStringList{});
  EXPECT_FALSE(layoutButtonsEnabled(d));
  for (const QString& m : messages()) EXPECT_FALSE(m.contains("can only be deleted")) << m.toStdString();
}

TEST_F(SelectLayout, ARefusedLockAbandonsTheRenameAndTheDelete) {
  layouts::LAYOUTS other;  // another workstation has "Beta" open
  ASSERT_TRUE(other.FINDLAYOUT("BK02", "Beta"));
  ASSERT_TRUE(other.RLOCK());

  SELECTLAYOUT d(nullptr, "BK02", "", "BK0", "Beta");
  asker.answerDialog([](QDialog& r) {
    r.findChild<QLineEdit*>("SINGLELINEEDIT1")->setText("Gamma");
    EXPECT_TRUE(press(r, "PUSHBUTTON1"));
    return r.result();
  });
  asker.answer(gui::Cancel);  // the lock box
  EXPECT_FALSE(press(d, "PUSHBUTTON2"));

  asker.answer(gui::Ok).answer(gui::Retry).answer(gui::Cancel);  // delete? yes; the lock box twice
  EXPECT_FALSE(press(d, "PUSHBUTTON3"));

  EXPECT_EQ(messages(), (QStringList{"Network lock unattainable / Record can not be renamed at this time.",
                                     "Delete selected item. / The selected item will be permanently deleted.",
                                     "Network lock unattainable / Record can not be deleted at this time.",
                                     "Network lock unattainable / Record can not be deleted at this time."}));
  EXPECT_FALSE(d.LRNMDEL);
  EXPECT_EQ(texts(*d.LISTBOX1), QStringList{"Beta"});
  EXPECT_EQ(currentText(*d.LISTBOX1), "Beta");
  EXPECT_TRUE(layoutButtonsEnabled(d));
  const Reading r = read();
  EXPECT_TRUE(r.visible.contains("BK02:Beta"));
  EXPECT_TRUE(r.deleted.isEmpty());
}

TEST_F(SelectLayout, LaidOutInDialogUnitsOfItsFont) {
  SELECTLAYOUT d(nullptr, "BK01", "", "BK0", "");
  const gui::DialogUnits du(QStringLiteral("MS Shell Dlg"), 8);
  EXPECT_EQ(d.size(), du.size(317, 192));
  EXPECT_EQ(d.LISTBOX1->geometry(), du.rect(21, 78, 201, 107));
  EXPECT_EQ(d.LISTBOX2->geometry(), du.rect(22, 12, 200, 52));
  EXPECT_EQ(d.PUSHBUTTON5->geometry(), du.rect(242, 16, 53, 12));
  EXPECT_EQ(d.PUSHBUTTON3->text(), "&Delete");
  EXPECT_EQ(d.FIXEDTEXT2->text(), "Selected layout:");
  for (auto* b : d.findChildren<QPushButton*>()) EXPECT_FALSE(b->isDefault() || b->autoDefault());
}

TEST_F(SelectLayout, ALayoutDeletedElsewhereMeanwhileIsNotRenamedAndOpenStartsANewOne) {
  SELECTLAYOUT d(nullptr, "BK02", "", "BK0", "Beta");
  asker.answerDialog([this](QDialog& r) {
    // Another workstation deletes "Beta" while the user types.
    db::Table t;
    EXPECT_TRUE(t.open(layoutTable(), true));
    EXPECT_TRUE(t.locate([](const db::Table& x) { return x.text("LODE") == "Beta"; }));
    EXPECT_TRUE(t.rlock() && t.deleteRecord());
    t.close();
    r.findChild<QLineEdit*>("SINGLELINEEDIT1")->setText("Gamma");
    EXPECT_TRUE(press(r, "PUSHBUTTON1"));
    return r.result();
  });
  EXPECT_FALSE(press(d, "PUSHBUTTON2"));
  EXPECT_FALSE(d.LRNMDEL);
  EXPECT_EQ(d.LISTBOX1->count(), 0);
  EXPECT_EQ(d.LISTBOX1->currentRow(), -1);
  EXPECT_FALSE(read().visible.contains("BK02:Gamma"));

  EXPECT_TRUE(press(d, "PUSHBUTTON1"));
  EXPECT_EQ(d.result(), 1);
  EXPECT_EQ(d.FID, "BK02");
  EXPECT_EQ(d.LDE, "");
}
