/*
 * Holds one address file as a MAILDATA table and keeps the MergeList in step with it. The
 * constructor opens the table, clears the LIST marks, sorts by last name (which builds the list)
 * and selects by empty criteria. SETSORT and BUILDLISTVIEWITEMS rebuild the list from the table's
 * current order, and READADDRESS and WRITEADDRESS move one record's eleven edit fields. readOnly_
 * blocks every write; it is set when the file only opens shared or when clearing the marks fails.
 */
#include "merge/mergeselection.h"

#include <QFileInfo>

#include "files/datafolder.h"
#include "merge/addressfiles.h"
#include "merge/maildata.h"

namespace merge {

namespace {
// The field each sort choice orders by; none for record order.
const char* const kSortFields[] = {nullptr, "CITY", "TYPE", "COMPANY", "LASTNAME", "STATE", "ZIP"};
}  // namespace

const QStringList& MergeSelection::SORTCHOICES() {
  static const QStringList choices{"<none>", "CITY", "CODE", "COMPANY", "LASTNAME", "STATE", "ZIP"};
  return choices;
}

const QStringList& MergeSelection::EDITFIELDS() {
  static const QStringList fields{"LASTNAME", "FIRSTNAME", "COMPANY", "ADDRESS1", "ADDRESS2", "CITY",
                                  "STATE",    "ZIP",       "PHONE",   "TYPE",     "EMAIL"};
  return fields;
}

MergeSelection::MergeSelection(const QString& file) {
  open(file);
  if (!hasTable()) return;
  clearMarks();
  // SETSORT already builds and selects the list; the criteria are then reset to empty and the
  // selection made again against them.
  SETSORT(kLastNameSort);
  CRITERIA = {};
  SETSELECTS();
  // The list walk left the table at its end.
  table_->GOTOP();
}

MergeSelection::~MergeSelection() = default;

void MergeSelection::open(const QString& file) {
  const QString name = file.trimmed();
  if (!name.isEmpty() && ADDRESSFILEEXISTS(name)) {
    const QString path = files::inDataFolder(name);
    table_ = std::make_unique<MAILDATA>(path, false, false);
    if (!table_->USED()) {
      // Held elsewhere: read it shared and write nothing.
      table_ = std::make_unique<MAILDATA>(path, true, true);
      readOnly_ = true;
    }
  } else {
    // The default file, with makeMissing set, so a missing one is first made from the template.
    table_ = std::make_unique<MAILDATA>(std::nullopt, false, false, std::nullopt, true);
    // The shared read-only retry is made only when the default file exists, so a file that could
    // not be made is not tried again.
    if (!table_->USED() && files::exists(table_->DEFAULTPATH())) {
      table_ = std::make_unique<MAILDATA>(std::nullopt, true, true);
      readOnly_ = true;
    }
  }
  // Neither attempt opened: no table is kept, so hasTable() is FALSE, and the flag set by a failed
  // retry is cleared.
  if (!table_->USED()) {
    table_.reset();
    readOnly_ = false;
  }
}

bool MergeSelection::hasTable() const { return table_ && table_->USED(); }

QString MergeSelection::FILENAME() const {
  return hasTable() ? QFileInfo(table_->FILESPEC()).completeBaseName() : QString();
}

QString MergeSelection::COUNTCAPTION(int selected) const {
  // For the default file held elsewhere with 12 selected, this gives "maildata - 12 item(s)
  // selected (read-only)".
  const QString caption = FILENAME() + QStringLiteral(" - ") + QString::number(selected) + QStringLiteral(" item(s) selected");
  // Edits made here would go nowhere: say so before the user makes them.
  return readOnly_ ? caption + QStringLiteral(" (read-only)") : caption;
}

int MergeSelection::RECSCOUNT() const { return hasTable() ? int(table_->RECCOUNT()) : 0; }

void MergeSelection::clearMarks() {
  if (readOnly_) return;
  bool ok = table_->GOTOP();
  while (ok && !table_->EOF_()) ok = table_->LIST(false) && table_->SKIP();
  if (ok && table_->COMMIT()) return;
  // A mark the disk did not take is put back and nothing more is written to the file.
  writeError_ = table_->STATUS().message;
  table_->ROLLBACK();
  readOnly_ = true;
}

void MergeSelection::SETSORT(int n) {
  if (!hasTable() || n < 1 || n > int(std::size(kSortFields))) return;
  sort_ = n;
  // Choice 1 drops any index, leaving record order; choice 7, for example, builds "psort.ntx" on
  // ZIP.
  if (n == 1) table_->CLEARINDEX();
  else table_->CREATEINDEX(files::inDataFolder(QStringLiteral("psort.ntx")), QString::fromLatin1(kSortFields[n - 1]));
  BUILDLISTVIEWITEMS();
}

void MergeSelection::BUILDLISTVIEWITEMS() {
  LIST.clear();
  if (hasTable()) {
    MAILDATA& t = *table_;
    for (t.GOTOP(); !t.EOF_(); t.SKIP())
      LIST.NEWLVITEM(t.TYPE(), t.FIRSTNAME(), t.LASTNAME(), t.COMPANY(), t.ADDRESS1(), t.ADDRESS2(), t.PHONE(),
                     t.EMAIL(), t.CITY(), t.STATE(), t.ZIP(), t.RECNO());
  }
  SETSELECTS();
}

void MergeSelection::SETSELECTS(bool selectAll) { LIST.SETSELECTS(CRITERIA, selectAll); }

std::optional<QStringList> MergeSelection::READADDRESS(qint64 recNo) {
  // The range is checked before GOTO, so record 0 or one past the end gives none; on success the
  // table is left on record recNo, which WRITEADDRESS relies on.
  if (!hasTable() || recNo < 1 || recNo > table_->RECCOUNT() || !table_->GOTO(recNo) || table_->EOF_())
    return std::nullopt;
  QStringList values;
  for (const QString& f : EDITFIELDS()) values << table_->FIELDGETRAW(f);
  return values;
}

bool MergeSelection::WRITEADDRESS(qint64 recNo, const QStringList& values, QString* error) {
  if (readOnly_ || values.size() != EDITFIELDS().size() || !READADDRESS(recNo)) return false;
  bool ok = true;
  // Values go to EDITFIELDS in order, so values[0] is LASTNAME and values[9] is TYPE.
  for (int i = 0; i < values.size() && ok; ++i) ok = table_->FIELDPUT(EDITFIELDS()[i], values[i]);
  if (ok && table_->COMMIT()) return true;
  // A value refused part-way leaves none of the others written later.
  if (error) *error = table_->STATUS().message;
  table_->ROLLBACK();
  return false;
}

files::CodePage MergeSelection::CODEPAGE() const {
  return hasTable() ? table_->TABLE().codePage() : files::CodePage::Cp1252;
}

void MergeSelection::CLOSE() {
  if (table_) table_->CLOSE();
  table_.reset();
}

}  // namespace merge
