#pragma once
// What the window tests share: the installed data in a folder of the test's own, and every
// kind's designer opened through the shell on a new layout and closed again unsaved.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QString>

#include "db/table.h"
#include "designers/bingo/bingo.h"
#include "designers/bookmarks/bookmarks.h"
#include "designers/calendars/calendars.h"
#include "designers/cards/cards.h"
#include "designers/common/designer.h"
#include "designers/envelopes/envelopes.h"
#include "designers/hangers/hangers.h"
#include "designers/labels/labels.h"
#include "designers/postcards/postcards.h"
#include "designers/tickets/tickets.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "programparts.h"
#include "shell/designerwindow.h"
#include "shell/standardshellwindow.h"
#include "shell/stationerykind.h"
#include "support/testutil.h"
#include "support/testpaths.h"

namespace everykind {

// The installed data (forms, layouts, preferences, sample addresses, bingo sets, the manual)
// copied into `folder`, which becomes the data folder.
inline void useInstalledData(const QString& folder) {
  const QString installed = testpaths::build("/data");
  for (QDirIterator it(installed, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    const QString from = it.next();
    const QString to = folder + from.mid(installed.size());
    QDir().mkpath(QFileInfo(to).path());
    QFile::copy(from, to);
  }
  QFile::copy(folder + "/syssetnu.dbf", folder + "/sysset.dbf");
  files::setDataFolder(folder + "/");
  db::setHideDeleted(true);
}

inline void registerEveryKind() { registerKinds(); }

inline void forgetEveryKind() {
  for (const shell::StationeryKind& k : shell::kinds()) shell::registerDesigner(k.designerClass, {});
}

// Kind `kind`'s designer, opened from the shell's menu command on a new layout of the form
// its selection offers first; null when none opened.
inline designers::Designer* openNew(shell::STANDARDSHELLWINDOW& shellWindow, gui::ScriptedAsker& asker,
                                    const shell::StationeryKind& kind) {
  asker.answerDialog([](QDialog& d) {
    if (auto* b = d.findChild<QPushButton*>(QStringLiteral("PUSHBUTTON5"))) b->click();
    return d.result();
  });
  shellWindow.perform(kind.openCommand);
  QApplication::processEvents();
  return shellWindow.ACHILDWINDOWS().isEmpty()
             ? nullptr
             : dynamic_cast<designers::Designer*>(shellWindow.ACHILDWINDOWS().last());
}

// Closes `designer` unsaved, as the shell's end does, and lets it go.
inline bool closeUnsaved(shell::STANDARDSHELLWINDOW& shellWindow, designers::Designer* designer) {
  shellWindow.LQUITING = true;
  const bool closed = testutil::closeDiscarding(designer);
  shellWindow.LQUITING = false;
  for (int i = 0; i < 3; ++i) {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
  return closed;
}

}  // namespace everykind
