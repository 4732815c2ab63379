#include "printrun/kindprint.h"

#include <stdexcept>

namespace designers {

void registerKindPrint(KindPrint print) {
  const QString kind = print.words.designerClass.toString();
  if (kind.isEmpty()) throw std::invalid_argument("registerKindPrint: the kind's words name no designer class");
  // The rule's kind is the words' class; a rule naming another would print the kind's forms
  // without its draw functions.
  if (!print.rule.kind.isEmpty() && print.rule.kind != kind)
    throw std::invalid_argument("registerKindPrint: the print rule names another kind than its words");
  print.rule.kind = kind;
  std::map<char, DrawMaker> draws;
  for (auto& [letter, make] : print.draws) draws[letter] = std::move(make);
  registerKindDraws(kind, std::move(draws));
  registerPrintRule(print.forms.value_or(QStringList{print.words.kindCode.toString()}), std::move(print.rule));
}

}  // namespace designers
