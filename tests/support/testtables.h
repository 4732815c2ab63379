#pragma once
// Small forms and layouts tables for the loader's and the layout dialogs'
// tests, written through the engine into a test's own data folder.

#include <QString>
#include <utility>
#include <vector>

#include "db/table.h"
#include "layouts/descriptor.h"
#include "layouts/formats.h"
#include "layouts/layouts.h"
#include "support/formstable.h"

namespace testtables {

struct Form {
  QString FOID;
  QString FODE;
};

// Every form gets the same geometry: copy i at (i + 0.125, i + 0.5) inches,
// FORI "P", FHIG 11, FWID 8.5, SUBH 2, SUBW 7.25, NSUB 4, SCAL 1.5, XDEV 3,
// YDEV -2, SDEV 1, SHIG 200, SWID 600.
inline bool writeForms(const QString& path, const std::vector<Form>& forms) {
  std::vector<formstable::Form> rows;
  for (const Form& f : forms) {
    formstable::Form r{.FOID = f.FOID, .FODE = f.FODE, .FORI = "P", .FSID = "S", .FHIG = 11, .FWID = 8.5,
                       .SUBH = 2, .SUBW = 7.25, .NSUB = 4, .SCAL = 1.5, .XDEV = 3, .YDEV = -2, .SDEV = 1,
                       .SHIG = 200, .SWID = 600};
    for (int i = 1; i <= 10; ++i) r.copies.emplace_back(i + 0.125, i + 0.5);
    rows.push_back(r);
  }
  return formstable::write(path, rows);
}

struct Layout {
  QString FOID{};
  QString LODE{};
  QString DSTAMP{};
  QString TSTAMP{};
  QString XTRA{};
  std::vector<std::pair<layouts::Descriptor, QString>> objects{};  // slot 1, 2, ...
  bool deleted = false;
};

inline bool createLayouts(const QString& path) { return db::Table::create(path, layouts::layoutStructure()); }

inline bool appendLayouts(const QString& path, const std::vector<Layout>& rows) {
  db::Table t;
  // Shared, beside the servers a test holds open; an appended record is locked for its writes.
  if (!t.open(path, true)) return false;
  for (const Layout& l : rows) {
    bool ok = t.append() && t.put("FOID", l.FOID) && t.put("LODE", l.LODE) && t.put("DSTAMP", l.DSTAMP) &&
              t.put("TSTAMP", l.TSTAMP) && t.put("XTRA", l.XTRA);
    for (size_t i = 0; i < l.objects.size(); ++i)
      ok = ok && t.put(QStringLiteral("OB%1").arg(i + 1), l.objects[i].first.text()) &&
           t.put(QStringLiteral("OT%1").arg(i + 1), l.objects[i].second);
    if (l.deleted) ok = ok && t.deleteRecord();
    if (!ok) return false;
  }
  t.close();
  return true;
}

// A descriptor of `kind` with `body` written from position 1.
inline layouts::Descriptor descriptor(char kind, const QByteArray& body = {}) {
  layouts::Descriptor d;
  if (!body.isEmpty()) d.put(1, body.size(), body);
  d.set(80, kind);
  return d;
}

}  // namespace testtables
