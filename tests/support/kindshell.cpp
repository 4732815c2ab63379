/*
 * Implements the fixture that runs each kind's designer windows in a shell pointed at a temporary
 * data folder. Tests call useKind, then startShell, then drive the layout and save dialogs through
 * the scripted asker with choose and saveAs. TearDown undoes what startShell and useKind changed.
 */
#include "support/kindshell.h"

#include "support/testutil.h"

void KindShell::useKind(const QString& designerClass, const std::function<void()>& registerKind) {
  registerKind();
  kinds_ << designerClass;
}

void KindShell::startShell(const std::function<bool(const QString&)>& writeForms, QSize size) {
  ASSERT_TRUE(dir.isValid());
  // Kept so TearDown can point the data folder back to where it was.
  previousFolder = files::dataFolder();
  files::setDataFolder(dir.path() + "/");
  layouts::SETDEFAULTPREFERENCES();
  db::setHideDeleted(true);
  // A failed assertion returns from this method early, so no shell is created and TearDown skips
  // the closing.
  ASSERT_TRUE(writeForms(dir.filePath("formats.dbf")));
  ASSERT_TRUE(testtables::createLayouts(dir.filePath("layout.dbf")));
  ASSERT_TRUE(db::Table::create(dir.filePath("sysset.dbf"), layouts::PREFERENCESSTRUCTURE()));
  shell = new shell::STANDARDSHELLWINDOW(&app);
  shell->resize(size);
  shell->show();
}

void KindShell::TearDown() {
  if (shell) {
    // Quitting: a closed window does not bring its kind's selection back.
    shell->LQUITING = true;
    // A copy of the list is walked, since closing a window may change the shell's own list.
    for (QWidget* w : QList<QWidget*>(shell->ACHILDWINDOWS())) testutil::closeDiscarding(w);
    settle();
    delete shell.data();
  }
  settle();
  // Each kind added by useKind is registered again with an empty function.
  for (const QString& k : kinds_) shell::registerDesigner(k, {});
  files::setDataFolder(previousFolder);
}

bool KindShell::narrowBookmarkForm(const QString& path) {
  return testtables::writeForms(path, {{"BK01", "Bookmark narrow"}});
}

void KindShell::choose(const char* button, const QString& layout, const QString& form, QString* preselected) {
  asker.answerDialog([button, layout, form, preselected](QDialog& dlg) {
    auto& s = dynamic_cast<layoutdialogs::SELECTLAYOUT&>(dlg);
    // Read before any form or layout is picked, so it holds what the dialog offered on its own.
    if (preselected) *preselected = s.LISTBOX1->currentItem() ? s.LISTBOX1->currentItem()->text().trimmed() : "";
    if (!form.isEmpty()) {
      int row = -1;
      for (int r = 0; r < s.LISTBOX2->count(); ++r)
        if (layoutdialogs::SELECTLAYOUT::valueOf(*s.LISTBOX2, r).trimmed() == form) row = r;
      EXPECT_GE(row, 0) << form.toStdString();
      s.LISTBOX2->setCurrentRow(row);
    }
    if (!layout.isEmpty()) {
      const auto found = s.LISTBOX1->findItems(layout, Qt::MatchExactly);
      EXPECT_EQ(found.size(), 1) << layout.toStdString();
      if (!found.isEmpty()) s.LISTBOX1->setCurrentItem(found.first());
    }
    s.findChild<QPushButton*>(button)->click();
    return s.result();
  });
}

void KindShell::saveAs(const QString& name) {
  asker.answerDialog([name](QDialog& dlg) {
    auto& s = dynamic_cast<layoutdialogs::SAVELAYOUT&>(dlg);
    s.SINGLELINEEDIT1->setText(name);
    s.PUSHBUTTON1->click();
    return s.result();
  });
}

void KindShell::closeWindow(QWidget* d) {
  auto* sub = qobject_cast<QMdiSubWindow*>(d->parentWidget());
  ASSERT_NE(sub, nullptr);
  sub->close();
}

void KindShell::closeAndSettle(QWidget* d) {
  closeWindow(d);
  settle();
}

void KindShell::closeUnsaved(QWidget* d) {
  ASSERT_TRUE(testutil::closeDiscarding(d));
  settle();
}

void KindShell::settle() {
  // Three rounds, so events posted while earlier ones are handled are handled too.
  for (int i = 0; i < 3; ++i) {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
}
