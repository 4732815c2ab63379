#pragma once
// The shell on a data folder as a first run fills it (the installed forms, preferences and
// boards) with all nine kinds registered: for tests that go over every kind or every form.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "designers/bingo/bingo.h"
#include "designers/bookmarks/bookmarks.h"
#include "designers/calendars/calendars.h"
#include "designers/cards/cards.h"
#include "designers/envelopes/envelopes.h"
#include "designers/hangers/hangers.h"
#include "designers/labels/labels.h"
#include "designers/postcards/postcards.h"
#include "designers/tickets/tickets.h"
#include "support/kindshell.h"
#include "support/testpaths.h"

// The ten kinds, each on its first form: the page numberer (T881) is a ticket form of its own.
struct KindForm {
  const char* foid;
  const char* designer;
};
inline constexpr KindForm kEveryKindForm[] = {
    {"BK01", "BOOKMARKS"}, {"T001", "TICKETS"},   {"T881", "TICKETS"},   {"BI01", "BINGO"},  {"CA01", "CALENDARS"},
    {"PO01", "POSTCARDS"}, {"EN01", "ENVELOPES"}, {"LA01", "LABELS"},    {"HA01", "HANGERS"}, {"BC01", "CARDS"}};

class EveryKindShell : public KindShell {
 protected:
  // Copies the installed data into the test's folder, makes it the data folder and registers
  // every kind; the shell itself is left to the test.
  void useInstalledDataAndEveryKind() {
    ASSERT_TRUE(dir.isValid());
    const QString installed = testpaths::build("/data");
    for (QDirIterator it(installed, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
      const QString from = it.next();
      const QString to = dir.filePath(QDir(installed).relativeFilePath(from));
      QDir().mkpath(QFileInfo(to).path());
      ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString();
    }
    previousFolder = files::dataFolder();
    files::setDataFolder(dir.path() + "/");
    db::setHideDeleted(true);
    useKind("BOOKMARKS", designers::registerBookmarks);
    useKind("CALENDARS", designers::registerCalendars);
    useKind("POSTCARDS", designers::registerPostcards);
    useKind("ENVELOPES", designers::registerEnvelopes);
    useKind("LABELS", designers::registerLabels);
    useKind("HANGERS", designers::registerHangers);
    useKind("CARDS", designers::registerCards);
    useKind("BINGO", designers::registerBingo);
    useKind("TICKETS", designers::registerTickets);
  }

  // Every kind registered and the shell shown, 1200 x 950.
  void showShellWithEveryKind() {
    useInstalledDataAndEveryKind();
    shell = new shell::STANDARDSHELLWINDOW(&app);
    shell->resize(1200, 950);
    shell->show();
  }

  // A new layout of form `foid` opened in the designer `designerClass`; null when none opens
  // on that form.
  designers::Designer* openNewLayout(const char* foid, const char* designerClass) {
    choose("PUSHBUTTON5", {}, QString::fromLatin1(foid));
    shell->openDesigner(QString::fromLatin1(designerClass), QString::fromLatin1(foid) + QLatin1Char('0'));
    auto* d = newestOf<designers::Designer>();
    return d && d->CFORMAT.trimmed() == QLatin1String(foid) ? d : nullptr;
  }
};
