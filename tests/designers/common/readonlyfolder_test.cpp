// A data folder that can only be read (a read-only share or medium) can still be looked at:
// every kind's selection lists its forms and layouts and opens a layout on its form, a layout
// from the recent selections opens as well, and what would write says once that the folder
// cannot be written, losing nothing. The program runs in a child of the test, on its own
// read-only view of the folder.

#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <cstring>

#include "everykindshell.h"

#include "bingo/bingoset.h"
#include "designers/bingo/bingocardobject.h"
#include "designers/common/designer.h"
#include "layouts/formats.h"
#include "layouts/layoutdocument.h"
#include "shell/shellmenu.h"
#include "shell/stationerykind.h"
#include "support/readonlymount.h"
#include "support/testutil.h"

using designers::Designer;
using layouts::Descriptor;

namespace {

const QString kLayout = QStringLiteral("Look");

// What one kind's selection and designer showed, as the child saw it.
struct Seen {
  int forms = 0;                // forms the selection listed
  QStringList layouts;          // the layouts it listed for the form
  QString format, layout;       // what the designer opened
  int objectsShown = 0;         // of the layout's objects, those with a control on the canvas
};

class ReadOnlyFolder : public EveryKindShell {
 protected:
  void SetUp() override {
    useInstalledDataAndEveryKind();
    // A fresh folder: the shipped preferences table is not yet in its place.
    ASSERT_FALSE(QFile::exists(dir.filePath("sysset.dbf")));
    ASSERT_TRUE(QFile::exists(dir.filePath("syssetnu.dbf")));
    // Each save a second after the one before, so the last one saved is the newest.
    layouts::setStampClock([n = 0]() mutable { return QDateTime(QDate(2026, 3, 1), QTime(9, 0)).addSecs(n++); });
  }
  void TearDown() override {
    layouts::setStampClock({});
    KindShell::TearDown();
  }

  // kLayout of form `foid` straight into the layouts table: a turned text and a text block,
  // and on a bingo form its card and set.
  void saveLayout(const char* foid) {
    const QSize canvas = layouts::CANVASSIZE(QString::fromLatin1(foid)).value_or(QSize());
    ASSERT_FALSE(canvas.isEmpty()) << foid;
    const int w = canvas.width(), h = canvas.height();
    layouts::LayoutDocument doc;
    const auto add = [&](Descriptor d, int x, int y, int dw, int dh, const QString& text) {
      d.setGeometry(x, y, dw, dh);
      ASSERT_GT(doc.ADD(d, text), 0);
    };
    add(Descriptor::newRotText(0, 0, layouts::Turn::Right), w - w / 8, h / 4, w / 10, h / 2, "Turned");
    add(Descriptor::newTextBlock(0, 0), w / 20, h / 2, w / 2, h / 5,
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Stored words\\par}");
    const bool bingo = QLatin1String(foid).startsWith(QLatin1String("BI"));
    if (bingo) add(designers::newBingoCardDescriptor(0, 0), w / 4, h / 4, w / 2, h / 2, designers::newBingoCardText());
    layouts::LAYOUTS table;
    ASSERT_EQ(doc.SAVE(table, QString::fromLatin1(foid), kLayout,
                       bingo ? std::optional<QString>(bingo::BingoSet::Standard) : std::nullopt),
              layouts::LAYOUTS::SaveResult::Saved);
    table.CLOSE();
  }

  // The selection of the current dialog answered with Open on kLayout of `foid`, or with
  // Delete on it and then Cancel; what it listed goes to `seen`.
  void answerSelection(const char* foid, Seen& seen, bool deleteFirst = false) {
    asker.answerDialog([foid, &seen, deleteFirst](QDialog& dlg) {
      auto& s = dynamic_cast<layoutdialogs::SELECTLAYOUT&>(dlg);
      seen.forms = s.LISTBOX2->count();
      for (int r = 0; r < s.LISTBOX2->count(); ++r)
        if (layoutdialogs::SELECTLAYOUT::valueOf(*s.LISTBOX2, r).trimmed() == QLatin1String(foid))
          s.LISTBOX2->setCurrentRow(r);
      for (int r = 0; r < s.LISTBOX1->count(); ++r) seen.layouts << s.LISTBOX1->item(r)->text();
      const auto found = s.LISTBOX1->findItems(kLayout, Qt::MatchExactly);
      if (!found.isEmpty()) s.LISTBOX1->setCurrentItem(found.first());
      if (deleteFirst) {
        s.PUSHBUTTON3->click();
        s.PUSHBUTTON4->click();
      } else {
        s.PUSHBUTTON1->click();
      }
      return s.result();
    });
  }

  // What the newest designer shows: as a saved layout opens, the canvas draws each object
  // itself, so an object is shown when its box on the canvas has ink.
  static void look(shell::STANDARDSHELLWINDOW& shellWindow, Seen& seen) {
    auto* d = shellWindow.ACHILDWINDOWS().isEmpty() ? nullptr
                                                    : dynamic_cast<Designer*>(shellWindow.ACHILDWINDOWS().last());
    if (!d) return;
    seen.format = d->CFORMAT.trimmed();
    seen.layout = d->DOC.CLAYOUT;
    settle();
    const QImage shown = d->canvasWidget()->grab().toImage();
    for (int n = 1; n <= layouts::LayoutSlots::Count; ++n) {
      const Descriptor& o = d->DOC.ALAYOUT[n].descriptor;
      if (o.isBlank()) continue;
      const QRect box = d->frame().toWidget(o.x(), o.y(), o.w(), o.h()) & shown.rect();
      int ink = 0;
      for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) ink += qGray(shown.pixel(x, y)) < 100;
      if (ink > 10) ++seen.objectsShown;
    }
  }
};

}  // namespace

TEST_F(ReadOnlyFolder, EveryKindsLayoutOpensAndASaveOrADeleteSaysOnceThatTheFolderCannotBeWritten) {
  // Bingo saved last: the newest, the first of the recent selections.
  std::vector<const KindForm*> order;
  for (const KindForm& k : kEveryKindForm)
    if (QLatin1String(k.designer) != QLatin1String("BINGO")) order.push_back(&k);
  for (const KindForm& k : kEveryKindForm)
    if (QLatin1String(k.designer) == QLatin1String("BINGO")) order.push_back(&k);
  for (const KindForm* k : order) saveLayout(k->foid);
  const QByteArray layoutsBefore = testutil::readFile(dir.filePath("layout.dbf"));
  const QByteArray memosBefore = testutil::readFile(dir.filePath("layout.dbt"));

  // The user's answers, in the order the child asks them.
  asker.answer(gui::Ok);  // the start's word about the folder
  std::vector<Seen> seen(std::size(kEveryKindForm));
  Seen deleted, recent;
  for (size_t i = 0; i < std::size(kEveryKindForm); ++i) {
    if (i == 0) {
      answerSelection(kEveryKindForm[0].foid, deleted, /*deleteFirst=*/true);
      asker.answer(gui::Ok);  // the layout cannot be deleted
    }
    answerSelection(kEveryKindForm[i].foid, seen[i]);
    if (i == 0) asker.answer(gui::Ok);  // the layout cannot be saved
  }
  bool editKept = false;

  const testutil::ChildRun run = testutil::runInChild([&] {
    if (!testutil::mountReadOnlyHere(dir.path())) ::_exit(testutil::kNoReadOnlyMount);
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
      // Once the message loop runs: the start lets events through on its way there.
      shell::STANDARDSHELLWINDOW* s = shell::OSHELL();
      if (!s || !s->isVisible() || QThread::currentThread()->loopLevel() == 0) return;
      user.stop();
      for (size_t i = 0; i < std::size(kEveryKindForm); ++i) {
        const KindForm& k = kEveryKindForm[i];
        const shell::StationeryKind* row = shell::kindOfDesigner(k.designer, k.foid);
        if (!row) continue;
        if (i == 0) s->perform(row->openCommand);  // Delete, then Cancel
        s->perform(row->openCommand);
        QApplication::processEvents();
        look(*s, seen[i]);
        auto* d = dynamic_cast<Designer*>(s->ACHILDWINDOWS().isEmpty() ? nullptr : s->ACHILDWINDOWS().last());
        if (!d) continue;
        if (i == 0) {
          // An edit of the turned text (slot 1), then Save: said once, and the edit stays in
          // the window.
          const bool edited = d->DOC.SETTEXT(1, "Edited");
          d->SAVE();
          editKept = edited && d->DOC.LCHANGE && d->DOC.ALAYOUT[1].text == "Edited";
        }
        // As at the end: a closed window does not bring its kind's selection back.
        s->LQUITING = true;
        testutil::closeDiscarding(d);
        settle();
        s->LQUITING = false;
      }
      // The newest layout, a bingo card's, from the recent selections.
      if (QAction* first = s->MENU()->item(13001)) first->trigger();
      QApplication::processEvents();
      look(*s, recent);
      s->FILEEXIT();
    });
    user.start(10);
    app.START();  // the program's whole run, from the start to Exit
    // What the child saw is judged here; a fault is told on the test's error output.
    bool ok = editKept && recent.layout == kLayout && recent.format == "BI01" && recent.objectsShown == 3 &&
              deleted.layouts.contains(kLayout);
    QString told = QStringLiteral("edit kept %1; recent %2/%3 with %4 objects\n")
                       .arg(editKept)
                       .arg(recent.format, recent.layout)
                       .arg(recent.objectsShown);
    for (size_t i = 0; i < std::size(kEveryKindForm); ++i) {
      const Seen& v = seen[i];
      const bool bingo = QLatin1String(kEveryKindForm[i].designer) == QLatin1String("BINGO");
      ok = ok && v.forms > 0 && v.layouts == QStringList{kLayout} && v.format == kEveryKindForm[i].foid &&
           v.layout == kLayout && v.objectsShown == (bingo ? 3 : 2);
      told += QStringLiteral("%1: %2 forms, layouts [%3], opened %4/%5 with %6 objects\n")
                  .arg(kEveryKindForm[i].foid)
                  .arg(v.forms)
                  .arg(v.layouts.join(", "), v.format, v.layout)
                  .arg(v.objectsShown);
    }
    if (!ok) {
      std::fputs(qPrintable(told), stderr);
      ::_exit(3);
    }
  });
  if (run.exitCode == testutil::kNoReadOnlyMount) GTEST_SKIP() << "no read-only mount can be made here";
  const std::string asked = run.asked.join('\n').toStdString();
  EXPECT_EQ(run.exitCode, 0) << asked;
  EXPECT_TRUE(run.returned) << asked;

  // No question but the selections, and three words: the start's, the delete's and the save's.
  const QString folder = QDir::toNativeSeparators(dir.path());
  const QString why = "the folder " + folder + " cannot be written (" + QString::fromLocal8Bit(std::strerror(EROFS)) + ")";
  QStringList words;
  int selections = 0;
  for (const QString& line : run.asked) {
    if (line.startsWith("dialog / ")) ++selections;
    else words << line;
  }
  EXPECT_EQ(selections, int(std::size(kEveryKindForm)) + 1) << asked;
  ASSERT_EQ(words.size(), 3) << asked;
  EXPECT_EQ(words[0], "Stationcraft / The data folder " + folder + "/" +
                          " cannot be written. Layouts and preferences cannot be saved until it can.");
  EXPECT_EQ(words[1], "Layout cannot be deleted / The layout cannot be deleted: " + why + ".");
  EXPECT_TRUE(words[2].endsWith(" / The layout could not be saved: " + why + ". Your changes are kept in the window."))
      << words[2].toStdString();

  // Nothing was written: the layouts are as saved, and the shipped preferences still wait.
  EXPECT_EQ(testutil::readFile(dir.filePath("layout.dbf")), layoutsBefore);
  EXPECT_EQ(testutil::readFile(dir.filePath("layout.dbt")), memosBefore);
  EXPECT_FALSE(QFile::exists(dir.filePath("sysset.dbf")));
}
