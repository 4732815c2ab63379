#include "designers/bingo/bingocardobject.h"

#include <QPainter>

#include "bingo/bingoset.h"
#include "bingo/carddrawing.h"
#include "designers/bingo/cardboards.h"
#include "designers/common/designer.h"

namespace designers {

namespace {
constexpr int CardWidth = 277, CardHeight = 332;

// Line n (0-based) of an object text: its first 100 characters, trimmed.
QString lineOf(const QString& text, int n) {
  return text.split(QStringLiteral("\r\n")).value(n).left(100).trimmed();
}

QString newCardFont() { return QStringLiteral("!  7270000Times New Roman") + QString(26, QLatin1Char(' ')); }
}  // namespace

BingoCardObject::BingoCardObject(BCONTROL* control, int canvasHeight, const CardBoards* boards)
    : SlotControl(control, canvasHeight), boards_(boards) {}

void BingoCardObject::SETFREE(const QString& name) {
  const QString n = name.trimmed();
  BCONTROL* c = card();
  if (!c || n.isEmpty()) return;
  freeSpot_ = n;
  if (!c->SETFREE(n)) c->SETFREE(QStringLiteral("freespot.bmp"));
}

void BingoCardObject::SETHFONT(const QString& fontSpec, const QString&) {
  if (BCONTROL* c = card()) c->SETHFONT(layouts::FontSpec::fromText(fontSpec));
}

std::optional<QString> BingoCardObject::objectText() const {
  const BCONTROL* c = card();
  if (!c) return std::nullopt;
  return freeSpot_ + QStringLiteral("\r\n") + c->card().CHFNT.text().trimmed();
}

void BingoCardObject::takeText(const QString& text) {
  SETFREE(lineOf(text, 0));
  SETHFONT(lineOf(text, 1), QStringLiteral("C"));
}

void BingoCardObject::render(QPainter& dc, const layouts::Descriptor&, const CopyContext& copy) const {
  const BCONTROL* c = card();
  if (!c) return;
  const QRect g = c->geometry();
  if (copy.onScreen()) {
    if (!c->set().fault().isEmpty()) {
      bingo::DRAWCARDNOTE(dc, QRectF(g.x(), g.y() + 3, g.width(), g.height() - 3), c->set().fault());
      return;
    }
    bingo::DRAWCARD(dc, QRectF(g.x(), g.y() + 3, g.width(), g.height() - 3), c->card().content(c->set()));
    return;
  }
  const bingo::Board* board = boards_ ? boards_->boardFor(copy, this) : nullptr;
  if (!board) return;  // no board for this copy: the card is left out rather than repeated
  bingo::DRAWCARD(dc, QRectF(g.x(), g.y() + 1, g.width(), g.height() - 1), c->card().content(c->set(), board));
}

ObjectFactory bingoCardFactory(const bingo::BingoSet& set, const CardBoards* boards) {
  return [&set, boards](DESIGNER& d, const layouts::Descriptor& desc, int slot) -> std::unique_ptr<SlotControl> {
    if (desc.isBlank() || desc.kindLetter() != BingoCardLetter) return nullptr;
    auto* control = new BCONTROL(d.canvasWidget(), BingoCardIdBase + slot, set);
    control->SETFONT(desc.font());
    d.frame().place(control, desc.x(), desc.canvasY(d.LBSBAR), desc.w(), desc.h());
    control->setEnabled(false);
    control->hide();
    return std::make_unique<BingoCardObject>(control, d.NTOPY(), boards);
  };
}

layouts::Descriptor newBingoCardDescriptor(int x, int y) {
  layouts::Descriptor d;
  d.setFont(layouts::FontSpec::fromText(newCardFont()));
  d.setGeometry(x, y, CardWidth, CardHeight);
  d.put(72, 9, "V0000000B");
  return d;
}

QString newBingoCardText() { return QStringLiteral("freespot.bmp\r\n") + newCardFont(); }

}  // namespace designers
