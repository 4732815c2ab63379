#include "merge/mergetemplate.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>

#include <algorithm>
#include <vector>

#include "merge/mergetokens.h"

namespace merge {

namespace {

// A value that would open a new paragraph where it is typed: such a record is merged into a
// copy, so where the rest of its paragraph goes is what the edit makes of it.
bool opensParagraph(const QString& value) {
  for (const QChar ch : value)
    if (ch.unicode() < 0x20 || ch == QChar::ParagraphSeparator || ch.unicode() == 0xfdd0 || ch.unicode() == 0xfdd1)
      return true;
  return false;
}

}  // namespace

MergeTemplate::MergeTemplate(const QTextDocument& source)
    : frameFormat_(source.rootFrame()->frameFormat()),
      pageSize_(source.pageSize()),
      indentWidth_(source.indentWidth()),
      textOption_(source.defaultTextOption()),
      font_(source.defaultFont()),
      styleSheet_(source.defaultStyleSheet()) {
  if (source.isEmpty()) {
    // An empty text keeps its paragraph's formats only through a whole copy of the document.
    emptySource_.reset(source.clone());
    return;
  }
  content_ = QTextDocumentFragment(&source);
  // Tables are frames and list numbers belong to the document's lists: such a block is
  // copied whole for every record.
  if (!source.rootFrame()->childFrames().isEmpty()) return;
  const QLatin1String open("<|");
  for (QTextBlock b = source.begin(); b.isValid(); b = b.next()) {
    const QString text = b.text();
    if (b.textList() || text.contains(QChar::ObjectReplacementCharacter)) {
      paragraphs_.clear();
      return;
    }
    Paragraph para{b.blockFormat(), b.charFormat(), {}};
    // Where each stretch of one format starts in the paragraph, and its format.
    std::vector<std::pair<int, QTextCharFormat>> runs;
    for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it)
      runs.emplace_back(it.fragment().position() - b.position(), it.fragment().charFormat());
    size_t run = 0;
    auto runAt = [&](int at) {
      while (run + 1 < runs.size() && runs[run + 1].first <= at) ++run;
      return run;
    };
    auto addText = [&](int from, int to) {
      while (from < to) {
        const size_t r = runAt(from);
        const int end = std::min(to, r + 1 < runs.size() ? runs[r + 1].first : int(text.size()));
        para.pieces.push_back({text.mid(from, end - from), -1, runs[r].second});
        from = end;
      }
    };
    // The tokens in one left-to-right pass, as MERGEDOCUMENT finds them.
    int done = 0;
    for (qsizetype i = text.indexOf(open); i >= 0;) {
      const int k = tokenStarting(QStringView(text).mid(i));
      if (k < 0) {
        i = text.indexOf(open, i + 2);
        continue;
      }
      addText(done, int(i));
      // The token's own format: that of its first character.
      para.pieces.push_back({{}, k, runs[runAt(int(i))].second});
      done = int(i + qstrlen(MERGETOKENS()[k].token));
      i = text.indexOf(open, done);
    }
    addText(done, int(text.size()));
    for (size_t i = 1; i < para.pieces.size(); ++i)
      para.pieces[i].joinsPrevious = para.pieces[i].format == para.pieces[i - 1].format;
    paragraphs_.push_back(std::move(para));
  }
  pieces_ = !paragraphs_.empty();
}

void MergeTemplate::finish(QTextDocument& doc) const {
  doc.rootFrame()->setFrameFormat(frameFormat_);
  doc.setPageSize(pageSize_);
  doc.setIndentWidth(indentWidth_);
  doc.setDefaultTextOption(textOption_);
  doc.setDefaultFont(font_);
  doc.setDefaultStyleSheet(styleSheet_);
}

std::unique_ptr<QTextDocument> MergeTemplate::copy() const {
  if (emptySource_) {
    std::unique_ptr<QTextDocument> doc(emptySource_->clone());
    doc->setUndoRedoEnabled(false);
    return doc;
  }
  auto doc = std::make_unique<QTextDocument>();
  doc->setUndoRedoEnabled(false);
  QTextCursor(doc.get()).insertFragment(content_);
  finish(*doc);
  return doc;
}

bool MergeTemplate::buildable(const MergeRec& record) const {
  bool build = pieces_ && !record.isEmpty();
  for (qsizetype k = 0; build && k < record.values().size(); ++k) build = !opensParagraph(record.values().at(k));
  return build;
}

void MergeTemplate::fill(QTextDocument& doc, const MergeRec& record, bool leaveOutBlank) const {
  // Each paragraph's text in stretches of one format (a stretch of pieces in one format goes
  // in as one text), all paragraphs' in one list.
  struct Stretch {
    QString text;
    const QTextCharFormat* format;
    size_t paragraph;
  };
  std::vector<Stretch> stretches;
  // Closing blank lines takes a blank paragraph out whole, with the break before it, once a
  // paragraph with text is above it; one above all text is left for the closing to take.
  std::vector<char> leftOut(paragraphs_.size(), 0);
  bool textAbove = false;
  for (size_t p = 0; p < paragraphs_.size(); ++p) {
    const Paragraph& para = paragraphs_[p];
    bool blank = true;
    for (size_t i = 0; i < para.pieces.size();) {
      QString text;
      size_t end = i;
      do {
        const Piece& piece = para.pieces[end];
        text += piece.token < 0 ? piece.text : record.values().at(piece.token);
      } while (++end < para.pieces.size() && para.pieces[end].joinsPrevious);
      blank = blank && std::all_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.isSpace(); });
      if (!text.isEmpty()) stretches.push_back({std::move(text), &para.pieces[i].format, p});
      i = end;
    }
    leftOut[p] = leaveOutBlank && blank && textAbove;
    textAbove = textAbove || !blank;
  }

  QTextCursor c(&doc);
  // One edit: the document and the cursor are brought up to date once, at its end.
  c.beginEditBlock();
  if (doc.characterCount() > 1) {
    c.setPosition(doc.characterCount() - 1, QTextCursor::KeepAnchor);
    c.removeSelectedText();
  }
  auto stretch = stretches.cbegin();
  for (size_t p = 0; p < paragraphs_.size(); ++p) {
    if (leftOut[p]) continue;
    const Paragraph& para = paragraphs_[p];
    if (p == 0) {
      c.setBlockFormat(para.format);
      c.setBlockCharFormat(para.charFormat);
    } else {
      c.insertBlock(para.format, para.charFormat);
    }
    while (stretch != stretches.cend() && stretch->paragraph < p) ++stretch;
    for (; stretch != stretches.cend() && stretch->paragraph == p; ++stretch)
      c.insertText(stretch->text, *stretch->format);
  }
  c.endEditBlock();
}

std::unique_ptr<QTextDocument> MergeTemplate::merged(const MergeRec& record) const {
  if (!buildable(record)) {
    std::unique_ptr<QTextDocument> doc = copy();
    MERGEDOCUMENT(*doc, record);
    return doc;
  }
  auto doc = std::make_unique<QTextDocument>();
  doc->setUndoRedoEnabled(false);
  fill(*doc, record, false);
  finish(*doc);
  return doc;
}

bool MergeTemplate::refill(QTextDocument& doc, const MergeRec& record, bool leaveOutBlank) const {
  if (!buildable(record)) return false;
  // Its settings are those finish() gave it; the new text is laid out when it is drawn, not
  // at the end of this edit in the width of the last one.
  doc.setPageSize(QSizeF(0, 0));
  fill(doc, record, leaveOutBlank);
  return true;
}

}  // namespace merge
