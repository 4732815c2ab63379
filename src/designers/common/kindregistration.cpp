/*
 * Keeps the registry of stationery kinds by designer class name and hands each registration on to
 * the shell and the print rules. registerKind fills in the rows' defaults, replaces the class's
 * rows and factory in the shell, then either stores the words and print rule or, for a withdrawal,
 * drops the words.
 */
#include "designers/common/kindregistration.h"

#include <map>
#include <stdexcept>
#include <utility>

namespace designers {

namespace {
std::map<QString, KindWords>& kinds() {
  // Created on first use, whatever order the registrations run in.
  static std::map<QString, KindWords> byClass;
  return byClass;
}
}  // namespace

void registerKind(KindRegistration kind) {
  const KindWords& words = kind.print.words;
  // A kind with no name could be registered but never opened: say so at start-up instead.
  if (!wordsFit(words))
    throw std::invalid_argument("registerKind: the kind's words name no designer class, kind code and default form");
  const QString designerClass = words.designerClass.toString();
  // Decided before the factory is moved into the shell below.
  const bool withdrawn = !kind.factory && kind.rows.isEmpty();
  for (shell::StationeryKind& row : kind.rows) {
    if (row.kindCode.isEmpty()) row.kindCode = words.kindCode.toString();
    if (row.formatPrefix.isEmpty()) row.formatPrefix = row.kindCode;
    // The default form with the digit of no recent selection.
    if (row.defaultParameter.isEmpty()) row.defaultParameter = words.defaultFormat.toString() + QLatin1Char('0');
  }
  shell::setKindRows(designerClass, kind.rows);
  shell::registerDesigner(designerClass, std::move(kind.factory));
  if (withdrawn) {
    kinds().erase(designerClass);
    return;
  }
  // Registering a class again replaces its words.
  kinds()[designerClass] = words;
  registerKindPrint(std::move(kind.print));
}

const KindWords* registeredWords(const QString& designerClass) {
  const auto found = kinds().find(designerClass);
  return found == kinds().end() ? nullptr : &found->second;
}

QList<KindWords> registeredKinds() {
  QList<KindWords> all;
  // The map keeps its keys ordered, so the list comes sorted by class name.
  for (const auto& [name, words] : kinds()) all.append(words);
  return all;
}

}  // namespace designers
