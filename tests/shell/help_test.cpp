#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include "support/testpaths.h"

#include "files/datafolder.h"
#include "gui/ask.h"
#include "gui/desktopopen.h"
#include "gui/helpwindow.h"
#include "shell/fileversion.h"
#include "shell/helpcommands.h"
#include "shell/shellapp.h"
#include <QAbstractItemModel>
#include <QLineEdit>
#include <QPdfBookmarkModel>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineF>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QToolTip>
#include <QTreeView>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>
#include "shell/helpabout.h"
#include <QFile>
#include "shell/shellmenu.h"
#include "shell/previewart.h"
#include "shell/rawpicture.h"
#include "shell/splashscreen.h"
#include "shell/standardshellwindow.h"
#include "support/pdfwords.h"
#include "support/testutil.h"

using namespace shell;

namespace {
const QString kInstalledManual = testpaths::build("/data/sc_manual.pdf");

// Counts the program's openers that it has done with: the process objects it lets go once
// their program has ended, which it does after it has taken their end.
class OpenersTaken : public QObject {
 public:
  OpenersTaken() { QCoreApplication::instance()->installEventFilter(this); }
  int count = 0;
  int watchesEnded = 0;  // the program's watches of an opener that have run out
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::DeferredDelete && qobject_cast<QProcess*>(watched)) ++count;
    if (event->type() == QEvent::Timer && watched->objectName() == QLatin1String("openerWatch")) ++watchesEnded;
    return false;
  }
};

// Stands in for the desktop's URL handler and counts what it was asked to open.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  UrlRecorder() {
    for (const char* scheme : {"https", "http", "file"}) QDesktopServices::setUrlHandler(scheme, this, "open");
  }
  ~UrlRecorder() override {
    for (const char* scheme : {"https", "http", "file"}) QDesktopServices::unsetUrlHandler(scheme);
  }
  QList<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened << url; }
};

class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files::setDataFolder(dir.path());
    shell = std::make_unique<STANDARDSHELLWINDOW>(&app);
  }
  QTemporaryDir dir;
  APP app;
  std::unique_ptr<STANDARDSHELLWINDOW> shell;
  UrlRecorder urls;
};
}  // namespace

TEST_F(HelpTest, SearchIndexOpensTheManualWindowOrElseTheFaqPage) {
  // Without the manual: the FAQ page, through the desktop.
  ASSERT_TRUE(shell->perform("HELPINDEX"));
  ASSERT_EQ(urls.opened.size(), 1);
  EXPECT_EQ(urls.opened[0], QUrl("https://stationcraft.example/faqs.html"));

  // A damaged manual is named, and nothing opens.
  testutil::writeFile(dir.filePath("sc_manual.pdf"), "%PDF-1.4\n");
  {
    gui::ScriptedAsker asker;
    asker.answer(gui::Ok);
    shell->perform("HELPINDEX");
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_TRUE(asker.asked[0].text.contains("cannot be read")) << asker.asked[0].text.toStdString();
    EXPECT_TRUE(testutil::helpShown().path.isEmpty());
  }

  // The installed manual opens in the program's own window at its first page; the desktop
  // is not asked.
  QFile::remove(dir.filePath("sc_manual.pdf"));
  ASSERT_TRUE(QFile::copy(kInstalledManual, dir.filePath("sc_manual.pdf")));
  urls.opened.clear();
  shell->perform("HELPINDEX");
  EXPECT_TRUE(urls.opened.isEmpty());
  gui::HelpWindow* w = gui::HelpWindow::instance(false);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->currentPage(), 0);
  testutil::closeHelp();
}

TEST_F(HelpTest, WithoutADesktopOpenerTheUserIsTold) {
  // The offscreen platform, like a desktop without an opener, opens nothing.
  QDesktopServices::unsetUrlHandler("https");
  gui::ScriptedAsker asker;
  asker.answer(gui::Ok);
  EXPECT_FALSE(gui::openDocument(QUrl("https://stationcraft.example/faqs.html")));
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].text, "No program on this computer opens https://stationcraft.example/faqs.html.");
}

// On a desktop (X11 here) the address goes to xdg-open, which on a machine with no browser ends
// with an error: the program says so itself, naming the address, without holding the window up
// meanwhile; an opener that succeeds, or that still runs when the program stops watching it
// after four seconds (it may wait for the browser to close), brings no message. Run under Xvfb
// in a process of its own.
TEST_F(HelpTest, AnAddressNoProgramOpensIsNamedOnTheDesktop) {
  const QByteArray openers = qgetenv("STN_OPENERS");
  if (openers.isEmpty()) {
    const QString xvfb = QStandardPaths::findExecutable("xvfb-run");
    if (xvfb.isEmpty()) GTEST_SKIP() << "xvfb-run is not installed";
    // The stand-in opener notes each address, runs until the test lets it go (a minute at
    // most), notes its end and ends as the case asks.
    const QString script = dir.filePath("openers/xdg-open");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("openers")));
    testutil::writeFile(script, "#!/bin/sh\necho \"$1\" >> \"$STN_OPENED\"\ni=0\n"
                                "while [ ! -e \"$STN_OPENER_GO\" ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done\n"
                                "echo ended >> \"$STN_OPENED\"\nexit \"$STN_OPENER_ENDS\"\n");
    ASSERT_TRUE(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("STN_OPENERS", dir.filePath("openers").toLocal8Bit());
    const testutil::ProcessResult r =
        testutil::run(xvfb, {"-a", QCoreApplication::applicationFilePath(),
                             "--gtest_filter=HelpTest.AnAddressNoProgramOpensIsNamedOnTheDesktop"},
                      {}, 600);
    qunsetenv("STN_OPENERS");
    qputenv("QT_QPA_PLATFORM", platform);
    if (r.err.contains("Xvfb failed to start") || r.err.contains("could not connect to display"))
      GTEST_SKIP() << "no X server starts here: " << r.err.constData();
    EXPECT_EQ(r.exitCode, 0) << r.out.constData() << r.err.constData();
    EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test")) << r.out.constData() << r.err.constData();
    return;
  }
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  // The desktop's opener is asked, not a handler of the program's.
  QDesktopServices::unsetUrlHandler("https");
  const QString path = qEnvironmentVariable("PATH");
  const QString opened = dir.filePath("opened.txt");
  const QString go = dir.filePath("go");
  qputenv("STN_OPENED", opened.toLocal8Bit());
  qputenv("STN_OPENER_GO", go.toLocal8Bit());
  const auto openedNow = [&] {
    QFile f(opened);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts) : QStringList();
  };
  const QString faqs = "https://stationcraft.example/faqs.html";
  // Qt's own fallbacks when no opener is found.
  qunsetenv("BROWSER");
  qunsetenv("DEFAULT_BROWSER");
  const struct {
    bool pastWatch;    // the opener ends only once the program has stopped watching it
    const char* ends;  // its exit code; empty: there is no opener
    bool told;
  } cases[] = {
      {false, "3", true},  // xdg-open with no browser to hand it to
      {false, "4", true},  // the action failed
      {false, "0", false},
      {false, "", true},   // no opener at all
      {true, "1", false},  // still running when the watch ends: a browser it waits for
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString("opener ends %1%2").arg(c.ends).arg(c.pastWatch ? " after the watch" : "").toStdString());
    QFile::remove(opened);
    QFile::remove(go);
    qputenv("PATH", (*c.ends ? QString::fromLocal8Bit(openers) + ":" + path : dir.filePath("nothing")).toLocal8Bit());
    qputenv("STN_OPENER_ENDS", c.ends);
    gui::ScriptedAsker asker;
    asker.answer(gui::Ok);
    const OpenersTaken taken;
    shell->MENU()->item(27649)->trigger();  // Help, FAQs
    qputenv("PATH", path.toLocal8Bit());
    if (*c.ends) {
      // The opener runs until it is let go: a window that waited for it would have waited a minute.
      EXPECT_FALSE(openedNow().contains("ended")) << "the window waited for the opener";
      EXPECT_TRUE(asker.asked.empty());
      // The watch is a time of the program's own: its end is waited for, however late it comes.
      if (c.pastWatch)
        ASSERT_TRUE(QTest::qWaitFor([&] { return taken.watchesEnded > 0; }, 60000)) << "the watch never ended";
      ASSERT_TRUE(testutil::writeFile(go, {}));
      // Past the opener's end, and the message it leads to.
      EXPECT_TRUE(QTest::qWaitFor([&] { return taken.count > 0; }, 60000)) << "the program did not take the opener's end";
      EXPECT_EQ(openedNow(), (QStringList{faqs, "ended"}));
    }
    if (c.told) {
      ASSERT_EQ(asker.asked.size(), 1u);
      EXPECT_EQ(asker.asked[0].text, "No program on this computer opens " + faqs + ".");
    } else {
      EXPECT_TRUE(asker.asked.empty()) << asker.asked[0].text.toStdString();
    }
  }
}

TEST_F(HelpTest, EachWebCommandOpensItsPageOncePerChoice) {
  const struct {
    const char* command;
    const char* url;
  } cases[] = {
      {"WEBFAQS", "https://stationcraft.example/faqs.html"},
      {"WEB1", "https://stationcraft.example"},
      {"WEB2", "https://stationcraft.example/pricing_specials.html"},
      {"WEB3", "https://stationcraft.example/downloads.html#stationcraft_update"},
  };
  for (const auto& c : cases) {
    urls.opened.clear();
    ASSERT_TRUE(shell->perform(c.command)) << c.command;
    shell->perform(c.command);
    ASSERT_EQ(urls.opened.size(), 2) << c.command;
    EXPECT_EQ(urls.opened[0], QUrl(c.url)) << c.command;
    EXPECT_EQ(urls.opened[1], QUrl(c.url)) << c.command;
  }
}

TEST_F(HelpTest, AboutBoxShowsTheProgramVersionAndEndsOnOk) {
  gui::ScriptedAsker asker;
  QString line, caption;
  asker.answerDialog([&](QDialog& d) {
    caption = d.windowTitle();
    auto* about = dynamic_cast<HELPABOUT*>(&d);
    if (!about) return 0;
    line = about->FIXEDTEXT4->text();
    about->PUSHBUTTON1->click();
    return d.result();
  });
  shell->perform("HELPABOUTDIALOG");
  EXPECT_EQ(caption, "About Stationcraft");
  EXPECT_EQ(line, QString("(Version %1)").arg(STN_VERSION));

  // The Help menu's About item reaches the same dialog.
  asker.answer(gui::Ok);
  shell->MENU()->item(27650)->trigger();
  EXPECT_EQ(asker.asked.back().caption, "About Stationcraft");

  // A program file without a version block gives the line with nothing inside.
  testutil::writeFile(dir.filePath("stncraft"), "no version here");
  EXPECT_EQ(HELPABOUT::versionLine(READFILEVERSION(files::FILESPEC(dir.filePath("stncraft")))), "(Version )");
}

TEST_F(HelpTest, SplashStaysOnTopUntilTheShellIsFirstResized) {
  // As at start: the shell is shown first, then the splash.
  shell->show();
  QApplication::processEvents();
  app.INITIALIZE();
  QApplication::processEvents();
  QPointer<QWidget> splash = OSPLASH();
  ASSERT_FALSE(splash.isNull());
  EXPECT_TRUE(splash->isVisible());
  EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(splash->size(), QSize(332, 506));

  shell->resize(shell->width() + 40, shell->height() + 30);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(splash.isNull());
  // Later resizes find nothing to close.
  shell->resize(shell->width() + 10, shell->height());
  EXPECT_EQ(OSPLASH(), nullptr);
}

// The splash shows the picture the build drew, pixel for pixel what drawing it here makes.
TEST_F(HelpTest, TheSplashShowsThePictureDrawnAtBuildTime) {
  SPLASHSCREEN splash(nullptr);
  const auto* picture = splash.findChild<QLabel*>(QStringLiteral("picture100"));
  ASSERT_NE(picture, nullptr);
  const QImage shown = picture->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), QSize(332, 506));
  EXPECT_EQ(shown, drawSplash());

  // Pixels that do not make a whole picture make none.
  const QByteArray kept = rawPictureData(drawSplash());
  EXPECT_EQ(rawPicture(kept), drawSplash());
  EXPECT_TRUE(rawPicture(kept.left(kept.size() - 1)).isNull());
  EXPECT_TRUE(rawPicture(kept.left(4)).isNull());
  EXPECT_TRUE(rawPicture(rawPictureData(QImage(0, 5, QImage::Format_RGB32))).isNull());
}

TEST_F(HelpTest, TheSplashTimerDestroysTheSplash) {
  QPointer<SPLASHSCREEN> splash = new SPLASHSCREEN(nullptr);
  splash->SHOW();
  splash->TIMER();
  EXPECT_FALSE(splash->isVisible());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(splash.isNull());
}


TEST(Manual, TheInstalledManualIsAReadablePdf) {
  const QString pdf = testpaths::build("/data/sc_manual.pdf");
  ASSERT_TRUE(QFile::exists(pdf));
  const auto text = testutil::run("pdftotext", {pdf, "-"});
  ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
  EXPECT_TRUE(text.out.contains("Stationcraft User Manual"));
  EXPECT_TRUE(text.out.contains("Preferences"));
  EXPECT_TRUE(text.out.contains("The address book"));
  EXPECT_TRUE(text.out.contains("Record in use by another"));
}

// Every section the program opens shows in the manual window on the page its heading
// stands on, inside its chapter: the shell's help topics and each kind's mode sections.
TEST_F(HelpTest, TheManualWindowOpensAtEverySectionTheProgramNames) {
  ASSERT_TRUE(QFile::copy(kInstalledManual, dir.filePath("sc_manual.pdf")));
  const struct {
    const char* command;
    const char* heading;
  } topics[] = {{"HELPUSINGHELP", "Using Help"}, {"HELPCONTENTS", "Contents"}, {"MAINQUICKHELP", "Contents"}};
  for (const auto& c : topics) {
    ASSERT_TRUE(shell->perform(c.command)) << c.command;
    const testutil::HelpShown shown = testutil::helpShown();
    ASSERT_FALSE(shown.path.isEmpty()) << c.command;
    EXPECT_EQ(shown.path.last(), c.heading) << c.command;
    EXPECT_TRUE(shown.headingOnPage) << c.command << " on page " << shown.page;
    EXPECT_TRUE(shown.headingAtTop()) << c.command << " at " << shown.headingAt;
  }
  EXPECT_TRUE(urls.opened.isEmpty());

  const QString modes[] = {"Select Mode", "Text Mode", "Background Mode", "Preview Mode"};
  const QString withModes[] = {"Designing a bookmark", "Designing a door hanger", "Designing business cards",
                               "Designing bingo cards", "Designing envelopes", "Designing address labels"};
  for (const QString& chapter : withModes)
    for (const QString& mode : modes) {
      SCOPED_TRACE((chapter + " / " + mode).toStdString());
      openManualAt(chapter, mode);
      const testutil::HelpShown shown = testutil::helpShown();
      ASSERT_GE(shown.path.size(), 3);
      EXPECT_EQ(shown.path[1], chapter);
      // The post card chapter keeps Background and Preview Mode in one section.
      EXPECT_TRUE(shown.path.last() == mode) << shown.path.join(" / ").toStdString();
      EXPECT_TRUE(shown.headingOnPage) << "page " << shown.page;
      EXPECT_TRUE(shown.headingAtTop()) << shown.headingAt;
    }
  // Chapters without mode sections open at the chapter; the post card chapter's combined
  // section is found for either of its modes.
  const struct {
    const char* chapter;
    const char* mode;
    const char* shown;
  } partial[] = {{"Designing raffle tickets, coupons and numbered pages", "Text Mode",
                  "Designing raffle tickets, coupons and numbered pages"},
                 {"Designing a wallet calendar", "Preview Mode", "Designing a wallet calendar"},
                 {"Designing post cards", "Select Mode", "Select Mode"},
                 {"Designing post cards", "Preview Mode", "Background Mode and Preview Mode"}};
  for (const auto& c : partial) {
    openManualAt(c.chapter, c.mode);
    const testutil::HelpShown shown = testutil::helpShown();
    ASSERT_FALSE(shown.path.isEmpty()) << c.chapter;
    EXPECT_EQ(shown.path.last(), c.shown) << c.chapter << " / " << c.mode;
    EXPECT_TRUE(shown.headingOnPage) << c.chapter << " page " << shown.page;
    EXPECT_TRUE(shown.headingAtTop()) << c.chapter << " at " << shown.headingAt;
  }
  testutil::closeHelp();

  // Without the manual, the FAQ page as Search Index does.
  QFile::remove(dir.filePath("sc_manual.pdf"));
  shell->perform("HELPCONTENTS");
  ASSERT_EQ(urls.opened.size(), 1);
  EXPECT_EQ(urls.opened[0], QUrl("https://stationcraft.example/faqs.html"));
}

TEST_F(HelpTest, TheManualWindowListsItsHeadingsFindsWordsAndPrints) {
  ASSERT_TRUE(QFile::copy(kInstalledManual, dir.filePath("sc_manual.pdf")));
  shell->perform("HELPINDEX");
  gui::HelpWindow* w = gui::HelpWindow::instance(false);
  ASSERT_NE(w, nullptr);
  // The page is drawn: dark text on it once the view has rendered it.
  auto* pages = w->findChild<QWidget*>("Pages");
  ASSERT_NE(pages, nullptr);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        const QImage shot = pages->grab().toImage();
        for (int y = 0; y < shot.height(); y += 2)
          for (int x = 0; x < shot.width(); x += 2)
            if (shot.pixelColor(x, y).lightness() < 80) return true;
        return false;
      },
      60000));
  // The outline holds the chapters; a click on one opens it.
  QAbstractItemModel* outline = w->outline()->model();
  const QModelIndex title = outline->index(0, 0);
  EXPECT_EQ(title.data(Qt::DisplayRole).toString(), "Stationcraft User Manual");
  QModelIndex preferences;
  for (int r = 0; r < outline->rowCount(title); ++r)
    if (outline->index(r, 0, title).data().toString() == "Preferences") preferences = outline->index(r, 0, title);
  ASSERT_TRUE(preferences.isValid());
  w->outline()->scrollTo(preferences);
  QTest::mouseClick(w->outline()->viewport(), Qt::LeftButton, {}, w->outline()->visualRect(preferences).center());
  EXPECT_EQ(testutil::helpShown().path.last(), "Preferences");
  EXPECT_TRUE(testutil::helpShown().headingOnPage);
  EXPECT_TRUE(testutil::helpShown().headingAtTop()) << testutil::helpShown().headingAt;

  // Find: typed into the box, Enter goes to the next page that holds the words.
  w->findBox()->setText("Record in use by another");
  QTest::keyClick(w->findBox(), Qt::Key_Return);
  const auto page = testutil::run("pdftotext", {"-f", QString::number(w->currentPage() + 1), "-l",
                                                QString::number(w->currentPage() + 1), w->file(), "-"});
  EXPECT_TRUE(page.out.contains("Record in use by another")) << w->currentPage();
  EXPECT_FALSE(w->find("no such words in the manual"));

  // Print: the printer the user chooses gets every page.
  const QString pdf = dir.filePath("printed.pdf");
  gui::ScriptedAsker asker;
  asker.answerDialog([&](QDialog& d) {
    auto* p = dynamic_cast<QPrintDialog*>(&d);
    if (!p) return 0;
    p->printer()->setOutputFormat(QPrinter::PdfFormat);
    p->printer()->setOutputFileName(pdf);
    return 1;
  });
  ASSERT_TRUE(w->print());
  const auto info = testutil::run("pdfinfo", {pdf});
  EXPECT_TRUE(info.out.contains(QByteArray("Pages:           ") + QByteArray::number(w->document()->pageCount())))
      << info.out.toStdString();
  asker.answer(0);
  EXPECT_FALSE(w->print());
  testutil::closeHelp();
}

// Every section the program opens is a named destination of the built manual, on the
// page where its heading stands; a kind's mode sections are named within its chapter.
TEST(Manual, TheSectionsTheProgramOpensAreNamedDestinations) {
  const QString pdf = testpaths::build("/data/sc_manual.pdf");
  const auto dests = testutil::run("pdfinfo", {"-dests", pdf});
  ASSERT_EQ(dests.exitCode, 0) << dests.err.toStdString();
  const QString modes[] = {"Select Mode", "Text Mode", "Background Mode", "Preview Mode"};
  QList<std::pair<QString, QString>> sections = {{"", "Using Help"}, {"", "Contents"}};
  for (const QString& chapter :
       {QString(), QStringLiteral("Designing a bookmark"), QStringLiteral("Designing a door hanger"),
        QStringLiteral("Designing business cards"), QStringLiteral("Designing bingo cards"),
        QStringLiteral("Designing envelopes"), QStringLiteral("Designing address labels")})
    for (const QString& mode : modes) sections.append({chapter, mode});
  for (const auto& [chapter, heading] : sections) {
    const QString name =
        chapter.isEmpty() ? manualDestination(heading) : manualDestination(chapter) + "." + manualDestination(heading);
    const QRegularExpression line("^\\s*(\\d+) \\[ XYZ\\s+0\\s+(\\d+) null\\s*\\] \"" +
                                      QRegularExpression::escape(name) + "\"$",
                                  QRegularExpression::MultilineOption);
    const auto m = line.match(QString::fromUtf8(dests.out));
    ASSERT_TRUE(m.hasMatch()) << name.toStdString() << "\n" << dests.out.toStdString();
    // The heading's words stand just below the destination's top on that page.
    const QString page = m.captured(1);
    const auto text = testutil::run("pdftotext", {"-f", page, "-l", page, "-bbox", pdf, "-"});
    const double top = 792 - m.captured(2).toDouble();
    const QString first = heading.section(' ', 0, 0);
    const QRegularExpression word("yMin=\"([0-9.]+)\"[^>]*>" + first + "<");
    bool found = false;
    for (auto it = word.globalMatch(QString::fromUtf8(text.out)); it.hasNext();)
      if (std::abs(it.next().captured(1).toDouble() - top) < 12) found = true;
    EXPECT_TRUE(found) << name.toStdString() << " not at " << top << " on page " << page.toStdString();
    // A chapter's sections are its own, after its heading, not the first ones of the manual.
    if (!chapter.isEmpty()) {
      const auto c = QRegularExpression("^\\s*(\\d+) \\[ XYZ\\s+0\\s+(\\d+) null\\s*\\] \"" +
                                            manualDestination(chapter) + "\"$",
                                        QRegularExpression::MultilineOption)
                         .match(QString::fromUtf8(dests.out));
      ASSERT_TRUE(c.hasMatch()) << chapter.toStdString();
      const auto at = [](const QRegularExpressionMatch& r) {
        return std::pair(r.captured(1).toInt(), -r.captured(2).toInt());
      };
      EXPECT_GT(at(m), at(c)) << name.toStdString();
    }
  }
}

namespace {
// Every entry of the outline, in reading order.
QModelIndexList allEntries(const QAbstractItemModel* m, const QModelIndex& parent = {}) {
  QModelIndexList out;
  for (int row = 0; row < m->rowCount(parent); ++row) {
    out << m->index(row, 0, parent);
    out << allEntries(m, m->index(row, 0, parent));
  }
  return out;
}

gui::HelpWindow* openActive(STANDARDSHELLWINDOW& shell, const char* command) {
  shell.perform(command);
  gui::HelpWindow* w = gui::HelpWindow::instance(false);
  if (!w) return nullptr;
  w->activateWindow();
  return QTest::qWaitForWindowActive(w) ? w : nullptr;
}
}  // namespace

// A click on any entry of the outline shows its heading at the top of the view: in reading
// order (several on one page), and once more on an entry already open.
TEST_F(HelpTest, EveryOutlineEntryShowsItsHeadingAtTheTopOfTheView) {
  ASSERT_TRUE(QFile::copy(kInstalledManual, dir.filePath("sc_manual.pdf")));
  gui::HelpWindow* w = openActive(*shell, "HELPINDEX");
  ASSERT_NE(w, nullptr);
  QTreeView* outline = w->outline();
  outline->expandAll();
  QModelIndexList entries = allEntries(outline->model());
  ASSERT_GT(entries.size(), 40);
  entries << entries[5];
  for (const QModelIndex& entry : entries) {
    const QString title = entry.data().toString();
    outline->scrollTo(entry);
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, outline->visualRect(entry).center());
    const testutil::HelpShown shown = testutil::helpShown();
    ASSERT_FALSE(shown.path.isEmpty()) << title.toStdString();
    EXPECT_EQ(shown.path.last(), title);
    EXPECT_TRUE(shown.headingAtTop()) << title.toStdString() << " at " << shown.headingAt;
    // The page box names the heading's page.
    EXPECT_EQ(w->pageBox()->value(), entry.data(int(QPdfBookmarkModel::Role::Page)).toInt() + 1);
  }
  testutil::closeHelp();
}

// Zoom by its box and by Ctrl++, Ctrl+= and Ctrl+-, back to the page width by Ctrl+0: the pages
// show at that size, and the section's heading stays at the top.
TEST_F(HelpTest, TheManualZoomsByKeysAndByItsBoxKeepingTheSectionAtTheTop) {
  ASSERT_TRUE(QFile::copy(kInstalledManual, dir.filePath("sc_manual.pdf")));
  gui::HelpWindow* w = openManualAt("Designing envelopes", "Select Mode");
  ASSERT_NE(w, nullptr);
  // Wide enough for a page at twice its printed size.
  w->resize(1500, 560);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  const int page = w->currentPage();
  const auto* view = w->findChild<QAbstractScrollArea*>("Pages");
  const double inch = view->logicalDpiX() / 72.0;
  const testutil::HelpViewShows fit = testutil::helpViewShows(w, page);
  ASSERT_TRUE(fit.matched);
  EXPECT_TRUE(testutil::helpShown().headingAtTop()) << testutil::helpShown().headingAt;

  const struct {
    std::function<void()> act;
    const char* box;
    double zoom;  // 0: the page width
  } steps[] = {
      {[&] { w->zoomBox()->setCurrentIndex(w->zoomBox()->findText("50%")); }, "50%", 0.5},
      {[&] { QTest::keyClick(w, Qt::Key_Plus, Qt::ControlModifier); }, "75%", 0.75},
      {[&] { QTest::keyClick(w, Qt::Key_Equal, Qt::ControlModifier); }, "100%", 1},
      {[&] { QTest::keyClick(w, Qt::Key_Minus, Qt::ControlModifier); }, "75%", 0.75},
      {[&] { QTest::keyClick(w, Qt::Key_0, Qt::ControlModifier); }, "Page width", 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.box);
    step.act();
    EXPECT_EQ(w->zoomBox()->currentText(), step.box);
    const testutil::HelpViewShows now = testutil::helpViewShows(w, page);
    ASSERT_TRUE(now.matched);
    const double want = step.zoom > 0 ? step.zoom * inch : fit.scale;
    EXPECT_NEAR(now.scale, want, 1.0 / 300);
    const testutil::HelpShown shown = testutil::helpShown();
    EXPECT_EQ(shown.path.last(), "Select Mode");
    EXPECT_TRUE(shown.headingAtTop()) << shown.headingAt;
  }
  // From the page width, Ctrl++ goes to the next size up.
  QTest::keyClick(w, Qt::Key_Plus, Qt::ControlModifier);
  const QString up = w->zoomBox()->currentText();
  ASSERT_TRUE(up.endsWith('%')) << up.toStdString();
  EXPECT_GT(up.chopped(1).toDouble() / 100 * inch, fit.scale);
  testutil::closeHelp();
}

// The page box shows the page at the top of the view and takes one to go to.
TEST_F(HelpTest, ThePageBoxGoesToAPageAndFollowsTheView) {
  ASSERT_TRUE(QFile::copy(kInstalledManual, dir.filePath("sc_manual.pdf")));
  gui::HelpWindow* w = openActive(*shell, "HELPINDEX");
  ASSERT_NE(w, nullptr);
  QSpinBox* box = w->pageBox();
  EXPECT_EQ(box->text(), QString("1 of %1").arg(w->document()->pageCount()));
  const auto pageTopShows = [&](int page) {
    const testutil::HelpViewShows at = testutil::helpViewShows(w, page);
    return at.matched && at.top >= 0 && at.top <= 12;
  };
  EXPECT_TRUE(pageTopShows(0));
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, "5");
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_TRUE(pageTopShows(4));
  EXPECT_EQ(w->currentPage(), 4);
  QTest::keyClick(box, Qt::Key_Up);
  EXPECT_TRUE(pageTopShows(5));
  EXPECT_EQ(box->text(), QString("6 of %1").arg(w->document()->pageCount()));
  // Scrolled on by a page's height, the box follows.
  const testutil::HelpViewShows six = testutil::helpViewShows(w, 5);
  QScrollBar* down = w->findChild<QAbstractScrollArea*>("Pages")->verticalScrollBar();
  down->setValue(down->value() + testutil::helpViewShows(w, 6).top - six.top);
  EXPECT_TRUE(pageTopShows(6));
  EXPECT_EQ(box->value(), 7);
  testutil::closeHelp();
}

// Find marks each match in turn where it shows, on one page and across pages, in reading order.
TEST_F(HelpTest, FindShowsAndMarksEachMatchInTurn) {
  ASSERT_TRUE(QFile::copy(kInstalledManual, dir.filePath("sc_manual.pdf")));
  gui::HelpWindow* w = openActive(*shell, "HELPINDEX");
  ASSERT_NE(w, nullptr);
  // The matches as pdftotext reads the file: "Select" and "Mode" side by side on a line.
  struct Match {
    int page;
    QRectF box;
  };
  std::vector<Match> matches;
  const auto pages = testutil::pdfWords(w->file());
  for (int p = 0; p < int(pages.size()); ++p)
    for (size_t i = 0; i + 1 < pages[size_t(p)].words.size(); ++i) {
      const testutil::PdfWord& a = pages[size_t(p)].words[i];
      const testutil::PdfWord& b = pages[size_t(p)].words[i + 1];
      if (a.text.compare("select", Qt::CaseInsensitive) == 0 && b.text.startsWith("mode", Qt::CaseInsensitive) &&
          std::abs(a.yMin - b.yMin) < 2)
        matches.push_back({p, QRectF(QPointF(a.xMin, a.yMin), QPointF(b.xMin + 4 * (b.xMax - b.xMin) / b.text.size(), b.yMax))});
    }
  ASSERT_GE(matches.size(), 4u);
  ASSERT_EQ(matches[0].page, matches[1].page);
  QTest::keyClick(w, Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(w->findBox()->hasFocus());
  QTest::keyClicks(w->findBox(), "select mode");
  for (size_t n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    if (n == 0) QTest::keyClick(w->findBox(), Qt::Key_Return);
    else QTest::keyClick(w, Qt::Key_F3);
    const testutil::HelpViewShows shows = testutil::helpViewShows(w, matches[n].page);
    ASSERT_TRUE(shows.matched);
    // The mark covers the words, inside the view.
    ASSERT_FALSE(shows.changed.isEmpty());
    EXPECT_TRUE(QRect(QPoint(), shows.view).contains(shows.changed));
    const QRectF marked((shows.changed.left() - shows.left) / shows.scale, (shows.changed.top() - shows.top) / shows.scale,
                        shows.changed.width() / shows.scale, shows.changed.height() / shows.scale);
    EXPECT_TRUE(marked.adjusted(-3, -3, 3, 3).contains(matches[n].box)) << marked.x() << "," << marked.y();
    EXPECT_LT(marked.width(), matches[n].box.width() + 12);
  }
  // Words the manual does not hold: the window stays as it was.
  EXPECT_FALSE(w->find("no such words in the manual"));
  EXPECT_FALSE(testutil::helpViewShows(w, matches[3].page).changed.isEmpty());
  testutil::closeHelp();
}

// Find Next walks every match of the manual in reading order from the one marked last, across
// pages, then round to the first; Find Previous walks back. It starts with the view's top on
// a page without the word and matches in sight on the page below, where Find once marked the
// first of them for ever.
TEST_F(HelpTest, FindNextAndPreviousWalkEveryMatchAcrossPages) {
  ASSERT_TRUE(QFile::copy(kInstalledManual, dir.filePath("sc_manual.pdf")));
  gui::HelpWindow* w = openActive(*shell, "HELPINDEX");
  ASSERT_NE(w, nullptr);
  // Every place the manual holds the letters, inside words too, as pdftotext reads the file.
  const QString word = "band";
  struct Match {
    int page;
    QRectF box;
  };
  std::vector<Match> matches;
  const auto pages = testutil::pdfWords(w->file());
  for (int p = 0; p < int(pages.size()); ++p)
    for (const testutil::PdfWord& x : pages[size_t(p)].words)
      for (qsizetype at = x.text.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
           at = x.text.indexOf(word, at + 1, Qt::CaseInsensitive)) {
        const double letter = (x.xMax - x.xMin) / x.text.size();
        matches.push_back({p, QRectF(QPointF(x.xMin + at * letter, x.yMin), QPointF(x.xMin + (at + word.size()) * letter, x.yMax))});
      }
  // The first page with the word whose page above has none.
  const auto below = std::find_if(matches.begin(), matches.end(), [&](const Match& m) {
    return m.page > 0 && std::none_of(matches.begin(), matches.end(), [&](const Match& o) { return o.page == m.page - 1; });
  });
  ASSERT_NE(below, matches.end());
  const int page = below->page;
  std::rotate(matches.begin(), below, matches.end());
  ASSERT_GE(matches.size(), 4u);
  ASSERT_EQ(matches[1].page, page);
  ASSERT_NE(matches.front().page, matches.back().page);
  // The view's top a quarter of the view above that page.
  w->pageBox()->setValue(page + 1);
  QScrollBar* down = w->findChild<QAbstractScrollArea*>("Pages")->verticalScrollBar();
  down->setValue(down->value() - w->findChild<QAbstractScrollArea*>("Pages")->viewport()->height() / 4);
  ASSERT_EQ(w->currentPage(), page - 1);
  // The match the view marks: the one nearest the changed pixels on its page.
  const auto marked = [&](int page) -> int {
    const testutil::HelpViewShows shows = testutil::helpViewShows(w, page);
    if (!shows.matched || shows.changed.isEmpty()) return -1;
    const QPointF centre((shows.changed.center().x() - shows.left) / shows.scale,
                         (shows.changed.center().y() - shows.top) / shows.scale);
    int nearest = -1;
    for (int n = 0; n < int(matches.size()); ++n)
      if (matches[size_t(n)].page == page &&
          (nearest < 0 || QLineF(centre, matches[size_t(n)].box.center()).length() <
                              QLineF(centre, matches[size_t(nearest)].box.center()).length()))
        nearest = n;
    return nearest;
  };
  QTest::keyClick(w, Qt::Key_F, Qt::ControlModifier);
  QTest::keyClicks(w->findBox(), word);
  QTest::keyClick(w->findBox(), Qt::Key_Return);
  EXPECT_EQ(marked(matches[0].page), 0);
  // The match was in sight, so the view stays: the mark is on the page below the top.
  ASSERT_EQ(w->currentPage(), page - 1);
  // Enter and F3 on through all of them, and round to the first.
  for (size_t n = 1; n <= matches.size(); ++n) {
    const size_t want = n % matches.size();
    if (n % 2) QTest::keyClick(w->findBox(), Qt::Key_Return);
    else QTest::keyClick(w, Qt::Key_F3);
    EXPECT_EQ(marked(matches[want].page), int(want)) << "press " << n << " on page " << matches[want].page;
  }
  // Back by Shift+F3: round to the last, then the one before it.
  for (const size_t want : {matches.size() - 1, matches.size() - 2}) {
    QTest::keyClick(w, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(marked(matches[want].page), int(want));
  }
  // Once the user has moved the view away from the mark, Find goes on from the page at the top.
  w->pageBox()->setValue(matches[0].page + 1);
  QTest::keyClick(w, Qt::Key_F3);
  EXPECT_EQ(marked(matches[0].page), 0);
  testutil::closeHelp();
}

// Escape closes the manual window, from the find box as from the pages.
TEST_F(HelpTest, EscapeClosesTheManualWindow) {
  ASSERT_TRUE(QFile::copy(kInstalledManual, dir.filePath("sc_manual.pdf")));
  for (const bool inFindBox : {true, false}) {
    QPointer<gui::HelpWindow> w = openActive(*shell, "HELPINDEX");
    ASSERT_FALSE(w.isNull());
    QWidget* at = inFindBox ? static_cast<QWidget*>(w->findBox()) : w->findChild<QAbstractScrollArea*>("Pages");
    at->setFocus();
    QTest::keyClick(at, Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull()) << inFindBox;
    if (w) delete w;
  }
}

// The manual window opens centred on the shell, once: moved, it stays where the user put it.
TEST_F(HelpTest, TheManualWindowOpensCentredOnTheShell) {
  ASSERT_TRUE(QFile::copy(kInstalledManual, dir.filePath("sc_manual.pdf")));
  shell->setGeometry(60, 50, 520, 420);
  shell->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(shell.get()));
  // Smaller than the shell, so that centred is inside the screen.
  gui::HelpWindow* w = gui::HelpWindow::instance();
  ASSERT_TRUE(w->load(dir.filePath("sc_manual.pdf")));
  w->resize(360, 280);
  shell->perform("HELPINDEX");
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  const QPoint off = w->frameGeometry().center() - shell->frameGeometry().center();
  EXPECT_LE(off.manhattanLength(), 2) << off.x() << "," << off.y();
  w->move(10, 10);
  shell->perform("HELPCONTENTS");
  EXPECT_EQ(w->pos(), QPoint(10, 10));
  testutil::closeHelp();
}

// An outline entry too long for the outline shows its whole title as a tool tip.
TEST_F(HelpTest, AnOutlineEntryTheOutlineCutsShowsWholeAsATooltip) {
  ASSERT_TRUE(QFile::copy(kInstalledManual, dir.filePath("sc_manual.pdf")));
  gui::HelpWindow* w = openActive(*shell, "HELPINDEX");
  ASSERT_NE(w, nullptr);
  auto* split = qobject_cast<QSplitter*>(w->centralWidget());
  ASSERT_NE(split, nullptr);
  split->setSizes({160, w->width() - 160});
  QTreeView* outline = w->outline();
  outline->expandAll();
  QApplication::processEvents();
  int cut = 0;
  for (const QModelIndex& entry : allEntries(outline->model())) {
    outline->scrollTo(entry);
    const QRect r = outline->visualRect(entry);
    const QString title = entry.data().toString();
    QToolTip::hideText();
    QHelpEvent ask(QEvent::ToolTip, r.center(), outline->viewport()->mapToGlobal(r.center()));
    QApplication::sendEvent(outline->viewport(), &ask);
    if (r.left() + outline->fontMetrics().horizontalAdvance(title) > outline->viewport()->width()) {
      ++cut;
      EXPECT_EQ(QToolTip::text(), title);
    }
  }
  EXPECT_GT(cut, 3);
  QToolTip::hideText();
  testutil::closeHelp();
}

#include "help_test.moc"
