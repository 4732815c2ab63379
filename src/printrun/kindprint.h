#pragma once
// KindPrint: all a kind prints by, apart from its window - its words, the forms its rule serves
// (as registerPrintRule takes them), the rule, and the draw functions of the letters it draws
// its own way (under its designer class). A kind's print library makes it; the kind's one
// registration, or a run with no window, registers it.

#include <QStringList>
#include <QStringView>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "printrun/printrule.h"
#include "render/layoutrender.h"

namespace designers {

// A kind's words, written once: one constant in its print library, made by kindWords. Its
// registration hands them to its print rule, its draw functions and its Selection rows, and its
// designer opens under the same constant, so no two of them can name the kind differently.
struct KindWords {
  QStringView designerClass{};  // the class name the shell opens it by; its rule's and draw functions' kind
  QStringView kindCode{};       // format ids of the kind begin with it
  QStringView defaultFormat{};  // taken when the open parameter names a form of another kind
  QStringView windowCaption{};  // the caption while the window is created; the job name of a form no rule of its serves
  QStringView captionWord{};    // the captions while it is open begin with it
  QStringView selectTitle{};    // the layout selection's title
  QStringView saveTitle{};      // the save dialog's title
  QStringView changesTitle{};   // the unsaved-changes question's title; empty: the question's own
  friend bool operator==(const KindWords&, const KindWords&) = default;
};

// TRUE when `words` fit together: a class name of capitals, a kind code, and a default form
// of that kind.
constexpr bool wordsFit(const KindWords& words) {
  if (words.designerClass.isEmpty() || words.kindCode.isEmpty() || words.captionWord.isEmpty()) return false;
  for (qsizetype i = 0; i < words.designerClass.size(); ++i)
    if (words.designerClass[i] < QLatin1Char('A') || words.designerClass[i] > QLatin1Char('Z')) return false;
  if (words.defaultFormat.size() < words.kindCode.size()) return false;
  for (qsizetype i = 0; i < words.kindCode.size(); ++i)
    if (words.defaultFormat[i] != words.kindCode[i]) return false;
  return true;
}

// A kind's words constant; words that do not fit together do not compile.
consteval KindWords kindWords(KindWords words) {
  if (!wordsFit(words)) throw "kindWords: a class name of capitals, a kind code and a default form of that kind";
  return words;
}

struct KindPrint {
  KindWords words{};
  // The form prefixes its rule serves; none given: its kind code. An empty list: no rule.
  std::optional<QStringList> forms{};
  // Its kind is the words' designer class.
  PrintRule rule{};
  std::vector<std::pair<char, DrawMaker>> draws{};
};

// Registers `print`'s rule for its forms and its draw functions, both under its words' class.
// Throws std::invalid_argument when its words name no class, or its rule names another.
void registerKindPrint(KindPrint print);

// A kind's printer of class `Printer`, as a print rule takes it; with `noneForNoCopies`, no
// printer when no copies are asked for: no job, not even an empty sheet.
template <class Printer, bool noneForNoCopies = true>
std::unique_ptr<printing::NupPrinter> kindPrinter(print::PageDevice& device, const PrintSetup& setup, const QString&,
                                                  CopyRecorder recorder) {
  if (noneForNoCopies && setup.copies < 1) return nullptr;
  return std::make_unique<Printer>(device, setup, std::move(recorder));
}

}  // namespace designers
