/*
 * Keeps a designer's slots in a vector of Count entries, reached by 1-based numbers through
 * operator[], and finds free ones, reorders and compresses them and derives the paint order. Every
 * move splices the vector and then calls COMPRESSLAYOUT_, so used slots keep their relative order
 * and empty ones gather at the end. outOfObjects_ is set by a failed search for a free slot and
 * cleared by clear and DELETEOBJECT. The file also maps command names to Edit values, applies an
 * edit only to descriptors of a matching kind letter, and names the format array's fields.
 */
#include "layouts/layoutslots.h"

#include <QHash>

#include <array>
#include <cstring>

namespace layouts {

LayoutSlots::LayoutSlots() { clear(); }

void LayoutSlots::clear() {
  slots_.clear();
  // Clearing before resizing makes every one of the Count slots a fresh default slot instead of
  // keeping old contents.
  slots_.resize(Count);
  outOfObjects_ = false;
}

int LayoutSlots::GETOPENLAYOUTNO_() {
  for (int n = 1; n <= Count; ++n)
    if ((*this)[n].isFree()) return n;
  outOfObjects_ = true;
  return 0;
}

void LayoutSlots::COMPRESSLAYOUT_() {
  std::vector<Slot> kept;
  kept.reserve(Count);
  // Moved-from slots are dropped with the old vector; only the used ones are carried over, in
  // their old order.
  for (Slot& s : slots_)
    if (!s.isEmpty()) kept.push_back(std::move(s));
  // Refills the tail with default slots so the vector again holds exactly Count.
  kept.resize(Count);
  slots_ = std::move(kept);
}

bool LayoutSlots::ISBACKGROUND_() const {
  for (const Slot& s : slots_)
    if (s.descriptor.isBackgroundPicture()) return true;
  return false;
}

int LayoutSlots::MOVETOFRONT(int n) {
  if (n < 1 || n > Count) return 0;
  Slot moved = std::move(slots_[n - 1]);
  // For n = 3, slots 1 and 2 become 2 and 3 and the old slot 3 becomes slot 1.
  slots_.erase(slots_.begin() + (n - 1));
  slots_.insert(slots_.begin(), std::move(moved));
  COMPRESSLAYOUT_();
  return 1;
}

int LayoutSlots::MOVETOBACK(int n) {
  if (n < 1 || n > Count) return 0;
  Slot moved = std::move(slots_[n - 1]);
  slots_.erase(slots_.begin() + (n - 1));
  slots_.push_back(std::move(moved));
  // Read before compressing, because after it the moved slot can no longer be told from the other
  // empty slots at the end.
  const bool emptyMoved = slots_.back().isEmpty();
  COMPRESSLAYOUT_();
  if (emptyMoved) return 0;
  // Compression keeps the order, so the moved slot is the last one used.
  int last = 0;
  // With five used slots, moving slot 2 to the back leaves it at slot 5, so this returns 5.
  for (int i = 1; i <= Count; ++i)
    if (!(*this)[i].isEmpty()) last = i;
  return last;
}

void LayoutSlots::DELETEOBJECT(int n) {
  if (n < 1 || n > Count) return;
  (*this)[n].clear();
  outOfObjects_ = false;
  COMPRESSLAYOUT_();
}

std::vector<int> LayoutSlots::paintOrder() const {
  // Each slot's kind (and a picture's layer) read once: every copy of a print run asks.
  std::array<char, Count + 1> kinds{};
  std::array<Layer, Count + 1> layers{};
  for (int n = 1; n <= Count; ++n) {
    kinds[n] = (*this)[n].descriptor.kindLetter();
    if (kinds[n] == 'I') layers[n] = (*this)[n].descriptor.layer();
  }
  std::vector<int> order;
  order.reserve(Count);
  auto kindIs = [&](int n, const char* letters) {
    return kinds[n] != ' ' && std::strchr(letters, kinds[n]) != nullptr;
  };
  // Pictures go layer by layer in this order, each from 42 down, so within a layer slot 1 is
  // painted last and lies on top.
  for (Layer layer : {Layer::Under, Layer::Background, Layer::Over, Layer::Blank})
    for (int n = Count; n >= 1; --n)
      if (kinds[n] == 'I' && layers[n] == layer) order.push_back(n);
  // Calendars lie with the rotatable texts, ticket numbers under the rich texts, as they print.
  for (int n = Count; n >= 1; --n) if (kindIs(n, "DYX")) order.push_back(n);
  for (int n = Count; n >= 1; --n) if (kindIs(n, "N")) order.push_back(n);
  // Rich-text blocks run upward, so slot 42 ends on top among them; "B" slots are painted after
  // every other kind.
  for (int n = 1; n <= Count; ++n) if (kindIs(n, "R")) order.push_back(n);
  for (int n = 1; n <= Count; ++n) if (kindIs(n, "B")) order.push_back(n);
  return order;
}

std::optional<Edit> editByName(const QString& name) {
  static const QHash<QString, Edit> byName = {
      {QStringLiteral("SETOVER"), Edit::SetOver},         {QStringLiteral("SETUNDER"), Edit::SetUnder},
      {QStringLiteral("IMAGESTRETCH"), Edit::ImageStretch}, {QStringLiteral("IMAGEROTATE"), Edit::ImageRotate},
      {QStringLiteral("SELECTIMAGE"), Edit::SelectImage}, {QStringLiteral("NUMBERLEFT"), Edit::NumberLeft},
      {QStringLiteral("NUMBERCENTER"), Edit::NumberCenter}, {QStringLiteral("NUMBERRIGHT"), Edit::NumberRight},
      {QStringLiteral("NUMFONT"), Edit::NumFont},         {QStringLiteral("NUMCHANGE"), Edit::NumChange},
      {QStringLiteral("NUMCHANGER"), Edit::NumChangeR},   {QStringLiteral("BGCOLOR"), Edit::BgColor},
      {QStringLiteral("BGCOLORCLEAR"), Edit::BgColorClear}, {QStringLiteral("CALENDARHIDE"), Edit::CalendarHide},
  };
  // Trimming and upper-casing make " setOver" find Edit::SetOver.
  const auto it = byName.constFind(name.trimmed().toUpper());
  if (it == byName.constEnd()) return std::nullopt;
  return *it;
}

bool applyEdit(Descriptor& d, Edit e, const FontSpec& font, const QColor& colour) {
  const char k = d.kindLetter();
  // text covers both "D" and "N", so alignment and font commands reach number objects as well.
  const bool image = k == 'I', text = k == 'D' || k == 'N', number = k == 'N', rich = k == 'R',
             calendar = k == 'Y' || k == 'X';
  switch (e) {
    case Edit::SetOver: if (!image) return false; d.setLayer(Layer::Over); return true;
    case Edit::SetUnder: if (!image) return false; d.setLayer(Layer::Under); return true;
    case Edit::ImageStretch: if (!image) return false; d.toggleImageFit(); return true;
    case Edit::ImageRotate: if (!image) return false; d.rotate(); return true;
    case Edit::SelectImage: if (!image) return false; d.resetRotation(); return true;
    case Edit::NumberLeft: if (!text) return false; d.setAlignment(Align::Left); return true;
    case Edit::NumberCenter: if (!text) return false; d.setAlignment(Align::Centre); return true;
    case Edit::NumberRight: if (!text) return false; d.setAlignment(Align::Right); return true;
    case Edit::NumFont: if (!text) return false; d.setFont(font); return true;
    case Edit::NumChange: if (!number) return false; d.toggleRoman(); return true;
    case Edit::NumChangeR: if (!number) return false; d.toggleRandomOrder(); return true;
    case Edit::BgColor:
      // An invalid colour, such as the default QColor() from applyEdit's signature, is refused
      // without changing the descriptor.
      if (!rich || !colour.isValid()) return false;
      d.setBackgroundColour(colour);
      return true;
    case Edit::BgColorClear: if (!rich) return false; d.clearBackgroundColour(); return true;
    case Edit::CalendarHide: if (!calendar) return false; d.toggleCalendarHidden(); return true;
  }
  return false;
}

QString FormatArray::fieldName(int n) {
  static const char* const tail[] = {"FORI", "FHIG", "FWID", "SUBH", "SUBW", "NSUB",
                                     "SCAL", "XDEV", "YDEV", "SDEV", "FODE", "FSCL"};
  // Entries alternate X and Y by parity: n = 1 gives "X1UP", n = 2 "Y1UP", n = 20 "Y10UP".
  if (n >= 1 && n <= 20) return QStringLiteral("%1%2UP").arg(n % 2 ? 'X' : 'Y').arg((n + 1) / 2);
  // n = 21 gives "FORI" and n = 32 "FSCL"; any other number gives the empty string.
  if (n >= 21 && n <= 32) return QString::fromLatin1(tail[n - 21]);
  return {};
}

}  // namespace layouts
