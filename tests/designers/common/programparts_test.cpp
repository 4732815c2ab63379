// The program's kinds, made known as the program makes them known: each has put its items
// into the canvas menu, in their places, and its loading steps under its letters.

#include <gtest/gtest.h>

#include <QAction>

#include "canvas/contextmenu.h"
#include "layouts/loadsteps.h"
#include "programparts.h"

TEST(ProgramParts, EveryKindsCanvasMenuItemsAndLoadingStepsAreInPlace) {
  registerProgramParts();
  // Registering twice must leave each menu id and each loading letter present once, which the
  // exact lists below would show otherwise.
  registerProgramParts();  // a second time changes nothing

  const canvas::ContextMenu menu(QStringLiteral("DAMENU"));
  QStringList shown;
  // Each line joins id, shown text and command name, so one string comparison checks ids 24580 to
  // 24591, their order, texts and names at once.
  for (int id : menu.ids()) shown << QStringLiteral("%1 %2 %3").arg(id).arg(menu.item(id)->text(), menu.nameOf(id));
  EXPECT_EQ(shown.join('\n').toStdString(),
            QStringList({"24580 Add &image ADDIMAGE", "24581 Add &text field ADDRTEXTFIELD",
                         "24582 Add text field (&rotatable) SELECT_ADD_TEXT_FIELD_ROTATABLE",
                         "24583 Rotate &right 90 degrees ADDDESC270", "24584 Rotate &left 90 degrees ADDDESC90",
                         "24585 Add &number field ADDNUMBERFIELD", "24586 &no rotation ADDNUMBERFIELD",
                         "24587 Rotate &right 90 degrees ADDNUMBERFIELD270",
                         "24588 Rotate &left 90 degrees ADDNUMBERFIELD90", "24589 Re&verse stub REVERSESTUB",
                         "24590 Add &bingo card ADDBINGOFIELD", "24591 Add &address field ADDRADDRESSFIELD"})
                .join('\n')
                .toStdString());
  EXPECT_EQ(menu.item(24589)->statusTip(), "Move stub to opposite side");
  EXPECT_NE(menu.subMenu(24585), nullptr);

  using layouts::LoadPass;
  // Y and X are expected in the same pass; each letter is streamed into its failure message so a
  // failing one names itself.
  const std::pair<char, LoadPass> letters[] = {
      {'N', LoadPass::WithTexts}, {'B', LoadPass::AfterBlocks}, {'Y', LoadPass::AfterPictures},
      {'X', LoadPass::AfterPictures}};
  for (const auto& [letter, pass] : letters) {
    const layouts::LoadSteps* steps = layouts::loadStepsOf(letter);
    ASSERT_NE(steps, nullptr) << letter;
    EXPECT_EQ(steps->pass, pass) << letter;
  }
  // The expected list is alphabetical rather than the table's order, and it allows no letter
  // beyond these four.
  EXPECT_EQ(layouts::registeredLetters(), (QList<char>{'B', 'N', 'X', 'Y'}));
}
