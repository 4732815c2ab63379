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
#include <QTemporaryDir>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

#include "benchkit.h"
#include "designers/bookmarks/bookmarks.h"
#include "gui/ask.h"
#include "layouts/descriptor.h"
#include "merge/mergetokens.h"

namespace {

const benchkit::FormRow kBookmarkForm{{"FOID", "BK01"}, {"FODE", "Bookmarks 1 up"}, {"FORI", "P"}, {"FSID", "S"},
                                      {"FHIG", 11},     {"FWID", 8.5},              {"SUBH", 6.5}, {"SUBW", 2.0},
                                      {"NSUB", 1},      {"SCAL", 1},                {"SHIG", 576}, {"SWID", 144},
                                      {"X1UP", 0.25},   {"Y1UP", 2.0}};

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
  if (!benchkit::dataFolderWithForm(dir, kBookmarkForm)) return 1;
  gui::ScriptedAsker asker;
  designers::registerBookmarks();
  auto* shellWindow = benchkit::showShell(app);
  auto* d = benchkit::openDesigner<designers::BOOKMARKS>(*shellWindow, asker, 27627);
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
  const merge::MergeRec record = merge::MergeRec::fromValues(
      {"Smith", "Zoë", "Acme", "1 Main St", "", "Köln", "ON", "K1A 0B1", "6135551234"});
  timer.restart();
  merge::MERGEDOCUMENT(document, record);
  const qint64 mergeMs = timer.elapsed();
  const bool whole = !merge::HASMERGETOKEN(document.toPlainText());
  std::printf("merge: %d tokens replaced in %lld ms%s\n", tokens, static_cast<long long>(mergeMs),
              whole ? "" : " (tokens left over!)");
  return whole ? 0 : 1;
}
