#include "shell/upgrade.h"

#include <QFile>
#include <QFileInfo>

#include "db/errorhandler.h"
#include "db/table.h"
#include "files/datafolder.h"
#include "files/filespec.h"
#include "layouts/preferences.h"

namespace shell {

namespace {

bool openExclusive(db::Table& t, const QString& file) {
  return db::withErrorReport(
      db::TableJob::Open, file, [&] { return t.open(file, /*shared=*/false, /*readOnly=*/false); },
      [&] { return t.error(); });
}

// A copy of the program starting at the same moment holds the table for the moments of
// its own upgrade: it is waited for quietly before the user is asked.
bool openPreferences(db::Table& t, const QString& file) {
  if (layouts::OPENPREFERENCES(t, file, kStartingCopyWaitMs)) return true;
  // A table that can be read but not written (a read-only folder or file) still holds the
  // user's preferences: they are read, and only an update says it cannot store them.
  if (!t.inUseElsewhere() && files::exists(file) && t.open(file, /*shared=*/false, /*readOnly=*/true)) return true;
  return openExclusive(t, file);
}

// The preference fields an older table may lack, in the order they are added, with the
// value every carried-over record gets (logicals FALSE, text blank).
const db::Structure& addedFields() {
  static const db::Structure fields{{QStringLiteral("LPSETSIZ"), 'L', 1, 0},
                                    {QStringLiteral("NETPATH"), 'C', 80, 0},
                                    {QStringLiteral("LPJSPOOL"), 'L', 1, 0}};
  return fields;
}

bool hasField(const db::Structure& s, const QString& name) {
  for (const db::FieldInfo& f : s)
    if (f.name.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Makes the preferences table (open, and closed here) anew with `structure` and carries its records
// over through the copy "oldsys.dbf". The user's record is never at risk: without the
// copy nothing is rebuilt, and a rebuild that fails is undone from the copy.
bool rebuild(db::Table& open, const db::Structure& structure, const db::FieldInfo& added) {
  const QString file = open.path();
  const QString old = files::inDataFolder(QStringLiteral("oldsys.dbf"));
  // The copy is taken while the table is still held exclusively, so no other copy of the
  // program writes a change into it that the copy would miss; the new table replaces it
  // the moment it is let go (the create refuses if anyone has opened it meanwhile).
  const bool copied = files::copyFileReplacing(file, old);
  open.close();
  if (!copied) return false;

  QString error;
  bool ok = db::withErrorReport(
      db::TableJob::Create, file, [&] { return db::Table::create(file, structure, &error); },
      [&] { return error; });
  if (ok) {
    db::Table t;
    ok = openPreferences(t, file);
    if (ok) {
      ok = db::withErrorReport(
          db::TableJob::Fill, file, [&] { return t.appendFrom(old); }, [&] { return t.error(); });
      // The added field holds its stated value in every record carried over.
      if (ok && added.type == 'L')
        for (t.goTop(); ok && !t.eof(); t.skip()) ok = t.put(added.name, false);
      ok = t.commit() && ok;
      t.close();
    }
  }
  if (!ok && !files::copyFileReplacing(old, file)) return false;  // keep the copy: it is the user's record
  QFile::remove(old);
  return ok;
}

}  // namespace

bool dataFolderWritable() { return QFileInfo(files::dataFolder()).isWritable(); }

void UPGRADEPREFERENCES() {
  // 1. The shipped preferences table.
  const QString sysset = files::inDataFolder(QStringLiteral("sysset.dbf"));
  const QString shipped = files::inDataFolder(QStringLiteral("syssetnu.dbf"));
  QString file = sysset;
  if (files::exists(sysset) && files::exists(shipped)) {
    QFile::remove(shipped);
  } else if (!files::exists(sysset) && files::exists(shipped) && !QFile::rename(shipped, sysset)) {
    // A folder that cannot be written keeps the shipped table as it is: the installed
    // defaults are read from it.
    file = shipped;
  }

  // 2. The preference fields an older table lacks.
  db::Table t;
  if (!openPreferences(t, file)) {
    layouts::SETDEFAULTPREFERENCES();
    return;
  }
  t.goTop();
  db::Structure structure = t.structure();
  for (const db::FieldInfo& field : addedFields()) {
    if (hasField(structure, field.name) || t.isReadOnly()) continue;
    structure.push_back(field);
    const QString file = t.path();
    if (!rebuild(t, structure, field)) structure.pop_back();  // the table stays as it was
    if (!openPreferences(t, file)) {
      layouts::SETDEFAULTPREFERENCES();
      return;
    }
    t.goTop();
  }

  // 3. The current preferences from the first record.
  layouts::LOADPREFERENCES(t);
  t.close();
}

}  // namespace shell
