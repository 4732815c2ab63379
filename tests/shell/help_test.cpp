#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "files/datafolder.h"
#include "gui/ask.h"
#include "shell/app.h"
#include "shell/fileversion.h"
#include "shell/helpcommands.h"
#include <QRegularExpression>
#include <cmath>
#include "shell/helpabout.h"
#include <QFile>
#include "shell/shellwindow.h"
#include "shell/shellmenu.h"
#include "shell/splash.h"
#include "support/testutil.h"

using namespace shell;

namespace {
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

TEST_F(HelpTest, SearchIndexOpensTheManualOrElseTheFaqPage) {
  ASSERT_TRUE(shell->perform("HELPINDEX"));
  ASSERT_EQ(urls.opened.size(), 1);
  EXPECT_EQ(urls.opened[0], QUrl("https://stationcraft.example/faqs.html"));

  testutil::writeFile(dir.filePath("sc_manual.pdf"), "%PDF-1.4\n");
  shell->perform("HELPINDEX");
  ASSERT_EQ(urls.opened.size(), 2);
  EXPECT_TRUE(urls.opened[1].isLocalFile());
  EXPECT_EQ(urls.opened[1].toLocalFile(), files::dataFolder() + "sc_manual.pdf");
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

TEST_F(HelpTest, HelpTopicsOpenTheManualAtTheirSection) {
  testutil::writeFile(dir.filePath("sc_manual.pdf"), "%PDF-1.4\n");
  const struct {
    const char* command;
    const char* destination;
  } cases[] = {{"HELPUSINGHELP", "UsingHelp"}, {"HELPCONTENTS", "Contents"}, {"MAINQUICKHELP", "Contents"}};
  for (const auto& c : cases) {
    urls.opened.clear();
    ASSERT_TRUE(shell->perform(c.command)) << c.command;
    ASSERT_EQ(urls.opened.size(), 1) << c.command;
    EXPECT_EQ(urls.opened[0].toLocalFile(), files::dataFolder() + "sc_manual.pdf") << c.command;
    EXPECT_EQ(urls.opened[0].fragment(), QString("nameddest=") + c.destination) << c.command;
  }
  // Without the manual, the FAQ page as Search Index does.
  QFile::remove(dir.filePath("sc_manual.pdf"));
  urls.opened.clear();
  shell->perform("HELPCONTENTS");
  ASSERT_EQ(urls.opened.size(), 1);
  EXPECT_EQ(urls.opened[0], QUrl("https://stationcraft.example/faqs.html"));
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
