#pragma once
// BlockLayouts: the rich-text blocks of one print run, each read and laid out once. A block
// whose text, box and resolution stay the same from copy to copy draws every copy from its
// first layout; a block that changes per copy (an address) starts from its text read once.

#include <QSizeF>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "merge/mergetemplate.h"
#include "richtext/render.h"

class QTextDocument;

namespace designers {

class BlockLayouts {
 public:
  BlockLayouts();
  ~BlockLayouts();

  // A block's text as its document: RTF read, or plain text set in `plainAlignment` (a
  // PFA_ value); with `closeBlankLines` the blank lines taken out, as an address block
  // shows them.
  struct Text {
    std::unique_ptr<QTextDocument> document;
    bool hasMergeToken = false;
    // The text with the record merged in, its undo steps off, in a document this block keeps
    // from copy to copy: its text replaced for each record (a new one only when a record
    // cannot be merged into it). The text is read for merging once, at the first record.
    // With `closeBlankLines` its blank lines are closed, as REMOVEBLANKLINES closes them.
    // Valid until the next call; a drawing lays it out where it stands.
    QTextDocument& mergedInPlace(const merge::MergeRec& record, bool closeBlankLines) const;

   private:
    mutable std::optional<merge::MergeTemplate> template_;
    mutable std::unique_ptr<QTextDocument> scratch_;
    mutable bool refillable_ = false;
  };
  const Text& text(const QString& value, int plainAlignment, bool closeBlankLines);

  // How many texts and layouts are kept.
  size_t size() const { return texts_.size() + laid_.size(); }

  // That document laid out in a box of `size` at dpiX by dpiY.
  const richedit::LaidText& laid(const QString& value, int plainAlignment, bool closeBlankLines, const QSizeF& size,
                                 qreal dpiX, qreal dpiY);

 private:
  using TextKey = std::tuple<QString, int, bool>;
  using LaidKey = std::tuple<QString, int, bool, qreal, qreal, qreal, qreal>;
  std::map<TextKey, Text> texts_;
  std::map<LaidKey, richedit::LaidText> laid_;
};

// Removes every blank line (empty or only white space) of `document` with one line
// break: its own, or for the last line the one before it.
void REMOVEBLANKLINES(QTextDocument& document);

// A block's text read into a new document, as `text` gives it.
BlockLayouts::Text readBlockText(const QString& value, int plainAlignment, bool closeBlankLines);

}  // namespace designers
