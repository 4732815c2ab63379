/*
 * Defines the formats table FORMATS and the lookups that read and adjust one form. The field
 * specs, FIELDDESC, STRUCTURE and the typed accessors all expand the same field list macro,
 * STN_FORMATS_FIELDS, so they stay in its order. The free functions each open their own FORMATS
 * and close it before returning. They find the record by its trimmed FOID through a scan from the
 * top, and then read fields or write the device adjustments.
 */
#include "layouts/formats.h"

namespace layouts {

namespace {
// "Foid", "X10up": the field name with only its first letter in capitals.
QString captionOf(const QString& name) { return name.left(1) + name.mid(1).toLower(); }

// "FOID" gives {"FOID", "Foid", empty, "Formats_FOID"}.
db::HYPERLABEL labelOf(const char* name) {
  const QString n = QString::fromLatin1(name);
  return db::HYPERLABEL{n, captionOf(n), QString(), QStringLiteral("Formats_") + n};
}

QString trimmedId(const QString& id) { return id.trimmed(); }
}  // namespace

#define STN_FORMATS_FIELD(NAME, TYPE, LEN, DEC) \
  FORMATS_##NAME::FORMATS_##NAME() : db::FIELDSPEC(labelOf(#NAME), TYPE, LEN, DEC) {}
// One constructor per entry of the field list, each passing that entry's type, width and decimals.
STN_FORMATS_FIELDS(STN_FORMATS_FIELD)
#undef STN_FORMATS_FIELD

FORMATS::FORMATS(std::optional<QString> file, std::optional<bool> shared, std::optional<bool> readOnly,
                 std::optional<QString> driver) {
  // Members are set to the table's defaults before INIT, which receives the caller's optional
  // arguments.
  CDBFPATH.clear();
  CNAME = QStringLiteral("Formats.dbf");
  XDRIVER = QStringLiteral("DBFNTX");
  LREADONLYMODE = false;
  LSHAREDMODE = std::nullopt;
  NORDER = 0;
  INIT(std::move(file), shared, readOnly, std::move(driver));
}

std::vector<db::FieldDescEntry> FORMATS::FIELDDESC() const {
  std::vector<db::FieldDescEntry> d;
#define STN_FORMATS_FIELD(NAME, TYPE, LEN, DEC) \
  d.push_back({QStringLiteral(#NAME), QStringLiteral(#NAME), std::make_shared<FORMATS_##NAME>()});
  STN_FORMATS_FIELDS(STN_FORMATS_FIELD)
#undef STN_FORMATS_FIELD
  return d;
}

db::Structure FORMATS::STRUCTURE() {
  db::Structure s;
#define STN_FORMATS_FIELD(NAME, TYPE, LEN, DEC) s.push_back({QStringLiteral(#NAME), TYPE, LEN, DEC});
  STN_FORMATS_FIELDS(STN_FORMATS_FIELD)
#undef STN_FORMATS_FIELD
  return s;
}

// The scan starts from the top on every call, and both sides are trimmed, so " AB1" matches "AB1
// ". On a match the record pointer stays there; if the table is not open the result is false.
bool FORMATS::FINDFORM(const QString& formatId) {
  if (!USED()) return false;
  const QString id = trimmedId(formatId);
  GOTOP();
  LOCATE([this, &id] { return FIELDGET(QStringLiteral("FOID")).toString().trimmed() == id; });
  return !EOF_();
}

bool FORMATS::FINDPREFIX(const QString& prefix) {
  if (!USED()) return false;
  GOTOP();
  // The prefix itself is not trimmed, and an empty prefix matches the first record.
  LOCATE([this, &prefix] { return FIELDGET(QStringLiteral("FOID")).toString().trimmed().startsWith(prefix); });
  return !EOF_();
}

#define STN_FORMATS_ACCESS_C(NAME)                                                             \
  QString FORMATS::NAME() const { return FIELDGET(QStringLiteral(#NAME)).toString(); }         \
  void FORMATS::NAME(const QString& v) { FIELDPUT(QStringLiteral(#NAME), v); }
#define STN_FORMATS_ACCESS_N(NAME)                                                             \
  double FORMATS::NAME() const { return FIELDGET(QStringLiteral(#NAME)).toDouble(); }          \
  void FORMATS::NAME(double v) { FIELDPUT(QStringLiteral(#NAME), v); }
STN_FORMATS_ACCESS_C(FOID) STN_FORMATS_ACCESS_C(FODE) STN_FORMATS_ACCESS_C(FORI) STN_FORMATS_ACCESS_C(FSID)
STN_FORMATS_ACCESS_N(FHIG) STN_FORMATS_ACCESS_N(FWID) STN_FORMATS_ACCESS_N(SUBH) STN_FORMATS_ACCESS_N(SUBW)
STN_FORMATS_ACCESS_N(NSUB) STN_FORMATS_ACCESS_N(SCAL) STN_FORMATS_ACCESS_N(XDEV) STN_FORMATS_ACCESS_N(YDEV)
STN_FORMATS_ACCESS_N(SDEV)
STN_FORMATS_ACCESS_N(X1UP) STN_FORMATS_ACCESS_N(Y1UP) STN_FORMATS_ACCESS_N(X2UP) STN_FORMATS_ACCESS_N(Y2UP)
STN_FORMATS_ACCESS_N(X3UP) STN_FORMATS_ACCESS_N(Y3UP) STN_FORMATS_ACCESS_N(X4UP) STN_FORMATS_ACCESS_N(Y4UP)
STN_FORMATS_ACCESS_N(X5UP) STN_FORMATS_ACCESS_N(Y5UP) STN_FORMATS_ACCESS_N(X6UP) STN_FORMATS_ACCESS_N(Y6UP)
STN_FORMATS_ACCESS_N(X7UP) STN_FORMATS_ACCESS_N(Y7UP) STN_FORMATS_ACCESS_N(X8UP) STN_FORMATS_ACCESS_N(Y8UP)
STN_FORMATS_ACCESS_N(X9UP) STN_FORMATS_ACCESS_N(Y9UP) STN_FORMATS_ACCESS_N(X10UP) STN_FORMATS_ACCESS_N(Y10UP)
STN_FORMATS_ACCESS_N(SHIG) STN_FORMATS_ACCESS_N(SWID)
#undef STN_FORMATS_ACCESS_C
#undef STN_FORMATS_ACCESS_N

double FORMATS::XUP(int i) const {
  // Copy numbers outside 1..10 read 0 without touching a field.
  if (i < 1 || i > 10) return 0;
  return FIELDGET(QStringLiteral("X%1UP").arg(i)).toDouble();
}

double FORMATS::YUP(int i) const {
  if (i < 1 || i > 10) return 0;
  return FIELDGET(QStringLiteral("Y%1UP").arg(i)).toDouble();
}

std::optional<FormRecord> READFORM(const QString& formatId) {
  FORMATS f;
  // Close on both paths, since each call opens its own table.
  if (!f.FINDFORM(formatId)) {
    f.CLOSE();
    return std::nullopt;
  }
  FormRecord r;
  r.FOID = f.FOID();
  r.FODE = f.FODE();
  r.FORI = f.FORI();
  r.FSID = f.FSID();
  r.FHIG = f.FHIG();
  r.FWID = f.FWID();
  r.SUBH = f.SUBH();
  r.SUBW = f.SUBW();
  r.NSUB = f.NSUB();
  r.SCAL = f.SCAL();
  r.XDEV = f.XDEV();
  r.YDEV = f.YDEV();
  r.SDEV = f.SDEV();
  for (int i = 1; i <= 10; ++i) {
    r.XUP[i - 1] = f.XUP(i);
    r.YUP[i - 1] = f.YUP(i);
  }
  r.SHIG = f.SHIG();
  r.SWID = f.SWID();
  f.CLOSE();
  return r;
}

std::optional<QSize> CANVASSIZE(const QString& formatId) {
  FORMATS f;
  std::optional<QSize> size;
  // The sizes are truncated, not rounded: an SWID of 2.9 gives width 2.
  if (f.FINDFORM(formatId)) size = QSize(static_cast<int>(f.SWID()), static_cast<int>(f.SHIG()));
  f.CLOSE();
  return size;
}

std::vector<FormChoice> FORMSOFKIND(const QString& kindCode, bool* read) {
  std::vector<FormChoice> forms;
  FORMATS f;
  // `read` reports whether the table opened, so a caller can tell an empty list from an unread
  // one.
  if (read) *read = f.USED();
  if (f.USED()) {
    const QString kind = kindCode.left(2);
    // Only the first two characters of kindCode are compared against the first two of each FOID.
    f.SETFILTER([&f, &kind] { return f.FOID().left(2) == kind; });
    for (f.GOTOP(); !f.EOF_(); f.SKIP()) {
      QString description = f.FODE();
      while (description.endsWith(QLatin1Char(' '))) description.chop(1);
      forms.push_back({f.FOID().trimmed(), description});
    }
    // The filter is cleared before CLOSE so the table is not left filtered.
    f.CLEARFILTER();
  }
  f.CLOSE();
  return forms;
}

void UPDATEADJ(const QString& formatId, double xdev, double ydev, double sdev) {
  FORMATS f;
  // A missing form ends the call silently, and nothing is written.
  if (!f.FINDFORM(formatId)) {
    f.CLOSE();
    return;
  }
  // A shared table takes no write without the record's lock; when another workstation
  // holds it, the adjustment stays unsaved, as for a form that is not there.
  if (f.SHARED() && !f.READONLY() && !f.RLOCK()) {
    f.CLOSE();
    return;
  }
  // All three values go into the same record before one COMMIT; UNLOCK follows even when no lock
  // was taken.
  f.SDEV(sdev);
  f.XDEV(xdev);
  f.YDEV(ydev);
  f.COMMIT();
  f.UNLOCK();
  f.CLOSE();
}

}  // namespace layouts
