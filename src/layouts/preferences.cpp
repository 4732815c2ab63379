#include "layouts/preferences.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include "files/datafolder.h"

namespace layouts {

Preferences& CURRENTPREFERENCES() {
  static Preferences p;
  return p;
}

QString PREFERENCESFILE() { return files::inDataFolder(QStringLiteral("sysset.dbf")); }

db::Structure PREFERENCESSTRUCTURE() {
  return {{QStringLiteral("LPMFEDGE"), 'L', 1, 0},
          {QStringLiteral("LRITEDGE"), 'L', 1, 0},
          {QStringLiteral("LPSETSIZ"), 'L', 1, 0},
          {QStringLiteral("NETPATH"), 'C', 80, 0},
          {QStringLiteral("LPJSPOOL"), 'L', 1, 0}};
}

void SETDEFAULTPREFERENCES() { CURRENTPREFERENCES() = Preferences{}; }

void LOADPREFERENCES(db::Table& table) {
  Preferences p;
  table.goTop();
  if (table.eof()) {
    // No record: every value reads blank.
    p.LPMFEDGE = p.LRITEDGE = p.LPSETSIZ = p.LPJSPOOL = false;
  } else {
    auto logical = [&table](const char* name, bool fallback) {
      const QString n = QString::fromLatin1(name);
      return table.fieldIndex(n) >= 0 ? table.logical(n) : fallback;
    };
    if (table.fieldIndex(QStringLiteral("NETPATH")) >= 0) p.NETPATH = table.text(QStringLiteral("NETPATH")).trimmed();
    p.LPMFEDGE = logical("LPMFEDGE", p.LPMFEDGE);
    p.LRITEDGE = logical("LRITEDGE", p.LRITEDGE);
    p.LPJSPOOL = logical("LPJSPOOL", p.LPJSPOOL);
    p.LPSETSIZ = logical("LPSETSIZ", p.LPSETSIZ);
  }
  CURRENTPREFERENCES() = p;
}

bool OPENPREFERENCES(db::Table& t, const QString& file, int waitMs) {
  QElapsedTimer waited;
  waited.start();
  while (!t.open(file, /*shared=*/false, /*readOnly=*/false)) {
    if (!t.inUseElsewhere() || waited.elapsed() >= waitMs) return false;
    QThread::msleep(50);
  }
  return true;
}

bool STOREPREFERENCES(QString* error) {
  const QString file = PREFERENCESFILE();
  db::Table t;
  if (!OPENPREFERENCES(t, file, kUpdateWaitMs)) {
    // A table not yet made (the shipped one could not take its place) on a folder that
    // cannot be written: the folder is the reason.
    const QString folder = QFileInfo(file).absolutePath();
    if (error)
      *error = !files::exists(file) && !QFileInfo(folder).isWritable()
                   ? QStringLiteral("the folder %1 cannot be written").arg(QDir::toNativeSeparators(folder))
                   : t.error();
    return false;
  }
  t.goTop();
  if (t.eof()) {
    // No record is added: the table's shape is the user's, as an upgrade left it.
    if (error) *error = QStringLiteral("%1 holds no preferences record").arg(QDir::toNativeSeparators(file));
    t.close();
    return false;
  }
  const Preferences& p = CURRENTPREFERENCES();
  bool ok = true;
  // Only fields the table has are written; an old table without one keeps its shape.
  auto put = [&](const char* name, bool value) {
    const QString n = QString::fromLatin1(name);
    if (t.fieldIndex(n) >= 0) ok = t.put(n, value) && ok;
  };
  put("LPMFEDGE", p.LPMFEDGE);
  put("LRITEDGE", p.LRITEDGE);
  put("LPJSPOOL", p.LPJSPOOL);
  put("LPSETSIZ", p.LPSETSIZ);
  ok = ok && t.commit();
  if (!ok) {
    // All four or none: a record the disk took only part of is put back.
    if (error) *error = t.error();
    t.rollback();
  }
  t.close();
  return ok;
}

}  // namespace layouts
