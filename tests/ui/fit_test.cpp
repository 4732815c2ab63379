// Every window and dialog of the program, from one registry, is made, shown offscreen and
// looked at as a user would: every text whole (font metrics of its text against its
// rectangle, wrapped where the control wraps), the window within the screen, Enter bound
// to the confirming button, and Tab going through the controls in the order they stand.
// The suite runs twice: at the usual font on a 1024 x 768 screen, and at a larger font.

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "addressbook/dlgeditit.h"
#include "addressbook/dlgfileselect.h"
#include "addressbook/dlgnewfile.h"
#include "addressbook/dlgnewname.h"
#include "addressbook/dlgsearch.h"
#include "addressbook/mergedata.h"
#include "addressbook/mergedlg1.h"
#include "addressbook/mergeedit.h"
#include "addressbook/mergelimitdlg.h"
#include "addressbook/pomergdlg.h"
#include "addressbook/selectins.h"
#include "addressbook/standinowner.h"
#include "calendar/calendar1.h"
#include "calendar/refcal.h"
#include "calendar/selectdates.h"
#include "canvas/contextmenu.h"
#include "canvas/dlgihold.h"
#include "canvas/editdesc1.h"
#include "canvas/marginset.h"
#include "canvas/selectmonth.h"
#include "canvas/newgetfont.h"
#include "canvas/quickhelp.h"
#include "db/table.h"
#include "designers/bingo/bingo.h"
#include "designers/bingo/biprintdlg.h"
#include "designers/bingo/dlgbimages.h"
#include "designers/bookmarks/bookmarks.h"
#include "designers/calendars/calendars.h"
#include "designers/cards/cards.h"
#include "designers/common/canvasmouse.h"
#include "designers/common/designer.h"
#include "designers/envelopes/envelopes.h"
#include "designers/hangers/haprintdlg.h"
#include "designers/hangers/hangers.h"
#include "designers/labels/labels.h"
#include "designers/postcards/postcards.h"
#include "designers/tickets/numberedprintdialog.h"
#include "designers/tickets/tickets.h"
#include "files/datafolder.h"
#include "files/filespec.h"
#include "gui/ask.h"
#include "gui/helpwindow.h"
#include "gui/textfit.h"
#include "imaging/acontrol.h"
#include "imaging/dlgimages.h"
#include "layoutdialogs/renamelayout.h"
#include "layoutdialogs/savelayout.h"
#include "layoutdialogs/selectlayout.h"
#include "layouts/formats.h"
#include "layouts/preferences.h"
#include "merge/addresscriteria.h"
#include "designers/tickets/pageselect.h"
#include "printing/printabort.h"
#include "printing/printadjust.h"
#include "designers/cards/bcprintdlg.h"
#include "designers/bookmarks/bkprintdlg.h"
#include "printing/buprintdlg.h"
#include "designers/calendars/caprintdlg.h"
#include "designers/envelopes/enprintdlg.h"
#include "printing/foprintdlg.h"
#include "printing/inprintdlg.h"
#include "designers/labels/laprintdlg.h"
#include "printing/pcprintdlg.h"
#include "designers/postcards/poprintdlg.h"
#include "printing/rbprintdlg.h"
#include "printing/siprintdlg.h"
#include "printing/rprintdlg.h"
#include "printing/testowner.h"
#include "shell/backup.h"
#include "shell/dataupgrade.h"
#include "shell/designerwindow.h"
#include "shell/helpabout.h"
#include "shell/openshow.h"
#include "shell/setfiles.h"
#include "shell/shellmenu.h"
#include "shell/shellapp.h"
#include "shell/splashscreen.h"
#include "shell/standardshellwindow.h"
#include "shell/stationerykind.h"
#include "shell/stddatawindow.h"
#include "shell/sysset.h"
#include "shell/tsize.h"
#include "support/testutil.h"
#include "ui/everykind.h"
#include "twain/scandialog.h"
#include "twain/sourceselectdialog.h"
#include "utilities/gui/zelinputdlg.h"
#include "support/testpaths.h"

namespace {

// The text as drawn, without its mnemonic marks and trailing dots.
QString plain(QString text) {
  text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  text.replace(QStringLiteral("&&"), QStringLiteral("&"));
  return text.remove(QStringLiteral("...")).trimmed();
}

// What a user finds wrong with the underlined letters of `texts`, shown side by side (one
// menu, one window), each named by where it stands: a text with two marks, or one letter that
// two texts underline.
QStringList markFaults(const QList<std::pair<QString, QString>>& texts) {
  QStringList out;
  QHash<QChar, QString> owner;
  for (const auto& [where, text] : texts) {
    QString marks = text;
    marks.replace(QStringLiteral("&&"), QString());
    if (marks.count(QLatin1Char('&')) > 1) out << QStringLiteral("%1: two marks in \"%2\"").arg(where, text);
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (key.isEmpty()) continue;
    const QChar letter = QChar(key[0].key()).toLower();
    if (owner.contains(letter))
      out << QStringLiteral("%1: '%2' underlined in \"%3\" and \"%4\"").arg(where, letter, owner[letter], text);
    else
      owner.insert(letter, text);
  }
  return out;
}

// The same for `menu` and each of its sub-menus.
QStringList menuMarkFaults(const QWidget& menu, const QString& where) {
  QList<std::pair<QString, QString>> texts;
  QStringList out;
  for (const QAction* a : menu.actions()) {
    if (a->isSeparator() || !a->isVisible()) continue;
    texts.append({where, a->text()});
    if (const QMenu* sub = a->menu()) out << menuMarkFaults(*sub, where + QStringLiteral(" > ") + plain(a->text()));
  }
  return markFaults(texts) + out;
}

QRect inWindow(const QWidget& w, const QWidget& window) { return QRect(w.mapTo(&window, QPoint()), w.size()); }

// The controls Tab reaches, in the order it reaches them. A control's own parts (a spin box's
// edit, a browse's header) are not stops of their own.
QList<QWidget*> tabStops(QWidget& window) {
  QList<QWidget*> out;
  QWidget* w = &window;
  for (int guard = 0; guard < 2000; ++guard) {
    w = w->nextInFocusChain();
    if (!w || w == &window) break;
    if (!window.isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus)) continue;
    if (!w->isVisibleTo(&window) || !w->isEnabled() || w->focusProxy()) continue;
    bool part = false;
    for (QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
      if ((p->focusPolicy() & Qt::TabFocus) || p->focusProxy() == w) part = true;
    if (!part && !out.contains(w)) out << w;
  }
  return out;
}

// Everything a user would find wrong with `window` as it shows.
QStringList faultsOf(QWidget& window, const QSize& limit) {
  QStringList out;
  for (const gui::TextMisfit& m : gui::textMisfits(window)) out << QStringLiteral("cut text ") + m.describe();
  // A month calendar draws its weekday names itself, cut to "..." where its columns are narrow.
  for (QCalendarWidget* c : window.findChildren<QCalendarWidget*>()) {
    auto* days = c->findChild<QTableView*>();
    if (!days || !c->isVisibleTo(&window)) continue;
    for (int col = 0; col < days->model()->columnCount(); ++col) {
      const QString name = days->model()->index(0, col).data().toString();
      if (QFontMetrics(days->font()).horizontalAdvance(name) + 4 > days->columnWidth(col))
        out << QStringLiteral("cut text %1/%2 weekday \"%3\"").arg(window.objectName(), c->objectName(), name);
    }
  }
  const QSize size = window.frameGeometry().size().expandedTo(window.size());
  if (size.width() > limit.width() || size.height() > limit.height())
    out << QStringLiteral("window of %1x%2 beyond %3x%4")
               .arg(size.width())
               .arg(size.height())
               .arg(limit.width())
               .arg(limit.height());
  if (qobject_cast<QDialog*>(&window)) {
    bool confirm = false, hasDefault = false;
    for (QPushButton* b : window.findChildren<QPushButton*>()) {
      if (!b->isVisibleTo(&window)) continue;
      const QString t = plain(b->text()).toLower();
      if (t == QLatin1String("ok") || t == QLatin1String("save") || t == QLatin1String("print")) confirm = true;
      if (b->isDefault()) hasDefault = true;
    }
    bool enterMovesOn = false;
    for (const QWidget* w : window.findChildren<QWidget*>()) enterMovesOn |= w->property("stnEnterMovesOn").toBool();
    if (confirm && !hasDefault && !enterMovesOn) out << QStringLiteral("an OK, Save or Print button but no default button");
    // Tab goes on along a row or down, or up only into a column further right; once round,
    // from the last control back to the first.
    const QList<QWidget*> stops = tabStops(window);
    QStringList back;
    for (int i = 0; stops.size() > 2 && i < stops.size(); ++i) {
      QWidget* from = stops[i];
      QWidget* to = stops[(i + 1) % stops.size()];
      const QRect a = inWindow(*from, window), b = inWindow(*to, window);
      const bool above = b.bottom() < a.top();
      const bool sameRow = b.center().y() >= a.top() && b.center().y() <= a.bottom();
      const bool backLeft = sameRow && b.right() <= a.left();
      if ((above && b.left() < a.right() - 2) || backLeft)
        back << QStringLiteral("%1 to %2").arg(from->objectName(), to->objectName());
    }
    if (back.size() > 1) out << QStringLiteral("Tab goes back from ") + back.join(QStringLiteral(", from "));
    if (back.size() > 1 && qEnvironmentVariableIsSet("STN_TABDUMP"))
      for (QWidget* w : stops) {
        const QRect r = inWindow(*w, window);
        fprintf(stderr, "  %s %s %d,%d %dx%d\n", qPrintable(w->objectName()), w->metaObject()->className(), r.x(), r.y(), r.width(), r.height());
      }
  }
  return out;
}

// Under a window manager a new size arrives a moment later (on a busy machine, a long moment);
// offscreen at once.
template <class F>
void waitFor(F done) {
  (void)QTest::qWaitFor(done, 60000);
}

QSize screenLimit() {
  const QScreen* s = QGuiApplication::primaryScreen();
  const QSize screen = s ? s->availableGeometry().size() : QSize(1024, 768);
  // At the usual font nothing needs more than 1024 x 768; at a larger one, the screen.
  return s && s->logicalDotsPerInch() > 100 ? screen : screen.boundedTo(QSize(1024, 768));
}

struct Entry {
  QString name;  // the class, as the source names it
  std::function<std::unique_ptr<QWidget>()> make;
};

class EveryWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    previous = files::dataFolder();
    everykind::useInstalledData(dir.path());
  }
  void TearDown() override { files::setDataFolder(previous); }

  void look(const QString& name, QWidget& window) {
    window.show();
    QApplication::processEvents();
    if (const QString shots = qEnvironmentVariable("STN_FIT_SHOTS"); !shots.isEmpty())
      window.grab().save(shots + QLatin1Char('/') + name + QStringLiteral(".png"));
    // The shell takes what the largest canvas needs, as far as the screen has room.
    const QSize limit = name == QLatin1String("STANDARDSHELLWINDOW")
                            ? QGuiApplication::primaryScreen()->availableGeometry().size()
                            : screenLimit();
    for (const QString& f : faultsOf(window, limit)) ADD_FAILURE() << name.toStdString() << ": " << f.toStdString();
    window.hide();
    ++looked;
  }

  // Every window class of the program, each made as the program makes it.
  std::vector<Entry> everyWindow(shell::APP* app, shell::STANDARDSHELLWINDOW* shellWindow);

  QTemporaryDir dir;
  QString previous;
  QWidget parent;
  std::optional<files::FILESPEC> picture;
  testing_printing::TestOwner owner;
  testing_printing::TestDevice device;
  addresstest::StandInOwner mergeOwner;
  merge::AddressCriteria criteria;
  int looked = 0;
};

template <class T, class... A>
std::function<std::unique_ptr<QWidget>()> made(A... args) {
  return [=] { return std::unique_ptr<QWidget>(new T(args...)); };
}

}  // namespace

// The windows no entry makes, each with the reason: bases of the windows below, and windows
// that exist only inside another one.
static const QSet<QString> kNotOwnWindows = {
    "DIALOGWINDOW", "SHELLWINDOW", "DATAWINDOW", "DesignerWindow", "Designer", "MailMergeDesigner",
    "PrintForm", "CommonPrintDialog", "NumberedPrintDialog", "NumberedPrintForm",
    // the browses inside the address list manager and the mail-merge selection
    "MERGEDATA", "POMERGDAT",
    // the designers, opened below through the shell's list of kinds
    "BOOKMARKS", "TICKETS", "CALENDARS", "CARDS", "HANGERS", "POSTCARDS", "LABELS", "ENVELOPES", "BINGO"};

// Every kind's designer registered for one test.
struct EveryKind {
  EveryKind() { everykind::registerEveryKind(); }
  ~EveryKind() { everykind::forgetEveryKind(); }
};

// Every window class of the program, each made as the program makes it, over `shellWindow` where
// it needs the shell.
std::vector<Entry> EveryWindow::everyWindow(shell::APP* app, shell::STANDARDSHELLWINDOW* shellWindow) {
  owner.a[31 - 1] = QStringLiteral("Raffle tickets 5.5 x 2.125 in, 8 a sheet");
  owner.a[26 - 1] = 2;
  const QString sample = dir.filePath("SAMPLE.DBF");
  const QString addresses = QStringLiteral("SAMPLE.DBF");  // address files are named within the data folder
  picture.emplace(dir.filePath("assets/freespot.bmp"));
  QWidget* p = &parent;
  return {
      {"BingoPrintForm", made<designers::BingoPrintForm>(p)},
      {"HangerPrintForm", made<designers::HangerPrintForm>(p)},
      {"PageSelectForm", made<designers::PageSelectForm>(p)},
      {"PrayerCardPrintForm", made<printing::PrayerCardPrintForm>(p)},
      {"SignPrintForm", made<printing::SignPrintForm>(p)},
      {"RafflePrintForm", made<printing::RafflePrintForm>(p)},
      {"PRINTABORTDLG", made<printing::PRINTABORTDLG>(p)},
      {"PRINTADJUSTDLG", made<printing::PRINTADJUSTDLG>(p)},
      {"BKPRINTDLG", [=, this] { return std::unique_ptr<QWidget>(new designers::BKPRINTDLG(owner, &device)); }},
      {"CAPRINTDLG", [=, this] { return std::unique_ptr<QWidget>(new designers::CAPRINTDLG(owner, &device)); }},
      {"POPRINTDLG", [=, this] { return std::unique_ptr<QWidget>(new designers::POPRINTDLG(owner, &device)); }},
      {"ENPRINTDLG", [=, this] { return std::unique_ptr<QWidget>(new designers::ENPRINTDLG(owner, &device)); }},
      {"LAPRINTDLG", [=, this] { return std::unique_ptr<QWidget>(new designers::LAPRINTDLG(owner, &device)); }},
      {"BCPRINTDLG", [=, this] { return std::unique_ptr<QWidget>(new designers::BCPRINTDLG(owner, &device)); }},
      {"FOPRINTDLG", [=, this] { return std::unique_ptr<QWidget>(new printing::FOPRINTDLG(owner, &device)); }},
      {"RBPRINTDLG", [=, this] { return std::unique_ptr<QWidget>(new printing::RBPRINTDLG(owner, &device)); }},
      {"INPRINTDLG", [=, this] { return std::unique_ptr<QWidget>(new printing::INPRINTDLG(owner, &device)); }},
      {"BUPRINTDLG", [=, this] { return std::unique_ptr<QWidget>(new printing::BUPRINTDLG(owner, &device)); }},
      {"HAPRINTDLG", [=, this] { return std::unique_ptr<QWidget>(new designers::HAPRINTDLG(owner, &device)); }},
      {"TKPRINTDLG",
       [=, this] { return std::unique_ptr<QWidget>(new designers::TKPRINTDLG(owner, &device, {.numbered = true})); }},
      {"TPPRINTDLG",
       [=, this] { return std::unique_ptr<QWidget>(new designers::TPPRINTDLG(owner, &device, {.numbered = true})); }},
      {"PCPRINTDLG", [=, this] { return std::unique_ptr<QWidget>(new printing::PCPRINTDLG(owner, &device)); }},
      {"SIPRINTDLG", [=, this] { return std::unique_ptr<QWidget>(new printing::SIPRINTDLG(owner, &device)); }},
      {"PRINTADJUST",
       [=, this] {
         printing::PrintRequest r;
         r.NSADJ = -20;
         r.NHADJ = -32;
         r.NVADJ = -32;
         return std::unique_ptr<QWidget>(new printing::PRINTADJUST(owner.dialogParent(), r, owner));
       }},
      {"DLGRENAMELAYOUT", made<layoutdialogs::DLGRENAMELAYOUT>(p)},
      {"DLGSAVELAYOUT", made<layoutdialogs::DLGSAVELAYOUT>(p)},
      {"DLGSELECTLAYOUT", made<layoutdialogs::DLGSELECTLAYOUT>(p)},
      {"SYSSETDLG", made<shell::SYSSETDLG>(p)},
      {"HELPABOUT", made<shell::HELPABOUT>(p)},
      {"DLGNEWER", made<shell::DLGNEWER>(p)},
      {"SETFILES", made<shell::SETFILES>(p)},
      {"DLGBACKUP", made<shell::DLGBACKUP>(p, 1)},
      {"SPLASHSCREEN", made<shell::SPLASHSCREEN>(nullptr)},
      {"OPENSHOW", made<shell::OPENSHOW>(p)},
      {"TSIZE", made<shell::TSIZE>(p, QStringLiteral("ID_BK5"))},
      {"STDDATAWINDOW", [=, this] { return std::unique_ptr<QWidget>(new shell::STDDATAWINDOW(shellWindow, sample, true)); }},
      {"STANDARDSHELLWINDOW", [=, this] { return std::unique_ptr<QWidget>(new shell::STANDARDSHELLWINDOW(app)); }},
      {"SELECTINS", made<addressbook::SELECTINS>(p)},
      {"DLGSEARCH", made<addressbook::DLGSEARCH>(p)},
      {"DLGNEWFILE", made<addressbook::DLGNEWFILE>(p)},
      {"DLGFILESELECT", made<addressbook::DLGFILESELECT>(p)},
      {"DLGNEWNAME", made<addressbook::DLGNEWNAME>(p, dir.filePath("new.dbf"))},
      {"DLGEDITIT", made<addressbook::DLGEDITIT>(p, true)},
      {"MERGELIMITDLG", [=, this] { return std::unique_ptr<QWidget>(new addressbook::MERGELIMITDLG(p, criteria)); }},
      {"MERGEEDIT", made<addressbook::MERGEEDIT>(p, 0, nullptr, addresses)},
      {"MERGEDLG1", [=, this] { return std::unique_ptr<QWidget>(new addressbook::MERGEDLG1(mergeOwner, addresses)); }},
      {"POMERGDLG",
       [=, this] { return std::unique_ptr<QWidget>(new addressbook::POMERGDLG(mergeOwner, 0, nullptr, addresses)); }},
      {"DLGREFCAL", made<calendar::DLGREFCAL>(p)},
      {"SELECTDATES", made<calendar::SELECTDATES>(p, 1, 2027, QList<QDate>{QDate(2027, 2, 14)})},
      {"SELECTMONTH", made<canvas::SELECTMONTH>(p)},
      {"MARGINSET", made<canvas::MARGINSET>(p)},
      {"NEWGETFONT", made<canvas::NEWGETFONT>(p)},
      {"EDITDESC1", made<canvas::EDITDESC1>(p, QStringLiteral("Page nums #1 <&>"))},
      {"DLGIHOLD", made<canvas::DLGIHOLD>(p)},
      {"QUICKHELP", made<canvas::QUICKHELP>(p, dir.filePath("qhfiles/QHBackup.rtf"))},
      {"DLGIMAGES", made<imaging::DLGIMAGES>(p)},
      {"DLGRENAME", [=, this] { return std::unique_ptr<QWidget>(new imaging::DLGRENAME(p, &*picture)); }},
      {"DLGBIMAGES", made<designers::DLGBIMAGES>(p, QStringLiteral("freespot.bmp"))},
      {"ZELINPUTDLG", made<utilities::ZELINPUTDLG>(p)},
      {"ScanDialog",
       [=, this] {
         twain::ScanSettings s;
         s.modes = {QStringLiteral("Color"), QStringLiteral("Gray")};
         s.mode = s.modes.first();
         s.resolutionMin = 75;
         s.resolutionMax = 1200;
         s.resolution = 300;
         return std::unique_ptr<QWidget>(new twain::ScanDialog(p, QStringLiteral("test:0"), s));
       }},
      {"SourceSelectDialog",
       [=, this] {
         return std::unique_ptr<QWidget>(new twain::SourceSelectDialog(
             p, {QStringLiteral("test:0"), QStringLiteral("test:1")},
             {QStringLiteral("Frontier flatbed"), QStringLiteral("Frontier sheet feeder")}, QStringLiteral("test:0")));
       }},
      {"HelpWindow",
       [=, this] {
         auto w = std::make_unique<gui::HelpWindow>();
         w->load(dir.filePath("sc_manual.pdf"));
         return std::unique_ptr<QWidget>(std::move(w));
       }},
  };
}

TEST_F(EveryWindow, EveryWindowAndDialogFitsItsScreenAndAnswersTheKeyboard) {
  shell::APP app;
  auto* shellWindow = new shell::STANDARDSHELLWINDOW(&app);
  const std::vector<Entry> registry = everyWindow(&app, shellWindow);

  // Every window class of the source has its entry here, or its reason above.
  QSet<QString> registered;
  for (const Entry& e : registry) registered << e.name;
  const QRegularExpression window(QStringLiteral(
      "class\\s+(\\w+)\\s*(?:final\\s*)?:\\s*public\\s+[\\w:]*?\\b(?:DIALOGWINDOW|QDialog|QMainWindow|SHELLWINDOW|"
      "DATAWINDOW|DesignerWindow|Designer|MailMergeDesigner|NumberedPrintDialog|CommonPrintDialog|PrintForm)\\b"));
  QDirIterator sources(testpaths::source("/src"), {QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
  int classes = 0;
  while (sources.hasNext()) {
    QFile f(sources.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    for (auto m = window.globalMatch(text); m.hasNext();) {
      const QString name = m.next().captured(1);
      ++classes;
      EXPECT_TRUE(registered.contains(name) || kNotOwnWindows.contains(name))
          << name.toStdString() << " (" << f.fileName().toStdString() << ") is in no entry of the registry";
    }
  }
  EXPECT_GT(classes, 60);

  for (const Entry& e : registry) {
    SCOPED_TRACE(e.name.toStdString());
    std::unique_ptr<QWidget> w = e.make();
    ASSERT_NE(w, nullptr);
    look(e.name, *w);
  }

  // Message boxes under long titles and over short texts.
  const std::pair<const char*, const char*> boxes[] = {
      {"Network lock unattainable", "Record in use by another. Retry?"},
      {"Changes have been made.", "Save those changes?"},
      {"Insufficient board configurations", "Too few boards."}};
  for (const auto& [caption, text] : boxes) {
    std::unique_ptr<QMessageBox> box =
        gui::makeMessageBox({&parent, caption, text, gui::Icon::Question, gui::Buttons::YesNo});
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    EXPECT_GE(box->width(), gui::titleWidth(*box)) << caption;
    box->hide();
  }
  delete shellWindow;
}

// Each kind's designer, opened through the shell on every form of the installed forms table
// with the longest layout name a user may give.
TEST_F(EveryWindow, EveryDesignerOnEveryFormFitsTheShellAndNamesItsLayout) {
  const EveryKind kinds;
  gui::ScriptedAsker asker;
  shell::APP app;
  auto* shellWindow = new shell::STANDARDSHELLWINDOW(&app);
  shellWindow->show();
  QApplication::processEvents();
  const QSize limit = screenLimit();
  EXPECT_LE(shellWindow->frameGeometry().width(), limit.width() + 1);
  // The shell's area holds the largest canvas of the installed forms, as far as the screen allows.
  QSize largest;
  for (const shell::StationeryKind& kind : shell::kinds())
    for (const layouts::FormChoice& f : layouts::FORMSOFKIND(kind.kindCode))
      if (const auto size = layouts::CANVASSIZE(f.FOID)) largest = largest.expandedTo(*size);
  ASSERT_FALSE(largest.isEmpty());
  const QSize area = shellWindow->mdiArea()->viewport()->size();
  const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
  EXPECT_TRUE(area.width() >= largest.width() || shellWindow->width() >= screen.width() - 16) << area.width();
  EXPECT_TRUE(area.height() >= largest.height() || shellWindow->height() >= screen.height() - 48) << area.height();
  QSet<QString> seen;
  for (const shell::StationeryKind& kind : shell::kinds()) {
    if (kind.row < 0 || !shell::hasDesigner(kind.designerClass) || seen.contains(kind.openCommand)) continue;
    seen << kind.openCommand;
    SCOPED_TRACE(kind.designerClass.toStdString());
    designers::Designer* designer = everykind::openNew(*shellWindow, asker, kind);
    ASSERT_NE(designer, nullptr) << kind.openCommand.toStdString();
    auto* sub = qobject_cast<QMdiSubWindow*>(designer->parentWidget());
    ASSERT_NE(sub, nullptr);
    const QRect area = shellWindow->mdiArea()->viewport()->rect();
    EXPECT_TRUE(area.contains(sub->geometry())) << kind.designerClass.toStdString();
    // Centred where it is smaller than the shell.
    if (sub->width() < area.width()) { EXPECT_LE(std::abs(sub->x() * 2 + sub->width() - area.width()), 1); }
    if (sub->height() < area.height()) { EXPECT_LE(std::abs(sub->y() * 2 + sub->height() - area.height()), 1); }
    // The title bar shows the layout name whole, however narrow the canvas.
    designer->DOC.CLAYOUT = QStringLiteral("Page nums #1 <&>");
    designer->setWindowTitle(designer->windowTitle().section(QStringLiteral("  -  "), 0, 0) + QStringLiteral("  -  ") +
                             designer->DOC.CLAYOUT);
    designer->fitCaption();
    EXPECT_TRUE(sub->windowTitle().endsWith(QStringLiteral("Page nums #1 <&>"))) << sub->windowTitle().toStdString();
    if (const QString shots = qEnvironmentVariable("STN_FIT_SHOTS"); !shots.isEmpty()) {
      shellWindow->grab().save(shots + QLatin1Char('/') + kind.designerClass + QStringLiteral(".png"));
      designer->perform(QStringLiteral("FORMVIEW"));
      QApplication::processEvents();
      shellWindow->grab().save(shots + QLatin1Char('/') + kind.designerClass + QStringLiteral("-preview.png"));
    }
    EXPECT_TRUE(everykind::closeUnsaved(*shellWindow, designer));
  }
  EXPECT_GE(seen.size(), 9);
  shellWindow->LQUITING = true;
  delete shellWindow;
}

// Alt and a letter, or a letter in an open menu, reach one command only: in every menu of the
// shell and of every designer (each object's and each mode's), and in every window the program
// opens, where every labelled button of a dialog has a letter of its own while one is free.
TEST_F(EveryWindow, NoTwoCommandsOfOneMenuOrWindowShareAnUnderlinedLetter) {
  const EveryKind kinds;
  gui::ScriptedAsker asker;
  shell::APP app;
  auto* shellWindow = new shell::STANDARDSHELLWINDOW(&app);
  QStringList faults;

  faults << menuMarkFaults(*shellWindow->MENU(), QStringLiteral("shell menu"));

  // Every context menu, the kinds' own and their items in the shared ones among them (the
  // calendar registers its menu with its first calendar).
  { calendar::CALENDAR1 calendar(&parent); }
  const QStringList menus = canvas::ContextMenu::classNames();
  for (const QString& name : menus) faults << menuMarkFaults(canvas::ContextMenu(name), name);

  // Each designer opens no menu besides those: the canvas's, the preview's, and those of every
  // object its canvas menu adds, in Select and Text Mode.
  shellWindow->show();
  QSet<QString> seen;
  for (const shell::StationeryKind& kind : shell::kinds()) {
    if (kind.row < 0 || !shell::hasDesigner(kind.designerClass) || seen.contains(kind.designerClass)) continue;
    seen << kind.designerClass;
    SCOPED_TRACE(kind.designerClass.toStdString());
    asker.answerDialog([](QDialog& d) {
      if (auto* b = d.findChild<QPushButton*>(QStringLiteral("PUSHBUTTON5"))) b->click();
      return d.result();
    });
    shellWindow->perform(kind.openCommand);
    QApplication::processEvents();
    auto* designer = dynamic_cast<designers::Designer*>(shellWindow->ACHILDWINDOWS().value(0));
    ASSERT_NE(designer, nullptr);
    const std::unique_ptr<QMenu> preview = designer->previewMenu();
    QSet<QString> opened = {designer->canvasMenuClass(), static_cast<canvas::ContextMenu&>(*preview).className()};
    designer->perform(QStringLiteral("EDITLAYOUT"));
    for (int round = 0; round < 12; ++round) {
      designer->mouseEditing()->keyboardMenu();
      canvas::ContextMenu* menu = designer->mouseEditing()->menu();
      ASSERT_NE(menu, nullptr);
      const QList<int> ids = menu->ids();
      if (round >= ids.size()) break;
      if (menu->isItemEnabled(ids[round])) menu->choose(ids[round]);
      if (designer->mouseEditing()->menu()) designer->mouseEditing()->menu()->close();
    }
    for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
      if (const designers::SlotControl* o = designer->slotObject(n))
        opened << o->menuClass() << designer->textModeMenu(*o);
    opened.remove(QString());
    for (const QString& name : opened)
      EXPECT_TRUE(menus.contains(name)) << name.toStdString() << " is a menu no walk above went through";
    shellWindow->LQUITING = true;
    EXPECT_TRUE(testutil::closeDiscarding(designer));
    shellWindow->LQUITING = false;
    for (int i = 0; i < 3; ++i) {
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }
  EXPECT_GE(seen.size(), 9);

  // Every window, as it shows.
  const std::vector<Entry> registry = everyWindow(&app, shellWindow);
  for (const Entry& e : registry) {
    std::unique_ptr<QWidget> window = e.make();
    window->show();
    QApplication::processEvents();
    QList<std::pair<QString, QString>> texts;
    QList<QAbstractButton*> unmarked;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
      if (qobject_cast<QToolButton*>(b) || b->text().isEmpty() || !b->isVisibleTo(window.get())) continue;
      texts.append({e.name, b->text()});
      if (QKeySequence::mnemonic(b->text()).isEmpty()) unmarked << b;
    }
    for (const QLabel* l : window->findChildren<QLabel*>())
      if (l->buddy()) texts.append({e.name, l->text()});
    for (const QGroupBox* g : window->findChildren<QGroupBox*>()) texts.append({e.name, g->title()});
    faults << markFaults(texts);
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>()) faults << menuMarkFaults(*bar, e.name);
    if (qobject_cast<QDialog*>(window.get()))
      for (const QAbstractButton* b : unmarked) {
        QString letters = plain(b->text()).toLower();
        for (const auto& [where, text] : texts)
          if (const QKeySequence k = QKeySequence::mnemonic(text); !k.isEmpty())
            letters.remove(QChar(k[0].key()).toLower());
        letters.remove(QRegularExpression(QStringLiteral("[^\\w]")));
        if (!letters.isEmpty())
          faults << QStringLiteral("%1: \"%2\" has no underlined letter though '%3' is free")
                        .arg(e.name, b->text(), letters.left(1));
      }
    window->hide();
  }
  // The shell's menu without the data it needs.
  faults << menuMarkFaults(shell::EMPTYSHELLMENU(shellWindow), QStringLiteral("empty shell menu"));
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
  shellWindow->LQUITING = true;
  delete shellWindow;
}

TEST(FitMeasure, AMeasureThatCannotFailIsNoMeasure) {
  // A label far narrower than its text is found, named, and grown by the dialog base.
  QWidget parent;
  printing::PRINTADJUSTDLG d(&parent);
  auto* label = d.findChild<QLabel*>(QStringLiteral("FIXEDTEXT4"));
  ASSERT_NE(label, nullptr);
  label->setWordWrap(false);
  label->resize(gui::textNeed(*label, label->width()).width() * 3 / 4, label->height());
  QStringList before;
  for (const gui::TextMisfit& m : gui::textMisfits(d)) before << m.describe();
  EXPECT_EQ(before.filter(QStringLiteral("PRINTADJUSTDLG/FIXEDTEXT4: needs ")).size(), 1) << before.join("; ").toStdString();
  // Fitting stretches the dialog across rather than cut the text, and no further than it needs.
  const int width = d.width();
  gui::fitTexts(d);
  EXPECT_TRUE(gui::textMisfits(d).empty());
  EXPECT_GT(d.width(), width);
  EXPECT_LE(d.width(), width * 4 / 3 + 8);
  // As the dialog shows and grows, a spinner grows with it and places its own arrows: both
  // stay whole inside it.
  printing::PRINTADJUSTDLG shown(&parent);
  auto* narrow = shown.findChild<QLabel*>(QStringLiteral("FIXEDTEXT4"));
  narrow->setWordWrap(false);
  narrow->resize(gui::textNeed(*narrow, narrow->width()).width() * 3 / 4, narrow->height());
  shown.show();
  QApplication::processEvents();
  EXPECT_TRUE(gui::textMisfits(shown).empty());
  auto* spinner = shown.findChild<QWidget*>(QStringLiteral("HORIZONTALSPINNER1"));
  ASSERT_NE(spinner, nullptr);
  for (QWidget* arrow : spinner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    EXPECT_TRUE(spinner->rect().contains(arrow->geometry())) << arrow->geometry().right() << " > " << spinner->width();
  // A hidden control's text is no reason to grow.
  auto* hidden = new QLabel(QStringLiteral("a long text that would need a very wide dialog indeed to show"), &d);
  hidden->setGeometry(0, 0, 10, 10);
  hidden->hide();
  const QSize size = d.size();
  gui::fitTexts(d);
  EXPECT_EQ(d.size(), size);
}

TEST_F(EveryWindow, TheAddressListManagerOpensWithinTheScreenAndItsListTakesTheRoomItIsGiven) {
  addressbook::MERGEEDIT manager(&parent, 0, nullptr, QStringLiteral("SAMPLE.DBF"));
  manager.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&manager));
  const QSize opened = manager.size();
  EXPECT_GT(manager.DATA->BROWSER()->model()->rowCount(), 10);
  // Within 1024 x 768 at the usual font; within the screen at a larger one.
  EXPECT_LE(opened.width(), screenLimit().width());
  EXPECT_LE(opened.height(), screenLimit().height());
  // Only the browse shows; the record form behind it is no reason to grow.
  EXPECT_TRUE(gui::textMisfits(manager).empty());
  EXPECT_EQ(manager.minimumSize(), opened);
  EXPECT_GT(manager.maximumWidth(), opened.width());

  const QRect list = manager.DATA->geometry(), frame = manager.FRAME->geometry();
  const QPoint button = manager.PUSHBUTTON4->pos(), sort = manager.COMBOBOXEX1->pos();
  manager.resize(opened + QSize(200, 120));
  // Under a window manager the new size arrives a moment later.
  waitFor([&] { return manager.size() == opened + QSize(200, 120); });
  EXPECT_EQ(manager.DATA->size(), list.size() + QSize(200, 120));
  EXPECT_EQ(manager.FRAME->size(), frame.size() + QSize(200, 120));
  EXPECT_EQ(manager.DATA->pos(), list.topLeft());
  // The buttons and the sort box stay below the list.
  EXPECT_EQ(manager.PUSHBUTTON4->pos(), button + QPoint(0, 120));
  EXPECT_EQ(manager.COMBOBOXEX1->pos(), sort + QPoint(0, 120));
  // And back: the controls return to where they opened.
  manager.resize(opened);
  waitFor([&] { return manager.size() == opened; });
  EXPECT_EQ(manager.DATA->geometry(), list);
  EXPECT_EQ(manager.PUSHBUTTON4->pos(), button);
}

TEST(Previews, APictureFillsItsPreviewBoxCentredWhateverItsSize) {
  QWidget parent;
  parent.resize(300, 300);
  imaging::ACONTROL box(&parent, 110, QRect(10, 10, 200, 160), imaging::WS_CHILD | imaging::WS_VISIBLE);
  QTemporaryDir dir;
  QImage small(20, 10, QImage::Format_RGB32);
  small.fill(Qt::red);
  ASSERT_TRUE(small.save(dir.filePath("small.bmp")));
  ASSERT_TRUE(box.FILENAME(dir.filePath("small.bmp")));
  box.IMAGEFIT(true);
  box.setPreview(true);
  parent.show();
  const QImage shot = box.grab().toImage();
  if (const QString shots = qEnvironmentVariable("STN_FIT_SHOTS"); !shots.isEmpty()) shot.save(shots + "/preview.png");
  const QRect client = box.contentsRect();
  // 20 x 10 fills the 200 wide box across, 100 high, centred down.
  const auto red = [&](int x, int y) { return shot.pixelColor(client.left() + x, client.top() + y) == QColor(Qt::red); };
  EXPECT_TRUE(red(1, client.height() / 2));
  EXPECT_TRUE(red(client.width() - 2, client.height() / 2));
  EXPECT_FALSE(red(client.width() / 2, 2));
  EXPECT_FALSE(red(client.width() / 2, client.height() - 3));
  const int top = (client.height() - client.width() / 2) / 2;
  EXPECT_TRUE(red(client.width() / 2, top + 2));
  EXPECT_FALSE(red(client.width() / 2, top - 2));
}
