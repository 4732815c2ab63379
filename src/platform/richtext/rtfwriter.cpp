// Writing a QTextDocument as RTF in the rich-edit control's own style.
//
// Every character format is resolved against the document's default font, so
// the output names a face and a size for every run; reading it back gives the
// same resolved formats and therefore the same bytes.

#include "files/codepage.h"
#include "richtext/rtf.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <optional>
#include <vector>

namespace richedit {

namespace {

// One run's character format after resolving: `font` indexes fonts_, `halfPoints` is the \fs
// value, and `colour` is a \cf number where 0 means automatic and n + 1 means colours_[n].
struct Run {
  int font = 0;
  int halfPoints = 20;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  int colour = 0;
};

// The font family class the control writes before the character set.
const char* familyWord(const QString& face) {
  // Matching is case-blind and by prefix, so "Arial Black" counts as swiss; the first list with a
  // matching prefix decides.
  const QString f = face.toLower();
  static const char* const kSwiss[] = {"arial", "helvetica", "verdana", "tahoma", "ms sans serif",
                                       "microsoft sans serif", "ms shell dlg", "liberation sans",
                                       "dejavu sans", "segoe ui", "trebuchet ms", "century gothic"};
  static const char* const kRoman[] = {"times new roman", "times", "georgia", "garamond",
                                       "book antiqua", "liberation serif", "dejavu serif",
                                       "bookman old style", "century schoolbook"};
  static const char* const kModern[] = {"courier new", "courier", "lucida console", "consolas",
                                        "liberation mono", "dejavu sans mono"};
  for (const char* n : kSwiss)
    if (f.startsWith(QLatin1String(n))) return "\\fswiss";
  for (const char* n : kRoman)
    if (f.startsWith(QLatin1String(n))) return "\\froman";
  for (const char* n : kModern)
    if (f.startsWith(QLatin1String(n))) return "\\fmodern";
  if (f == "symbol" || f.startsWith("wingdings") || f.startsWith("webdings")) return "\\ftech";
  if (f.startsWith("comic sans") || f.contains("script")) return "\\fscript";
  return "\\fnil";
}

class Writer {
 public:
  // pointSizeF() is not positive when the default font was sized in pixels; then 10 pt (20 half
  // points) is assumed. A 10.5 pt default gives 21.
  explicit Writer(const QTextDocument& doc) : doc_(doc) {
    const QFont def = doc.defaultFont();
    defaultFace_ = def.family();
    defaultHalfPoints_ = def.pointSizeF() > 0 ? qRound(def.pointSizeF() * 2) : 20;
  }

  QByteArray write() {
    // First pass: font and colour tables, in order of first use.
    for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
      // A block of length 1 holds only its paragraph mark and has no fragments; its block
      // character format sets its height, and the reader restores that format for empty
      // paragraphs.
      if (b.length() <= 1) resolve(b.charFormat());
      for (auto it = b.begin(); !it.atEnd(); ++it)
        if (it.fragment().isValid()) resolve(it.fragment().charFormat());
    }
    // An empty document still names font 0, the default face.
    if (fonts_.isEmpty()) resolve(QTextCharFormat());

    out_ = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl";
    for (int i = 0; i < fonts_.size(); ++i) {
      // For example "{\f0\fswiss\fcharset0 Arial;}". A ';' in a face is written as \'3b because
      // the reader ends a face only at a literal ';'.
      out_ += "{\\f" + QByteArray::number(i) + familyWord(fonts_[i]) + "\\fcharset0 ";
      for (QChar c : fonts_[i]) {
        if (c == QChar(';')) out_ += "\\'3b";
        else text(c);
      }
      out_ += ";}";
    }
    out_ += "}\r\n";
    if (colours_.size() > 0) {
      // The bare leading ';' is the automatic entry 0, so the first colour used becomes \cf1.
      out_ += "{\\colortbl ;";
      for (const QColor& c : colours_)
        out_ += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) +
                "\\blue" + QByteArray::number(c.blue()) + ";";
      out_ += "}\r\n";
    }
    out_ += "\\viewkind4\\uc1";
    space_ = false;

    Qt::Alignment prevAlign = Qt::AlignLeft;
    bool first = true;
    for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
      const Qt::Alignment align = alignmentOf(b.blockFormat());
      // The reader keeps the alignment across paragraphs until it changes, so \pard is written
      // only for the first block and on each change. \pard alone resets to left.
      if (first || align != prevAlign) {
        word("\\pard");
        if (align == Qt::AlignHCenter) word("\\qc");
        else if (align == Qt::AlignRight) word("\\qr");
        else if (align == Qt::AlignJustify) word("\\qj");
        prevAlign = align;
        first = false;
      }
      // An empty block writes only its format changes; the reader applies that format to the empty
      // paragraph's mark.
      if (b.length() <= 1) {
        runFormat(resolve(b.charFormat()));
      } else {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
          const QTextFragment frag = it.fragment();
          if (!frag.isValid()) continue;
          runFormat(resolve(frag.charFormat()));
          for (QChar c : frag.text()) text(c);
        }
      }
      // The last block ends with \par too; the reader's finish() treats a final \par as closing
      // the last paragraph, not as opening an empty one.
      out_ += "\\par\r\n";
      space_ = false;
    }
    out_ += "}\r\n";
    return out_;
  }

 private:
  // This collapses any combination to one of four values, checked in priority order; trailing
  // counts as right whatever the layout direction.
  static Qt::Alignment alignmentOf(const QTextBlockFormat& f) {
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignJustify) return Qt::AlignJustify;
    if (a & Qt::AlignHCenter) return Qt::AlignHCenter;
    if (a & (Qt::AlignRight | Qt::AlignTrailing)) return Qt::AlignRight;
    return Qt::AlignLeft;
  }

  // A face name as the reader keeps it: printable, trimmed, not too long.
  static QString cleanFace(const QString& face) {
    QString out;
    for (QChar c : face) {
      const char16_t u = c.unicode();
      if (u >= 0x20 && u != QChar::LineSeparator && u != QChar::ParagraphSeparator && u != 0xFFFC &&
          u != 0xFDD0 && u != 0xFDD1)
        out.append(c);
    }
    // Trimming after the cut removes a space the cut may leave at the end. "  Arial  " becomes
    // "Arial", as the reader's own trim gives.
    return out.trimmed().left(kMaxFaceLength).trimmed();
  }

  Run resolve(const QTextCharFormat& f) {
    Run r;
    QString face;
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty()) face = cleanFace(families.first());
    // A face that cleans to nothing falls back to the default face.
    if (face.isEmpty()) face = cleanFace(defaultFace_);
    auto font = fontIndex_.constFind(face);
    if (font == fontIndex_.constEnd()) {
      font = fontIndex_.insert(face, static_cast<int>(fonts_.size()));
      fonts_.append(face);
    }
    r.font = *font;
    // hasProperty is checked because an unset size reads as 0. For example 10.25 pt gives
    // qRound(20.5) = 21, then clamped to the reader's range.
    r.halfPoints = f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0
                       ? qRound(f.fontPointSize() * 2)
                       : defaultHalfPoints_;
    r.halfPoints = std::clamp(r.halfPoints, kMinHalfPoints, kMaxHalfPoints);
    // Weights from DemiBold up count as bold; the reader sets Bold, so a second write gives the
    // same bytes.
    r.bold = f.fontWeight() >= QFont::DemiBold;
    r.italic = f.fontItalic();
    r.underline = f.underlineStyle() != QTextCharFormat::NoUnderline;
    r.strike = f.fontStrikeOut();
    // Alpha is dropped, and colours are keyed by opaque RGB, so colours that differ only in alpha
    // share one entry.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
      const QColor c = f.foreground().color().toRgb();
      const QColor opaque(c.red(), c.green(), c.blue());
      auto colour = colourIndex_.constFind(opaque.rgb());
      if (colour == colourIndex_.constEnd()) {
        colour = colourIndex_.insert(opaque.rgb(), static_cast<int>(colours_.size()) + 1);
        colours_.append(opaque);
      }
      r.colour = *colour;
    }
    return r;
  }

  // Marks that the next literal character needs a space to end this word; the reader consumes one
  // space after a control word.
  void word(const QByteArray& w) {
    out_ += w;
    space_ = true;
  }

  // Writes only what changed since the last run; the first run always names
  // its font and size.
  void runFormat(const Run& r) {
    // Run{-1, -1} sets font and size to -1 and leaves the flags false and the colour 0, so the
    // first run always writes \f and \fs but only the flags and colour that are set.
    const Run was = cur_.value_or(Run{-1, -1});
    if (r.colour != was.colour) word("\\cf" + QByteArray::number(r.colour));
    if (r.bold != was.bold) word(r.bold ? "\\b" : "\\b0");
    if (r.italic != was.italic) word(r.italic ? "\\i" : "\\i0");
    if (r.underline != was.underline) word(r.underline ? "\\ul" : "\\ulnone");
    if (r.strike != was.strike) word(r.strike ? "\\strike" : "\\strike0");
    if (r.font != was.font) word("\\f" + QByteArray::number(r.font));
    if (r.halfPoints != was.halfPoints) word("\\fs" + QByteArray::number(r.halfPoints));
    cur_ = r;
  }

  void text(QChar c) {
    const char16_t u = c.unicode();
    if (u == '\t') {
      word("\\tab");
      return;
    }
    if (u == QChar::LineSeparator) {
      word("\\line");
      return;
    }
    // Objects, frame marks and control characters carry no text.
    if (u < 0x20 || u == 0xFFFC || u == 0xFDD0 || u == 0xFDD1 || u == QChar::ParagraphSeparator) return;
    if (space_) {
      out_ += ' ';
      space_ = false;
    }
    if (u == '\\' || u == '{' || u == '}') {
      out_ += '\\';
      out_ += static_cast<char>(u);
    } else if (u < 0x80) {
      out_ += static_cast<char>(u);
    } else if (const unsigned char b = files::charToCp1252(c)) {
      static const char kHex[] = "0123456789abcdef";
      out_ += "\\'";
      out_ += kHex[b >> 4];
      out_ += kHex[b & 15];
    } else {
      out_ += "\\u" + QByteArray::number(static_cast<int>(static_cast<int16_t>(u))) + "?";
    }
  }

  const QTextDocument& doc_;
  QString defaultFace_;
  int defaultHalfPoints_ = 20;
  QStringList fonts_;  // in order of first use; the index is the font number
  QHash<QString, int> fontIndex_;
  QList<QColor> colours_;  // in order of first use; colour n + 1 is colours_[n]
  QHash<QRgb, int> colourIndex_;
  std::optional<Run> cur_;
  QByteArray out_;
  bool space_ = false;
};

}  // namespace

QByteArray writeRtf(const QTextDocument& doc) { return Writer(doc).write(); }

}  // namespace richedit
