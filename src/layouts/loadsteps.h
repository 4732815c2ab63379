#pragma once
// The loading steps of the object kinds a designer adds to the base ones (rotatable texts,
// rich-text blocks and pictures, which the loader makes itself), kept by kind letter. The
// kind that owns a letter registers its steps once, before any layout is loaded; the
// loader runs them without knowing the kind.

#include <QList>
#include <QString>
#include <functional>

namespace layouts {

class LAYOUTS;
class LayoutTarget;
struct Slot;

// The stored text of slot n, as a load or a rebuild gives it.
using TextOf = std::function<QString(int n)>;

// Where a letter's objects are made among the loader's passes: together with the
// rotatable texts (42 down to 1), after the rich-text blocks, or after the pictures
// (each 1 up to 42).
enum class LoadPass { WithTexts, AfterBlocks, AfterPictures };

struct LoadSteps {
  LoadPass pass = LoadPass::AfterPictures;
  // What the user calls an object of the letter ("bingo card"), where a message names one;
  // empty: "object".
  QString objectWord;
  // The load pass, once for every slot of the letter: reads what the slot keeps of its
  // text and has the window make its editor (LayoutTarget::buildEditor).
  std::function<void(LayoutTarget& window, Slot& slot, int n, const TextOf& textOf)> load;
  // For a window that holds the letter, at a load of a saved layout, before the letter's
  // pass: `record` is the layout's record in the window's layouts table.
  std::function<void(LayoutTarget& window, const LAYOUTS& record)> beforePass;
  // The finish step, for a window that holds the letter: once a saved layout is loaded,
  // before Preview Mode (`record` its record), or once a new layout is in Select Mode
  // (`record` null).
  std::function<void(LayoutTarget& window, const LAYOUTS* record)> finish;
};

// Registers (or, with steps without a load pass, withdraws) the steps of `letter`.
void registerLoadSteps(char letter, LoadSteps steps);
// The steps of `letter`; null when no kind registered it.
const LoadSteps* loadStepsOf(char letter);
// The registered letters, in letter order.
QList<char> registeredLetters();

// Line `n` (1-based) of a stored text, at most 100 characters wide.
QString memoLine(const QString& text, int n);

}  // namespace layouts
