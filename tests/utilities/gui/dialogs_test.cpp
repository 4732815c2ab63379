/*
 * Drives modal dialogs and the classes around them by scripting the user from zero-delay timers,
 * because each SHOW or DOMODAL blocks until its dialog or loop ends. waitForTopLevel finds the
 * dialog those timers must act on; ClickCounter counts presses that get through. A message pump is
 * checked for what it blocks and how it ends; input and file dialogs for their button texts,
 * results and filters. The format dialog and tray icon take backends that the fakes here replace,
 * recording each call so the tests can check what the classes asked of the system, and Linux mount
 * parsing is checked against files written to a temporary folder.
 */
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/testutil.h"
#include "utilities/gui/linuxdrivebackend.h"
#include "utilities/gui/zelformatdialog.h"
#include "utilities/gui/zelinputdlg.h"
#include "utilities/gui/zelmessagepump.h"
#include "utilities/gui/zelopendialog.h"
#include "utilities/gui/zelopendialogex.h"
#include "utilities/gui/zelsavedialog.h"
#include "utilities/gui/zelsaveasdialogex.h"
#include "utilities/gui/zeltrayobject.h"

using namespace utilities;

namespace {

// Polls for up to 5000 ms and returns the last visible top-level widget of type T, or nullptr when
// none appears, so callers assert on the result before using it.
template <class T>
T* waitForTopLevel() {
  T* found = nullptr;
  (void)QTest::qWaitFor([&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) found = t;
    return found != nullptr;
  }, 5000);
  return found;
}

struct ClickCounter : QWidget {
  int clicks = 0;
  void mousePressEvent(QMouseEvent*) override { ++clicks; }
};

}  // namespace

TEST(ZelMessagePump, OtherWindowsKeepTheirTimersButLoseTheirClicks) {
  QWidget modal;
  modal.resize(200, 100);
  ClickCounter other, hidden, disabled;
  other.resize(200, 100);
  other.show();
  disabled.show();
  disabled.setEnabled(false);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  // DOMODAL shows this window and disables other windows while it runs; hidden is never shown and
  // disabled is disabled beforehand, to check both are left as they were.
  ZELMESSAGEPUMP pump(&modal);
  bool otherWasDisabled = false;
  // Once a timer of another window has ticked four times inside the pump: a click, and the end.
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    // Acting on the fourth tick proves other windows' timers kept running inside the pump.
    if (++ticks != 4) return;
    otherWasDisabled = !other.isEnabled();
    other.setEnabled(true);  // even reached directly, its clicks are dropped
    QTest::mouseClick(&other, Qt::LeftButton);
    // Set back to disabled, as the pump had left it, before the pump ends and restores the
    // windows.
    other.setEnabled(false);
    pump.STOPMODAL();
  });
  timer.start(5);
  // A pump that stops the timers ends here, and fails, rather than hang the suite.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] { pump.STOPMODAL(); });
  // One minute is far beyond the few ticks of 5 ms needed, so it fires only when the timer never
  // reaches its fourth tick.
  guard.start(60000);
  pump.DOMODAL();
  guard.stop();
  EXPECT_TRUE(modal.isVisible());  // shown at the start
  EXPECT_GE(ticks, 4);
  EXPECT_TRUE(otherWasDisabled);
  EXPECT_EQ(other.clicks, 0);
  EXPECT_TRUE(other.isEnabled());
  EXPECT_FALSE(disabled.isEnabled());  // it was disabled before: it stays so
  EXPECT_FALSE(hidden.isEnabled() && hidden.isVisible());
  QTest::mouseClick(&other, Qt::LeftButton);
  EXPECT_EQ(other.clicks, 1);
}

TEST(ZelMessagePump, EndsWhenItsWindowGoesAndLeavesAQuitToTheApplication) {
  auto* modal = new QWidget;
  ClickCounter other;
  other.show();
  ZELMESSAGEPUMP pump(modal);
  // Deleting the pump's own window ends the pump and sets STOP; other windows are enabled again
  // afterwards.
  QTimer::singleShot(20, [&] { delete modal; });
  pump.DOMODAL();
  EXPECT_TRUE(pump.STOP);
  EXPECT_TRUE(other.isEnabled());

  QWidget second;
  ZELMESSAGEPUMP quitting(&second);
  bool pumpEnded = false;
  // Queued so that the pump starts inside QApplication::exec; the exit requested during the pump
  // must then end the pump and still reach exec, which returns 7.
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(20, [] { QCoreApplication::exit(7); });
    quitting.DOMODAL();
    pumpEnded = true;
  });
  // Never hang the suite; stopped with the test, so it cannot end a later test's loop.
  QTimer guard;
  guard.setSingleShot(true);
  // 99 here marks a hung pump, distinct from the 7 expected.
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  guard.start(60000);
  EXPECT_EQ(QApplication::exec(), 7);
  EXPECT_TRUE(pumpEnded);
}

TEST(ZelInputDlg, OkReturnsTheTypedTextAndCancelKeepsTheCallers) {
  ZELINPUTDLG dlg;
  dlg.PROMPT(QStringLiteral("Your name:"));
  dlg.CAPTION(QStringLiteral("Who"));
  dlg.INPUT = QStringLiteral("Ann");
  EXPECT_EQ(dlg.PROMPT(), QStringLiteral("Your name:"));
  QTimer::singleShot(0, [&] {
    auto* edit = dlg.findChild<QLineEdit*>(QStringLiteral("ValueText"));
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("Ann"));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Bob"));
    // Return presses the default OK, giving RESULT 1; the typed text replaces INPUT.
    QTest::keyClick(edit, Qt::Key_Return);  // OK is the default button
  });
  dlg.SHOW();
  EXPECT_EQ(dlg.RESULT(), 1);
  EXPECT_EQ(dlg.INPUT, QStringLiteral("Bob"));

  ZELINPUTDLG cancel;
  cancel.INPUT = QStringLiteral("keep");
  cancel.CANCEL(QStringLiteral("No"));
  QTimer::singleShot(0, [&] {
    // The edit is cleared before Cancel, so INPUT staying "keep" shows that a cancel leaves the
    // caller's value. RESULT is 2, and the Cancel button's text, less its mnemonic '&', is the one
    // set with CANCEL.
    cancel.findChild<QLineEdit*>()->clear();
    QTest::mouseClick(cancel.findChild<QPushButton*>(QStringLiteral("CancelPB")), Qt::LeftButton);
  });
  cancel.SHOW();
  EXPECT_EQ(cancel.RESULT(), 2);
  EXPECT_EQ(cancel.INPUT, QStringLiteral("keep"));
  EXPECT_EQ(cancel.findChild<QPushButton*>(QStringLiteral("CancelPB"))->text().remove(QLatin1Char('&')), QStringLiteral("No"));
}

TEST(ZelFileDialogs, OpenShowsItsOkTextAndReturnsExactlyTheChosenPath) {
  QTemporaryDir dir;
  ASSERT_TRUE(testutil::writeFile(dir.filePath("a.txt"), "x"));
  ASSERT_TRUE(testutil::writeFile(dir.filePath("b.txt"), "y"));
  // The initial name is longer than the one typed, so anything left of it in the result would fail
  // the exact path comparison.
  ZELOPENDIALOG open(nullptr, QStringLiteral("a-much-longer-initial-name.txt"));
  open.OKTEXT = QStringLiteral("Choose");
  open.CAPTION = QStringLiteral("Pick a file");
  open.INITIALDIRECTORY(Value(dir.path()));
  open.SETFILTER(Value::array({Value("*.txt"), Value("*.*")}), Value::array({Value("Texts"), Value("All")}), 1);
  QString acceptText, title;
  QTimer::singleShot(0, [&] {
    auto* d = waitForTopLevel<QFileDialog>();
    ASSERT_TRUE(d);
    title = d->windowTitle();
    auto* box = d->findChild<QDialogButtonBox*>();
    QPushButton* accept = box->button(QDialogButtonBox::Open);
    acceptText = accept->text();
    auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    name->setText(QStringLiteral("a.txt"));
    QTest::mouseClick(accept, Qt::LeftButton);
  });
  ASSERT_TRUE(open.SHOW());
  EXPECT_EQ(acceptText, QStringLiteral("Choose"));
  EXPECT_EQ(title, QStringLiteral("Pick a file"));
  // The name typed alone comes back joined to the initial directory.
  EXPECT_EQ(open.FILENAME().text(), QDir(dir.path()).filePath(QStringLiteral("a.txt")));

  // Several names: the folder first, then the names.
  open.SETSTYLE(OFN_ALLOWMULTISELECT);
  QTimer::singleShot(0, [&] {
    auto* d = waitForTopLevel<QFileDialog>();
    ASSERT_TRUE(d);
    d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("\"a.txt\" \"b.txt\""));
    QTest::mouseClick(d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open), Qt::LeftButton);
  });
  ASSERT_TRUE(open.SHOW());
  // With multiple selection FILENAME becomes an array: the folder's absolute path first, then each
  // chosen name, 1 + 2 = 3 entries here.
  const ArrayRef names = open.FILENAME().toArray();
  ASSERT_TRUE(names);
  ASSERT_EQ(names->size(), 3);
  EXPECT_EQ((*names)[0].text(), QDir(dir.path()).absolutePath());
  EXPECT_EQ((*names)[1].text(), QStringLiteral("a.txt"));

  QTimer::singleShot(0, [&] { waitForTopLevel<QFileDialog>()->reject(); });
  // A rejected dialog makes SHOW false and leaves FILENAME nil.
  EXPECT_FALSE(open.SHOW());
  EXPECT_TRUE(open.FILENAME().isNil());
}

TEST(ZelFileDialogs, PlainDialogsTakeTheirTextsAsTheyOpenAndReturnThePath) {
  QTemporaryDir dir;
  ASSERT_TRUE(testutil::writeFile(dir.filePath("a.txt"), "x"));
  struct Seen {
    QString accept, name, cancel;
  };
  // Answers the dialog that opens: types `name` and accepts, or cancels when it is empty.
  auto answer = [](Seen& seen, const QString& name) {
    // name is captured by value because the timer fires after answer has returned; seen is
    // captured by reference and must outlive the dialog.
    QTimer::singleShot(0, [&seen, name] {
      auto* d = waitForTopLevel<QFileDialog>();
      ASSERT_TRUE(d);
      // The texts as the buttons show them.
      for (QAbstractButton* b : d->findChild<QDialogButtonBox*>()->buttons()) {
        const auto role = d->findChild<QDialogButtonBox*>()->buttonRole(b);
        if (role == QDialogButtonBox::AcceptRole) seen.accept = b->text();
        if (role == QDialogButtonBox::RejectRole) seen.cancel = b->text();
      }
      seen.name = d->labelText(QFileDialog::FileName);
      if (name.isEmpty()) return d->reject();
      d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
      // Return in the name field accepts the dialog as the accept button would.
      QTest::keyClick(d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
    });
  };

  ZELOPENDIALOGEX open(nullptr, QStringLiteral("a-much-longer-initial-name.txt"));
  open.OKTEXT = QStringLiteral("Choose");
  open.EDITTEXT = QStringLiteral("Picture:");
  open.INITIALDIRECTORY(Value(dir.path()));
  Seen seen;
  answer(seen, QStringLiteral("a.txt"));
  ASSERT_TRUE(open.SHOW());
  EXPECT_EQ(seen.accept, QStringLiteral("Choose"));
  // EDITTEXT becomes the file-name label; CANCELTEXT is left unset here.
  EXPECT_EQ(seen.name, QStringLiteral("Picture:"));
  EXPECT_NE(seen.cancel, QString()) << "an empty text keeps the dialog's own label";
  EXPECT_EQ(open.FILENAME().text(), QDir(dir.path()).filePath(QStringLiteral("a.txt")));
  answer(seen, QString());
  EXPECT_FALSE(open.SHOW());
  EXPECT_TRUE(open.FILENAME().isNil());

  ZELSAVEASDIALOGEX save;
  save.OKTEXT = QStringLiteral("Store");
  save.CANCELTEXT = QStringLiteral("Leave");
  save.INITIALDIRECTORY(Value(dir.path()));
  answer(seen, QStringLiteral("new.txt"));
  ASSERT_TRUE(save.SHOW());
  EXPECT_EQ(seen.accept, QStringLiteral("Store"));
  EXPECT_EQ(seen.cancel, QStringLiteral("Leave"));
  EXPECT_EQ(save.FILENAME().text(), QDir(dir.path()).filePath(QStringLiteral("new.txt")));
  answer(seen, QString());
  EXPECT_FALSE(save.SHOW());
  EXPECT_TRUE(save.FILENAME().isNil());
}

TEST(ZelFileDialogs, FiltersAndStylesKeepTheirRules) {
  ZELSAVEDIALOG save;
  // A new save dialog has HIDEREADONLY and SHOWHELP set; SETSTYLE with false clears a flag.
  EXPECT_TRUE(save.flags() & OFN_HIDEREADONLY);
  EXPECT_TRUE(save.flags() & OFN_SHOWHELP);
  save.SETSTYLE(OFN_HIDEREADONLY, false);
  save.SETSTYLE(OFN_READONLY, false);
  EXPECT_FALSE(save.flags() & (OFN_HIDEREADONLY | OFN_READONLY));
  save.SETFILTER(Value("*.bmp"), Value("Bitmaps"), 1);
  // The list alternates description and pattern.
  EXPECT_EQ(save.filterList(), (QStringList{"Bitmaps", "*.bmp"}));
  save.SETFILTER(Value::array({Value("*.a"), Value("*.b")}), Value::array({Value("A")}), 2);
  // Two patterns with one description, or a single pattern with an array of descriptions, leave
  // the list as it was; the index is still taken, ending at 3.
  save.SETFILTER(Value("*.a"), Value::array({Value("A")}), 3);
  EXPECT_EQ(save.filterList(), (QStringList{"Bitmaps", "*.bmp"}));
  EXPECT_EQ(save.filterIndex(), 3);
  // A non-text value gives no directory.
  EXPECT_EQ(save.INITIALDIRECTORY(Value(5)), QString());
}

namespace {

// Lists one fixed, one removable and one CD drive. tool decides whether a format tool seems
// installed; each run is counted, its options kept, and it answers as a user who cancels.
// lastOptions starts at 99 so that a recorded 0 can be told from no run at all.
class FakeDrives : public DriveBackend {
 public:
  bool tool = false;
  int runs = 0;
  QList<Drive> drives() override {
    return {{"/", DRIVE_FIXED, "/dev/sda1"}, {"/media/stick", DRIVE_REMOVABLE, "/dev/sdb1"},
            {"/media/cd", DRIVE_CDROM, "/dev/sr0"}};
  }
  bool formatToolInstalled() override { return tool; }
  quint32 runFormatTool(const QString&, unsigned options) override {
    ++runs;
    lastOptions = options;
    return SHFMT_CANCEL;
  }
  unsigned lastOptions = 99;
};

}  // namespace

TEST(ZelFormatDialog, WithoutADiskToolItCannotFormatAndTouchesNothing) {
  FakeDrives drives;
  ZELFORMATDIALOG dlg(nullptr, QStringLiteral("/media/stick/"), &drives);
  // Before any SHOW the code is 0 and SUCCESS is true.
  EXPECT_EQ(dlg.LASTRETURNCODE(), 0u);
  EXPECT_TRUE(dlg.SUCCESS());
  EXPECT_FALSE(dlg.SHOW());
  EXPECT_EQ(dlg.LASTRETURNCODE(), 4294967293u);  // cannot format
  EXPECT_EQ(drives.runs, 0);

  // A CD drive is never handed to the tool, even once the tool is installed; an empty DRIVE also
  // fails.
  dlg.DRIVE = QStringLiteral("/media/cd");  // not a disk: the code stays
  drives.tool = true;
  EXPECT_FALSE(dlg.SHOW());
  EXPECT_EQ(drives.runs, 0);
  EXPECT_EQ(dlg.LASTRETURNCODE(), 4294967293u);
  dlg.DRIVE.clear();
  EXPECT_FALSE(dlg.SHOW());

  dlg.DRIVE = QStringLiteral("/media/stick");
  dlg.QUICKFORMAT = dlg.SYSTEM = true;
  EXPECT_FALSE(dlg.SHOW());  // the fake user cancels
  // With QUICKFORMAT and SYSTEM both set, the tool is expected to receive options 0.
  EXPECT_EQ(drives.lastOptions, 0u);
  EXPECT_EQ(dlg.LASTRETURNCODE(), 4294967294u);

  const Value list = ZELLOGICALDRIVES(false, &drives);
  ASSERT_EQ(list.toArray()->size(), 3);
  // Each entry is itself an array with the drive kind at position 1; entry 1 is the removable
  // stick.
  EXPECT_EQ((*(*list.toArray())[1].toArray())[1].toInt(), DRIVE_REMOVABLE);
}

TEST(ZelFormatDialog, LinuxMountsAreSortedIntoDriveKinds) {
  QTemporaryDir dir;
  // Five mounts: the proc line is dropped, and the other four keep their order. In mounts files
  // "\040" encodes a space in a path.
  ASSERT_TRUE(testutil::writeFile(dir.filePath("mounts"),
                                  "/dev/sda1 / ext4 rw 0 0\nproc /proc proc rw 0 0\n"
                                  "/dev/sdb1 /media/my\\040stick vfat rw 0 0\ntmpfs /run tmpfs rw 0 0\n"
                                  "server:/x /net nfs4 rw 0 0\n"));
  QDir(dir.path()).mkpath("block/sda");
  QDir(dir.path()).mkpath("block/sdb");
  // Each device's removable file decides between fixed and removable: sda holds 0, sdb holds 1.
  testutil::writeFile(dir.filePath("block/sda/removable"), "0\n");
  testutil::writeFile(dir.filePath("block/sdb/removable"), "1\n");
  LinuxDriveBackend linux(dir.filePath("mounts"), dir.filePath("block"));
  const QList<DriveBackend::Drive> d = linux.drives();
  ASSERT_EQ(d.size(), 4);
  EXPECT_EQ(d[0].type, unsigned(DRIVE_FIXED));
  EXPECT_EQ(d[1].root, QStringLiteral("/media/my stick"));
  EXPECT_EQ(d[1].type, unsigned(DRIVE_REMOVABLE));
  EXPECT_EQ(d[2].type, unsigned(DRIVE_RAMDISK));
  EXPECT_EQ(d[3].type, unsigned(DRIVE_REMOTE));
}

namespace {

// Logs the name of each call and keeps its record, so the tests can read the last record sent.
class FakeTray : public TrayBackend {
 public:
  bool has = true;
  QStringList log;
  QList<TrayRecord> records;
  bool available() override { return has; }
  void add(const TrayRecord& r) override { note("ADD", r); }
  void modify(const TrayRecord& r) override { note("MODIFY", r); }
  void remove(const TrayRecord& r) override { note("DELETE", r); }
  void note(const char* what, const TrayRecord& r) {
    log << QString::fromLatin1(what);
    records << r;
  }
};

}  // namespace

TEST(ZelTrayObject, ShowAddsOnceThenModifiesAndEachObjectHasItsOwnIcon) {
  FakeTray tray;
  QWidget owner;
  owner.setWindowTitle(QStringLiteral("Owner title"));
  // With no icon, tooltip or message given, the tooltip is the owner's window title and the
  // message is 0x8002.
  ZELTRAYOBJECT a(&owner, std::nullopt, std::nullopt, std::nullopt, &tray);
  EXPECT_EQ(a.TOOLTIP(), QStringLiteral("Owner title"));
  EXPECT_EQ(a.MESSAGE(), 0x8002u);
  // Only the first SHOW adds the icon; later ones modify it.
  a.SHOW();
  a.SHOW();
  EXPECT_EQ(tray.log, (QStringList{"ADD", "MODIFY"}));
  a.TOOLTIP(QString(100, QLatin1Char('x')));
  // A 100-character tooltip is cut to 63 characters in the record sent.
  EXPECT_EQ(tray.records.last().tip.size(), 63);
  // Clearing the tooltip or the icon sends a record without that flag.
  a.TOOLTIP(std::nullopt);
  EXPECT_FALSE(tray.records.last().flags & NIF_TIP);
  a.ICON(std::nullopt);
  EXPECT_FALSE(tray.records.last().flags & NIF_ICON);

  ZELTRAYOBJECT b(&owner, QIcon(), QStringLiteral("second"), 0x8005u, &tray);
  b.SHOW();
  EXPECT_NE(tray.records.last().id, a.record().id);  // two icons, not one overwritten

  tray.log.clear();
  // Removing the owner window deletes the icon, so a HIDE afterwards sends nothing more.
  a.WINDOW(nullptr);
  EXPECT_EQ(tray.log, QStringList{"DELETE"});
  EXPECT_FALSE(a.ISVISIBLE());
  a.HIDE();
  EXPECT_EQ(tray.log.size(), 1);
}

TEST(ZelTrayObject, WithoutANotificationAreaNothingIsShown) {
  FakeTray tray;
  tray.has = false;
  QWidget owner;
  ZELTRAYOBJECT icon(&owner, QIcon(), QStringLiteral("tip"), std::nullopt, &tray);
  // When the backend reports no notification area, SHOW sends nothing and the icon never counts as
  // visible.
  EXPECT_FALSE(icon.HASTRAY());
  icon.SHOW();
  EXPECT_FALSE(icon.ISVISIBLE());
  EXPECT_TRUE(tray.log.isEmpty());
  // The real one on this offscreen desktop: no notification area either.
  ZELTRAYOBJECT real(&owner);
  EXPECT_FALSE(real.HASTRAY());
  real.SHOW();
  EXPECT_FALSE(real.ISVISIBLE());
}
