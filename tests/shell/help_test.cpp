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
#include "shell/helpabout.h"
#include "shell/helpcommands.h"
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

TEST(Manual, ItsIndexNamesThePageEachModeSectionOfAKindPrintsOn) {
  const QString pdf = QStringLiteral(STN_BUILD_DIR "/data/sc_manual.pdf");
  const QString index = QStringLiteral(STN_BUILD_DIR "/data/sc_manual.idx");
  for (const char* k : {"Designing business cards", "Designing bingo cards", "Designing envelopes"}) {
    const QString kind = QString::fromLatin1(k);
    ASSERT_GT(manualPage(index, {}, kind), 0) << k;
    for (const char* heading : {"Select Mode", "Text Mode", "Background Mode", "Preview Mode"}) {
      const int page = manualPage(index, kind, QString::fromLatin1(heading));
      ASSERT_GT(page, 0) << k << ": " << heading;
      EXPECT_GE(page, manualPage(index, {}, kind)) << k << ": " << heading;
      const auto text =
          testutil::run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
      ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
      EXPECT_TRUE(text.out.contains(heading)) << k << ": " << heading << " on page " << page;
    }
    EXPECT_EQ(manualPage(index, kind, QStringLiteral("No such section")), 0);
  }
}

#include "help_test.moc"
