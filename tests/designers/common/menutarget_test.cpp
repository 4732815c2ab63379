// A menu's command acts on the object whose menu was opened. In Text Mode a text block holds
// the focus and takes it back when a menu closes, becoming the window's selection before the
// chosen command runs: the commands of a rotatable text's and a number field's menu must
// still reach that field, in every kind.

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "canvas/contextmenu.h"
#include "canvas/multirich.h"
#include "canvas/newgetfont.h"
#include "designers/common/designer.h"
#include "everykindshell.h"
#include "layouts/descriptor.h"
#include "support/qstringprint.h"
#include "support/xdisplay.h"

using namespace designers;
using layouts::Align;
using layouts::Descriptor;

namespace {

class MenuTarget : public EveryKindShell {
 protected:
  void SetUp() override {
    showShellWithEveryKind();
    shell->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell.data()));
  }

  // A new object added by the command `command` at canvas point `at`, then brought to the front
  // so that a press there finds it over whatever the kind's layout holds.
  static QWidget* addOnTop(Designer* d, const char* command, QPoint at) {
    d->EDITLAYOUT();
    d->OADPOINT = at;
    const int before = d->GETOPENLAYOUTNO_();
    if (!d->perform(QString::fromLatin1(command)) || d->GETOPENLAYOUTNO_() == before) return nullptr;
    d->OSELEDIT = d->slotControl(before);
    d->MOVETOFRONT();
    return d->slotControl(1);
  }

  // The menu that shows now; null when none does.
  static canvas::ContextMenu* shownMenu() {
    auto* menu = qobject_cast<canvas::ContextMenu*>(QApplication::activePopupWidget());
    return menu && menu->isVisible() ? menu : nullptr;
  }

  // The letter after the '&' of `caption`.
  static Qt::Key mnemonic(const QString& caption) {
    const qsizetype at = caption.indexOf(QLatin1Char('&'));
    return at < 0 ? Qt::Key_unknown : Qt::Key(caption.at(at + 1).toUpper().unicode());
  }

  // Opens the Text-Mode menu of `field` with a right press on it while the text block `block`
  // holds the focus, chooses each item with its key as the user does, and checks through
  // `check` what each did to the field's slot.
  void chooseEachItem(Designer* d, QWidget* field, QWidget* block,
                      const std::function<void(const QString& command, int slot)>& prepare,
                      const std::function<void(const QString& command, int slot)>& check) {
    const QPoint press = field->geometry().center();
    QStringList chosen;
    for (int item = 0;; ++item) {
      // Each time anew the block has the focus. A closed menu leaves the offscreen platform
      // without an active window; a window manager gives the shell its activation back.
      if (!QApplication::activeWindow()) {
        shell->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shell.data()));
      }
      block->setFocus();
      ASSERT_EQ(QApplication::focusWidget(), block);
      QTest::mousePress(d->canvasWidget(), Qt::RightButton, {}, press);
      QTest::mouseRelease(d->canvasWidget(), Qt::RightButton, {}, press);
      canvas::ContextMenu* menu = shownMenu();
      ASSERT_NE(menu, nullptr);
      EXPECT_TRUE(menu->className() == "DEMENU" || menu->className() == "NMENU") << menu->className().toStdString();
      // The items the menu offers: a kind disables those its numbering does not have.
      QList<int> ids;
      for (int id : menu->ids())
        if (menu->isItemEnabled(id)) ids << id;
      if (item >= ids.size()) {
        QTest::keyClick(menu, Qt::Key_Escape);
        KindShell::settle();
        break;
      }
      const int id = ids[item];
      const QString command = menu->nameOf(id);
      const int slot = d->GETLAYOUTBYOBJECT_(field);
      ASSERT_GT(slot, 0);
      prepare(command, slot);
      QTest::keyClick(menu, mnemonic(menu->item(id)->text()));
      KindShell::settle();
      EXPECT_EQ(shownMenu(), nullptr);
      SCOPED_TRACE(command.toStdString());
      check(command, slot);
      chosen << command;
      ASSERT_EQ(d->GETLAYOUTBYOBJECT_(field), slot);
    }
    EXPECT_FALSE(chosen.isEmpty());
  }

  // The alignment the command sets, and one it does not.
  static Align alignmentOf(const QString& command) {
    return command == "NUMBERLEFT" ? Align::Left : command == "NUMBERRIGHT" ? Align::Right : Align::Centre;
  }
  static layouts::Edit otherAlignment(const QString& command) {
    return command == "NUMBERLEFT" ? layouts::Edit::NumberRight : layouts::Edit::NumberLeft;
  }

  // Sets up what each command is to change: an alignment it does not have yet, the answers of
  // its dialog.
  std::function<void(const QString&, int)> prepareFor(Designer* d) {
    return [this, d](const QString& command, int slot) {
      if (command.startsWith("NUMBER")) d->DOC.EDIT(slot, otherAlignment(command));
      if (command == "DESCEDIT")
        asker.answerDialog([](QDialog& dialog) {
          auto* text = dialog.findChild<QPlainTextEdit*>("MULTILINEEDIT1");
          if (!text) return 0;
          text->setPlainText("Chosen field");
          dialog.findChild<QPushButton*>("PUSHBUTTON1")->click();
          return dialog.result();
        });
      if (command == "NUMFONT")
        asker.answerDialog([](QDialog& dialog) {
          auto* font = dynamic_cast<canvas::NEWGETFONT*>(&dialog);
          if (!font) return 0;
          font->NSIZE = 31;
          font->LCSIZE = true;
          return 1;
        });
      before_ = d->DOC.ALAYOUT[slot].descriptor;
    };
  }

  // What each command did to the slot's record in the document.
  std::function<void(const QString&, int)> checkFor(Designer* d) {
    return [this, d](const QString& command, int slot) {
      const layouts::Slot& s = d->DOC.ALAYOUT[slot];
      if (command.startsWith("NUMBER")) EXPECT_EQ(s.descriptor.alignment(), alignmentOf(command));
      else if (command == "DESCEDIT") EXPECT_EQ(s.text, "Chosen field");
      else if (command == "NUMFONT") EXPECT_EQ(s.descriptor.font().pointSize(), 31);
      else if (command == "NUMCHANGE") EXPECT_NE(s.descriptor.roman(), before_.roman());
      else if (command == "NUMCHANGER") EXPECT_NE(s.descriptor.randomOrder(), before_.randomOrder());
      else ADD_FAILURE() << "an item this test does not know: " << command.toStdString();
    };
  }

  Descriptor before_;
};

}  // namespace

TEST_F(MenuTarget, EveryTextModeCommandOfARotatableTextAndANumberFieldChangesThatFieldBesideATextBlock) {
  for (const KindForm& kind : kEveryKindForm) {
    SCOPED_TRACE(kind.foid);
    Designer* d = openNewLayout(kind.foid, kind.designer);
    ASSERT_NE(d, nullptr);
    QWidget* block = addOnTop(d, "ADDRTEXTFIELD", QPoint(20, 20));
    ASSERT_NE(block, nullptr);
    std::vector<QWidget*> fields{addOnTop(d, "ADDDESC270", QPoint(120, 150))};
    if (d->answers("ADDNUMBERFIELD")) fields.push_back(addOnTop(d, "ADDNUMBERFIELD", QPoint(200, 150)));
    for (QWidget* field : fields) ASSERT_NE(field, nullptr);

    shell->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell.data()));
    d->EDITFORM();
    // Text Mode gives the first block the focus: ours or one of the kind's own.
    QWidget* typed = QApplication::focusWidget();
    ASSERT_NE(d->textBlockOf(typed), nullptr);
    for (QWidget* field : fields) {
      SCOPED_TRACE(d->DOC.ALAYOUT[d->GETLAYOUTBYOBJECT_(field)].descriptor.kindLetter());
      chooseEachItem(d, field, typed, prepareFor(d), checkFor(d));
    }
    // What the block shows was left alone.
    EXPECT_EQ(d->DOC.ALAYOUT[d->GETLAYOUTBYOBJECT_(block)].descriptor.kindLetter(), 'R');
    closeUnsaved(d);
  }
}

// The same on Xvfb with openbox, where the window manager gives the focus back as well.
TEST(MenuTargetOnX, TheCommandsReachTheirFieldOnARealXServerWithAWindowManager) {
  testutil::expectCasesPassOnX(QStringLiteral("MenuTarget.*"), 1);
}
