/*
 * Decides whether an address is selected by the merge criteria, reading field values through a
 * callback only when some criterion is set.
 */
#include "merge/addresscriteria.h"

namespace merge {

namespace {

QString withoutTrailingBlanks(QString s) {
  qsizetype n = s.size();
  while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
  s.truncate(n);
  return s;
}

bool begins(const QString& criterion, const QString& value) {
  return !criterion.isEmpty() && withoutTrailingBlanks(value).startsWith(criterion, Qt::CaseSensitive);
}

}  // namespace

bool SELECTIT(const AddressCriteria& c, const std::function<QString(const QString& name)>& field, bool selectAll) {
  if (selectAll || c.isEmpty()) return true;
  // With no field reader nothing can be compared, so non-empty criteria select nothing.
  if (!field) return false;
  return begins(c.CSLIM, field(QStringLiteral("TYPE"))) || begins(c.CLLIM, field(QStringLiteral("LASTNAME"))) ||
         begins(c.CZLIM, field(QStringLiteral("ZIP"))) || begins(c.CCLIM, field(QStringLiteral("COMPANY")));
}

}  // namespace merge
