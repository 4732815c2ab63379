#pragma once
// Forms tables for the tests: a test names the forms it needs and the fields that matter to
// it; they are written through the table engine in the structure the program declares.

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "db/table.h"
#include "layouts/formats.h"

namespace formstable {

// One record. A field left unset stays blank, as in a table somebody filled in by hand.
struct Form {
  QString FOID{}, FODE{}, FORI{}, FSID{};
  std::optional<double> FHIG{}, FWID{}, SUBH{}, SUBW{}, NSUB{}, SCAL{}, XDEV{}, YDEV{}, SDEV{}, SHIG{}, SWID{};
  std::vector<std::pair<double, double>> copies{};  // X1UP/Y1UP, X2UP/Y2UP, ... (inches)
};

// Creates the table at `path` holding `forms`, in their order.
inline bool write(const QString& path, const std::vector<Form>& forms) {
  if (!db::Table::create(path, layouts::FORMATS::STRUCTURE())) return false;
  db::Table t;
  if (!t.open(path, false)) return false;
  const auto text = [&t](const char* name, const QString& v) { return v.isEmpty() || t.put(name, v); };
  const auto number = [&t](const char* name, std::optional<double> v) { return !v || t.put(name, *v); };
  for (const Form& f : forms) {
    bool ok = t.append() && text("FOID", f.FOID) && text("FODE", f.FODE) && text("FORI", f.FORI) &&
              text("FSID", f.FSID) && number("FHIG", f.FHIG) && number("FWID", f.FWID) &&
              number("SUBH", f.SUBH) && number("SUBW", f.SUBW) && number("NSUB", f.NSUB) &&
              number("SCAL", f.SCAL) && number("XDEV", f.XDEV) && number("YDEV", f.YDEV) &&
              number("SDEV", f.SDEV) && number("SHIG", f.SHIG) && number("SWID", f.SWID);
    for (size_t i = 0; i < f.copies.size(); ++i)
      ok = ok && t.put(QStringLiteral("X%1UP").arg(i + 1), f.copies[i].first) &&
           t.put(QStringLiteral("Y%1UP").arg(i + 1), f.copies[i].second);
    if (!ok) return false;
  }
  return t.commit();
}

}  // namespace formstable
