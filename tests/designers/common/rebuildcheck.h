#pragma once
// One check every kind's tests share: the edits made to a layout live in the layout, so no
// rebuild of its objects undoes one and every save writes them all.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "canvas/contextmenu.h"
#include "canvas/editdesc1.h"
#include "canvas/multirich.h"
#include "canvas/newgetfont.h"
#include "db/table.h"
#include "render/copycontext.h"
#include "designers/common/canvasmouse.h"
#include "gui/ask.h"
#include "layouts/descriptor.h"
#include "richedit/richedit20.h"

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

// The first printed copy of `d`'s layout (ticket number 7), drawn from its slots as a print
// job draws it, at canvas size.
template <class T>
QImage printedCopy(T* d) {
  QImage image(d->NENDX(), d->NTOPY(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  designers::CopyContext copy;
  copy.copy = 0;
  copy.number = QStringLiteral("7");
  d->RENDER(painter, T::Everything, copy);
  return image;
}

// How a kind's test shell makes the edited layout, saves, closes and opens a layout again.
template <class T>
struct Shell {
  QString table;                                   // the layouts table's path
  std::function<T*()> makeEdited;                  // a new layout opened and every edit made in it
  std::function<void(const QString&)> answerSave;  // the save dialog answered with a name
  std::function<void(T*)> close;                   // the window closed, as the user does
  std::function<T*(const QString&)> reopen;        // the layout of that name opened
};

// Makes the edited layout and saves it as `prefix`0. Then, each time on a newly made one
// (a save takes the objects' state into the layout, which would hide a loss), rebuilds its
// objects one way - one to the front, one to the back, a text added and deleted - and saves
// it as `prefix`1, 2, ...; last `prefix`0 is opened again and saved. Every save must write
// just what the first one did, and every printed copy look as the first one did. The first
// save's objects.
template <class T>
std::vector<std::pair<QString, QString>> expectEveryRebuildKeepsTheEdits(const Shell<T>& shell,
                                                                         const QString& prefix = QStringLiteral("E")) {
  T* d = shell.makeEdited();
  if (!d) {
    ADD_FAILURE() << "no window";
    return {};
  }
  const QImage printed = printedCopy(d);
  shell.answerSave(prefix + QLatin1Char('0'));
  EXPECT_TRUE(d->SAVE());
  const auto want = storedObjects(shell.table, prefix + QLatin1Char('0'));
  EXPECT_GT(want.size(), 1u);
  shell.close(d);

  auto shownSlot = [](T* w, bool last) {
    int found = 0;
    for (int n = 1; n <= 42; ++n)
      if (QWidget* c = w->slotControl(n); c && !c->isHidden() && (last || found == 0)) found = n;
    return found;
  };
  const std::vector<std::pair<const char*, std::function<T*()>>> rebuilds = {
      {"to the front", [&] {
         T* w = shell.makeEdited();
         w->EDITLAYOUT();
         w->OSELEDIT = w->slotControl(shownSlot(w, true));
         w->perform("MOVETOFRONT");
         return w;
       }},
      {"to the back", [&] {
         T* w = shell.makeEdited();
         w->EDITLAYOUT();
         w->OSELEDIT = w->slotControl(shownSlot(w, false));
         w->perform("MOVETOBACK");
         return w;
       }},
      {"added and deleted", [&] {
         T* w = shell.makeEdited();
         w->EDITLAYOUT();
         w->OSELEDIT = w->ADDOBJECT(layouts::Descriptor::newTextBlock(30, 30));
         w->perform("DELETEOBJECT");
         return w;
       }},
      {"opened again", [&] { return shell.reopen(prefix + QLatin1Char('0')); }},
  };
  int saves = 0;
  for (const auto& [what, rebuild] : rebuilds) {
    d = rebuild();
    if (!d) {
      ADD_FAILURE() << what << ": no window";
      break;
    }
    EXPECT_TRUE(printedCopy(d) == printed) << what << ": the printed copy differs";
    const QString name = prefix + QString::number(++saves);
    shell.answerSave(name);
    EXPECT_TRUE(d->SAVE()) << what;
    EXPECT_EQ(storedObjects(shell.table, name), want) << what;
    shell.close(d);
  }
  return want;
}

// The last slot of `d` holding kind `letter`; 0 when none does.
template <class T>
int lastOfKind(const T* d, char letter) {
  int found = 0;
  for (int n = 1; n <= 42; ++n)
    if (d->DOC.ALAYOUT[n].descriptor.kindLetter() == letter) found = n;
  return found;
}

// A point (canvas widget coordinates) on slot `n`'s control that no control of an earlier
// slot covers, so a press there reaches that object; none when they cover it all.
template <class T>
std::optional<QPoint> pointOnlyOn(const T* w, int n) {
  const QWidget* mine = w->slotControl(n);
  if (!mine || mine->isHidden()) return std::nullopt;
  const QRect box = mine->geometry().adjusted(3, 3, -3, -3);
  for (int y = box.top(); y <= box.bottom(); y += 2)
    for (int x = box.left(); x <= box.right(); x += 2) {
      bool covered = false;
      for (int k = 1; k < n && !covered; ++k)
        if (const QWidget* c = w->slotControl(k); c && !c->isHidden() && c->geometry().contains(x, y)) covered = true;
      if (!covered) return QPoint(x, y);
    }
  return std::nullopt;
}

// As the user does: the object of slot `n` pressed with the right button (in Select Mode
// taken hold of first with the left one), then item `item` of the menu that opens clicked.
template <class T>
bool chooseFromObjectMenu(T* w, int n, int item) {
  const std::optional<QPoint> p = pointOnlyOn(w, n);
  if (!p) {
    ADD_FAILURE() << "slot " << n << " cannot be pressed";
    return false;
  }
  QWidget* canvas = w->canvasWidget();
  if (w->LEDLAY) {
    QTest::mousePress(canvas, Qt::LeftButton, {}, *p);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, *p);
  }
  QTest::mousePress(canvas, Qt::RightButton, {}, *p);
  canvas::ContextMenu* menu = w->mouseEditing()->menu();
  QAction* action = menu ? menu->item(item) : nullptr;
  if (!action || !action->isEnabled()) {
    ADD_FAILURE() << "slot " << n << ": no item " << item;
    if (menu) menu->close();
    return false;
  }
  action->trigger();
  if (QPointer<canvas::ContextMenu> open = w->mouseEditing()->menu()) open->close();
  return true;
}

// Answers the next font command's Font Selection dialog: `face` and `size` chosen from its
// lists, then OK.
inline void answerFontChoice(gui::ScriptedAsker& asker, const QString& face, int size) {
  asker.answerDialog([face, size](QDialog& dlg) {
    auto& f = dynamic_cast<canvas::NEWGETFONT&>(dlg);
    // The lists hold their entries padded, as the program lists them.
    auto pick = [](QListWidget* list, const QString& entry) {
      for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().trimmed() == entry) {
          list->setCurrentRow(i);
          return true;
        }
      return false;
    };
    EXPECT_TRUE(pick(f.LISTBOX1, face)) << qPrintable(face);
    pick(f.LISTBOX2, QString::number(size));
    f.PUSHBUTTON2->click();
    return f.result();
  });
}

// Adds a rotatable text, a rich-text block and a picture of `picture` to `d` and makes the
// edits their menus offer: the text's words, font and alignment; the block's typed text and
// background colour; the picture's file, fit, turn and layer. Each is checked in the layout.
template <class T>
void makeEveryObjectEdit(T* d, gui::ScriptedAsker& asker, const QString& picture) {
  d->EDITLAYOUT();
  // Apart from each other, so that each can be pressed.
  d->OADPOINT = QPoint(0, 0);
  d->perform("ADDDESC270");
  d->OADPOINT = QPoint(d->NENDX() / 3, 0);
  d->ADDRTEXTFIELD();
  d->OADPOINT = QPoint(2 * d->NENDX() / 3, 0);
  d->ADDIMAGE();
  const int text = lastOfKind(d, 'D'), block = lastOfKind(d, 'R'), image = lastOfKind(d, 'I');
  ASSERT_GT(text, 0);
  ASSERT_GT(block, 0);
  ASSERT_GT(image, 0);

  // The rotatable text's own menu in Text Mode.
  d->EDITFORM();
  asker.answerDialog([](QDialog& dlg) {
    auto& e = dynamic_cast<canvas::EDITDESC1&>(dlg);
    e.MULTILINEEDIT1->setPlainText("Read on");
    e.PUSHBUTTON1->click();
    return e.result();
  });
  ASSERT_TRUE(chooseFromObjectMenu(d, text, 30725));  // Edit field
  answerFontChoice(asker, "Times New Roman", 14);
  chooseFromObjectMenu(d, text, 30726);  // Change font
  chooseFromObjectMenu(d, text, 30727);  // Left align

  auto* rich = qobject_cast<canvas::MULTIRICH*>(d->slotControl(block));
  ASSERT_NE(rich, nullptr);
  rich->setPlainText("Chapter one");
  d->OSELEDIT = rich;  // as clicking into it does
  ASSERT_NE(rich->CONTEXTMENU(), nullptr);
  asker.answerFont(QFont(), QColor(255, 255, 0));
  rich->CONTEXTMENU()->item(24611)->trigger();  // Set background

  // The picture's menu in Select Mode; the layer items show only with a background.
  d->EDITLAYOUT();
  asker.answerText(picture);
  ASSERT_TRUE(chooseFromObjectMenu(d, image, 24474));  // Insert/replace image
  chooseFromObjectMenu(d, image, 24475);                // Stretch to fit
  chooseFromObjectMenu(d, image, 24476);  // Rotate image
  d->perform("SETUNDER");

  const layouts::Descriptor& t = d->DOC.ALAYOUT[text].descriptor;
  EXPECT_EQ(d->DOC.ALAYOUT[text].text, "Read on");
  EXPECT_TRUE(t.font().text().contains("Times New Roman"));
  EXPECT_EQ(t.at(72), 'L');
  EXPECT_FALSE(d->DOC.ALAYOUT[block].descriptor.mid(43, 9).trimmed().isEmpty());
  const layouts::Descriptor& p = d->DOC.ALAYOUT[image].descriptor;
  EXPECT_EQ(d->DOC.ALAYOUT[image].text, picture);
  EXPECT_EQ(p.at(72), 'U');
  EXPECT_EQ(p.at(73), 'S');  // a new picture keeps its proportions: stretched now
  EXPECT_EQ(p.rotation(), 90);
}

// True when one of `objects` has a text holding `words`.
inline bool anyTextHolds(const std::vector<std::pair<QString, QString>>& objects, const QString& words) {
  return std::any_of(objects.begin(), objects.end(), [&](const auto& o) { return o.second.contains(words); });
}

}  // namespace rebuildcheck
