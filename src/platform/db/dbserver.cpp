/*
 * Wraps one Table behind the server's command names. INIT resolves the file, opens it, falling
 * back to read-only when the file can only be read, binds the field descriptions the table really
 * has, sets indexes and order and goes to the top. PREINIT runs before the open and POSTINIT after
 * it, whether or not the table opened. Most operations pass their outcome to done(), which clears
 * the status on success or records the operation, file and table error through fail(). Field names
 * given by callers are first looked up as bound symbols through fieldOf().
 */
#include "db/dbserver.h"

#include <QDir>
#include <QFileInfo>

#include "db/errorhandler.h"
#include "files/datafolder.h"

namespace db {

namespace {
// Relative names are the data folder's, which is the program's working folder.
QString located(const QString& name) {
  // The stored name is converted first; a relative path is put in the data folder, any other is
  // resolved.
  const QString p = files::fromStoredName(name);
  return QDir::isRelativePath(p) ? files::inDataFolder(p) : files::resolve(p);
}
}  // namespace

DBSERVER::DBSERVER() = default;
DBSERVER::~DBSERVER() { table_.close(); }

// Returns FALSE so a caller can return its result directly.
bool DBSERVER::fail(const QString& operation, const QString& message) {
  status_.failed = true;
  status_.operation = operation;
  status_.file = filespec_;
  status_.message = message;
  return false;
}

// A success clears any earlier failure, so the status describes only the last operation that went
// through done().
bool DBSERVER::done(bool ok, const QString& operation) {
  if (ok) {
    status_ = StatusInfo{};
    return true;
  }
  return fail(operation, table_.error());
}

bool DBSERVER::INIT(std::optional<QString> file, std::optional<bool> shared, std::optional<bool> readOnly,
                    std::optional<QString> driver) {
  // An explicit argument wins, then LSHAREDMODE, else shared unless the global setting is
  // exclusive. The read-only and driver arguments are stored before PREINIT runs, so PREINIT sees
  // them.
  const bool sharedMode = shared ? *shared : (LSHAREDMODE ? *LSHAREDMODE : !globalExclusive());
  if (readOnly) LREADONLYMODE = *readOnly;
  if (driver) XDRIVER = *driver;
  PREINIT();
  // A given file wins; without one, CNAME is used, in the data folder when CDBFPATH is empty, else
  // joined to CDBFPATH as they stand.
  if (file) {
    filespec_ = located(*file);
  } else if (CDBFPATH.isEmpty()) {
    filespec_ = files::inDataFolder(CNAME);
  } else {
    filespec_ = located(CDBFPATH + CNAME);
  }
  status_ = StatusInfo{};
  // Bindings from an earlier open are dropped before this one.
  bound_.clear();
  boundBySymbol_.clear();
  bool opened = false;
  // Only the DBFNTX driver, in any letter case, opens a table; any other fails without trying the
  // file.
  if (XDRIVER.compare(QStringLiteral("DBFNTX"), Qt::CaseInsensitive) != 0) {
    fail(QStringLiteral("open"), QStringLiteral("the database driver %1 is not available").arg(XDRIVER));
    if (reportOpenFailure) reportError(TableJob::Open, filespec_, status_.message);
  } else {
    // The one place that decides how a server's table opens. A table that can be read but
    // not written (a read-only folder or file) is still read: it opens read-only, and
    // what would write to it is told why by WRITEREFUSAL() instead of an open error.
    const auto attempt = [&] {
      // Cleared at the start of each attempt, so a refusal from an earlier try never outlives it.
      writeRefusal_.clear();
      if (table_.open(filespec_, sharedMode, LREADONLYMODE)) return true;
      // A table asked for read-only, or one failing for another reason, is not retried.
      if (LREADONLYMODE || !table_.cannotBeWritten()) return false;
      // The write error is kept before the second open replaces it.
      const QString refusal = table_.error();
      if (!table_.open(filespec_, sharedMode, /*readOnly=*/true)) return false;
      writeRefusal_ = refusal;
      return true;
    };
    opened = reportOpenFailure
                 ? withErrorReport(TableJob::Open, filespec_, attempt, [&] { return table_.error(); })
                 : attempt();
    if (!opened) fail(QStringLiteral("open"), table_.error());
  }
  if (opened) {
    // A description whose field the table lacks is not bound.
    for (FieldDescEntry& e : FIELDDESC())
      if (table_.fieldIndex(e.name) >= 0) bound_.push_back(std::move(e));
    // Every field read goes through its symbol: found by a look-up, not a scan of the bindings.
    for (int i = 0; i < int(bound_.size()); ++i) {
      // Symbols are case-folded, so "Name" and "NAME" share one key; the first binding keeps it.
      const QString key = bound_[i].symbol.toCaseFolded();
      if (!boundBySymbol_.contains(key)) boundBySymbol_.insert(key, i);
    }
    for (const QString& index : INDEXLIST())
      if (!table_.setIndex(index)) fail(QStringLiteral("index"), table_.error());
    if (NORDER > 0 && !table_.setOrder(NORDER)) fail(QStringLiteral("order"), table_.error());
    table_.goTop();
  }
  POSTINIT();
  return opened;
}

bool DBSERVER::USED() const { return table_.isOpen(); }
QString DBSERVER::FILESPEC() const { return filespec_; }
bool DBSERVER::SHARED() const { return table_.isShared(); }
bool DBSERVER::READONLY() const { return table_.isReadOnly(); }

bool DBSERVER::GOTOP() { return done(table_.goTop(), QStringLiteral("gotop")); }
bool DBSERVER::GOBOTTOM() { return done(table_.goBottom(), QStringLiteral("gobottom")); }
bool DBSERVER::SKIP(qint64 n) { return done(table_.skip(n), QStringLiteral("skip")); }
bool DBSERVER::GOTO(qint64 recNo) { return done(table_.goTo(recNo), QStringLiteral("goto")); }
// With no open table both EOF_ and BOF are TRUE, and RECNO and RECCOUNT give 0.
bool DBSERVER::EOF_() const { return !table_.isOpen() || table_.eof(); }
bool DBSERVER::BOF() const { return !table_.isOpen() || table_.bof(); }
qint64 DBSERVER::RECNO() const { return table_.isOpen() ? table_.recNo() : 0; }
qint64 DBSERVER::RECCOUNT() const { return table_.isOpen() ? table_.recCount() : 0; }

bool DBSERVER::LOCATE(std::function<bool()> condition) {
  // A FALSE result alone cannot tell a miss from a failure, so the table's error is checked; a
  // search without error leaves the status as it was.
  const bool hit = table_.locate([condition](const Table&) { return condition(); });
  if (!table_.error().isEmpty()) return fail(QStringLiteral("locate"), table_.error());
  return hit;
}
bool DBSERVER::CONTINUE() {
  const bool hit = table_.continueLocate();
  if (!table_.error().isEmpty()) return fail(QStringLiteral("locate"), table_.error());
  return hit;
}
bool DBSERVER::SETFILTER(std::function<bool()> condition) {
  // A null condition clears the filter instead.
  if (!condition) return CLEARFILTER();
  table_.setFilter([condition](const Table&) { return condition(); });
  return true;
}
bool DBSERVER::CLEARFILTER() {
  table_.clearFilter();
  return true;
}
bool DBSERVER::DELETED() const { return table_.isOpen() && table_.deleted(); }

QString DBSERVER::fieldOf(const QString& name) const {
  const auto found = boundBySymbol_.constFind(name.toCaseFolded());
  // A name matching no bound symbol is passed on unchanged as a field name.
  return found == boundBySymbol_.constEnd() ? name : bound_[*found].name;
}

QVariant DBSERVER::FIELDGET(const QString& name) const {
  const QVariant v = table_.get(fieldOf(name));
  // A getter is const, so the failure is recorded through a cast.
  if (!table_.error().isEmpty()) const_cast<DBSERVER*>(this)->fail(QStringLiteral("fieldget"), table_.error());
  return v;
}
QString DBSERVER::FIELDGETRAW(const QString& name) const { return table_.raw(fieldOf(name)); }
QString DBSERVER::FIELDTEXT(const QString& name) const {
  const QString v = table_.text(fieldOf(name));
  if (!table_.error().isEmpty()) const_cast<DBSERVER*>(this)->fail(QStringLiteral("fieldget"), table_.error());
  return v;
}
bool DBSERVER::FIELDPUT(const QString& name, const QVariant& value) {
  const QString field = fieldOf(name);
  if (!done(table_.put(field, value), QStringLiteral("fieldput"))) return false;
  // The field client hears the field's name, trimmed and in capitals, only after a successful put.
  if (fieldClient_) fieldClient_(field.trimmed().toUpper());
  return true;
}
// Positions are 1-based, and a missing field, index -1, gives 0.
int DBSERVER::FIELDPOS(const QString& name) const { return table_.fieldIndex(fieldOf(name)) + 1; }
QString DBSERVER::FIELDNAME(int pos) const {
  // A position outside 1 to FCOUNT() gives the empty name.
  return pos >= 1 && pos <= table_.fieldCount() ? table_.structure()[pos - 1].name : QString();
}
int DBSERVER::FCOUNT() const { return table_.fieldCount(); }
std::shared_ptr<FIELDSPEC> DBSERVER::FIELDSPECOF(const QString& name) const {
  // Matches either the field name or the symbol, case ignored; an unbound name gives null.
  for (const FieldDescEntry& e : bound_)
    if (e.name.compare(name, Qt::CaseInsensitive) == 0 || e.symbol.compare(name, Qt::CaseInsensitive) == 0)
      return e.spec;
  return nullptr;
}
Structure DBSERVER::DBSTRUCT() const { return table_.structure(); }

bool DBSERVER::APPEND() { return done(table_.append(), QStringLiteral("append")); }
bool DBSERVER::RLOCK() { return done(table_.rlock(), QStringLiteral("rlock")); }
bool DBSERVER::UNLOCK() {
  table_.unlock();
  // unlock() returns nothing, so its success is judged by the table's error.
  return done(table_.error().isEmpty(), QStringLiteral("unlock"));
}
bool DBSERVER::FLOCK() { return done(table_.flock(), QStringLiteral("flock")); }
bool DBSERVER::COMMIT() { return done(table_.commit(), QStringLiteral("commit")); }
bool DBSERVER::ROLLBACK() {
  // The failure being undone stays in STATUS for the caller's message.
  const StatusInfo failure = status_;
  const bool ok = table_.rollback();
  // Without an earlier failure, the rollback's own outcome sets the status as any operation does.
  if (failure.failed) status_ = failure;
  else done(ok, QStringLiteral("rollback"));
  return ok;
}
bool DBSERVER::DELETE() { return done(table_.deleteRecord(), QStringLiteral("delete")); }
bool DBSERVER::RECALL() { return done(table_.recall(), QStringLiteral("recall")); }
bool DBSERVER::PACK() { return done(table_.pack(), QStringLiteral("pack")); }
bool DBSERVER::ZAP() { return done(table_.zap(), QStringLiteral("zap")); }
bool DBSERVER::CLOSE() {
  table_.close();
  // With the bindings gone, fieldOf() passes every name through unchanged.
  bound_.clear();
  boundBySymbol_.clear();
  return true;
}

bool DBSERVER::CREATEINDEX(const QString& file, const QString& keyExpression, bool unique) {
  return done(table_.createIndex(file, keyExpression, unique), QStringLiteral("createindex"));
}
bool DBSERVER::SETINDEX(const QString& file) {
  return done(table_.setIndex(file), QStringLiteral("setindex"));
}
bool DBSERVER::SETORDER(int order) { return done(table_.setOrder(order), QStringLiteral("setorder")); }
bool DBSERVER::CLEARINDEX() {
  table_.clearIndex();
  return done(table_.error().isEmpty(), QStringLiteral("clearindex"));
}
bool DBSERVER::SEEK(const QString& key, bool softSeek) {
  // A miss returns FALSE without touching the status; only a table error is recorded.
  const bool hit = table_.seek(key, softSeek);
  if (!table_.error().isEmpty()) return fail(QStringLiteral("seek"), table_.error());
  return hit;
}
bool DBSERVER::FOUND() const { return table_.found(); }

bool DBSERVER::COPYTO(const QString& file) {
  // The target is found like INIT's file and reported as a create job.
  const QString target = located(file);
  const bool ok = withErrorReport(TableJob::Create, target, [&] { return table_.copyTo(target); },
                                  [&] { return table_.error(); });
  return done(ok, QStringLiteral("copyto"));
}
bool DBSERVER::APPENDFROM(const QString& file) {
  // The source is resolved the same way, while the report names this server's own file.
  const QString source = located(file);
  const bool ok = withErrorReport(TableJob::Fill, filespec_, [&] { return table_.appendFrom(source); },
                                  [&] { return table_.error(); });
  return done(ok, QStringLiteral("appendfrom"));
}

}  // namespace db
