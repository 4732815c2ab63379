#pragma once
// A stored rich-text value as a document, the way the rich-edit control and every drawing of
// a block read it.

#include <QFont>
#include <QString>
#include <Qt>
#include <memory>

class QTextDocument;

namespace richedit {

// Paragraph alignments under their SDK names.
inline constexpr int PFA_LEFT = 1;
inline constexpr int PFA_RIGHT = 2;
inline constexpr int PFA_CENTER = 3;
inline constexpr int PFA_JUSTIFY = 4;

// The blocks' default font: 10-point Arial.
QFont blockFont();
// The alignment of a PFA_ value (left for any other).
Qt::Alignment alignmentOf(int pfa);
// Gives every paragraph of `doc` alignment `kept`, unless it is the left one.
void alignAll(QTextDocument& doc, Qt::Alignment kept);

// The document a control holds for `value` after setVALUE: RTF read, or plain text set in
// `plainAlignment` (a PFA_ value), with the control's default font and linear metrics, so it
// breaks its lines where the control's own does.
std::unique_ptr<QTextDocument> valueDocument(const QString& value, int plainAlignment);

}  // namespace richedit
