/*
 * Decides which address records the older post-card selection lists and which are complete enough
 * to print, and moves the listed complete ones through the merge copy. LISTIT and VALIDADDRESS
 * read fields only through a FieldText callback, so any record source can feed them.
 * WRITEMERGECOPY turns LISTED and VALIDADDRESS into a table filter, copies the filtered table to
 * "merge.dbf" in the data folder, then puts the LISTED filter back. READMERGECOPY later reads that
 * file back into memory.
 */
#include "merge/mergecopy.h"

#include "db/table.h"
#include "files/datafolder.h"

namespace merge {

namespace {

// Only spaces are removed, and only at the end: "  SMITH " becomes "  SMITH", so leading blanks
// still count in the prefix test.
QString withoutTrailingBlanks(QString s) {
  qsizetype n = s.size();
  while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
  s.truncate(n);
  return s;
}

bool matches(const QString& criterion, const QString& value) {
  // With criterion "SM", "SMITH   " matches, but "smith" and " SMITH" do not.
  return criterion.isEmpty() || withoutTrailingBlanks(value).startsWith(criterion, Qt::CaseSensitive);
}

bool blank(const FieldText& field, const char* name) { return field(QString::fromLatin1(name)).trimmed().isEmpty(); }

}  // namespace

bool LISTIT(const AddressCriteria& c, const FieldText& field) {
  return matches(c.CSLIM, field(QStringLiteral("TYPE"))) && matches(c.CLLIM, field(QStringLiteral("LASTNAME"))) &&
         matches(c.CZLIM, field(QStringLiteral("ZIP"))) && matches(c.CCLIM, field(QStringLiteral("COMPANY")));
}

bool VALIDADDRESS(const FieldText& field) {
  if (blank(field, "COMPANY") && blank(field, "LASTNAME")) return false;
  if (blank(field, "ADDRESS1") && blank(field, "ADDRESS2")) return false;
  return !blank(field, "CITY") && !blank(field, "STATE") && !blank(field, "ZIP");
}

bool LISTED(const db::Table& table) { return table.logical(QStringLiteral("LIST")); }

bool WRITEMERGECOPY(db::Table& addresses, QString* error) {
  // The copy takes the listed records, narrowed to complete addresses; the listing's own
  // filter is put back whatever happens.
  addresses.setFilter([](const db::Table& t) {
    return LISTED(t) && VALIDADDRESS([&t](const QString& n) { return t.raw(n); });
  });
  const bool ok = addresses.copyTo(files::inDataFolder(QString::fromLatin1(MERGECOPYFILE)));
  if (!ok && error) *error = addresses.error();
  addresses.setFilter(&LISTED);
  addresses.goTop();
  return ok;
}

std::optional<MemoryMergeSource> READMERGECOPY() {
  db::Table t;
  if (!t.open(files::inDataFolder(QString::fromLatin1(MERGECOPYFILE)), true, true)) return std::nullopt;
  QList<MergeRecord> records;
  for (t.goTop(); !t.eof(); t.skip()) {
    MergeRecord r;
    // Every column of the copy is kept in the table's field order, each value turned to text and
    // trimmed.
    for (const db::FieldInfo& f : t.structure()) r.fields.append({f.name, t.get(f.name).toString().trimmed()});
    records.append(std::move(r));
  }
  return MemoryMergeSource(std::move(records));
}

}  // namespace merge
