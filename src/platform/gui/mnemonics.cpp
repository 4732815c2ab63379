/*
 * Reads the mark a control text already has, and gives each labelled, shown, unmarked button of a
 * window a mark on a free character. giveMnemonics first gathers every mark in use, then marks
 * buttons in findChildren order, so earlier buttons get first pick.
 */
#include "gui/mnemonics.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QSet>
#include <QToolButton>
#include <QWidget>

namespace gui {

QChar mnemonicOf(const QString& text) {
  // A trailing '&' has nothing to mark and is passed over, so "Save&" gives null.
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    // "&Open" gives 'o'; "Fish && &Chips" skips the pair and gives 'c'.
    if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toLower();
    ++i;  // "&&" shows one ampersand
  }
  return {};
}

namespace {

// Where a mark could go in `text`, best first: the first letters of words, then the others.
QList<qsizetype> candidates(const QString& text) {
  QList<qsizetype> starts, others;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&')) {
      ++i;  // the second of a pair is text, but no place for a mark
      continue;
    }
    if (!text[i].isLetterOrNumber()) continue;
    // For "Save as" the starts are 0 and 5, then the others 1, 2, 3 and 6.
    const bool start = i == 0 || !text[i - 1].isLetterOrNumber();
    (start ? starts : others).append(i);
  }
  return starts + others;
}

// Tool buttons and buttons without text are left out both of the marks counted as used and of
// those given.
bool labelled(const QAbstractButton* b) { return !qobject_cast<const QToolButton*>(b) && !b->text().isEmpty(); }

}  // namespace

void giveMnemonics(QWidget& window) {
  QSet<QChar> used;
  const auto take = [&](const QString& text) {
    if (const QChar c = mnemonicOf(text); !c.isNull()) used.insert(c);
  };
  const QList<QAbstractButton*> buttons = window.findChildren<QAbstractButton*>();
  for (const QAbstractButton* b : buttons)
    if (labelled(b)) take(b->text());
  // A label's mark counts only with a buddy, since only then does it reach a control.
  for (const QLabel* l : window.findChildren<QLabel*>())
    if (l->buddy()) take(l->text());
  for (const QGroupBox* g : window.findChildren<QGroupBox*>()) take(g->title());
  for (QAbstractButton* b : buttons) {
    // Hidden buttons take no letter, leaving it for one that shows.
    if (!labelled(b) || !b->isVisibleTo(&window) || !mnemonicOf(b->text()).isNull()) continue;
    QString text = b->text();
    for (const qsizetype i : candidates(text)) {
      const QChar c = text[i].toLower();
      // Compared in lower case, so 'S' and 's' clash; a button whose letters are all taken stays
      // unmarked.
      if (used.contains(c)) continue;
      used.insert(c);
      // insert also shifts `text`, but the loop ends at once, so no later candidate position is
      // read against it.
      b->setText(text.insert(i, QLatin1Char('&')));
      break;
    }
  }
}

}  // namespace gui
