#pragma once
// MergeTemplate: a rich-text block made ready to take one address after another. Each record
// gives a new document holding what a copy of the block holds after MERGEDOCUMENT: the same
// text, paragraphs and formats, character for character. A block of plain paragraphs (no
// table, list or picture) is built straight from its pieces, the tokens' places found once;
// any other block is copied and merged.

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocumentFragment>
#include <QTextFrameFormat>
#include <QTextOption>
#include <memory>
#include <vector>

#include "merge/mergerec.h"

class QTextDocument;

namespace merge {

class MergeTemplate {
 public:
  explicit MergeTemplate(const QTextDocument& source);

  // A new document, its undo steps off, with the record merged in; the empty record gives
  // the block as it stands.
  std::unique_ptr<QTextDocument> merged(const MergeRec& record) const;

  // The record merged into `doc`, a document merged() made of a record it could build from:
  // its text replaced in one edit, the document and its layout kept, so that a run of
  // addresses makes no new document per address. It holds the text and formats merged()
  // would; its page size is left empty for the drawing to lay it out. FALSE, and `doc` as it
  // was, when the record cannot be built from the pieces. With `leaveOutBlank` the paragraphs
  // that come out empty or only white space below one with text are left out, as closing an
  // address block's blank lines takes them out; blank ones above all text are left in.
  bool refill(QTextDocument& doc, const MergeRec& record, bool leaveOutBlank = false) const;
  // Whether merged() builds the record's document from the pieces (refill() then takes it).
  bool buildable(const MergeRec& record) const;

  // A new document holding the block as it stands, as a copy of the source would.
  std::unique_ptr<QTextDocument> copy() const;

  // TRUE when the block is built from its pieces, not copied and merged.
  bool builtFromPieces() const { return pieces_; }

 private:
  struct Piece {
    QString text;    // the text, when no token
    int token = -1;  // else the token's index
    QTextCharFormat format;
    bool joinsPrevious = false;  // in the same format as the piece before it
  };
  struct Paragraph {
    QTextBlockFormat format;
    QTextCharFormat charFormat;
    std::vector<Piece> pieces;
  };
  void finish(QTextDocument& doc) const;
  void fill(QTextDocument& doc, const MergeRec& record, bool leaveOutBlank) const;

  bool pieces_ = false;
  std::vector<Paragraph> paragraphs_;
  QTextDocumentFragment content_;
  std::unique_ptr<QTextDocument> emptySource_;  // an empty block keeps its formats through a clone
  // What a copy takes over besides the text.
  QTextFrameFormat frameFormat_;
  QSizeF pageSize_;
  qreal indentWidth_ = 0;
  QTextOption textOption_;
  QFont font_;
  QString styleSheet_;
};

}  // namespace merge
