#include "designers/common/standardobjects.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QTextDocument>

#include "canvas/tcontrol.h"
#include "render/picturepaint.h"
#include "canvas/multirich.h"
#include "canvas/decontrol.h"
#include "canvas/turnedtextcontrol.h"
#include "canvas/fonts.h"
#include "render/turnedtext.h"
#include "designers/common/designer.h"
#include "designers/common/modes.h"
#include "files/datafolder.h"
#include "imaging/acontrol.h"
#include "render/picturefiles.h"
#include "richedit/richedit20.h"

namespace designers {

using layouts::Descriptor;

RichBlockFactory& richBlockFactory() {
  static RichBlockFactory factory = [](QWidget* canvas, Designer*, int id) -> canvas::MULTIRICH* {
    return new canvas::MULTIRICH(canvas, id, QPoint(0, 0), QSize(50, 50));
  };
  return factory;
}

namespace {

class TurnedTextObject : public SlotControl {
 public:
  TurnedTextObject(canvas::DECONTROL* field, int canvasHeight) : SlotControl(field, canvasHeight), field_(field) {}
  void takeText(const QString& text) override {
    if (field_) {
      field_->CTEXT = text;
      field_->update();
    }
  }
  void showSlot(const layouts::Slot& slot) override {
    if (!field_) return;
    styleTurnedText(*field_, slot.descriptor);
    field_->CTEXT = slot.text;
  }
  QString menuClass() const override { return QStringLiteral("ODMENU"); }
  QString textMenuClass() const override { return QStringLiteral("DEMENU"); }

 private:
  QPointer<canvas::DECONTROL> field_;
};

// An ordinary picture (ACONTROL, turned by turning its picture) or a frame picture
// (TCONTROL, which keeps a rotation of its own); one of the two is set.
class PictureObject : public SlotControl {
 public:
  PictureObject(imaging::ACONTROL* picture, canvas::TCONTROL* frame, int canvasHeight)
      : SlotControl(picture ? static_cast<QWidget*>(picture) : frame, canvasHeight), picture_(picture), frame_(frame) {}
  void FILENAME(const QString& name) {
    if (name.trimmed().isEmpty()) return;
    if (picture_) {
      picture_->FILENAME(name.trimmed());
      turned_ = 0;
    } else if (frame_) {
      frame_->FILENAME(name.trimmed());
    }
  }
  std::optional<QString> takePicture(const QString& file) override {
    if (picture_) {
      const std::optional<QString> used = picture_->FILENAME(file);
      if (!used) return std::nullopt;  // unreadable: the old picture stays
      turned_ = 0;
      return used;
    }
    if (!frame_) return std::nullopt;
    const QString before = frame_->FILENAME();
    frame_->FILENAME(file);
    if (frame_->FILENAME() == before && before != file) return std::nullopt;
    return frame_->FILENAME();
  }
  void takeText(const QString& text) override { FILENAME(text); }
  // The file and the turn of a loaded picture.
  void load(const layouts::Slot& slot) override {
    FILENAME(slot.text);
    const int r = slot.descriptor.rotation();
    if (frame_)
      frame_->ROTATION(r);
    else if (r > 0 && r < 360)
      ROTATEDEG(r);
  }
  bool isFrameImage() const override { return frame_ != nullptr; }
  void ROTATEDEG(int degrees) {
    if (picture_ && picture_->ISVALID()) {
      picture_->IMAGE().ROTATEDEG(degrees, 0);
      turned_ = (turned_ + degrees) % 360;
    }
  }
  // The fit and the turn the slot holds (its file comes through takePicture, which can
  // refuse it). An ordinary picture turns by what it lacks of the stored angle: its
  // picture itself stays turned.
  void showSlot(const layouts::Slot& slot) override {
    const layouts::Descriptor& d = slot.descriptor;
    const bool fit = d.at(73) == 'B';
    if (frame_) {
      frame_->IMAGEFIT(fit);
      frame_->ROTATION(d.rotation());
    } else if (picture_) {
      picture_->IMAGEFIT(fit);
      if (const int by = ((d.rotation() - turned_) % 360 + 360) % 360) ROTATEDEG(by);
    }
  }
  bool isPicture() const override { return true; }
  QString menuClass() const override { return QStringLiteral("IDMENU"); }

  // The canvas paints the background picture under the objects; in Background Mode it is
  // the one object shown.
  Presence presenceIn(int mode, const Descriptor& d) const override {
    const bool background = d.layer() == layouts::Layer::Background;
    if (mode == BackgroundMode) return {background && !isFrameImage(), false};
    return {(mode == SelectMode || mode == TextMode) && !background, false};
  }

 private:
  QPointer<imaging::ACONTROL> picture_;
  QPointer<canvas::TCONTROL> frame_;
  int turned_ = 0;  // degrees the ordinary picture has been turned since it was loaded
};

}  // namespace

void styleTurnedText(canvas::TurnedTextControl& c, const Descriptor& d) {
  // A rotatable text is always turned: to the right, or else to the left.
  c.SETFONT(d.font(), d.at(73) == 'R' ? QStringLiteral("R") : QStringLiteral("L"));
  const char a = d.at(72);
  c.CALIGN = a == 'R' || a == 'L' ? QString(QLatin1Char(a)) : QStringLiteral("C");
  c.update();
}

std::unique_ptr<SlotControl> makeTurnedText(Designer& designer, const Descriptor& d, int slot) {
  if (d.isBlank()) return nullptr;
  auto* c = new canvas::DECONTROL(designer.canvasWidget(), 3300 + slot);
  designer.frame().place(c, d.x(), d.y(), d.w(), d.h());
  styleTurnedText(*c, d);
  c->setBorder(true);
  c->setToolTip(QStringLiteral("Rotatable text"));
  c->setEnabled(false);
  c->hide();
  return std::make_unique<TurnedTextObject>(c, designer.NTOPY());
}

canvas::MULTIRICH* placeRichBlock(Designer& designer, const Descriptor& d, int slot) {
  if (d.isBlank()) return nullptr;
  canvas::MULTIRICH* r = richBlockFactory()(designer.canvasWidget(), &designer, 4000 + slot);
  if (!r) return nullptr;
  designer.frame().place(r, d.x(), d.y(), d.w(), d.h());
  const char a = d.at(72);
  r->setALIGNMENT(a == 'R' ? richedit::PFA_RIGHT : a == 'C' ? richedit::PFA_CENTER : richedit::PFA_LEFT);
  r->setToolTip(QStringLiteral("Text field %1").arg(slot));
  const QColor colour = d.backgroundColour().value_or(QColor());
  r->showBackground(colour);
  designer.watchBlock(r);
  r->hide();
  return r;
}

std::unique_ptr<SlotControl> makeRichBlock(Designer& designer, const Descriptor& d, int slot) {
  canvas::MULTIRICH* r = placeRichBlock(designer, d, slot);
  if (!r) return nullptr;
  return std::make_unique<RichBlockObject>(r, designer.NTOPY());
}

std::unique_ptr<SlotControl> makePicture(Designer& designer, const Descriptor& d, int slot) {
  if (d.isBlank()) return nullptr;
  const QRect g = designer.frame().toWidget(d.x(), d.y(), d.w(), d.h());
  const bool fit = d.at(73) == 'B';
  imaging::ACONTROL* a = nullptr;
  canvas::TCONTROL* t = nullptr;
  if (!d.isFramePicture()) {
    a = new imaging::ACONTROL(designer.canvasWidget(), 4100 + slot, g, imaging::WS_CHILD | imaging::WS_BORDER);
    if (fit) a->IMAGEFIT(true);
    a->setToolTip(QStringLiteral("Image - "));
  } else {
    t = new canvas::TCONTROL(designer.canvasWidget(), &designer, 4700 + slot, g,
                             imaging::WS_CHILD | imaging::WS_BORDER);
    if (fit) t->IMAGEFIT(true);
    t->setToolTip(QStringLiteral("Image - ") + QStringLiteral(" (Frame)"));
  }
  QWidget* control = a ? static_cast<QWidget*>(a) : t;
  // Disabled pictures take no drops of their own: the canvas takes them for the picture under the mouse.
  control->setAcceptDrops(false);
  control->setEnabled(false);
  control->hide();
  return std::make_unique<PictureObject>(a, t, designer.NTOPY());
}

}  // namespace designers
