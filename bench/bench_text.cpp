// Two text jobs that must stay linear in the length of the text:
//  - "open": a bookmark layout whose text block holds one long paragraph is saved by the
//    designer, then opened through the Selection menu and the layout selection as the user
//    does (the window shown and painted), and put into Text Mode (painted again), where a
//    letter is typed at the text's end (the block painted again). Each round times the
//    opening, Text Mode and the letter separately, one after the other, and checks what the
//    user then has: the block's editor holds every character of the paragraph, Ctrl+End takes
//    the caret to its last word, the block marks that it holds more than it shows, and the
//    letter ends the text. Five rounds unless told, for each size.
//  - "merge": one address is merged into a block whose text holds 100,000 merge tokens.
// Prints every round and the medians; fails when a text is not whole.
//
//   bench_text [megabytes...] [--tokens N] [--rounds N]     (default 0.5 1 2)

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

#include "benchkit.h"
#include "canvas/multirich.h"
#include "db/table.h"
#include "designers/bookmarks/bookmarks.h"
#include "designers/common/modes.h"
#include "gui/ask.h"
#include "layoutdialogs/savelayout.h"
#include "layoutdialogs/selectlayout.h"
#include "layouts/descriptor.h"
#include "merge/mergetokens.h"

namespace {

const benchkit::FormRow kBookmarkForm{{"FOID", "BK01"}, {"FODE", "Bookmarks 1 up"}, {"FORI", "P"}, {"FSID", "S"},
                                      {"FHIG", 11},     {"FWID", 8.5},              {"SUBH", 6.5}, {"SUBW", 2.0},
                                      {"NSUB", 1},      {"SCAL", 1},                {"SHIG", 576}, {"SWID", 144},
                                      {"X1UP", 0.25},   {"Y1UP", 2.0}};

// One paragraph of words, with a bold word now and then, as a user's RTF stores it, and
// the text the user reads in it; the last word is numbered so that no earlier one passes for it.
struct Paragraph {
  QString rtf;
  QString plain;
  QString lastWord;
};

Paragraph longParagraph(double megabytes) {
  QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\f0\\fs20 ";
  const QByteArray words = "Gr\\'fc\\'dfe from the long paragraph of a bookmark, {\\b bold} and plain ";
  const QString plainWords = QStringLiteral("Grüße from the long paragraph of a bookmark, bold and plain ");
  Paragraph p;
  const qsizetype target = qsizetype(megabytes * 1024 * 1024);
  while (rtf.size() < target) {
    rtf += words;
    p.plain += plainWords;
  }
  p.lastWord = QStringLiteral("Ending%1").arg(p.plain.size());
  rtf += p.lastWord.toLatin1() + "\\par}";
  p.plain += p.lastWord;
  p.rtf = QString::fromLatin1(rtf);
  return p;
}

void settle() {
  for (int i = 0; i < 3; ++i) {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
}

void closeDesigner(designers::BOOKMARKS* d) {
  d->DOC.LCHANGE = false;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(d->parentWidget())) sub->close();
  settle();
}

// Saves a layout holding the paragraph in one block under `name`, made and saved by the window.
bool saveLayout(shell::STANDARDSHELLWINDOW& shellWindow, gui::ScriptedAsker& asker, const QString& name,
                const QString& rtf) {
  auto* d = benchkit::openDesigner<designers::BOOKMARKS>(shellWindow, asker, 27627);
  if (!d) return false;
  layouts::Descriptor block = layouts::Descriptor::newTextBlock(0, 0);
  block.setGeometry(10, 160, 124, 400);
  d->DOC.ALAYOUT[1].descriptor = block;
  d->DOC.ALAYOUT[1].text = rtf;
  d->RELOAD_();
  asker.answerDialog([name](QDialog& q) {
    auto& s = dynamic_cast<layoutdialogs::SAVELAYOUT&>(q);
    s.SINGLELINEEDIT1->setText(name);
    s.PUSHBUTTON1->click();
    return s.result();
  });
  d->perform(QStringLiteral("SAVE"));
  closeDesigner(d);
  return true;
}

designers::BOOKMARKS* openLayout(shell::STANDARDSHELLWINDOW& shellWindow, gui::ScriptedAsker& asker,
                                 const QString& name) {
  asker.answerDialog([name](QDialog& q) {
    auto& s = dynamic_cast<layoutdialogs::SELECTLAYOUT&>(q);
    const auto found = s.LISTBOX1->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty()) s.LISTBOX1->setCurrentItem(found.first());
    s.PUSHBUTTON1->click();
    return s.result();
  });
  shellWindow.MENU()->item(27627)->trigger();
  return benchkit::newestDesigner<designers::BOOKMARKS>(shellWindow);
}

// What is wrong with the text the user has in Text Mode; empty when it is whole, Ctrl+End
// reaches its last word and the block marks that it holds more than it shows.
QString checkEditor(canvas::MULTIRICH* editor, const Paragraph& p) {
  if (!editor || !editor->isVisible()) return QStringLiteral("no text block shown in Text Mode");
  const QString text = editor->document()->toPlainText();
  if (text != p.plain)
    return QStringLiteral("the block holds %1 characters, %2 expected").arg(text.size()).arg(p.plain.size());
  editor->setFocus();
  QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
  QApplication::sendEvent(editor, &end);
  QApplication::processEvents();
  const QTextCursor caret = editor->textCursor();
  if (caret.position() != p.plain.size()) return QStringLiteral("Ctrl+End stops short of the end");
  QTextCursor word = caret;
  word.movePosition(QTextCursor::StartOfWord, QTextCursor::KeepAnchor);
  if (word.selectedText() != p.lastWord) return QStringLiteral("the last word reads \"%1\"").arg(word.selectedText());
  // The block shows its text from the top, as it prints, and does not scroll: the end lies past
  // what it shows, which it marks.
  if (!editor->holdsMore()) return QStringLiteral("the block does not mark that it holds more");
  return {};
}

// A letter typed at the caret (the text's end) and the block painted: what is wrong, empty
// when the letter ends the text.
QString typeAtEnd(canvas::MULTIRICH* editor, const Paragraph& p) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  QApplication::sendEvent(editor, &press);
  QApplication::sendEvent(editor, &release);
  QApplication::processEvents();
  (void)editor->grab();
  if (!editor->document()->lastBlock().text().endsWith(p.lastWord + QLatin1Char('x')))
    return QStringLiteral("the letter typed is not at the end");
  return {};
}

bool openJob(shell::STANDARDSHELLWINDOW& shellWindow, gui::ScriptedAsker& asker, double megabytes, int rounds) {
  const Paragraph p = longParagraph(megabytes);
  const QString name = QStringLiteral("Long %1").arg(megabytes);
  if (!saveLayout(shellWindow, asker, name, p.rtf)) {
    std::printf("cannot make the layout\n");
    return false;
  }
  const QString job = QStringLiteral("open %1 MB RTF").arg(megabytes, 0, 'f', 1);
  QList<double> opens, texts, keys;
  bool ok = true;
  for (int round = 1; round <= rounds; ++round) {
    QElapsedTimer timer;
    timer.start();
    designers::BOOKMARKS* d = openLayout(shellWindow, asker, name);
    QApplication::processEvents();
    if (d) (void)d->grab();
    const double openS = timer.nsecsElapsed() / 1e9;
    if (!d) {
      std::printf("%s round %d: no designer window\n", job.toUtf8().constData(), round);
      return false;
    }
    timer.restart();
    d->EDITFORM();
    QApplication::processEvents();
    (void)d->grab();
    const double textS = timer.nsecsElapsed() / 1e9;
    auto* editor = qobject_cast<canvas::MULTIRICH*>(d->slotControl(1));
    QString fault = d->NMODE == designers::TextMode ? checkEditor(editor, p) : QStringLiteral("not in Text Mode");
    double keyS = 0;
    if (fault.isEmpty()) {
      timer.restart();
      fault = typeAtEnd(editor, p);
      keyS = timer.nsecsElapsed() / 1e9;
    }
    std::printf("%-18s round %d: open %7.3f s | Text Mode %7.3f s | key at end %7.3f s%s%s\n",
                job.toUtf8().constData(), round, openS, textS, keyS, fault.isEmpty() ? "" : " | TEXT WRONG: ",
                fault.toUtf8().constData());
    std::fflush(stdout);
    ok = ok && fault.isEmpty();
    opens << openS;
    texts << textS;
    keys << keyS;
    closeDesigner(d);
  }
  std::printf("%-18s median of %d: open %7.3f s | Text Mode %7.3f s | key at end %7.3f s | %lld characters%s\n",
              job.toUtf8().constData(), rounds, benchkit::median(opens), benchkit::median(texts),
              benchkit::median(keys), static_cast<long long>(p.plain.size()), ok ? "" : " (FAILED)");
  std::fflush(stdout);
  return ok;
}

bool mergeJob(int tokens) {
  QString text;
  text.reserve(qsizetype(tokens) * 20);
  const char* names[] = {"<|LASTNAME|>", "<|FIRSTNAME|>", "<|CITY|>", "<|ZIP|>"};
  for (int i = 0; i < tokens; ++i) text += QLatin1String(names[i % 4]) + QLatin1String(" and ");
  QTextDocument document;
  document.setPlainText(text);
  const merge::MergeRec record = merge::MergeRec::fromValues(
      {"Smith", "Zoë", "Acme", "1 Main St", "", "Köln", "ON", "K1A 0B1", "6135551234"});
  QElapsedTimer timer;
  timer.start();
  merge::MERGEDOCUMENT(document, record);
  const qint64 mergeMs = timer.elapsed();
  const bool whole = !merge::HASMERGETOKEN(document.toPlainText());
  std::printf("merge: %d tokens replaced in %lld ms%s\n", tokens, static_cast<long long>(mergeMs),
              whole ? "" : " (tokens left over!)");
  return whole;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  shell::APP app;
  QStringList args = QCoreApplication::arguments().mid(1);
  const int rounds = benchkit::takeRounds(args);
  int tokens = 100000;
  if (const qsizetype at = args.indexOf(QStringLiteral("--tokens")); at >= 0 && at + 1 < args.size()) {
    tokens = args[at + 1].toInt();
    args.remove(at, 2);
  }
  if (args.isEmpty()) args = {QStringLiteral("0.5"), QStringLiteral("1"), QStringLiteral("2")};

  QTemporaryDir dir;
  db::setHideDeleted(true);
  if (!benchkit::dataFolderWithForm(dir, kBookmarkForm)) return 1;
  gui::ScriptedAsker asker;
  designers::registerBookmarks();
  auto* shellWindow = benchkit::showShell(app);
  bool ok = true;
  for (const QString& size : args) ok = openJob(*shellWindow, asker, size.toDouble(), rounds) && ok;
  ok = mergeJob(tokens) && ok;
  shellWindow->LQUITING = true;
  delete shellWindow;
  return ok ? 0 : 1;
}
