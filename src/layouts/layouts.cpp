#include "layouts/layouts.h"

#include "files/datafolder.h"
#include "layouts/fieldspecs.h"
#include "layouts/netpath.h"
#include "utilities/question.h"

namespace layouts {

namespace {

constexpr int kNameWidth = 40;

std::function<QDateTime()>& stampClock() {
  static std::function<QDateTime()> clock;
  return clock;
}

QDateTime now() { return stampClock() ? stampClock()() : QDateTime::currentDateTime(); }

template <class Spec>
db::FieldDescEntry entry() {
  auto spec = std::make_shared<Spec>();
  return {spec->NAME(), spec->NAME(), spec};
}

// The descriptions of the 92 fields in file order.
std::vector<db::FieldDescEntry> fieldDescriptions() {
  std::vector<db::FieldDescEntry> out;
  out.reserve(92);
  out.push_back(entry<LAYOUTS_LODE>());
  out.push_back(entry<LAYOUTS_FOID>());
  out.push_back(entry<LAYOUTS_XTRA>());
#define STN_OB(n) out.push_back(entry<LAYOUTS_OB##n>());
#define STN_OT(n) out.push_back(entry<LAYOUTS_OT##n>());
#define STN_SLOTS(X) \
  X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) X(19) X(20) \
  X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31) X(32) X(33) X(34) X(35) X(36) X(37) X(38) X(39) \
  X(40) X(41) X(42)
  STN_SLOTS(STN_OB)
  STN_SLOTS(STN_OT)
#undef STN_SLOTS
#undef STN_OT
#undef STN_OB
  out.push_back(entry<LAYOUTS_XSIZ>());
  out.push_back(entry<LAYOUTS_YSIZ>());
  out.push_back(entry<LAYOUTS_MSIZ>());
  out.push_back(entry<LAYOUTS_DSTAMP>());
  out.push_back(entry<LAYOUTS_TSTAMP>());
  return out;
}

}  // namespace

QString layoutName(const QString& name) { return name.trimmed().left(kNameWidth).trimmed(); }

QString dateStamp(const QDateTime& when) { return when.date().toString(QStringLiteral("yyyyMMdd")); }

// QTime's own format is fixed and 24-hour: no locale or clock setting reaches it.
QString timeStamp(const QDateTime& when) { return when.time().toString(QStringLiteral("HH:mm:ss")); }

void setStampClock(std::function<QDateTime()> clock) { stampClock() = std::move(clock); }

LAYOUTS::LAYOUTS(std::optional<QString> file, std::optional<bool> shared, std::optional<bool> readOnly,
                 std::optional<QString> driver) {
  CDBFPATH = QString();
  CNAME = QStringLiteral("LAYOUT.DBF");
  XDRIVER = QStringLiteral("DBFNTX");
  LREADONLYMODE = false;
  LSHAREDMODE = true;
  NORDER = 0;
  // A sharing mode that is not given keeps the instance default (shared); the
  // read-only mode defaults to read-write.
  INIT(file, shared, readOnly, driver);
  LABEL() = {QStringLiteral("LAYOUTS"), QStringLiteral("Layouts"), QString(), QStringLiteral("Layouts")};
}

void LAYOUTS::PREINIT() { CDBFPATH = GETNETPATH(); }

std::vector<db::FieldDescEntry> LAYOUTS::FIELDDESC() const { return fieldDescriptions(); }

db::Structure layoutStructure() {
  db::Structure s;
  for (const auto& e : fieldDescriptions())
    s.push_back({e.name, e.spec->VALTYPE(), e.spec->LENGTH(), e.spec->DECIMALS()});
  return s;
}

QString LAYOUTS::LODE() const { return FIELDGET(QStringLiteral("LODE")).toString().trimmed(); }
void LAYOUTS::LODE(const QString& v) { FIELDPUT(QStringLiteral("LODE"), layoutName(v)); }
QString LAYOUTS::FOID() const { return FIELDGET(QStringLiteral("FOID")).toString().trimmed(); }
void LAYOUTS::FOID(const QString& v) { FIELDPUT(QStringLiteral("FOID"), v.trimmed()); }
QString LAYOUTS::XTRA() const { return FIELDGETRAW(QStringLiteral("XTRA")); }
void LAYOUTS::XTRA(const QString& v) { FIELDPUT(QStringLiteral("XTRA"), v); }
Descriptor LAYOUTS::OB(int n) const { return Descriptor::fromText(FIELDGETRAW(obField(n))); }
bool LAYOUTS::OB(int n, const Descriptor& d) { return FIELDPUT(obField(n), d.text()); }
QString LAYOUTS::OT(int n) const { return FIELDGET(otField(n)).toString(); }
QString LAYOUTS::OT(int n, QString* error) const {
  const QString text = TABLE().get(otField(n)).toString();
  if (error) *error = TABLE().error();
  return text;
}
bool LAYOUTS::OT(int n, const QString& text) { return FIELDPUT(otField(n), text); }
QString LAYOUTS::DSTAMP() const { return FIELDGETRAW(QStringLiteral("DSTAMP")); }
void LAYOUTS::DSTAMP(const QString& v) { FIELDPUT(QStringLiteral("DSTAMP"), v); }
QString LAYOUTS::TSTAMP() const { return FIELDGETRAW(QStringLiteral("TSTAMP")); }
void LAYOUTS::TSTAMP(const QString& v) { FIELDPUT(QStringLiteral("TSTAMP"), v); }

bool LAYOUTS::MATCHES(const QString& formatId, const QString& name) const {
  return FIELDGET(QStringLiteral("FOID")).toString().trimmed() == formatId.trimmed() &&
         layoutName(FIELDGET(QStringLiteral("LODE")).toString()) == layoutName(name);
}

bool LAYOUTS::FINDLAYOUT(const QString& formatId, const QString& name) {
  if (!USED()) return false;
  GOTOP();
  return LOCATE([&] { return MATCHES(formatId, name); }) && !EOF_();
}

void LAYOUTS::READSLOTS(LayoutSlots& layout) const {
  layout.clear();
  for (int n = 1; n <= SlotCount; ++n) {
    layout[n].descriptor = OB(n);
    layout[n].text = OT(n);
  }
}

bool LAYOUTS::LOCKWITHRETRY(QObject* owner, const QString& text) {
  while (!RLOCK()) {
    if (!utilities::askUser(utilities::Question::RetryCancel, QStringLiteral("Network lock unattainable"), text, owner))
      return false;
  }
  return true;
}

LAYOUTS::LoadLock LAYOUTS::LOCKFORLOAD(QObject* owner, const QString& formatId, const QString& name) {
  if (!FINDLAYOUT(formatId, name)) return LoadLock::NotFound;
  // A table that can only be read has nothing to lock: no write of it follows, and a save
  // says why.
  if (READONLY()) {
    viewOnly_ = false;
    return LoadLock::Locked;
  }
  if (LOCKWITHRETRY(owner, QString::fromLatin1(kLockLoadText))) {
    viewOnly_ = false;
    return LoadLock::Locked;
  }
  viewOnly_ = true;
  return LoadLock::ViewOnly;
}

LAYOUTS::SaveResult LAYOUTS::SAVELAYOUT(const SaveRequest& request) {
  if (viewOnly_) return SaveResult::ViewOnly;
  if (!USED() || request.layout == nullptr) return SaveResult::Failed;
  if (READONLY()) {
    fail(QStringLiteral("save"), WRITEREFUSAL().isEmpty() ? QStringLiteral("%1 is open read-only").arg(FILESPEC())
                                                          : WRITEREFUSAL());
    return SaveResult::Failed;
  }
  const QString name = layoutName(request.name);
  const QString formatId = request.formatId.trimmed();

  const bool found = FINDLAYOUT(formatId, name);
  if (found) {
    // The record may be open in another window or on another workstation:
    // write it only under our own lock.
    if (!LOCKWITHRETRY(request.owner, QString::fromLatin1(kLockSaveText)))
      return SaveResult::Cancelled;
  } else if (!APPEND()) {
    return SaveResult::Failed;
  }

  // Every field, memo and stamp of the new version, or none of them: a record buffer
  // left half-changed would be written at the next move or close.
  bool ok = found || (FIELDPUT(QStringLiteral("FOID"), formatId) && FIELDPUT(QStringLiteral("LODE"), name));
  LayoutSlots& layout = *request.layout;
  layout.COMPRESSLAYOUT_();
  for (int n = 1; n <= SlotCount && ok; ++n) ok = OB(n, layout[n].descriptor) && OT(n, layout[n].text);
  const QDateTime when = now();
  ok = ok && FIELDPUT(QStringLiteral("DSTAMP"), dateStamp(when)) && FIELDPUT(QStringLiteral("TSTAMP"), timeStamp(when));
  if (ok && request.xtra) ok = FIELDPUT(QStringLiteral("XTRA"), *request.xtra);
  ok = ok && COMMIT();
  if (ok) return SaveResult::Saved;
  // STATUS keeps the failure; the rollback's own outcome is the table's.
  TABLE().rollback();
  return SaveResult::Failed;
}

bool LAYOUTS::STAMPINDEX(const QString& fileName) {
  if (!USED()) return false;
  return CREATEINDEX(files::dataFolder() + fileName, QStringLiteral("DSTAMP+TSTAMP"));
}

std::optional<LayoutKey> LAYOUTS::NEWESTSAVED(const std::function<void()>& alsoVisit) {
  if (!USED()) return std::nullopt;
  // One walk over the visible records as the file holds them now, keeping the greatest
  // "DSTAMP+TSTAMP" key: no index is built or written for one answer, and a layout that
  // another station saved a moment ago is seen. Of equal stamps the later record wins,
  // as it stands last in an index on the stamps.
  CLEARINDEX();
  const db::Table& t = TABLE();
  const int date = t.fieldIndex(QStringLiteral("DSTAMP"));
  const int time = t.fieldIndex(QStringLiteral("TSTAMP"));
  QString newestKey;
  qint64 newest = 0;
  for (GOTOP(); !EOF_(); SKIP()) {
    // Digits, colons and blanks: they compare as the index's bytes do.
    const QString key = t.raw(date) + t.raw(time);
    if (newest == 0 || !(key < newestKey)) {
      newestKey = key;
      newest = RECNO();
    }
    if (alsoVisit) alsoVisit();
  }
  if (newest == 0 || !GOTO(newest) || EOF_()) return std::nullopt;
  return LayoutKey{FOID(), LODE(), DSTAMP(), TSTAMP()};
}

QList<LayoutKey> LAYOUTS::LAST5(int count) {
  QList<LayoutKey> keys;
  LAYOUTS server;
  if (server.STAMPINDEX(QStringLiteral("last5.ntx")) && server.GOBOTTOM()) {
    while (!server.BOF() && !server.EOF_() && keys.size() < count) {
      keys.append({server.FOID(), server.LODE(), server.DSTAMP(), server.TSTAMP()});
      if (!server.SKIP(-1)) break;
    }
  }
  server.CLOSE();
  return keys;
}

}  // namespace layouts
