/*
 * Exercises ZELARRAY, a one-based cursor over an array Value with BOF and EOF flags, and
 * ZELSTRINGLIST, whose elements come from text split at CRLF pairs. The helpers build an array
 * from C strings and read contents back as text, and the cases check how each call moves the
 * cursor and its flags.
 */
#include <gtest/gtest.h>

#include "utilities/zelarray.h"
#include "utilities/zelstringlist.h"

using namespace utilities;

namespace {

Value texts(std::initializer_list<const char*> items) {
  ValueArray a;
  for (const char* s : items) a.append(Value(s));
  return Value::array(a);
}

QStringList lines(ZELARRAY& a) {
  QStringList out;
  for (const Value& v : *a.CONTENTS().toArray()) out << v.toText();
  return out;
}

}  // namespace

TEST(ZelArray, NewObjectsAndMovesWithTheirFlags) {
  ZELARRAY empty;
  EXPECT_TRUE(empty.EOF_());
  EXPECT_TRUE(empty.BOF());
  EXPECT_TRUE(empty.EMPTY());
  EXPECT_EQ(empty.POS(), 0);
  EXPECT_TRUE(empty.CURRENT().isNil());
  // On an empty object GOBOTTOM returns false yet still clears EOF.
  EXPECT_FALSE(empty.GOBOTTOM());
  EXPECT_FALSE(empty.EOF_());

  ZELARRAY a(texts({"a", "b", "c"}));
  EXPECT_EQ(a.POS(), 1);
  EXPECT_FALSE(a.EOF_());
  EXPECT_TRUE(a.BOF());
  EXPECT_TRUE(a.SKIPNEXT());
  EXPECT_FALSE(a.BOF());
  EXPECT_EQ(a.POS(), 2);

  a.GOBOTTOM();
  // Stepping past either end returns false, raises the flag and leaves the cursor on the end
  // element.
  EXPECT_FALSE(a.SKIP(Value(1)));
  EXPECT_TRUE(a.EOF_());
  EXPECT_EQ(a.CURRENT().text(), "c");
  EXPECT_TRUE(a.SKIP(Value(-1)));
  EXPECT_EQ(a.POS(), 2);

  a.GOTOP();
  EXPECT_FALSE(a.SKIP(Value(-1)));
  EXPECT_TRUE(a.BOF());
  EXPECT_EQ(a.POS(), 1);
  EXPECT_TRUE(a.SKIP(Value("x")));  // not a number: one step
  EXPECT_EQ(a.POS(), 2);

  // Far below the first element is before the start too, never a wrapped position.
  EXPECT_FALSE(a.SKIP(Value(-5)));
  EXPECT_TRUE(a.BOF());
  EXPECT_EQ(a.POS(), 1);
  EXPECT_EQ(a.CURRENT().text(), "a");
  // A step too far either way clamps: 70000 stops at 3.
  EXPECT_FALSE(a.SKIP(Value(70000)));
  EXPECT_EQ(a.POS(), 3);

  // GOTO(0) reports success without moving, an index past the size fails, and GET moves the cursor
  // to the index it reads.
  EXPECT_TRUE(a.GOTO(0));
  EXPECT_EQ(a.POS(), 3);
  EXPECT_FALSE(a.GOTO(4));
  EXPECT_EQ(a.POS(), 3);
  EXPECT_EQ(a.GET(2).text(), "b");
  EXPECT_EQ(a.POS(), 2);

  ZELARRAY e;
  EXPECT_FALSE(e.SKIP(Value(0)));
  EXPECT_EQ(e.POS(), 1);
  EXPECT_TRUE(e.CURRENT().isNil());
}

TEST(ZelArray, PutReplaceInsertAndDelete) {
  // At 2 inserts before b, 9 appends, no position inserts at the cursor (3) and 0 puts x first;
  // the cursor keeps number 3 each time.
  struct InsCase {
    std::optional<int64_t> at;
    QStringList after;
    int pos;
  } ins[] = {
      {2, {"a", "x", "b", "c"}, 3},
      {9, {"a", "b", "c", "x"}, 3},
      {std::nullopt, {"a", "b", "x", "c"}, 3},
      {0, {"x", "a", "b", "c"}, 3},
  };
  for (const InsCase& c : ins) {
    ZELARRAY a(texts({"a", "b", "c"}));
    a.GOTO(3);
    a.INS(Value("x"), c.at);
    EXPECT_EQ(lines(a), c.after);
    EXPECT_EQ(a.POS(), c.pos);
    EXPECT_EQ(a.SIZE(), 4);
  }
  ZELARRAY e;
  e.INS(Value("x"), 0);  // nothing added yet: acts as the first place
  EXPECT_EQ(lines(e), QStringList{"x"});
  EXPECT_EQ(e.POS(), 1);
  EXPECT_EQ(e.CURRENT().text(), "x");
  e.INS(Value("w"));
  EXPECT_EQ(lines(e), (QStringList{"w", "x"}));

  ZELARRAY a(texts({"a", "b", "c"}));
  a.GOTO(2);
  // An index past the end makes PUT write at the cursor (2); REPLACE with it returns nil and
  // changes nothing, while REPLACE alone returns the old value.
  EXPECT_EQ(a.PUT(9, Value("x")).text(), "x");
  EXPECT_EQ(lines(a), (QStringList{"a", "x", "c"}));
  EXPECT_TRUE(a.REPLACE(Value("y"), 9).isNil());
  EXPECT_EQ(a.REPLACE(Value("y")).text(), "x");
  EXPECT_EQ(lines(a), (QStringList{"a", "y", "c"}));

  struct DelCase {
    QStringList before;
    QStringList after;
    int pos;
  } del[] = {
      {{"a", "b", "c", "d"}, {"b", "c", "d"}, 3},
      {{"a", "b", "c"}, {"b", "c"}, 2},
  };
  // The cursor keeps its number after an earlier element goes, so it shows d; with three elements
  // it clamps to the new size 2.
  for (const DelCase& c : del) {
    ZELARRAY d(Value::array([&] {
      ValueArray v;
      for (const QString& s : c.before) v << Value(s);
      return v;
    }()));
    d.GOTO(3);
    EXPECT_EQ(d.DEL(1).text(), "a");
    EXPECT_EQ(lines(d), c.after);
    EXPECT_EQ(d.POS(), c.pos);
  }
  ZELARRAY one(texts({"only"}));
  const bool bof = one.BOF();
  // Removing the last element sets EOF and POS 0 but leaves BOF as it was.
  EXPECT_EQ(one.DELETE(1).text(), "only");
  EXPECT_TRUE(one.EOF_());
  EXPECT_EQ(one.BOF(), bof);
  EXPECT_EQ(one.POS(), 0);
  EXPECT_TRUE(one.DEL(1).isNil());
}

TEST(ZelArray, ScansSortAndSharedArrays) {
  ZELARRAY a(texts({"x", "abc", "ab", "b"}));
  EXPECT_EQ(a.SEEK(Value("ab")), 2);  // "abc" begins with "ab"
  EXPECT_EQ(a.SCANEXACT(Value("ab")), 3u);
  // An empty text matches the first element searched; a start past the size finds nothing.
  EXPECT_EQ(a.SCAN(Value(""), 1), 1u);
  EXPECT_EQ(a.SCAN(Value("x"), 5), 0u);
  // The block sees elements from position 2: "abc" and "ab" fail, "b" at 4 passes.
  EXPECT_EQ(a.SCAN(Value(CodeBlock([](const QList<Value>& v) { return Value(v[0].text().size() == 1); })), 2), 4u);
  a.GOTO(2);
  // Only elements from position 2 on are sorted, so "x" stays first.
  a.SORT(2);
  EXPECT_EQ(lines(a), (QStringList{"x", "ab", "abc", "b"}));
  EXPECT_EQ(a.POS(), 2);

  // FILLUSING and CONTENTS share the caller's array; its later growth is not counted.
  ZELARRAY b;
  // A non-array argument leaves the contents as they were and returns them.
  const Value previous = b.FILLUSING(Value(5));
  EXPECT_EQ(previous.toArray(), b.CONTENTS().toArray());
  const Value shared = texts({"p", "q"});
  b.FILLUSING(shared);
  shared.toArray()->append(Value("r"));
  // Size is counted at fill time, so the appended "r" shows only after filling again.
  EXPECT_EQ(b.SIZE(), 2);
  b.FILLUSING(shared);
  EXPECT_EQ(b.SIZE(), 3);

  // A caller shrinking the shared array behind the object's back gets nil, never a
  // read past its end.
  b.GOBOTTOM();
  shared.toArray()->clear();
  EXPECT_TRUE(b.CURRENT().isNil());
  EXPECT_TRUE(b.GET(2).isNil());
  EXPECT_TRUE(b.CURRENT(Value("z")).isNil());
  EXPECT_TRUE(b.DEL(3).isNil());
  EXPECT_EQ(b.SCAN(Value("p"), 1), 0u);
  b.SORT();

  ZELARRAY c(texts({"k"}));
  const Value taken = c.CONTENTS();
  // CLEAR detaches rather than empties, so the array taken earlier keeps its element.
  c.CLEAR();
  EXPECT_EQ(taken.toArray()->size(), 1);
  EXPECT_TRUE(c.EMPTY());

  auto other = std::make_shared<ZELARRAY>(texts({"s", "t"}));
  ZELARRAY d;
  // Given another object, CONTENTS takes over that object's own array.
  d.CONTENTS(Value(std::shared_ptr<Object>(other)));
  EXPECT_EQ(d.CONTENTS().toArray(), other->CONTENTS().toArray());
  EXPECT_EQ(d.SIZE(), 2);
}

TEST(ZelArray, GrowingPast65535IsANumericOverflow) {
  // 65535 is the largest size: growing calls throw and leave the size unchanged, and building from
  // 65536 throws.
  ZELARRAY a(Value::array(ValueArray(65535)));
  EXPECT_EQ(a.SIZE(), 65535);
  EXPECT_THROW(a.ADD(Value(1)), NumericOverflow);
  EXPECT_THROW(a.APPEND(), NumericOverflow);
  EXPECT_THROW(a.INS(Value(1), 1), NumericOverflow);
  EXPECT_EQ(a.SIZE(), 65535);
  EXPECT_THROW(ZELARRAY(Value::array(ValueArray(65536))), NumericOverflow);
}

TEST(ZelStringList, TextsSplitIntoLinesAndBack) {
  struct Case {
    const char* text;
    QStringList lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\r\n   ", {"a"}},
      {"no separator", {"no separator"}},
      {" \t\r\n", {" \t"}},
      {" \t", {}},
      {"a\r\n\r\n", {"a", ""}},
      {"lone\rcr\nlf", {"lone\rcr\nlf"}},
  };
  // Only CRLF pairs split; a final CRLF adds no line, a blank-only last piece is dropped, and a
  // lone CR or LF stays in the text.
  for (const Case& c : cases) {
    ZELSTRINGLIST l{Value(c.text)};
    EXPECT_EQ(lines(l), c.lines) << c.text;
  }
  ZELSTRINGLIST round{Value("a\r\nb")};
  EXPECT_EQ(round.TEXTVALUE(), "a\r\nb\r\n");

  ZELSTRINGLIST none;
  EXPECT_EQ(none.COUNT(), 0u);
  EXPECT_EQ(none.TEXTVALUE(), "");
  EXPECT_TRUE(none.EOF_());
  EXPECT_TRUE(none.BOF());

  ZELSTRINGLIST xy{Value("x\r\ny")};
  EXPECT_EQ(xy.COUNT(), 2u);
  // Built from text, the cursor sits on the last line while BOF stays set.
  EXPECT_EQ(xy.POS(), 2);
  EXPECT_FALSE(xy.EOF_());
  EXPECT_TRUE(xy.BOF());

  // Empty text gives no lines but, unlike a default object, POS 1 and EOF clear.
  ZELSTRINGLIST emptyText{Value("")};
  EXPECT_EQ(emptyText.COUNT(), 0u);
  EXPECT_EQ(emptyText.POS(), 1);
  EXPECT_FALSE(emptyText.EOF_());
}

TEST(ZelStringList, StoringLinesTabsAndScans) {
  // The true argument turns tabs into spaces when the text is split.
  ZELSTRINGLIST l{Value("a\tb"), true};
  EXPECT_EQ(lines(l), QStringList{"a b"});
  l.INS(Value("t\tab"), 1);
  EXPECT_EQ(l.GET(1).text(), "t\tab");  // no tab rule on insertion
  l.ADD(Value("raw\t\r\nkept"));
  EXPECT_EQ(l.GET(3).text(), "raw\t\r\nkept");
  // PUT returns the value given but stores it with CRLF pairs removed; ADD keeps them, and INS
  // drops them too.
  EXPECT_EQ(l.PUT(1, Value("p\r\nq")).text(), "p\r\nq");
  EXPECT_EQ(l.GET(1).text(), "pq");
  l.PUT(2, Value("\r\r\n\nx\ty"));  // removing one pair must not leave a new one
  EXPECT_EQ(l.GET(2).text(), "x y");
  l.INS(Value("i\r\nj"), 1);
  EXPECT_EQ(l.GET(1).text(), "ij");

  ZELSTRINGLIST n;
  n.ADD(Value(12));
  EXPECT_EQ(n.GET(1).text(), "12");
  n.APPEND();
  EXPECT_EQ(n.TEXTVALUE(), "12\r\n\r\n");

  ZELSTRINGLIST f{Value("one\r\ntwo")};
  f.GOTOP();
  // FILLUSING returns the previous text; a number keeps the lines but leaves the cursor on the
  // last one, while text replaces them.
  EXPECT_EQ(f.FILLUSING(Value(3)).text(), "one\r\ntwo\r\n");
  EXPECT_EQ(f.COUNT(), 2u);
  EXPECT_EQ(f.POS(), 2);
  EXPECT_EQ(f.FILLUSING(Value("three")).text(), "one\r\ntwo\r\n");
  EXPECT_EQ(lines(f), QStringList{"three"});

  ZELSTRINGLIST s{Value("xyz\r\nabcdef\r\nABC")};
  EXPECT_EQ(s.SCANLOWER("ABC"), 2u);
  EXPECT_EQ(s.SCANLOWER("nope"), 0u);
}
