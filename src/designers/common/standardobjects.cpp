#include "designers/common/standardobjects.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QTextDocument>

#include "canvas/framepicture.h"
#include "canvas/imagedraw.h"
#include "canvas/multirich.h"
#include "canvas/textobjects.h"
#include "canvas/fonts.h"
#include "canvas/turnedtext.h"
#include "designers/common/designer.h"
#include "designers/common/modes.h"
#include "files/datafolder.h"
#include "imaging/acontrol.h"
#include "imaging/picturefiles.h"
#include "richedit/richedit20.h"

namespace designers {

using layouts::Descriptor;

RichBlockFactory& richBlockFactory() {
  static RichBlockFactory factory = [](QWidget* canvas, DESIGNER*, int id) -> richedit::RICHEDIT20* {
    return new canvas::MULTIRICH(canvas, id, QPoint(0, 0), QSize(50, 50));
  };
  return factory;
}

bool isPictureControl(const QWidget* w) {
  return qobject_cast<const imaging::ACONTROL*>(w) || qobject_cast<const canvas::TCONTROL*>(w);
}

QString pictureFile(const QWidget* w) {
  if (auto* a = qobject_cast<const imaging::ACONTROL*>(w)) return a->FILENAME();
  if (auto* t = qobject_cast<const canvas::TCONTROL*>(w)) return t->FILENAME();
  return {};
}

namespace {

class TurnedTextObject : public SlotControl {
 public:
  using SlotControl::SlotControl;
  canvas::DECONTROL* field() const { return qobject_cast<canvas::DECONTROL*>(control()); }
  void CTEXT(const QString& text) override {
    if (auto* d = field()) {
      d->CTEXT = text;
      d->update();
    }
  }
  void takeText(const QString& text) override { CTEXT(text); }
  std::optional<QString> objectText() const override {
    if (auto* d = field()) return d->CTEXT;
    return std::nullopt;
  }
  QString menuClass() const override { return QStringLiteral("ODMENU"); }
  QString textMenuClass() const override { return QStringLiteral("DEMENU"); }
};

class PictureObject : public SlotControl {
 public:
  using SlotControl::SlotControl;
  void FILENAME(const QString& name) override {
    if (name.trimmed().isEmpty()) return;
    if (auto* a = qobject_cast<imaging::ACONTROL*>(control())) a->FILENAME(name.trimmed());
    else if (auto* t = qobject_cast<canvas::TCONTROL*>(control())) t->FILENAME(name.trimmed());
  }
  void takeText(const QString& text) override { FILENAME(text); }
  bool isFrameImage() const override { return qobject_cast<canvas::TCONTROL*>(control()) != nullptr; }
  void ROTATEDEG(int degrees) override {
    if (auto* a = qobject_cast<imaging::ACONTROL*>(control()))
      if (a->ISVALID()) a->IMAGE().ROTATEDEG(degrees, 0);
  }
  void ROTATION(int degrees) override {
    if (auto* t = qobject_cast<canvas::TCONTROL*>(control())) t->ROTATION(degrees);
  }
  std::optional<QString> objectText() const override { return pictureFile(control()); }
  bool isPicture() const override { return true; }
  QString menuClass() const override { return QStringLiteral("IDMENU"); }

  // The canvas paints the background picture under the objects; in Background Mode it is
  // the one object shown.
  Presence presenceIn(int mode, const Descriptor& d) const override {
    const bool background = d.layer() == layouts::Layer::Background;
    if (mode == BackgroundMode) return {background && !isFrameImage(), false};
    return {(mode == SelectMode || mode == TextMode) && !background, false};
  }
};

}  // namespace

// ---- RichBlockObject ----------------------------------------------------------------------

RichBlockObject::RichBlockObject(richedit::RICHEDIT20* block, int canvasHeight) : SlotControl(block, canvasHeight) {
  // Each edit is noted; its RTF is written once, when the slot is next drawn.
  if (block) watch_ = QObject::connect(block, &QTextEdit::textChanged, [this] { edited_ = true; });
}

// The widget may outlive its object by a moment (it is deleted later): it no longer reports here.
RichBlockObject::~RichBlockObject() { QObject::disconnect(watch_); }

richedit::RICHEDIT20* RichBlockObject::block() const { return qobject_cast<richedit::RICHEDIT20*>(control()); }

void RichBlockObject::VALUE(const QString& rtf) {
  if (auto* r = block()) {
    // Filling a block is no edit: the changed flag stays as it is.
    const QSignalBlocker quiet(r);
    r->setVALUE(rtf);
  }
}

std::optional<QString> RichBlockObject::objectText() const {
  if (auto* r = block()) return r->VALUE();
  return std::nullopt;
}

SlotControl::Presence RichBlockObject::presenceIn(int mode, const Descriptor&) const {
  return {mode == SelectMode || mode == TextMode, mode == TextMode || mode == PreviewMode};
}

std::optional<QString> RichBlockObject::takeEditedText() {
  if (!edited_) return std::nullopt;
  edited_ = false;
  return objectText();
}

std::unique_ptr<SlotControl> makeTurnedText(DESIGNER& designer, const Descriptor& d, int slot) {
  if (d.isBlank()) return nullptr;
  auto* c = new canvas::DECONTROL(designer.canvasWidget(), 3300 + slot);
  designer.frame().place(c, d.x(), d.y(), d.w(), d.h());
  c->SETFONT(d.font(), d.at(73) == 'R' ? QStringLiteral("R") : QStringLiteral("L"));
  const char a = d.at(72);
  c->CALIGN = a == 'R' || a == 'L' ? QString(QLatin1Char(a)) : QStringLiteral("C");
  c->setBorder(true);
  c->setToolTip(QStringLiteral("Rotatable text"));
  c->setEnabled(false);
  c->hide();
  return std::make_unique<TurnedTextObject>(c, designer.NTOPY());
}

richedit::RICHEDIT20* placeRichBlock(DESIGNER& designer, const Descriptor& d, int slot) {
  if (d.isBlank()) return nullptr;
  richedit::RICHEDIT20* r = richBlockFactory()(designer.canvasWidget(), &designer, 4000 + slot);
  if (!r) return nullptr;
  designer.frame().place(r, d.x(), d.y(), d.w(), d.h());
  const char a = d.at(72);
  r->setALIGNMENT(a == 'R' ? richedit::PFA_RIGHT : a == 'C' ? richedit::PFA_CENTER : richedit::PFA_LEFT);
  r->setToolTip(QStringLiteral("Text field %1").arg(slot));
  const QColor colour = d.backgroundColour().value_or(QColor());
  if (auto* block = qobject_cast<canvas::MULTIRICH*>(r)) {
    block->showBackground(colour);
  } else if (colour.isValid()) {
    r->setBACKGROUNDCOLOR(colour);
  } else {
    r->SETEXSTYLE(richedit::WS_EX_TRANSPARENT, true);
  }
  designer.watchBlock(r);
  r->hide();
  return r;
}

std::unique_ptr<SlotControl> makeRichBlock(DESIGNER& designer, const Descriptor& d, int slot) {
  richedit::RICHEDIT20* r = placeRichBlock(designer, d, slot);
  if (!r) return nullptr;
  return std::make_unique<RichBlockObject>(r, designer.NTOPY());
}

std::unique_ptr<SlotControl> makePicture(DESIGNER& designer, const Descriptor& d, int slot) {
  if (d.isBlank()) return nullptr;
  const QRect g = designer.frame().toWidget(d.x(), d.y(), d.w(), d.h());
  const bool fit = d.at(73) == 'B';
  QWidget* control = nullptr;
  if (!d.isFramePicture()) {
    auto* a = new imaging::ACONTROL(designer.canvasWidget(), 4100 + slot, g, imaging::WS_CHILD | imaging::WS_BORDER);
    if (fit) a->IMAGEFIT(true);
    a->setToolTip(QStringLiteral("Image - "));
    control = a;
  } else {
    auto* t = new canvas::TCONTROL(designer.canvasWidget(), &designer, 4700 + slot, g,
                                   imaging::WS_CHILD | imaging::WS_BORDER);
    if (fit) t->IMAGEFIT(true);
    t->setToolTip(QStringLiteral("Image - ") + QStringLiteral(" (Frame)"));
    control = t;
  }
  // Disabled pictures take no drops of their own: the canvas takes them for the picture under the mouse.
  control->setAcceptDrops(false);
  control->setEnabled(false);
  control->hide();
  return std::make_unique<PictureObject>(control, designer.NTOPY());
}

}  // namespace designers
