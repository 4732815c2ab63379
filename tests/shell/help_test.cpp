#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include "testpaths.h"

#include "files/datafolder.h"
#include "gui/ask.h"
#include "gui/helpwindow.h"
#include "shell/fileversion.h"
#include "shell/helpcommands.h"
#include "shell/shellapp.h"
#include <QAbstractItemModel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QTreeView>
#include <QRegularExpression>
#include <cmath>
#include "shell/helpabout.h"
#include <QFile>
#include "shell/shellmenu.h"
#include "shell/previewart.h"
#include "shell/rawpicture.h"
#include "shell/splashscreen.h"
#include "shell/standardshellwindow.h"
#include "support/testutil.h"

using namespace shell;

namespace {
const QString kInstalledManual = QStringLiteral(STN_BUILD_DIR "/data/sc_manual.pdf");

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
  EXPECT_FALSE(openDocument(QUrl("https://stationcraft.example/faqs.html")));
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].text, "No program on this computer opens https://stationcraft.example/faqs.html.");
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
  const QString pdf = QStringLiteral(STN_BUILD_DIR "/data/sc_manual.pdf");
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
  bool drawn = false;
  for (int i = 0; i < 300 && !drawn; ++i) {
    QTest::qWait(10);
    const QImage shot = pages->grab().toImage();
    for (int y = 0; y < shot.height() && !drawn; y += 2)
      for (int x = 0; x < shot.width() && !drawn; x += 2) drawn = shot.pixelColor(x, y).lightness() < 80;
  }
  EXPECT_TRUE(drawn);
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
  const QString pdf = QStringLiteral(STN_BUILD_DIR "/data/sc_manual.pdf");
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

#include "help_test.moc"
