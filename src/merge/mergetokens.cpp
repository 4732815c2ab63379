#include "merge/mergetokens.h"

#include <QHash>
#include <QTextCursor>
#include <QTextDocument>
#include <array>
#include <type_traits>
#include <vector>

#include "merge/mergesource.h"


namespace merge {

const std::array<MergeToken, 9>& MERGETOKENS() {
  static const std::array<MergeToken, 9> tokens{{
      {"<|LASTNAME|>", "LASTNAME", "Last Name"},
      {"<|FIRSTNAME|>", "FIRSTNAME", "First Name"},
      {"<|COMPANY|>", "COMPANY", "Company"},
      {"<|ADDRESS1|>", "ADDRESS1", "Address #1"},
      {"<|ADDRESS2|>", "ADDRESS2", "Address #2"},
      {"<|CITY|>", "CITY", "City"},
      {"<|STATE|>", "STATE", "State"},
      {"<|ZIP|>", "ZIP", "Zip"},
      {"<|PHONE|>", "PHONE", nullptr},
  }};
  return tokens;
}

MergeRec MergeRec::fromFields(const std::function<QString(const QString& name)>& field) {
  MergeRec record;
  if (!field) return record;
  for (const auto& t : MERGETOKENS()) record.values_ << field(QString::fromLatin1(t.field)).trimmed();
  return record;
}

MergeRec MergeRec::fromRecord(const MergeRecord& record) {
  // Each copy of a merged run makes one: the record's fields are walked once, a field named
  // as a token is found by its exact name, and only any other compared letter case ignored.
  static const QHash<QString, int> byName = [] {
    QHash<QString, int> names;
    for (int k = 0; k < int(MERGETOKENS().size()); ++k) names.insert(QString::fromLatin1(MERGETOKENS()[k].field), k);
    return names;
  }();
  const int count = int(MERGETOKENS().size());
  MergeRec out;
  out.values_.resize(count);
  std::array<bool, std::tuple_size_v<std::remove_reference_t<decltype(MERGETOKENS())>>> found{};
  int left = count;
  for (qsizetype f = 0; f < record.fields.size() && left > 0; ++f) {
    const QString& name = record.fields.at(f).first;
    int k = byName.value(name, -1);
    for (int t = 0; k < 0 && t < count; ++t)
      if (name.compare(QLatin1String(MERGETOKENS()[t].field), Qt::CaseInsensitive) == 0) k = t;
    // The first field of a name counts, as value() finds it.
    if (k < 0 || found[k]) continue;
    found[k] = true;
    --left;
    out.values_[k] = record.fields.at(f).second.trimmed();
  }
  return out;
}

MergeRec MergeRec::fromValues(const QStringList& values) {
  MergeRec record;
  if (values.size() != int(MERGETOKENS().size())) return record;
  for (const auto& v : values) record.values_ << v.trimmed();
  return record;
}

int tokenStarting(QStringView text) {
  const auto& tokens = MERGETOKENS();
  for (int k = 0; k < int(tokens.size()); ++k)
    if (text.startsWith(QLatin1String(tokens[k].token))) return k;
  return -1;
}


QString GETMERGELINE(const QString& text, const MergeRec& record) {
  if (record.isEmpty()) return {};
  QString out;
  out.reserve(text.size());
  qsizetype i = 0;
  while (i < text.size()) {
    const qsizetype open = text.indexOf(QLatin1String("<|"), i);
    if (open < 0) break;
    out += QStringView(text).mid(i, open - i);
    const int k = tokenStarting(QStringView(text).mid(open));
    if (k < 0) {
      out += QLatin1String("<|");
      i = open + 2;
      continue;
    }
    out += record.values().at(k);
    i = open + qstrlen(MERGETOKENS()[k].token);
  }
  if (i < text.size()) out += QStringView(text).mid(i);
  return out;
}

QString GETMERGESHOW(const QString& text) {
  QString out = text;
  for (const auto& t : MERGETOKENS())
    if (t.shown) out.replace(QLatin1String(t.token), QLatin1String(t.shown));
  return out;
}

bool HASMERGETOKEN(const QString& text) {
  if (!text.contains(QLatin1String("<|"))) return false;
  for (const auto& t : MERGETOKENS())
    if (text.contains(QLatin1String(t.token))) return true;
  return false;
}

bool ISMERGEFIELD(const QTextDocument& document) { return HASMERGETOKEN(document.toPlainText()); }

bool MERGEDOCUMENT(QTextDocument& document, const MergeRec& record) {
  if (record.isEmpty()) return false;
  // The tokens of the text as it is, found in one pass; each replacement is made from the
  // last to the first, so none moves a token still to be replaced and none is scanned again.
  // The plain text counts one character per document position (a paragraph end is one).
  const QString text = document.toPlainText();
  std::vector<std::pair<int, int>> found;  // position, token
  for (qsizetype i = text.indexOf(QLatin1String("<|")); i >= 0;) {
    const int k = tokenStarting(QStringView(text).mid(i));
    if (k < 0) {
      i = text.indexOf(QLatin1String("<|"), i + 2);
      continue;
    }
    found.emplace_back(int(i), k);
    i = text.indexOf(QLatin1String("<|"), i + qstrlen(MERGETOKENS()[k].token));
  }
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    const auto [start, k] = *it;
    // The token's own format: that of its first character, not of the text before it.
    QTextCursor c(&document);
    c.setPosition(start + 1);
    const QTextCharFormat format = c.charFormat();
    c.setPosition(start);
    c.setPosition(start + int(qstrlen(MERGETOKENS()[k].token)), QTextCursor::KeepAnchor);
    c.insertText(record.values().at(k), format);
  }
  cursor.endEditBlock();
  return true;
}

}  // namespace merge
