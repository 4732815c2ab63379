#include "shell/dataupgrade.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "db/errorhandler.h"
#include "db/table.h"
#include "db/tableclaim.h"
#include "files/datafolder.h"
#include "files/filespec.h"
#include "gui/ask.h"
#include "gui/dialogunits.h"
#include "shell/replacementset.h"
#include "shell/setfiles.h"
#include "shell/standardshellwindow.h"

namespace shell {

namespace {

using gui::control;

QString inData(const char* name) { return files::inDataFolder(QString::fromLatin1(name)); }
bool has(const char* name) { return files::exists(files::dataFolder() + QLatin1String(name)); }

bool openExclusive(db::Table& t, const QString& file) {
  return db::withErrorReport(
      db::TableJob::Open, file, [&] { return t.open(file, /*shared=*/false, /*readOnly=*/false); },
      [&] { return t.error(); });
}

bool fill(db::Table& t, const std::function<bool()>& job) {
  return db::withErrorReport(db::TableJob::Fill, t.path(), job, [&] { return t.error(); });
}

const char* const kWorkFiles[] = {"nustru.dbf", "nustru.dbt", "lname.ntx", "temp.dbf", "temp.dbt", "nuuser.dbf",
                                  "nuuser.dbt"};

// The user's table, held from before it is read to after it is replaced: another copy of
// the program that had it open would go on writing into the file replaced under it.
bool claimTable(db::TableClaim& claim, const QString& file) {
  if (claim.claim(file)) return true;
  gui::messageBox(nullptr, QStringLiteral("Data files in use"),
                  claim.heldElsewhere()
                      ? QStringLiteral("%1 is open in another copy of Stationcraft, so the tables of the update are "
                                       "not brought into it now. They are offered again at the next start.")
                            .arg(QDir::toNativeSeparators(file))
                      : QStringLiteral("The tables of the update are not brought in now: %1. They are offered again "
                                       "at the next start.")
                            .arg(claim.error()),
                  gui::Icon::Warning);
  return false;
}

void removeWorkFiles() {
  for (const char* f : kWorkFiles) QFile::remove(inData(f));
}

// One merge: the user's table, its shipped successor and how they combine.
struct Merge {
  const char* table;        // "layout.dbf"
  const char* memo;         // "layout.dbt", or nullptr
  const char* shipped;      // "_layout.dbf"
  const char* shippedMemo;  // "_layout.dbt", or nullptr
  const char* keptTable;    // "layout.olf"
  const char* keptMemo;     // "layout.olt", or nullptr
  const char* key;          // the unique key: one record per value
  bool shippedFirst;        // the first record of a key wins
};

// The work table (the shipped structure, then the records of both tables in the order
// that lets the winner come first) is copied through the unique key into "temp.dbf":
// one record per key, in key order.
bool buildMerged(const Merge& m) {
  const QString nustru = inData("nustru.dbf");
  db::Structure structure;
  {
    db::Table shipped;
    if (!openExclusive(shipped, inData(m.shipped))) return false;
    structure = shipped.structure();
  }
  // The user's records come from a copy taken while the table is held, not from the
  // table itself, which the claim keeps every open away from.
  const QString user = inData("nuuser.dbf");
  if (!files::copyFileReplacing(inData(m.table), user) ||
      (m.memo && has(m.memo) && !files::copyFileReplacing(inData(m.memo), inData("nuuser.dbt"))))
    return false;
  {
    db::Table copy;
    if (!openExclusive(copy, user)) return false;
  }
  QString error;
  if (injectedFailure(QStringLiteral("work table")) ||
      !db::withErrorReport(
          db::TableJob::Create, nustru, [&] { return db::Table::create(nustru, structure, &error); },
          [&] { return error; }))
    return false;

  db::Table work;
  if (!openExclusive(work, nustru)) return false;
  const QString first = m.shippedFirst ? inData(m.shipped) : user;
  const QString second = m.shippedFirst ? user : inData(m.shipped);
  bool ok = fill(work, [&] { return work.appendFrom(first); }) && fill(work, [&] { return work.appendFrom(second); });
  ok = ok && !injectedFailure(QStringLiteral("unique index")) &&
       fill(work, [&] { return work.createIndex(inData("lname.ntx"), QString::fromLatin1(m.key), /*unique=*/true); });
  ok = ok && !injectedFailure(QStringLiteral("merged copy")) &&
       fill(work, [&] { return work.copyTo(inData("temp.dbf")); });
  work.close();
  return ok;
}

bool runMerge(const Merge& m) {
  if (!has(m.table) || !has(m.shipped) || (m.shippedMemo && !has(m.shippedMemo))) return false;
  removeWorkFiles();  // left by a merge that stopped
  db::TableClaim claim;
  if (!claimTable(claim, inData(m.table))) return false;
  bool ok = buildMerged(m);

  // The previous tables are kept before anything is replaced.
  ok = ok && !injectedFailure(QStringLiteral("keep ") + QLatin1String(m.keptTable)) &&
       files::copyFileReplacing(inData(m.table), inData(m.keptTable));
  if (ok && m.memo)
    ok = !injectedFailure(QStringLiteral("keep ") + QLatin1String(m.keptMemo)) &&
         files::copyFileReplacing(inData(m.memo), inData(m.keptMemo));

  if (ok) {
    // The table and its memo file are replaced together or not at all.
    ReplacementSet set;
    set.heldByCaller(claim.claimed());
    set.move(inData("temp.dbf"), inData(m.table));
    if (m.memo && has("temp.dbt")) set.move(inData("temp.dbt"), inData(m.memo));
    // Only with the merged table in place is the shipped one done with; while it stays
    // the question comes again.
    set.eraseAfter(inData(m.shipped));
    if (m.shippedMemo) set.eraseAfter(inData(m.shippedMemo));
    ok = set.commit();
  }
  removeWorkFiles();
  return ok;
}

const Merge kLayouts{"layout.dbf", "layout.dbt", "_layout.dbf", "_layout.dbt", "layout.olf", "layout.olt",
                     "LODE+FOID", false};
const Merge kForms{"formats.dbf", nullptr, "_formats.dbf", nullptr, "formats.olf", nullptr, "FOID", true};

// Puts a complete shipped table (with its memo file) in the place of the user's. The
// shipped table must open; otherwise the user's stays.
bool install(const Merge& m) {
  if (!has(m.shipped) || (m.shippedMemo && !has(m.shippedMemo))) return false;
  {
    db::Table shipped;
    if (!openExclusive(shipped, inData(m.shipped))) return false;
  }
  db::TableClaim claim;
  if (!claimTable(claim, inData(m.table))) return false;
  ReplacementSet set;
  set.heldByCaller(claim.claimed());
  set.move(inData(m.shipped), inData(m.table));
  if (m.shippedMemo) set.move(inData(m.shippedMemo), inData(m.memo));
  return set.commit();
}

}  // namespace

void REBUILDRECENT(STANDARDSHELLWINDOW& shell) {
  // Reached by name, as the menu reaches it.
  if (shell.answers(QStringLiteral("GETLAST5"))) shell.perform(QStringLiteral("GETLAST5"));
}

bool MERGELAYOUTS() { return runMerge(kLayouts); }
bool MERGEFORMS() { return runMerge(kForms); }

bool UPGRADEDATA(QWidget* owner) {
  // 4. The question, when shipped tables stand beside the user's.
  if ((has("formats.dbf") && has("_formats.dbf")) || (has("layout.dbf") && has("_layout.dbf"))) {
    SETFILES question(owner);
    gui::asker().dialog(question);
    const int answer = question.RESULT();
    if (answer == 0) return false;
    if (answer == 1) {
      // The user's records are discarded only where a complete shipped table takes
      // their place: the program is never left without its forms or layouts.
      install(kLayouts);
      install(kForms);
      // Nothing is merged after "&No", not even where an installation failed.
      return true;
    }
  }
  // 5. Layouts: merged, or installed where the user has none.
  if (has("_layout.dbf") && has("_layout.dbt")) {
    if (has("layout.dbf")) MERGELAYOUTS();
    else install(kLayouts);
  }
  // 6. Forms.
  if (has("_formats.dbf")) {
    if (has("formats.dbf")) MERGEFORMS();
    else install(kForms);
  }
  return true;
}

}  // namespace shell
