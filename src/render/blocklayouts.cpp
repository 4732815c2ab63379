#include "render/blocklayouts.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>

#include "merge/mergetokens.h"
#include "richtext/valuedocument.h"

namespace designers {

namespace {

bool blankLine(const QTextBlock& line) {
  if (line.length() <= 1) return true;
  const QString text = line.text();
  return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

}  // namespace

void REMOVEBLANKLINES(QTextDocument& document) {
  // Most addresses have no blank line left: they are looked at without a cursor or an edit.
  QTextBlock line = document.begin();
  while (line.isValid() && !blankLine(line)) line = line.next();
  if (!line.isValid() || document.blockCount() < 2) return;
  // One edit for all the cuts: a cursor placed inside an edit does not look its line up in
  // a layout of the text, which each placement outside one would make afresh.
  QTextCursor cut(&document);
  cut.beginEditBlock();
  while (line.isValid()) {
    const QTextBlock next = line.next();
    if (!blankLine(line) || document.blockCount() < 2) {
      line = next;
      continue;
    }
    const QTextBlock before = line.previous();
    if (before.isValid()) {
      // The break before it and the line: the line after keeps its own paragraph format.
      cut.setPosition(before.position() + before.length() - 1);
      cut.setPosition(line.position() + line.length() - 1, QTextCursor::KeepAnchor);
    } else {
      cut.setPosition(line.position());
      cut.setPosition(next.position(), QTextCursor::KeepAnchor);
    }
    cut.removeSelectedText();
    // The line that moved up is looked at next.
    line = before.isValid() ? before.next() : document.begin();
  }
  cut.endEditBlock();
}

BlockLayouts::BlockLayouts() = default;
BlockLayouts::~BlockLayouts() = default;

BlockLayouts::Text readBlockText(const QString& value, int plainAlignment, bool closeBlankLines) {
  BlockLayouts::Text t;
  t.document = richedit::valueDocument(value, plainAlignment);
  t.hasMergeToken = merge::HASMERGETOKEN(t.document->toPlainText());
  if (closeBlankLines) REMOVEBLANKLINES(*t.document);
  return t;
}

QTextDocument& BlockLayouts::Text::mergedInPlace(const merge::MergeRec& record, bool closeBlankLines) const {
  if (!template_) template_.emplace(*document);
  const merge::MergeTemplate& t = *template_;
  // A refill leaves out the blank lines below text as it goes: only those above all text, so
  // only when the first line is blank, are left for the closing.
  const bool refilled = refillable_ && t.refill(*scratch_, record, closeBlankLines);
  if (!refilled) {
    scratch_ = t.merged(record);
    refillable_ = t.buildable(record);
  }
  if (closeBlankLines && (!refilled || blankLine(scratch_->firstBlock()))) REMOVEBLANKLINES(*scratch_);
  return *scratch_;
}

const BlockLayouts::Text& BlockLayouts::text(const QString& value, int plainAlignment, bool closeBlankLines) {
  TextKey key{value, plainAlignment, closeBlankLines};
  auto it = texts_.find(key);
  if (it == texts_.end())
    it = texts_.emplace(std::move(key), readBlockText(value, plainAlignment, closeBlankLines)).first;
  return it->second;
}

const richedit::LaidText& BlockLayouts::laid(const QString& value, int plainAlignment, bool closeBlankLines,
                                             const QSizeF& size, qreal dpiX, qreal dpiY) {
  LaidKey key{value, plainAlignment, closeBlankLines, size.width(), size.height(), dpiX, dpiY};
  auto it = laid_.find(key);
  if (it == laid_.end()) {
    const QTextDocument& doc = *text(value, plainAlignment, closeBlankLines).document;
    it = laid_.emplace(std::move(key), richedit::LaidText(doc, size, dpiX, dpiY)).first;
  }
  return it->second;
}

}  // namespace designers
