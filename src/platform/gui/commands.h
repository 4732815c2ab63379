#pragma once
// Dispatch by command name.
//
// Menu items, tool-bar buttons and optional callbacks reach methods by name.
// Each window class keeps one CommandTable mapping an upper-case name to a member
// function; "does it answer X?" is a lookup, not a cast.

#include <QHash>
#include <QString>
#include <initializer_list>
#include <utility>

namespace gui {

class CommandTarget {
 public:
  virtual ~CommandTarget() = default;
  // TRUE when the object has a method of that name (letter case ignored).
  virtual bool answers(const QString& name) const { (void)name; return false; }
  // Runs the method of that name; FALSE when there is none.
  virtual bool perform(const QString& name) { (void)name; return false; }
};

template <class T>
class CommandTable {
 public:
  using Method = void (T::*)();
  CommandTable(std::initializer_list<std::pair<const char*, Method>> entries) {
    for (const auto& [name, method] : entries) methods_.insert(QString::fromLatin1(name).toUpper(), method);
  }
  bool has(const QString& name) const { return methods_.contains(name.toUpper()); }
  bool call(T& target, const QString& name) const {
    const auto it = methods_.constFind(name.toUpper());
    if (it == methods_.constEnd()) return false;
    (target.*(it.value()))();
    return true;
  }

 private:
  QHash<QString, Method> methods_;
};

}  // namespace gui
