#pragma once
// One check every kind's tests share: the edits made to a layout live in the layout, so no
// rebuild of its objects undoes one and every save writes them all.

#include <QString>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "db/table.h"
#include "layouts/descriptor.h"

namespace rebuildcheck {

// What the layouts table `table` holds for layout `name`: its extra field and each used
// slot's descriptor and text, sorted, so that the slot order a move to the front or back
// changes does not count.
inline std::vector<std::pair<QString, QString>> storedObjects(const QString& table, const QString& name) {
  std::vector<std::pair<QString, QString>> out;
  db::Table t;
  if (!t.open(table, true)) return out;
  for (t.goTop(); !t.eof(); t.skip()) {
    if (t.get("LODE").toString().trimmed() != name) continue;
    out.emplace_back(QStringLiteral("XTRA"), t.get("XTRA").toString());  // a kind's own layout state
    for (int n = 1; n <= 42; ++n) {
      const QString ob = t.get(QStringLiteral("OB%1").arg(n)).toString();
      if (!ob.trimmed().isEmpty()) out.emplace_back(ob, t.get(QStringLiteral("OT%1").arg(n)).toString());
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// How a kind's test shell saves, closes and opens a layout again.
template <class T>
struct Shell {
  QString table;                                   // the layouts table's path
  std::function<void(const QString&)> answerSave;  // the save dialog answered with a name
  std::function<void(T*)> close;                   // the window closed, as the user does
  std::function<T*(const QString&)> reopen;        // the layout of that name opened
};

// Saves the edited layout in `d` as `prefix`0, then rebuilds its objects every way there
// is - one to the front, one to the back, a text added and deleted, the layout closed and
// opened again - and saves after each as `prefix`1, 2, ...: every save must write just what
// the first one did. `d` ends as the reopened window. The first save's objects.
template <class T>
std::vector<std::pair<QString, QString>> expectEveryRebuildKeepsTheEdits(T*& d, const Shell<T>& shell,
                                                                         const QString& prefix = QStringLiteral("E")) {
  shell.answerSave(prefix + QLatin1Char('0'));
  EXPECT_TRUE(d->SAVE());
  const auto want = storedObjects(shell.table, prefix + QLatin1Char('0'));
  EXPECT_GT(want.size(), 1u);
  auto shownSlot = [&](bool last) {
    int found = 0;
    for (int n = 1; n <= 42; ++n)
      if (QWidget* c = d->slotControl(n); c && !c->isHidden() && (last || found == 0)) found = n;
    return found;
  };
  const std::vector<std::pair<const char*, std::function<void()>>> rebuilds = {
      {"to the front", [&] { d->OSELEDIT = d->slotControl(shownSlot(true)); d->perform("MOVETOFRONT"); }},
      {"to the back", [&] { d->OSELEDIT = d->slotControl(shownSlot(false)); d->perform("MOVETOBACK"); }},
      {"added and deleted", [&] {
         d->OSELEDIT = d->ADDOBJECT(layouts::Descriptor::newTextBlock(30, 30));
         d->perform("DELETEOBJECT");
       }},
      {"opened again", [&] {
         shell.close(d);
         d = shell.reopen(prefix + QLatin1Char('0'));
       }},
  };
  int saves = 0;
  for (const auto& [what, rebuild] : rebuilds) {
    d->EDITLAYOUT();
    rebuild();
    if (!d) {
      ADD_FAILURE() << what << ": no window";
      break;
    }
    const QString name = prefix + QString::number(++saves);
    shell.answerSave(name);
    EXPECT_TRUE(d->SAVE()) << what;
    EXPECT_EQ(storedObjects(shell.table, name), want) << what;
  }
  return want;
}

}  // namespace rebuildcheck
