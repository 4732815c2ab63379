#pragma once
// Merge tokens: the placeholders ("<|LASTNAME|>" ...) written into rich-text blocks that a
// merge print replaces by one address per printed copy, and the merge record that carries
// that address.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include "merge/mergerec.h"
#include "merge/mergetoken.h"

class QTextDocument;

namespace merge {

// The nine tokens in their fixed order: record element k replaces token k.
const std::array<MergeToken, 9>& MERGETOKENS();

// The record of one address; an address without any field gives the empty record.
inline MergeRec GETMERGEREC(const std::function<QString(const QString& name)>& field) {
  return MergeRec::fromFields(field);
}

// The text with every token replaced by the record's matching element, in one left-to-right
// pass: an inserted value is never scanned again, so an address that happens to contain a
// token's text prints as typed. The empty record gives the empty string.
QString GETMERGELINE(const QString& text, const MergeRec& record);

// The text with the first eight tokens replaced by their readable names.
QString GETMERGESHOW(const QString& text);

// The index of the token that `text` starts with, or -1.
int tokenStarting(QStringView text);

// TRUE when the text holds at least one token (exact capitals).
bool HASMERGETOKEN(const QString& text);

// TRUE when a rich-text block's document holds a token in its text.
bool ISMERGEFIELD(const QTextDocument& document);

// Replaces the tokens of a rich-text document's text in place, each by the record's element
// in the format of the token's first character, in the same single pass as GETMERGELINE.
// Returns FALSE (and changes nothing) for the empty record.
bool MERGEDOCUMENT(QTextDocument& document, const MergeRec& record);

}  // namespace merge
