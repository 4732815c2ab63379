/*
 * Checks how the error object leaves with RAISE, RAISE_ and BREAK, both inside recovery scopes
 * opened by recoverySequence and under a process-wide handler swapped in by setErrorBlock. It then
 * checks calls made to a QObject by method name, and the type codes and equality rules of Value.
 * The handler fixture installs itself on construction and puts the earlier handler back on
 * destruction, so each test that uses it leaves the global state as it found it. recoverySequence
 * returns true when its body ran to the end and false when something left it, and it hands the
 * leaving object out through its optional second argument.
 */
#include <gtest/gtest.h>

#include <QObject>

#include "utilities/errorsystem.h"
#include "utilities/ownercall.h"
#include "utilities/zelerror.h"

using namespace utilities;

namespace {

// Installs a global handler that records what it was handed, and restores the old one.
struct RecordingHandler {
  int calls = 0;
  std::shared_ptr<Object> seen;
  // Holds what setErrorBlock returned, so the destructor can reinstall the handler that was active
  // before this one.
  Value previous;
  RecordingHandler() {
    // The block captures this, so the fixture must stay where it was built while installed; it
    // keeps the first argument, which the tests expect to be the raised error.
    previous = setErrorBlock(Value(CodeBlock([this](const QList<Value>& args) {
      ++calls;
      seen = args.value(0).toObject();
      return Value(QStringLiteral("handler result"));
    })));
  }
  ~RecordingHandler() { setErrorBlock(previous); }
};

}  // namespace

TEST(ZelError, RaiseLeavesToTheScopeOrHandsItselfToTheHandler) {
  RecordingHandler global;
  auto error = std::make_shared<ZELERROR>();
  error->DESCRIPTION = QStringLiteral("disk on fire");

  // Inside a scope: leaves to it with the object; neither handler runs, nothing after runs.
  int given = 0;
  bool after = false;
  Value recovered;
  // The block given to RAISE is never called here: inside a scope RAISE leaves at once, so given
  // stays 0 and after stays false.
  const bool finished = recoverySequence(
      [&] {
        error->RAISE(Value(CodeBlock([&](const QList<Value>&) {
          ++given;
          return Value();
        })));
        after = true;
      },
      &recovered);
  EXPECT_FALSE(finished);
  EXPECT_FALSE(after);
  EXPECT_EQ(given, 0);
  EXPECT_EQ(global.calls, 0);
  EXPECT_EQ(recovered.toObject(), error);

  // Outside any scope, no handler: the global handler gets the object, RAISE returns it.
  EXPECT_FALSE(inRecoveryScope());
  // With no scope open, RAISE falls through to the global handler and returns a reference to the
  // same object, which the address comparison checks.
  ZELERROR& back = error->RAISE();
  EXPECT_EQ(&back, error.get());
  EXPECT_EQ(global.calls, 1);
  EXPECT_EQ(global.seen, error);
}

TEST(ZelError, UnderscoreRaiseNeverBreaksAndBreakNeverHandles) {
  RecordingHandler global;
  auto error = std::make_shared<ZELERROR>();

  // RAISE_ inside a scope calls the handler and comes back; the scope runs to its end.
  int given = 0;
  bool after = false;
  // RAISE_ calls its block with the error as first argument and then returns, so the body
  // continues and recoverySequence reports true.
  EXPECT_TRUE(recoverySequence([&] {
    error->RAISE_(Value(CodeBlock([&](const QList<Value>& args) {
      ++given;
      EXPECT_EQ(args.value(0).toObject(), error);
      return Value();
    })));
    after = true;
  }));
  EXPECT_EQ(given, 1);
  EXPECT_TRUE(after);

  // BREAK outside a scope does nothing but return the object; inside one it leaves.
  EXPECT_EQ(&error->BREAK(), error.get());
  // BREAK ran no handler: the global count stays 0 here and again after the scope below, where
  // BREAK does leave.
  EXPECT_EQ(global.calls, 0);
  Value recovered;
  EXPECT_FALSE(recoverySequence([&] { error->BREAK(); }, &recovered));
  EXPECT_EQ(recovered.toObject(), error);
  EXPECT_EQ(global.calls, 0);
  EXPECT_FALSE(inRecoveryScope());
}

TEST(ZelError, NestedScopesCatchAtTheNearest) {
  auto error = std::make_shared<ZELERROR>();
  bool outerGoesOn = false;
  Value inner;
  EXPECT_TRUE(recoverySequence([&] {
    // The inner scope catches the RAISE and reports false; the outer scope never sees it and runs
    // to its end.
    EXPECT_FALSE(recoverySequence([&] { error->RAISE(); }, &inner));
    outerGoesOn = true;
  }));
  EXPECT_TRUE(outerGoesOn);
  EXPECT_EQ(inner.toObject(), error);
}

namespace {
// Its invokable methods are what sendToOwner reaches by name: OnClick takes no argument, and
// ONZELPAINTLIB keeps its second argument and returns twice the first.
class Owner : public QObject {
  Q_OBJECT
 public:
  int clicks = 0;
  Value got;
  Q_INVOKABLE void OnClick() { ++clicks; }
  Q_INVOKABLE utilities::Value ONZELPAINTLIB(utilities::Value a, utilities::Value b) {
    got = b;
    return Value(a.toInt() * 2);
  }
};
}  // namespace

TEST(OwnerCall, ReachesInvokableMethodsByNameIgnoringCase) {
  Owner owner;
  EXPECT_TRUE(ownerAnswers(&owner, QStringLiteral("ONCLICK")));
  EXPECT_FALSE(ownerAnswers(&owner, QStringLiteral("ONCLICK"), 1));  // no such arity
  EXPECT_FALSE(ownerAnswers(&owner, QStringLiteral("NOSUCH")));
  EXPECT_FALSE(ownerAnswers(nullptr, QStringLiteral("ONCLICK")));

  // Lower-case onclick still reaches OnClick, just as OnZelPaintLib reaches ONZELPAINTLIB below.
  EXPECT_TRUE(sendToOwner(&owner, QStringLiteral("onclick")));
  EXPECT_EQ(owner.clicks, 1);
  EXPECT_FALSE(sendToOwner(&owner, QStringLiteral("nosuch")));

  Value result;
  // 21 doubled gives 42; the symbol written in lower case comes back upper-cased from symbolName.
  EXPECT_TRUE(sendToOwner(&owner, QStringLiteral("OnZelPaintLib"), {Value(21), Value::symbol("initptr")}, &result));
  EXPECT_EQ(result.toInt(), 42);
  EXPECT_EQ(owner.got.symbolName(), "INITPTR");
}

TEST(ValueType, TypeCodesAndNonExactEquality) {
  EXPECT_EQ(Value().type(), Value::None);
  // Each kind has a fixed number: 1 integer, 2 date, 3 the value from 1.5, 5 array, 7 text, 8
  // logical, 9 code block, 10 symbol; 4 and 6 do not appear here.
  EXPECT_EQ(Value(5).type(), 1);
  EXPECT_EQ(Value(QDate(2026, 1, 2)).type(), 2);
  EXPECT_EQ(Value(1.5).type(), 3);
  EXPECT_EQ(Value::array().type(), 5);
  EXPECT_EQ(Value("x").type(), 7);
  EXPECT_EQ(Value(true).type(), 8);
  EXPECT_EQ(Value(CodeBlock([](const QList<Value>&) { return Value(); })).type(), 9);
  EXPECT_EQ(Value::symbol("a").type(), 10);

  // Loose comparison of text goes only as far as the right operand: "abc" matches "ab" and "", but
  // "ab" does not match the longer "abc"; exact comparison needs the whole text. Numbers compare
  // by value across 2 and 2.0, and never equal text.
  struct Case {
    Value a, b;
    bool loose, exact;
  } cases[] = {
      {Value("abc"), Value("ab"), true, false},
      {Value("abc"), Value(""), true, false},
      {Value("ab"), Value("abc"), false, false},
      {Value("abc"), Value("abc"), true, true},
      {Value(2), Value(2.0), true, true},
      {Value(2), Value("2"), false, false},
      {Value(), Value(), true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Value::equals(c.a, c.b), c.loose) << c.a.toText().toStdString() << " / " << c.b.toText().toStdString();
    EXPECT_EQ(Value::equals(c.a, c.b, true), c.exact) << c.a.toText().toStdString();
  }
  EXPECT_EQ(Value(12).toText(), "12");
  // False prints as .F., not as a word or a digit.
  EXPECT_EQ(Value(false).toText(), ".F.");
}

#include "zelerror_test.moc"
