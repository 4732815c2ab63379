/*
 * Keeps a function-local map from kind letter to LoadSteps: registration stores or erases an
 * entry, lookups return pointers into the map, and the letters come out in ascending char order.
 * Also cuts stored texts into lines.
 */
#include "layouts/loadsteps.h"

#include <QRegularExpression>
#include <map>

#include "layouts/loader.h"

namespace layouts {

namespace {

constexpr int kMemoLineWidth = 100;

std::map<char, LoadSteps>& registry() {
  static std::map<char, LoadSteps> steps;
  return steps;
}

}  // namespace

void registerLoadSteps(char letter, LoadSteps steps) {
  // Erasing a letter invalidates any pointer earlier returned by loadStepsOf for it.
  if (steps.load)
    registry()[letter] = std::move(steps);
  else
    registry().erase(letter);
}

const LoadSteps* loadStepsOf(char letter) {
  const auto found = registry().find(letter);
  return found == registry().end() ? nullptr : &found->second;
}

QList<char> registeredLetters() {
  QList<char> letters;
  for (const auto& [letter, steps] : registry()) letters.append(letter);
  return letters;
}

QString memoLine(const QString& text, int n) {
  static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
  const QStringList lines = text.split(lineEnd);
  return n >= 1 && n <= lines.size() ? lines.at(n - 1).left(kMemoLineWidth) : QString();
}

}  // namespace layouts
