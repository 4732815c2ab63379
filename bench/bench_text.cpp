// Two text jobs that must stay linear in the length of the text:
//  - "open": the bookmark designer opens a layout whose text block holds one paragraph of
//    about 2 MB (its slots loaded as a layout's are), paints its canvas, and goes through
//    Text Mode and Preview Mode, painting each;
//  - "merge": one address is merged into a block whose text holds 100,000 merge tokens.
// Prints the time of each.
//
//   bench_text [megabytes] [tokens]

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

#include "db/table.h"
#include "designers/bookmarks/bookmarks.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "layouts/descriptor.h"
#include "layouts/formats.h"
#include "layouts/layouts.h"
#include "layouts/preferences.h"
#include "merge/mergetokens.h"
#include "shell/app.h"
#include "shell/shellmenu.h"
#include "shell/shellwindow.h"

namespace {

bool writeForm(const QString& path) {
  if (!db::Table::create(path, layouts::FORMATS::STRUCTURE())) return false;
  db::Table t;
  if (!t.open(path, false)) return false;
  const bool ok = t.append() && t.put("FOID", "BK01") && t.put("FODE", "Bookmarks 1 up") && t.put("FORI", "P") &&
                  t.put("FSID", "S") && t.put("FHIG", 11) && t.put("FWID", 8.5) && t.put("SUBH", 6.5) &&
                  t.put("SUBW", 2.0) && t.put("NSUB", 1) && t.put("SCAL", 1) && t.put("SHIG", 576) &&
                  t.put("SWID", 144) && t.put("X1UP", 0.25) && t.put("Y1UP", 2.0);
  t.close();
  return ok;
}

// One paragraph of words, with a bold word now and then, as a user's RTF stores it.
QString longParagraph(double megabytes) {
  QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\f0\\fs20 ";
  const QByteArray words = "Gr\\'fc\\'dfe from the long paragraph of a bookmark, {\\b bold} and plain ";
  const qsizetype target = qsizetype(megabytes * 1024 * 1024);
  while (rtf.size() < target) rtf += words;
  rtf += "\\par}";
  return QString::fromLatin1(rtf);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  shell::APP app;
  const double megabytes = argc > 1 ? std::atof(argv[1]) : 2.0;
  const int tokens = argc > 2 ? std::atoi(argv[2]) : 100000;

  QTemporaryDir dir;
  files::setDataFolder(dir.path() + "/");
  layouts::SETDEFAULTPREFERENCES();
  if (!writeForm(dir.filePath("formats.dbf")) ||
      !db::Table::create(dir.filePath("layout.dbf"), layouts::layoutStructure()) ||
      !db::Table::create(dir.filePath("sysset.dbf"), layouts::PREFERENCESSTRUCTURE())) {
    std::fprintf(stderr, "cannot write the tables\n");
    return 1;
  }
  gui::ScriptedAsker asker;
  designers::registerBookmarks();
  auto* shellWindow = new shell::STANDARDSHELLWINDOW(&app);
  shellWindow->resize(1000, 800);
  shellWindow->show();
  asker.answerDialog([](QDialog& q) {
    q.findChild<QPushButton*>("PUSHBUTTON5")->click();
    return q.result();
  });
  shellWindow->MENU()->item(27627)->trigger();
  auto* d = shellWindow->ACHILDWINDOWS().isEmpty()
                ? nullptr
                : qobject_cast<designers::BOOKMARKS*>(shellWindow->ACHILDWINDOWS().last());
  if (!d) {
    std::fprintf(stderr, "no bookmark window\n");
    return 1;
  }
  const QString stored = longParagraph(megabytes);
  layouts::Descriptor block = layouts::Descriptor::newTextBlock(0, 0);
  block.setGeometry(10, 160, 124, 400);
  d->DOC.ALAYOUT[1].descriptor = block;
  d->DOC.ALAYOUT[1].text = stored;

  QElapsedTimer timer;
  timer.start();
  d->RELOAD_();
  QApplication::processEvents();
  (void)d->grab();
  const qint64 openMs = timer.elapsed();
  d->EDITFORM();
  QApplication::processEvents();
  (void)d->grab();
  const qint64 textMs = timer.elapsed() - openMs;
  d->FORMVIEW();
  QApplication::processEvents();
  (void)d->grab();
  const qint64 previewMs = timer.elapsed() - openMs - textMs;
  std::printf("open: a %.1f MB one-paragraph block (%lld characters) loaded and painted in %lld ms; "
              "Text Mode %lld ms, Preview Mode %lld ms\n",
              double(stored.size()) / (1024 * 1024), static_cast<long long>(stored.size()),
              static_cast<long long>(openMs), static_cast<long long>(textMs), static_cast<long long>(previewMs));

  QString text;
  text.reserve(qsizetype(tokens) * 20);
  const char* names[] = {"<|LASTNAME|>", "<|FIRSTNAME|>", "<|CITY|>", "<|ZIP|>"};
  for (int i = 0; i < tokens; ++i) text += QLatin1String(names[i % 4]) + QLatin1String(" and ");
  QTextDocument document;
  document.setPlainText(text);
  const merge::MERGEREC record = merge::MERGEREC::fromValues(
      {"Smith", "Zoë", "Acme", "1 Main St", "", "Köln", "ON", "K1A 0B1", "6135551234"});
  timer.restart();
  merge::MERGEDOCUMENT(document, record);
  const qint64 mergeMs = timer.elapsed();
  const bool whole = !merge::HASMERGETOKEN(document.toPlainText());
  std::printf("merge: %d tokens replaced in %lld ms%s\n", tokens, static_cast<long long>(mergeMs),
              whole ? "" : " (tokens left over!)");
  return whole ? 0 : 1;
}
