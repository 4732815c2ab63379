#pragma once
// Addresses for merge runs whose copies are told apart by their last name: "N000", "N001", ...

#include <QList>
#include <QString>

#include "merge/mergesource.h"

namespace testutil {

inline QString numberedName(int i) { return QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0')); }

inline QList<merge::MergeRecord> numberedAddresses(int count) {
  QList<merge::MergeRecord> records;
  for (int i = 0; i < count; ++i)
    records.push_back({{{"FIRSTNAME", "Ann"},
                        {"LASTNAME", numberedName(i)},
                        {"ADDRESS1", QStringLiteral("%1 Main Street").arg(100 + i)},
                        {"CITY", "Dover"}}});
  return records;
}

}  // namespace testutil
