#pragma once
// KindWords: the names a kind goes by - its designer class, kind code, default form, and its
// window's captions and titles.

#include <QChar>
#include <QStringView>

namespace designers {

// A kind's words, written once: one constant in its print library, made by kindWords. Its
// registration hands them to its print rule, its draw functions and its Selection rows, and its
// designer opens under the same constant, so no two of them can name the kind differently.
struct KindWords {
  QStringView designerClass{};  // the class name the shell opens it by; the kind of its rule and draws
  QStringView kindCode{};       // format ids of the kind begin with it
  QStringView defaultFormat{};  // taken when the open parameter names a form of another kind
  QStringView windowCaption{};  // the caption while the window is created; the job name off its rule's forms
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

}  // namespace designers
