// Every kind the program registers, found through the registry (so a kind added later is
// covered too): each of its Selection rows opens a designer of the words it registered, and
// that designer prints by the rule and draws by the functions registered under the same name.

#include <QString>
#include <gtest/gtest.h>

#include "designers/common/kindregistration.h"
#include "everykindshell.h"
#include "printrun/printrule.h"
#include "programparts.h"
#include "render/layoutrender.h"
#include "shell/stationerykind.h"

using namespace designers;

namespace {

class KindWordsTest : public EveryKindShell {
 protected:
  void SetUp() override {
    useInstalledDataAndEveryKind();
    // The build's own list of kinds, whatever the list above names.
    registerKinds();
    for (const KindWords& words : registeredKinds()) useKind(words.designerClass.toString(), [] {});
    shell = new shell::STANDARDSHELLWINDOW(&app);
    shell->resize(1200, 950);
    shell->show();
  }
};

}  // namespace

TEST_F(KindWordsTest, EveryRowOpensItsKindsWordsWhichFindItsPrintRuleAndDrawFunctions) {
  ASSERT_FALSE(registeredKinds().isEmpty());
  QStringList opened;
  for (const shell::StationeryKind& row : shell::kinds()) {
    SCOPED_TRACE(row.openCommand.toStdString());
    const KindWords* words = registeredWords(row.designerClass);
    ASSERT_NE(words, nullptr);
    choose("PUSHBUTTON5");
    shell->perform(row.openCommand);
    settle();
    auto* d = newestOf<Designer>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->designerClass(), row.designerClass);
    EXPECT_TRUE(d->words() == *words);
    EXPECT_TRUE(d->CFORMAT.startsWith(row.formatPrefix)) << d->CFORMAT.toStdString();

    // The window prints by the rule its kind registered for the form, under the same name.
    const PrintRule* rule = d->printRule();
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule, printRuleOf(d->CFORMAT));
    EXPECT_EQ(rule->kind, row.designerClass);
    EXPECT_EQ(d->printJobName(), rule->jobName);
    EXPECT_EQ(d->defaultLift(), rule->defaultLift);

    // Every object its canvas holds has a draw function under that name, its own or every kind's.
    const QList<char> own = ownDrawLetters(d->designerClass());
    const ObjectDraws standard = standardDraws();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      if (d->holds(letter)) {
        EXPECT_TRUE(standard.contains(letter) || own.contains(letter)) << letter;
      }
    }
    opened << row.designerClass;
    closeUnsaved(d);
  }
  for (const KindWords& registered : registeredKinds()) {
    const QString name = registered.designerClass.toString();
    EXPECT_TRUE(opened.contains(name)) << name.toStdString();
  }
}
