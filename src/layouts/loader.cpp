#include "layouts/loader.h"

#include "layouts/formats.h"

#include "utilities/question.h"

namespace layouts {

namespace {

void copyForm(const FormRecord& form, FormatArray& a) {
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

// A window's own steps before a pass of a load (the set a card takes its numbers from).
void beforePass(LayoutTarget& window, LoadPass pass, const LAYOUTS* record) {
  if (!record) return;
  for (char letter : registeredLetters())
    if (const LoadSteps* steps = loadStepsOf(letter); steps->pass == pass && steps->beforePass && window.holds(letter))
      steps->beforePass(window, *record);
}

// The registered kinds' objects of one pass, in slot order 1..42.
void registeredPass(LayoutTarget& window, LoadPass pass, const TextOf& textOf, const LAYOUTS* record) {
  beforePass(window, pass, record);
  LayoutSlots& layout = window.ALAYOUT();
  for (int n = 1; n <= LayoutSlots::Count; ++n)
    if (const LoadSteps* steps = loadStepsOf(layout[n].descriptor.kindLetter()); steps && steps->pass == pass)
      steps->load(window, layout[n], n, textOf);
}

void finishSteps(LayoutTarget& window, const LAYOUTS* record) {
  for (char letter : registeredLetters())
    if (const LoadSteps* steps = loadStepsOf(letter); steps->finish && window.holds(letter))
      steps->finish(window, record);
}

}  // namespace

void BUILDOBJECTS(LayoutTarget& window, const TextOf& textOf, const LAYOUTS* record) {
  LayoutSlots& layout = window.ALAYOUT();
  auto kindOf = [&layout](int n) { return layout[n].descriptor.kindLetter(); };

  // Pass 1: rotatable texts, and the kinds made with them, 42 down to 1.
  beforePass(window, LoadPass::WithTexts, record);
  for (int n = LayoutSlots::Count; n >= 1; --n) {
    Slot& slot = layout[n];
    if (kindOf(n) == 'D') {
      slot.text = textOf(n);
      if (LoadedObject* o = keepObject(slot, window.DESCLOAD(slot.descriptor, n))) {
        o->CTEXT(slot.text);
        o->SHOW();
      }
    } else if (const LoadSteps* steps = loadStepsOf(kindOf(n)); steps && steps->pass == LoadPass::WithTexts) {
      steps->load(window, slot, n, textOf);
    }
  }

  // Pass 2: rich-text blocks, 1 up to 42.
  for (int n = 1; n <= LayoutSlots::Count; ++n) {
    if (kindOf(n) != 'R') continue;
    Slot& slot = layout[n];
    slot.text = textOf(n);
    if (LoadedObject* o = keepObject(slot, window.BLOCKRICH(slot.descriptor, n))) {
      o->VALUE(slot.text);
      o->SHOW();
    }
  }

  // Pass 3: the kinds made after the blocks, 1 up to 42.
  registeredPass(window, LoadPass::AfterBlocks, textOf, record);

  // Pass 4: images and frame images, 42 down to 1.
  for (int n = LayoutSlots::Count; n >= 1; --n) {
    if (kindOf(n) != 'I') continue;
    Slot& slot = layout[n];
    slot.text = textOf(n).trimmed();
    if (LoadedObject* o = keepObject(slot, window.IMAGELOAD(slot.descriptor, n, QString()))) {
      o->FILENAME(slot.text);
      const int r = slot.descriptor.rotation();
      if (o->isFrameImage())
        o->ROTATION(r);
      else if (r > 0 && r < 360)
        o->ROTATEDEG(r);
      o->SHOW();
    }
  }

  // Pass 5: the kinds made after the images, 1 up to 42.
  registeredPass(window, LoadPass::AfterPictures, textOf, record);

  // Last, the objects of kinds only the window knows, 1 up to 42, with their kept texts.
  for (int n = 1; n <= LayoutSlots::Count; ++n) {
    Slot& slot = layout[n];
    if (slot.descriptor.isBlank() || slot.descriptor.hasKnownKind()) continue;
    if (LoadedObject* o = keepObject(slot, window.OTHERLOAD(slot.descriptor, n, slot.text))) o->SHOW();
  }
}

QString LOADFORM(LayoutTarget& window, const QString& formatId, const QString& layoutName) {
  window.ALAYOUT().clear();

  const std::optional<FormRecord> form = READFORM(formatId);
  if (!form) return QString();
  copyForm(*form, window.APRINTS());
  window.CANVASERASE();

  if (layoutName.trimmed().isEmpty()) {
    window.EDITLAYOUT();
    finishSteps(window, nullptr);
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
  BUILDOBJECTS(window, textOf, &table);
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
  finishSteps(window, &table);
  window.FORMVIEW();
  return formatId;
}

}  // namespace layouts
