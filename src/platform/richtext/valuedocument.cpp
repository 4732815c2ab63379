/*
 * Turns a stored value into a QTextDocument. If the value's first 64 characters look like RTF, the
 * value is converted to code page 1252 and read as RTF. Otherwise it is set as plain text and then
 * aligned as a whole. Either way the document gets the block font and design metrics, and undo is
 * switched off.
 */
#include "richtext/valuedocument.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "files/codepage.h"
#include "richtext/rtf.h"

namespace richedit {

QFont blockFont() {
  QFont base(QStringLiteral("Arial"));
  base.setPointSize(10);
  return base;
}

Qt::Alignment alignmentOf(int pfa) {
  switch (pfa) {
    case PFA_RIGHT: return Qt::AlignRight;
    case PFA_CENTER: return Qt::AlignHCenter;
    case PFA_JUSTIFY: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
  }
}

void alignAll(QTextDocument& doc, Qt::Alignment kept) {
  // Left is the document's default alignment, so only centre, right and justify need a merge. An
  // unknown PFA value maps to left and so changes nothing here.
  if (!(kept & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify))) return;
  QTextCursor all(&doc);
  all.select(QTextCursor::Document);
  QTextBlockFormat f;
  f.setAlignment(kept);
  all.mergeBlockFormat(f);
}

std::unique_ptr<QTextDocument> valueDocument(const QString& value, int plainAlignment) {
  auto doc = std::make_unique<QTextDocument>();
  doc->setDefaultFont(blockFont());
  doc->setUseDesignMetrics(true);
  doc->setUndoRedoEnabled(false);
  if (looksLikeRtf(value.left(64).toLatin1())) {
    readRtf(files::toCp1252(value), doc.get());
  } else {
    doc->setPlainText(value);
    alignAll(*doc, alignmentOf(plainAlignment));
  }
  return doc;
}

}  // namespace richedit
