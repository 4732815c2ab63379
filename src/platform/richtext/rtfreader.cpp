// Reading RTF into a QTextDocument.
//
// A single forward scan with a bounded stack of group states: every byte is
// looked at once, nothing recurses, so damaged or hostile input costs time in
// proportion to its length and memory in proportion to the text it holds.

#include "files/codepage.h"
#include "richtext/rtf.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <map>
#include <vector>

namespace richedit {

namespace {

constexpr int kMaxWordLength = 32;       // longer control words are read but not matched
constexpr long long kMaxParameter = 1000000000;

enum class Dest { Text, FontTable, ColourTable, Skip };

// ASCII classes, whatever the process locale says about bytes above 127.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

struct CharState {
  int font = -1;  // -1: the default font (\deff)
  int halfPoints = kDefaultHalfPoints;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  int colour = 0;  // index into the colour table, 0 = automatic
  bool operator==(const CharState&) const = default;
};

struct GroupState {
  CharState ch;
  Qt::Alignment align = Qt::AlignLeft;
  int uc = 1;  // fallback characters after \uN
  Dest dest = Dest::Text;
};

// Destinations whose contents are not text of the document.
bool isSkippedDestination(const QByteArray& w) {
  static const char* const kNames[] = {
      "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf",
      "footer", "footerl", "footerr", "footerf", "footnote", "annotation", "atnid",
      "atnauthor", "xe", "tc", "txe", "rxe", "bkmkstart", "bkmkend", "listtable",
      "listoverridetable", "revtbl", "rsidtbl", "filetbl", "fldinst", "themedata",
      "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "generator",
      "pgdsctbl", "userprops", "nonshppict", "shpinst", "sp", "sn", "sv", "private",
      "author", "operator", "title", "subject", "keywords", "comment", "doccomm",
      "company", "template", "buptim", "creatim", "revtim", "printim", "objdata",
      "result", "mmathPr", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn"};
  for (const char* n : kNames)
    if (w == n) return true;
  return false;
}

class Reader {
 public:
  Reader(const QByteArray& in, QTextDocument* doc) : in_(in), cursor_(doc) {}

  void run() {
    qsizetype start = 0;
    while (start < in_.size() && isBlank(in_[start])) ++start;
    pos_ = start + 1;  // just after the opening brace of the root group
    pendingFmt_ = st_.ch;
    // One edit block: outside one the cursor lays out the whole paragraph
    // after every insertion, which makes long paragraphs quadratic.
    cursor_.beginEditBlock();
    while (pos_ < in_.size() && !done_) step();
    finish();
    cursor_.endEditBlock();
  }

 private:
  void step() {
    const unsigned char c = static_cast<unsigned char>(in_[pos_++]);
    switch (c) {
      case '{': openGroup(); break;
      case '}': closeGroup(); break;
      case '\\': controlSequence(); break;
      case '\r':
      case '\n':
      case 0: break;
      case '\t': character(QChar('\t')); break;
      default:
        if (c < 0x20) break;
        character(c < 0x80 ? QChar(c) : files::cp1252ToChar(c), /*literal=*/true);
    }
  }

  void openGroup() {
    skipChars_ = 0;
    if (stack_.size() >= static_cast<size_t>(kMaxGroupDepth)) {
      ++overflow_;
      return;
    }
    stack_.push_back(st_);
  }

  void closeGroup() {
    skipChars_ = 0;
    if (overflow_ > 0) {
      --overflow_;
      return;
    }
    if (stack_.empty()) {  // the root group ends the document
      done_ = true;
      return;
    }
    if (st_.dest == Dest::FontTable) commitFont();
    if (st_.dest == Dest::ColourTable && stack_.back().dest != Dest::ColourTable) commitColour(false);
    st_ = stack_.back();
    stack_.pop_back();
  }

  void controlSequence() {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (!isLetter(c)) {
      ++pos_;
      controlSymbol(static_cast<unsigned char>(c));
      return;
    }
    QByteArray word;
    while (pos_ < in_.size() && isLetter(in_[pos_])) {
      if (word.size() < kMaxWordLength) word.append(in_[pos_]);
      ++pos_;
    }
    bool hasParam = false;
    bool negative = false;
    long long param = 0;
    if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() &&
        isDigit(in_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    while (pos_ < in_.size() && isDigit(in_[pos_])) {
      hasParam = true;
      if (param < kMaxParameter) param = param * 10 + (in_[pos_] - '0');
      ++pos_;
    }
    if (param > kMaxParameter) param = kMaxParameter;
    if (negative) param = -param;
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    controlWord(word, hasParam, static_cast<int>(param));
  }

  void controlSymbol(unsigned char c) {
    switch (c) {
      case '\'': {
        int value = 0;
        int digits = 0;
        while (digits < 2 && pos_ < in_.size() && hexValue(in_[pos_]) >= 0) {
          value = value * 16 + hexValue(in_[pos_]);
          ++digits;
          ++pos_;
        }
        if (digits == 0) return;
        if (value < 0x20 && value != '\t') {  // a control byte is no text
          consumeFallback();
          return;
        }
        character(value == '\t' ? QChar('\t') : files::cp1252ToChar(static_cast<unsigned char>(value)));
        return;
      }
      case '\\':
      case '{':
      case '}':
        character(QChar(c));
        return;
      case '~': character(QChar(0x00A0)); return;
      case '_': character(QChar(0x2011)); return;
      case '*':
        st_.dest = Dest::Skip;  // an ignorable destination: none is kept
        return;
      case '\r':
      case '\n': paragraph(); return;
      default:  // \- optional hyphen, \| \: index marks and anything unknown
        consumeFallback();
        return;
    }
  }

  // A control word or symbol standing where \uN's fallback characters are.
  bool consumeFallback() {
    if (skipChars_ > 0) {
      --skipChars_;
      return true;
    }
    return false;
  }

  void controlWord(const QByteArray& w, bool hasParam, int param) {
    const bool on = !hasParam || param != 0;
    if (w == "bin") {  // binary data of a skipped picture or object
      if (hasParam && param > 0) pos_ += std::min<qsizetype>(param, in_.size() - pos_);
      return;
    }
    if (w == "u") {
      unicode(param);
      return;
    }
    if (consumeFallback()) return;

    // Destinations.
    if (w == "fonttbl") {
      st_.dest = Dest::FontTable;
      fontNum_ = -1;
      fontName_.clear();
      return;
    }
    if (w == "colortbl") {
      st_.dest = Dest::ColourTable;
      resetColour();
      return;
    }
    if (isSkippedDestination(w)) {
      st_.dest = Dest::Skip;
      return;
    }
    if (st_.dest == Dest::Skip) return;

    if (st_.dest == Dest::FontTable) {
      if (w == "f") {
        commitFont();
        fontNum_ = hasParam ? param : 0;
      }
      return;
    }
    if (st_.dest == Dest::ColourTable) {
      const int v = std::clamp(param, 0, 255);
      if (w == "red") red_ = v, colourSet_ = true;
      else if (w == "green") green_ = v, colourSet_ = true;
      else if (w == "blue") blue_ = v, colourSet_ = true;
      return;
    }

    CharState& ch = st_.ch;
    if (w == "par" || w == "page" || w == "sect" || w == "row") paragraph();
    else if (w == "line") character(QChar::LineSeparator);
    else if (w == "tab" || w == "cell" || w == "nestcell") character(QChar('\t'));
    else if (w == "pard") st_.align = Qt::AlignLeft;
    else if (w == "ql") st_.align = Qt::AlignLeft;
    else if (w == "qc") st_.align = Qt::AlignHCenter;
    else if (w == "qr") st_.align = Qt::AlignRight;
    else if (w == "qj") st_.align = Qt::AlignJustify;
    else if (w == "plain") ch = CharState();
    else if (w == "b") ch.bold = on;
    else if (w == "i") ch.italic = on;
    else if (w == "strike") ch.strike = on;
    else if (w == "ul" || w == "uld" || w == "uldash" || w == "uldashd" || w == "uldashdd" ||
             w == "uldb" || w == "ulth" || w == "ulw" || w == "ulwave" || w == "ulhair")
      ch.underline = on;
    else if (w == "ulnone") ch.underline = false;
    else if (w == "f") ch.font = hasParam ? std::max(param, 0) : 0;
    else if (w == "fs") ch.halfPoints = hasParam ? std::clamp(param, kMinHalfPoints, kMaxHalfPoints) : kDefaultHalfPoints;
    else if (w == "cf") ch.colour = std::max(param, 0);
    else if (w == "deff") deff_ = std::max(param, 0);
    else if (w == "uc") st_.uc = std::clamp(param, 0, 10);
    else if (w == "emdash") character(QChar(0x2014));
    else if (w == "endash") character(QChar(0x2013));
    else if (w == "bullet") character(QChar(0x2022));
    else if (w == "lquote") character(QChar(0x2018));
    else if (w == "rquote") character(QChar(0x2019));
    else if (w == "ldblquote") character(QChar(0x201C));
    else if (w == "rdblquote") character(QChar(0x201D));
    else if (w == "emspace") character(QChar(0x2003));
    else if (w == "enspace") character(QChar(0x2002));
    // Every other word is a property this reader does not keep.
  }

  void unicode(int n) {
    if (consumeFallback()) return;
    if (n < 0) n += 65536;
    if (n < 0 || n > 0xFFFF) n = '?';
    const QChar ch(static_cast<char16_t>(n));
    if (n == 0x2029) paragraph();
    else if ((n >= 0x20 || n == '\t') && n != 0xFFFC && n != 0xFDD0 && n != 0xFDD1 && n != 0xFFFE &&
             n != 0xFFFF)
      character(ch);
    skipChars_ = st_.uc;
  }

  void character(QChar ch, bool literal = false) {
    if (consumeFallback()) return;
    switch (st_.dest) {
      case Dest::Skip: return;
      case Dest::FontTable:
        // A face name is printable text; tabs and line breaks in it are dropped.
        if (literal && ch == QChar(';')) commitFont();
        else if (ch.unicode() >= 0x20 && ch != QChar::LineSeparator && fontName_.size() < kMaxFaceLength)
          fontName_.append(ch);
        return;
      case Dest::ColourTable:
        if (literal && ch == QChar(';')) commitColour(true);
        return;
      case Dest::Text: break;
    }
    if (paraPending_) startParagraph();
    if (!(st_.ch == pendingFmt_)) flushRun();
    run_.append(ch);
  }

  void commitFont() {
    const QString name = fontName_.trimmed();
    if (fontNum_ >= 0 && !name.isEmpty() && !fonts_.count(fontNum_)) fonts_[fontNum_] = name;
    fontName_.clear();
  }

  void resetColour() {
    red_ = green_ = blue_ = 0;
    colourSet_ = false;
  }
  void commitColour(bool always) {
    if (always || colourSet_) colours_.push_back(colourSet_ ? QColor(red_, green_, blue_) : QColor());
    resetColour();
  }

  QTextCharFormat format(const CharState& s) const {
    QTextCharFormat f;
    const int font = s.font < 0 ? deff_ : s.font;
    auto it = fonts_.find(font);
    if (it == fonts_.end()) it = fonts_.find(deff_);
    if (it != fonts_.end()) f.setFontFamilies(QStringList{it->second});
    f.setFontPointSize(s.halfPoints / 2.0);
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    f.setFontStrikeOut(s.strike);
    if (s.colour > 0 && s.colour < static_cast<int>(colours_.size()) && colours_[s.colour].isValid())
      f.setForeground(colours_[s.colour]);
    return f;
  }

  void flushRun() {
    if (!run_.isEmpty()) {
      cursor_.insertText(run_, format(pendingFmt_));
      run_.clear();
      blockEmpty_ = false;
    }
    pendingFmt_ = st_.ch;
  }

  void startParagraph() {
    paraPending_ = false;
    cursor_.insertBlock(QTextBlockFormat(), format(st_.ch));
    blockEmpty_ = true;
  }

  // The paragraph takes the alignment in force at its end; an empty one keeps
  // the character format of its mark, which sets its height.
  void endParagraph() {
    flushRun();
    QTextBlockFormat bf = cursor_.blockFormat();
    bf.setAlignment(st_.align);
    cursor_.setBlockFormat(bf);
    if (blockEmpty_) cursor_.setBlockCharFormat(format(st_.ch));
  }

  void paragraph() {
    if (consumeFallback()) return;
    if (st_.dest != Dest::Text) return;
    if (paraPending_) startParagraph();
    endParagraph();
    paraPending_ = true;
  }

  // A last \par only closes the last paragraph, as the control's own end
  // mark does; any text after it starts a new one.
  void finish() {
    while (!stack_.empty() && st_.dest != Dest::Text) {  // truncated inside a destination
      if (st_.dest == Dest::FontTable) commitFont();
      st_ = stack_.back();
      stack_.pop_back();
    }
    if (!paraPending_) endParagraph();
  }

  const QByteArray& in_;
  qsizetype pos_ = 0;
  bool done_ = false;
  QTextCursor cursor_;
  std::vector<GroupState> stack_;
  GroupState st_;
  int overflow_ = 0;
  int skipChars_ = 0;
  int deff_ = 0;
  std::map<int, QString> fonts_;
  int fontNum_ = -1;
  QString fontName_;
  std::vector<QColor> colours_;  // entry 0, the table's first, is the automatic colour
  int red_ = 0, green_ = 0, blue_ = 0;
  bool colourSet_ = false;
  QString run_;
  CharState pendingFmt_;
  bool paraPending_ = false;
  bool blockEmpty_ = true;
};

}  // namespace

static void readInto(const QByteArray& rtf, QTextDocument* doc);

bool looksLikeRtf(const QByteArray& text) {
  qsizetype i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  return text.mid(i, 5) == "{\\rtf";
}

void readRtf(const QByteArray& rtf, QTextDocument* doc) {
  doc->clear();
  // Loading is no edit to undo; keeping an undo record per run is costly too.
  const bool undo = doc->isUndoRedoEnabled();
  doc->setUndoRedoEnabled(false);
  readInto(rtf, doc);
  doc->setUndoRedoEnabled(undo);
}

static void readInto(const QByteArray& rtf, QTextDocument* doc) {
  if (!looksLikeRtf(rtf)) {
    QString text;
    text.reserve(rtf.size());
    for (char c : rtf) {
      const unsigned char b = static_cast<unsigned char>(c);
      if (b == '\r') continue;
      if (b == 0) continue;
      text.append(b < 0x80 ? QChar(b) : files::cp1252ToChar(b));
    }
    QTextCursor(doc).insertText(text);
    return;
  }
  Reader(rtf, doc).run();
}

}  // namespace richedit
