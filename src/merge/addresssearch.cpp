/*
 * Tests one address's last name and code against the search; an empty bound or an empty code sets
 * no limit.
 */
#include "merge/addresssearch.h"

namespace merge {

bool AddressSearch::isEmpty() const {
  return lastFrom.trimmed().isEmpty() && lastTo.trimmed().isEmpty() && type.trimmed().isEmpty();
}

bool AddressSearch::matches(const QString& lastName, const QString& code) const {
  const QString name = lastName.trimmed().toUpper();
  const QString from = lastFrom.trimmed().toUpper();
  const QString to = lastTo.trimmed().toUpper();
  if (!from.isEmpty() && name < from) return false;
  // A name above the upper bound still passes when it begins with it: with "SM" as the bound,
  // "SMITH" stays inside.
  if (!to.isEmpty() && name > to && !name.startsWith(to)) return false;
  const QString wanted = type.trimmed();
  return wanted.isEmpty() || code.trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
}

}  // namespace merge
