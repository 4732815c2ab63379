#pragma once
// Rich text as the stored layouts keep it: the subset of RTF that a rich-edit
// control writes (fonts, sizes, bold, italic, underline, strike-out, colours,
// paragraph alignment, line breaks and tabs), read into and written from a
// QTextDocument.

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace richedit {

// Limits that keep damaged input from exhausting memory or the stack.
inline constexpr int kMaxGroupDepth = 200;     // deeper groups share the deepest state
inline constexpr int kMinHalfPoints = 2;       // \fs is clamped to 1 .. 1638 points
inline constexpr int kMaxHalfPoints = 3276;
inline constexpr int kDefaultHalfPoints = 24;  // RTF's default when no \fs is given
inline constexpr int kMaxFaceLength = 80;      // longer face names are cut

// True when the text starts (after leading blanks) with "{\rtf".
bool looksLikeRtf(const QByteArray& text);

// Replaces the contents of doc by the RTF text. Damaged input (unbalanced
// braces, truncation, unknown words, absurd numbers, deep nesting) yields
// whatever text it holds; this never fails. Text that is not RTF at all is
// taken as plain Windows-1252 text, as the control does with plain text.
void readRtf(const QByteArray& rtf, QTextDocument* doc);

// Writes doc as RTF in the control's own style; readRtf of the result gives a
// document that writes back to exactly the same bytes.
QByteArray writeRtf(const QTextDocument& doc);

}  // namespace richedit
