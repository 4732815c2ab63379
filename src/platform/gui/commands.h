#pragma once
// Dispatch by command name.
//
// Menu items, tool-bar buttons and optional callbacks reach methods by name.
// Each window class keeps one CommandTable mapping an upper-case name to what the
// command runs; "does it answer X?" is a lookup, not a cast.

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <type_traits>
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

namespace detail {
template <class M>
struct MemberCall;
template <class C, class R, class... A>
struct MemberCall<R (C::*)(A...)> {
  template <class T>
  static R run(R (C::*m)(A...), T& t, const QVariantList& args) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) -> R {
      return (t.*m)(args.value(int(I)).template value<std::decay_t<A>>()...);
    }(std::index_sequence_for<A...>{});
  }
};
template <class C, class R, class... A>
struct MemberCall<R (C::*)(A...) const> {
  template <class T>
  static R run(R (C::*m)(A...) const, T& t, const QVariantList& args) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) -> R {
      return (t.*m)(args.value(int(I)).template value<std::decay_t<A>>()...);
    }(std::index_sequence_for<A...>{});
  }
};

// What a command returned, as the caller sees it: nothing for void or a type a variant
// cannot hold.
template <class F>
QVariant resultOf(F&& f) {
  using R = decltype(f());
  if constexpr (std::is_void_v<R>) {
    f();
    return {};
  } else if constexpr (std::is_copy_constructible_v<std::decay_t<R>>) {
    return QVariant::fromValue(f());
  } else {
    f();
    return {};
  }
}
}  // namespace detail

template <class T>
class CommandTable {
 public:
  using Action = std::function<QVariant(T&, const QVariantList&)>;

  // One command: a member function of T or of a base (its arguments taken in order from the
  // caller's list, a missing one as its type's default; its result handed back), or a
  // function of T& for a command that takes what it needs from the window itself.
  struct Command {
    // The usual command, spelled out so that a name with overloads picks its one without arguments.
    Command(const char* name, void (T::*m)()) : Command(name, [m](T& t) { (t.*m)(); }) {}
    template <class F>
    Command(const char* name, F f) : name(QString::fromLatin1(name).toUpper()) {
      if constexpr (std::is_member_function_pointer_v<F>)
        action = [f](T& t, const QVariantList& args) {
          return detail::resultOf([&] { return detail::MemberCall<F>::run(f, t, args); });
        };
      else
        action = [f](T& t, const QVariantList&) { return detail::resultOf([&] { return f(t); }); };
    }
    QString name;
    Action action;
  };

  CommandTable(std::initializer_list<Command> commands) {
    for (const Command& c : commands) actions_.insert(c.name, c.action);
  }
  // Takes over every command of `other`: one window's table made of the tables of its parts.
  CommandTable& add(const CommandTable& other) {
    for (auto it = other.actions_.constBegin(); it != other.actions_.constEnd(); ++it)
      actions_.insert(it.key(), it.value());
    return *this;
  }

  // One more command, for a table whose names are known only at run time.
  CommandTable& add(const Command& command) {
    actions_.insert(command.name, command.action);
    return *this;
  }

  bool has(const QString& name) const { return actions_.contains(name.toUpper()); }
  // Runs the command `name` on `target` with `args`; FALSE when the table has none. What the
  // command returns goes to `result` when given.
  bool call(T& target, const QString& name, const QVariantList& args = {}, QVariant* result = nullptr) const {
    const auto it = actions_.constFind(name.toUpper());
    if (it == actions_.constEnd()) return false;
    const QVariant r = it.value()(target, args);
    if (result) *result = r;
    return true;
  }

 private:
  QHash<QString, Action> actions_;
};

}  // namespace gui
