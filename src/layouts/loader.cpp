#include "layouts/loader.h"

#include "layouts/formats.h"

#include <QRegularExpression>

#include "utilities/question.h"

namespace layouts {

namespace {

constexpr int kMemoLineWidth = 100;

// Line `n` (1-based) of a stored text, at most 100 characters wide.
QString memoLine(const QString& text, int n) {
  static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
  const QStringList lines = text.split(lineEnd);
  return n <= lines.size() ? lines.at(n - 1).left(kMemoLineWidth) : QString();
}

void copyForm(const FORMRECORD& form, FormatArray& a) {
  for (int i = 1; i <= 10; ++i) {
    a[FormatArray::copyXEntry(i)] = form.XUP[i - 1];
    a[FormatArray::copyYEntry(i)] = form.YUP[i - 1];
  }
  a[FormatArray::FORI] = form.FORI;
  a[FormatArray::FHIG] = form.FHIG;
  a[FormatArray::FWID] = form.FWID;
  a[FormatArray::SUBH] = form.SUBH;
  a[FormatArray::SUBW] = form.SUBW;
  a[FormatArray::NSUB] = form.NSUB;
  a[FormatArray::SCAL] = form.SCAL;
  a[FormatArray::XDEV] = form.XDEV;
  a[FormatArray::YDEV] = form.YDEV;
  a[FormatArray::SDEV] = form.SDEV;
  a[FormatArray::FODE] = form.FODE;
  // The forms table has no value for the last entry, and nothing reads it.
  a[FormatArray::RESERVED] = QVariant();
}

// Puts a created object into its slot and returns it for its finishing steps.
LoadedObject* keep(Slot& slot, std::unique_ptr<LoadedObject> object) {
  LoadedObject* raw = object.get();
  slot.object = std::move(object);
  return raw;
}

// What the user calls an object of each kind, for the damaged-text message.
QString objectWord(char kind) {
  switch (kind) {
    case 'I': return QStringLiteral("picture");
    case 'R': return QStringLiteral("text block");
    case 'D': return QStringLiteral("text");
    case 'B': return QStringLiteral("bingo card");
    case 'Y':
    case 'X': return QStringLiteral("calendar");
    default: return QStringLiteral("object");
  }
}

// The stored texts of a layout, with every one that cannot be read noted by its object.
class TextReader {
 public:
  explicit TextReader(const LAYOUTS& table) : table_(table) {}
  QString operator()(int n, char kind) {
    QString error;
    const QString text = table_.OT(n, &error);
    if (!error.isEmpty())
      damaged_ << QStringLiteral("object %1 (a %2): %3").arg(n).arg(objectWord(kind), error);
    return text;
  }
  const QStringList& damaged() const { return damaged_; }

 private:
  const LAYOUTS& table_;
  QStringList damaged_;
};

}  // namespace

void BUILDOBJECTS(LayoutTarget& window, const std::function<QString(int)>& textOf,
                  const std::function<void()>& beforeCards) {
  LayoutSlots& layout = window.ALAYOUT();
  auto kindOf = [&layout](int n) { return layout[n].descriptor.kindLetter(); };

  // Pass 1: rotatable texts and ticket numbers, 42 down to 1.
  for (int n = LayoutSlots::Count; n >= 1; --n) {
    Slot& slot = layout[n];
    if (kindOf(n) == 'D') {
      slot.text = textOf(n);
      if (LoadedObject* o = keep(slot, window.DESCLOAD(slot.descriptor, n))) {
        o->CTEXT(slot.text);
        o->SHOW();
      }
    } else if (kindOf(n) == 'N') {
      // A number shows its numbering, not a stored text.
      if (LoadedObject* o = keep(slot, window.NUMBERLOAD(slot.descriptor, n))) o->SHOW();
    }
  }

  // Pass 2: rich-text blocks, 1 up to 42.
  for (int n = 1; n <= LayoutSlots::Count; ++n) {
    if (kindOf(n) != 'R') continue;
    Slot& slot = layout[n];
    slot.text = textOf(n);
    if (LoadedObject* o = keep(slot, window.BLOCKRICH(slot.descriptor, n))) {
      o->VALUE(slot.text);
      o->SHOW();
    }
  }

  if (beforeCards) beforeCards();

  // Pass 3: bingo cards, 1 up to 42.
  for (int n = 1; n <= LayoutSlots::Count; ++n) {
    if (kindOf(n) != 'B') continue;
    Slot& slot = layout[n];
    slot.text = textOf(n).trimmed();
    if (LoadedObject* o = keep(slot, window.BLOCKLOAD(slot.descriptor, n))) {
      o->SETFREE(memoLine(slot.text, 1).trimmed());
      o->SETHFONT(memoLine(slot.text, 2).trimmed(), QStringLiteral("C"));
      o->SHOW();
    }
  }

  // Pass 4: images and frame images, 42 down to 1.
  for (int n = LayoutSlots::Count; n >= 1; --n) {
    if (kindOf(n) != 'I') continue;
    Slot& slot = layout[n];
    slot.text = textOf(n).trimmed();
    if (LoadedObject* o = keep(slot, window.IMAGELOAD(slot.descriptor, n, QString()))) {
      o->FILENAME(slot.text);
      const int r = slot.descriptor.rotation();
      if (o->isFrameImage())
        o->ROTATION(r);
      else if (r > 0 && r < 360)
        o->ROTATEDEG(r);
      o->SHOW();
    }
  }

  // Pass 5: calendars, 1 up to 42; a hidden one ("X") stays hidden.
  for (int n = 1; n <= LayoutSlots::Count; ++n) {
    const char kind = kindOf(n);
    if (kind != 'Y' && kind != 'X') continue;
    Slot& slot = layout[n];
    slot.text = textOf(n).trimmed();
    if (LoadedObject* o = keep(slot, window.BLOCKLOAD(slot.descriptor, n))) {
      // Written month first whatever the system's date order.
      const QDate start = slot.descriptor.calendarStart();
      if (start.isValid()) {
        o->NSTARTMO(start.month());
        o->NSTARTYR(start.year());
        o->CLEARFORM();
      }
      o->SETHDATES(slot.text);
      if (kind == 'Y') o->SHOW();
    }
  }

  // Last, the objects of kinds only the window knows, 1 up to 42, with their kept texts.
  for (int n = 1; n <= LayoutSlots::Count; ++n) {
    Slot& slot = layout[n];
    if (slot.descriptor.isBlank() || slot.descriptor.hasKnownKind()) continue;
    if (LoadedObject* o = keep(slot, window.OTHERLOAD(slot.descriptor, n, slot.text))) o->SHOW();
  }
}

QString LOADFORM(LayoutTarget& window, const QString& formatId, const QString& layoutName) {
  window.ALAYOUT().clear();

  const std::optional<FORMRECORD> form = READFORM(formatId);
  if (!form) return QString();
  copyForm(*form, window.APRINTS());
  window.CANVASERASE();

  if (layoutName.trimmed().isEmpty()) {
    window.EDITLAYOUT();
    if (window.SPECIAL() == LayoutTarget::Special::Calendars) window.ADDCALENDARFIELD();
    return formatId;
  }

  LAYOUTS& table = window.OLSV();
  // The lock question has no owner window: the designer is not shown yet.
  const LAYOUTS::LoadLock lock = table.LOCKFORLOAD(nullptr, formatId, layoutName);
  if (lock == LAYOUTS::LoadLock::NotFound) {
    window.FORMVIEW();
    return formatId;
  }
  window.LVIEWONLY(lock == LAYOUTS::LoadLock::ViewOnly);

  // The slots from the record: every descriptor; texts come with their objects'
  // passes. A kind no pass knows keeps its stored text, so that a save
  // writes back what it cannot show.
  LayoutSlots& layout = window.ALAYOUT();
  layout.clear();
  TextReader readText(table);
  auto textOf = [&](int n) { return readText(n, layout[n].descriptor.kindLetter()); };
  for (int n = 1; n <= LayoutSlots::Count; ++n) {
    layout[n].descriptor = table.OB(n);
    if (!layout[n].descriptor.hasKnownKind() && !layout[n].descriptor.isBlank()) layout[n].text = textOf(n);
  }
  // A bingo card takes its header and numbers from the loaded set, so the set comes first.
  BUILDOBJECTS(window, textOf, [&window, &table] {
    if (window.SPECIAL() != LayoutTarget::Special::Bingo) return;
    window.CSETN(table.XTRA().trimmed());
    window.GETSETS();
  });
  if (!readText.damaged().isEmpty()) {
    // What could not be read shows empty; a save would store it so for good.
    table.VIEWONLY(true);
    window.LVIEWONLY(true);
    utilities::askUser(utilities::Question::Error, QStringLiteral("Damaged layout"),
                       QStringLiteral("The layout \"%1\" cannot be read whole:\n%2\n\nIt opens view-only, so that "
                                      "saving it cannot replace the lost text with nothing.")
                           .arg(layoutName.trimmed(), readText.damaged().join(QLatin1Char('\n'))));
  }

  window.LCHANGE(false);
  if (window.SPECIAL() == LayoutTarget::Special::Tickets) {
    const QString stub = table.XTRA().trimmed();
    window.CSTUB(stub == QLatin1String("B") || stub == QLatin1String("R") ? stub : QStringLiteral("L"));
  }
  window.FORMVIEW();
  return formatId;
}

}  // namespace layouts
