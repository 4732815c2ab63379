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
    default: break;
  }
  const LoadSteps* steps = loadStepsOf(kind);
  return steps && !steps->objectWord.isEmpty() ? steps->objectWord : QStringLiteral("object");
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

void finishSteps(LayoutTarget& window, const LAYOUTS* record) {
  for (char letter : registeredLetters())
    if (const LoadSteps* steps = loadStepsOf(letter); steps->finish && window.holds(letter))
      steps->finish(window, record);
}

// The passes of a load, in their order.
enum Pass { Texts, Blocks, AfterBlocks, Pictures, AfterPictures, Others, PassCount, NoPass = -1 };

Pass passOf(const Descriptor& d) {
  const char kind = d.kindLetter();
  if (d.isBlank()) return NoPass;
  if (kind == 'D') return Texts;
  if (kind == 'R') return Blocks;
  if (kind == 'I') return Pictures;
  if (const LoadSteps* steps = loadStepsOf(kind)) {
    switch (steps->pass) {
      case LoadPass::WithTexts: return Texts;
      case LoadPass::AfterBlocks: return AfterBlocks;
      case LoadPass::AfterPictures: return AfterPictures;
    }
  }
  return d.hasKnownKind() ? NoPass : Others;
}

// The inPass of one pass: texts and pictures from 42 down, the others from 1 up.
std::vector<int> slotsOf(const LayoutSlots& layout, Pass pass) {
  std::vector<int> inPass;
  const bool down = pass == Texts || pass == Pictures;
  for (int k = 1; k <= LayoutSlots::Count; ++k) {
    const int n = down ? LayoutSlots::Count + 1 - k : k;
    if (passOf(layout[n].descriptor) == pass) inPass.push_back(n);
  }
  return inPass;
}

}  // namespace

void BUILDOBJECTS(LayoutTarget& window, const TextOf& textOf, const LAYOUTS* record) {
  LayoutSlots& layout = window.ALAYOUT();
  for (int pass = 0; pass < PassCount; ++pass) {
    if (pass == Texts) beforePass(window, LoadPass::WithTexts, record);
    if (pass == AfterBlocks) beforePass(window, LoadPass::AfterBlocks, record);
    if (pass == AfterPictures) beforePass(window, LoadPass::AfterPictures, record);
    for (int n : slotsOf(layout, Pass(pass))) {
      Slot& slot = layout[n];
      const char kind = slot.descriptor.kindLetter();
      if (kind == 'D' || kind == 'R') {
        slot.text = textOf(n);
      } else if (kind == 'I') {
        slot.text = textOf(n).trimmed();
      } else if (pass != Others) {
        // A registered kind reads its own text and has its editor made.
        loadStepsOf(kind)->load(window, slot, n, textOf);
        continue;
      }
      window.buildEditor(n);
    }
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
