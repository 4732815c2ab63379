#include "designers/common/designer.h"

#include "canvas/mouseedit.h"
#include "designers/common/arrangement.h"
#include "designers/common/editing.h"
#include "designers/common/formatting.h"
#include "designers/common/scanning.h"
#include "designers/common/textfields.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

#include "canvas/contextmenu.h"
#include "canvas/designerutils.h"
#include "canvas/fonts.h"
#include "canvas/imagedraw.h"
#include "canvas/multirich.h"
#include "canvas/textobjects.h"
#include "canvas/turnedtext.h"
#include "files/datafolder.h"
#include "gui/ask.h"
#include "gui/commands.h"
#include "gui/statusbar.h"
#include "imaging/acontrol.h"
#include "imaging/picturefiles.h"
#include "layoutdialogs/savelayout.h"
#include "layoutdialogs/selectlayout.h"
#include "layouts/formats.h"
#include "richedit/richedit20.h"
#include "shell/fontboxes.h"
#include "shell/recent.h"
#include "shell/shellwindow.h"
#include "shell/toolbar.h"

namespace designers {

namespace {

using layouts::Descriptor;
using layouts::LoadedObject;

// Tool-bar items the modes set.
constexpr int kSave = 13115;
constexpr int kSelect = 13121;
constexpr int kText = 13122;
constexpr int kPreview = 13123;
constexpr int kBackground = 13124;
constexpr int kTextItems[] = {13110, 13111, 13112, 13113, 13114, 13130, 13131, 13132, 13133};

// The Preview Mode menu's save item.
constexpr int kSaveThisItem = 30706;

bool isPicture(const QWidget* w) {
  return qobject_cast<const imaging::ACONTROL*>(w) || qobject_cast<const canvas::TCONTROL*>(w);
}

QString pictureFile(const QWidget* w) {
  if (auto* a = qobject_cast<const imaging::ACONTROL*>(w)) return a->FILENAME();
  if (auto* t = qobject_cast<const canvas::TCONTROL*>(w)) return t->FILENAME();
  return {};
}

}  // namespace

RichBlockFactory& richBlockFactory() {
  static RichBlockFactory factory = [](QWidget* canvas, DESIGNER*, int id) -> richedit::RICHEDIT20* {
    return new canvas::MULTIRICH(canvas, id, QPoint(0, 0), QSize(50, 50));
  };
  return factory;
}

QWidget* controlOf(const layouts::Slot& slot) {
  auto* c = dynamic_cast<SlotControl*>(slot.object.get());
  return c ? c->control() : nullptr;
}

// ---- CANVAS -------------------------------------------------------------------------------

CANVAS::CANVAS(DESIGNER* owner) : QWidget(nullptr), owner_(owner) {
  setObjectName(QStringLiteral("DesignerCanvas"));
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

bool CANVAS::answers(const QString& name) const { return owner_->answers(name); }
bool CANVAS::perform(const QString& name) { return owner_->perform(name); }

void CANVAS::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  owner_->EXPOSE(dc);
}

void CANVAS::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void CANVAS::dragMoveEvent(QDragMoveEvent* e) {
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void CANVAS::dropEvent(QDropEvent* e) {
  const QList<QUrl> urls = e->mimeData()->urls();
  if (urls.isEmpty()) return;
  if (owner_->DROP(urls.first().toLocalFile(), e->position().toPoint())) e->acceptProposedAction();
}

// ---- SlotControl --------------------------------------------------------------------------

SlotControl::SlotControl(QWidget* control, int canvasHeight) : control_(control), height_(canvasHeight) {}

SlotControl::~SlotControl() {
  if (!control_) return;
  // Out of sight now, gone once the events it may be handling have run.
  control_->hide();
  control_->setParent(nullptr);
  control_->deleteLater();
}

void SlotControl::SHOW() {
  if (control_) control_->show();
}

void SlotControl::CTEXT(const QString& text) {
  if (auto* d = qobject_cast<canvas::DECONTROL*>(control_.data())) {
    d->CTEXT = text;
    d->update();
  }
}

void SlotControl::VALUE(const QString& rtf) {
  if (auto* r = qobject_cast<richedit::RICHEDIT20*>(control_.data())) {
    // Filling a block is no edit: the changed flag stays as it is.
    const QSignalBlocker quiet(r);
    r->setVALUE(rtf);
  }
}

void SlotControl::FILENAME(const QString& name) {
  if (name.trimmed().isEmpty()) return;
  if (auto* a = qobject_cast<imaging::ACONTROL*>(control_.data())) a->FILENAME(name.trimmed());
  else if (auto* t = qobject_cast<canvas::TCONTROL*>(control_.data())) t->FILENAME(name.trimmed());
}

bool SlotControl::isFrameImage() const { return qobject_cast<canvas::TCONTROL*>(control_.data()) != nullptr; }

void SlotControl::ROTATEDEG(int degrees) {
  if (auto* a = qobject_cast<imaging::ACONTROL*>(control_.data()))
    if (a->ISVALID()) a->IMAGE().ROTATEDEG(degrees, 0);
}

void SlotControl::ROTATION(int degrees) {
  if (auto* t = qobject_cast<canvas::TCONTROL*>(control_.data())) t->ROTATION(degrees);
}

QRect SlotControl::canvasGeometry() const {
  if (!control_) return {};
  return canvas::CanvasFrame(height_).toCanvas(control_->geometry());
}

std::optional<QString> SlotControl::objectText() const {
  QWidget* w = control_.data();
  if (isPicture(w)) return pictureFile(w);
  if (auto* d = qobject_cast<canvas::DECONTROL*>(w)) return d->CTEXT;
  if (auto* r = qobject_cast<richedit::RICHEDIT20*>(w)) return r->VALUE();
  return std::nullopt;
}

// ---- DESIGNER: creation and opening ----------------------------------------------------------

DESIGNER::DESIGNER(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter, Words words)
    : shell::DESIGNERWINDOW(owner, words.designerClass, openParameter), words_(std::move(words)) {
  setWindowTitle(words_.windowCaption);
  setObjectName(words_.designerClass);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(this);
  column->addWidget(scroll_);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(false);
  scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  canvas_ = new CANVAS(this);
  canvas_->setAcceptDrops(true);
  // The objects ask their owner (the canvas) which designer they serve.
  canvas_->setProperty("designerClass", words_.designerClass);
  scroll_->setWidget(canvas_);
  mouse_ = new CanvasMouse(this);
  APRINTS_ = layouts::FormatArray();
}

DESIGNER::~DESIGNER() {
  // The slots' controls live on the canvas: let them go first.
  ALAYOUT_.clear();
  if (OLSV_) OLSV_->CLOSE();
}

void DESIGNER::open() {
  OLSV_ = std::make_unique<layouts::LAYOUTS>();
  ALAYOUT_.clear();
  const QString format = openParameter().left(4);
  if (!format.trimmed().isEmpty()) {
    CFORMAT = format;
    if (CFORMAT.left(2) != words_.kindCode) CFORMAT = words_.defaultFormat;
  }
  NMARGIN = 0;
  setCaption(words_.captionWord + QStringLiteral(" - "));
  if (NKEY >= 1 && NKEY <= 5) {
    const shell::RECENTSLOT slot = shell::recentSlot(NKEY);
    CLAYOUT = slot.name.trimmed();
    CFORMAT = slot.format.trimmed();
  } else if (NKEY == 0) {
    CLAYOUT.clear();
  }
  if (!SELECTLAYOUT(true, NKEY > 0)) {
    giveUp();
    return;
  }
  if (const auto size = layouts::CANVASSIZE(CFORMAT.trimmed())) {
    ntopy_ = size->height();
    nendx_ = size->width();
  } else {
    ntopy_ = height();
    nendx_ = width();
  }
  frame_ = canvas::CanvasFrame(ntopy_);
  canvas_->setFixedSize(nendx_, ntopy_);
  LEDLAY = false;
  layoutChosen();
  LOADFORM();
  finishOpening(CLAYOUT);
}

bool DESIGNER::SELECTLAYOUT(bool noLoad, bool skip) {
  if (skip) return true;
  const QString kindText = CFORMAT.trimmed().isEmpty() ? words_.kindCode : CFORMAT.left(3);
  layoutdialogs::SELECTLAYOUT dialog(this, CFORMAT.trimmed(), words_.selectTitle, kindText,
                                     last(words_.designerClass).CLASTLAYOUT);
  dialog.SHOW();
  if (dialog.LRNMDEL && owner()) owner()->GETLAST5();
  if (dialog.RESULT() != 1) return false;
  CFORMAT = dialog.FID.trimmed();
  CLAYOUT = dialog.LDE.trimmed();
  if (!noLoad) LOADFORM();
  return true;
}

void DESIGNER::LOADFORM() {
  // The canvas scrolls inside the window, so no scroll bar ever covers it.
  LBSBAR = false;
  LRSBAR = false;
  QSize want(nendx_, ntopy_);
  if (owner() && owner()->mdiArea()) {
    const QSize room = owner()->mdiArea()->size() - QSize(16, 40);
    if (room.isValid()) want = want.boundedTo(room);
  }
  want_ = want;
  resize(want);
  CFORMAT = layouts::LOADFORM(*this, CFORMAT, CLAYOUT);
  if (!CFORMAT.isEmpty()) setCaption(words_.captionWord + QStringLiteral("  -  ") + CLAYOUT.trimmed());
}

void DESIGNER::setCaption(const QString& text) {
  setWindowTitle(text);
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->setWindowTitle(text);
}

void DESIGNER::showEvent(QShowEvent* e) {
  shell::DESIGNERWINDOW::showEvent(e);
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !activationHooked_) {
    activationHooked_ = true;
    sub->setWindowTitle(windowTitle());
    if (want_.isValid()) sub->adjustSize();
    if (QMdiArea* area = sub->mdiArea()) {
      connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        if (w && w->widget() == this) ACTIVATE();
      });
      // A window shown into the area becomes its active child at once.
      QMetaObject::invokeMethod(
          this, [this, sub, area] {
            if (area->activeSubWindow() != sub) area->setActiveSubWindow(sub);
            if (owner() && owner()->OACTIVE != this) ACTIVATE();
          },
          Qt::QueuedConnection);
    }
  }
}

QSize DESIGNER::sizeHint() const { return want_.isValid() ? want_ : shell::DESIGNERWINDOW::sizeHint(); }

// ---- tool bar, status, modes ------------------------------------------------------------------

shell::MYTOOLBAR* DESIGNER::toolBar() const { return owner() ? owner()->shellToolBar() : nullptr; }

void DESIGNER::setStatus() {
  if (!owner() || !owner()->STATUSBAR_()) return;
  // The mode buttons stand in the main band of the shell's tool bar.
  shell::MYTOOLBAR* bar = toolBar();
  QToolBar* modes = bar && bar->part(shell::MYTOOLBAR::MAINTOOLBAR) ? bar->part(shell::MYTOOLBAR::MAINTOOLBAR) : bar;
  owner()->STATUSBAR_()->setPermanentText(canvas::WINSTATUS(modes));
}

void DESIGNER::fontBoxes(bool enabled) {
  if (!owner()) return;
  if (owner()->O_FACECB) owner()->O_FACECB->setEnabled(enabled);
  if (owner()->O_SIZECB) owner()->O_SIZECB->setEnabled(enabled);
}

void DESIGNER::removeFrame() {
  if (!ORECT) return;
  ORECT.reset();
  canvas_->update();
}

void DESIGNER::repaintCanvas() { canvas_->update(); }

void DESIGNER::EDITLAYOUT() {
  if (auto* tb = toolBar()) {
    for (int id : {kText, kPreview, kBackground, kSave}) tb->ENABLEITEM(id);
    tb->DISABLEITEM(kSelect);
    for (int id : kTextItems) tb->DISABLEITEM(id);
  }
  fontBoxes(false);
  setStatus();
  NMODE = SelectMode;
  LEDLAY = true;
  LTEDIT = false;
  removeFrame();
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n) {
    QWidget* c = slotControl(n);
    if (!c) continue;
    const Descriptor& d = ALAYOUT_[n].descriptor;
    c->setEnabled(false);
    // The background picture is painted by the canvas; the other objects show themselves.
    if (isPicture(c) && d.layer() == layouts::Layer::Background) c->hide();
    else c->show();
  }
  repaintCanvas();
}

void DESIGNER::EDITFORM() {
  if (auto* tb = toolBar()) {
    tb->ENABLEITEM(kSelect);
    tb->DISABLEITEM(kText);
    tb->ENABLEITEM(kPreview);
    tb->ENABLEITEM(kBackground);
    for (int id : kTextItems) tb->ENABLEITEM(id);
    tb->ENABLEITEM(kSave);
  }
  setStatus();
  LEDLAY = false;
  LTEDIT = true;
  NMODE = TextMode;
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n) {
    QWidget* c = slotControl(n);
    if (!c) continue;
    if (qobject_cast<richedit::RICHEDIT20*>(c)) {
      c->setEnabled(true);
      c->show();
    } else if (isPicture(c) && ALAYOUT_[n].descriptor.layer() == layouts::Layer::Background) {
      c->hide();
    } else {
      c->setEnabled(false);
      c->show();
    }
  }
  removeFrame();
  repaintCanvas();
  if (QWidget* first = GETFIRSTTEXTOBJECT_()) {
    fontBoxes(true);
    first->setFocus();
    OSELEDIT = first;
    if (auto* block = qobject_cast<canvas::MULTIRICH*>(first)) block->FORMATNOTIFY();
  }
}

void DESIGNER::FORMVIEW() {
  if (auto* tb = toolBar()) {
    for (int id : {kSelect, kText, kBackground, kSave}) {
      if (LVIEWONLY_) tb->DISABLEITEM(id);
      else tb->ENABLEITEM(id);
    }
    tb->DISABLEITEM(kPreview);
    for (int id : kTextItems) tb->DISABLEITEM(id);
  }
  fontBoxes(false);
  setStatus();
  LEDLAY = false;
  LTEDIT = false;
  NMODE = PreviewMode;
  removeFrame();
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n) {
    QWidget* c = slotControl(n);
    if (!c) continue;
    if (qobject_cast<richedit::RICHEDIT20*>(c)) {
      // Left enabled, so Text Mode finds it ready to type into.
      c->setEnabled(false);
      c->setEnabled(true);
    } else {
      c->setEnabled(false);
    }
    c->hide();
  }
  repaintCanvas();
}

bool DESIGNER::EDITBACK() {
  QWidget* select = nullptr;
  if (!ISBACKGROUND_()) {
    if (ALAYOUT_.OUTOFOBJECTS()) {
      gui::messageBox(this, QStringLiteral("Background can not be selected."),
                      QStringLiteral("No image objects available."), gui::Icon::Warning, gui::Buttons::Ok);
      return false;
    }
    if (gui::messageBox(this, QStringLiteral("No background image currently selected."),
                        QStringLiteral("Add a background image?"), gui::Icon::Question,
                        gui::Buttons::YesNo) != gui::Yes)
      return false;
    select = ADDBACKGROUND();
    if (!select) {
      gui::messageBox(this, QStringLiteral("Background can not be selected."),
                      QStringLiteral("No image objects available."), gui::Icon::Warning, gui::Buttons::Ok);
      return false;
    }
  }
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n) {
    QWidget* c = slotControl(n);
    if (!c) continue;
    const bool background =
        qobject_cast<imaging::ACONTROL*>(c) && ALAYOUT_[n].descriptor.layer() == layouts::Layer::Background;
    if (background) {
      c->setEnabled(false);
      c->show();
      select = c;
    } else {
      c->hide();
    }
  }
  if (auto* tb = toolBar()) {
    tb->ENABLEITEM(kSelect);
    tb->ENABLEITEM(kText);
    tb->DISABLEITEM(kBackground);
    tb->ENABLEITEM(kPreview);
    for (int id : kTextItems) tb->DISABLEITEM(id);
    tb->ENABLEITEM(kSave);
  }
  fontBoxes(false);
  setStatus();
  LEDLAY = true;
  LTEDIT = false;
  NMODE = BackgroundMode;
  ORECT.reset();
  if (select) SETRECT(select);
  repaintCanvas();
  return true;
}

void DESIGNER::ACTIVATE() {
  if (isVisible()) {
    switch (NMODE) {
      case SelectMode: EDITLAYOUT(); break;
      case TextMode: EDITFORM(); break;
      case BackgroundMode: EDITBACK(); break;
      default: FORMVIEW(); break;
    }
  }
  if (owner()) owner()->OACTIVE = this;
  setStatus();
}

// ---- painting ---------------------------------------------------------------------------------

void DESIGNER::EXPOSE(QPainter& dc) {
  paintGuide(dc);
  if (!LEDLAY) {
    RENDER(dc, LTEDIT ? Pictures : Everything);
  } else if (!toolBar() || toolBar()->ISENABLED(kBackground)) {
    // Select Mode: the background picture lies under the objects, painted here.
    for (int n = 1; n <= layouts::LayoutSlots::Count; ++n) {
      QWidget* c = slotControl(n);
      if (qobject_cast<imaging::ACONTROL*>(c) && ALAYOUT_[n].descriptor.layer() == layouts::Layer::Background)
        drawPicture(dc, c, ALAYOUT_[n].descriptor);
    }
  }
  if (LEDLAY && ORECT) {
    dc.save();
    dc.setBrush(Qt::NoBrush);
    dc.setPen(QPen(Qt::black, 1, Qt::DashDotDotLine));
    dc.drawRect(ORECT->adjusted(0, 0, -1, -1));
    dc.setPen(QPen(Qt::black, 1));
    // The handles are drawn exactly where a press takes hold of them.
    const QRect up = frame().toCanvas(*ORECT);
    for (const canvas::Grip g : {canvas::Grip::Top, canvas::Grip::Right, canvas::Grip::Bottom, canvas::Grip::Left,
                                 canvas::Grip::Corner}) {
      const QRect h = canvas::handleRect(up, g);
      dc.drawRect(frame().toWidget(h.x(), h.y(), h.width(), h.height()).adjusted(0, 0, -1, -1));
    }
    dc.restore();
  }
}

void DESIGNER::drawPicture(QPainter& dc, QWidget* control, const Descriptor& d) {
  const QString file = pictureFile(control).trimmed();
  if (file.isEmpty() || imaging::existingFile(file).isEmpty()) return;
  const QRect g = control->geometry();
  const bool fit = d.at(73) == 'B';
  // Inside the control's one-pixel border, where the control shows its picture.
  const int x = g.x() + 1, y = g.y() + 1;
  const int w = fit ? canvas::GETZOOMWIDTH(control) : g.width() - 2;
  const int h = fit ? canvas::GETZOOMHEIGHT(control) : g.height() - 2;
  if (w <= 0 || h <= 0) return;
  auto* image = qobject_cast<imaging::ACONTROL*>(control);
  if (d.layer() == layouts::Layer::Background && image) {
    canvas::STRETCHDIBA(dc, x, y, w, h, file, d.rotation());
  } else if (image) {
    // The held picture carries its rotation already.
    image->IMAGE().USEGDI(false);
    image->IMAGE().STRETCHDRAWDC(dc, x, y, w, h);
    image->IMAGE().USEGDI(true);
  } else {
    canvas::STRETCHDIBT(dc, x, y, w, h, file, d.rotation());
  }
}

void DESIGNER::RENDER(QPainter& dc, int parts) {
  constexpr int count = layouts::LayoutSlots::Count;
  if (parts & Pictures) {
    for (const char layer : {'U', 'B', 'O', ' '})
      for (int n = count; n >= 1; --n) {
        QWidget* c = slotControl(n);
        if (isPicture(c) && ALAYOUT_[n].descriptor.at(72) == layer) drawPicture(dc, c, ALAYOUT_[n].descriptor);
      }
  }
  if (parts & Texts) {
    for (int n = count; n >= 1; --n)
      if (QWidget* c = slotControl(n); qobject_cast<canvas::DECONTROL*>(c)) DESCSHOW(c, n, dc);
    for (int n = 1; n <= count; ++n)
      if (QWidget* c = slotControl(n); qobject_cast<richedit::RICHEDIT20*>(c)) RICHSHOW(c, n, dc);
    for (int n = 1; n <= count; ++n)
      if (QWidget* c = slotControl(n); c && !isPicture(c) && !qobject_cast<canvas::DECONTROL*>(c) &&
                                       !qobject_cast<richedit::RICHEDIT20*>(c))
        renderExtra(dc, n, c);
  }
}

void DESIGNER::DESCSHOW(QWidget* control, int, QPainter& dc) {
  auto* d = qobject_cast<canvas::DECONTROL*>(control);
  if (!d) return;
  canvas::TurnedTextStyle style;
  style.font = d->CFNT;
  style.rotation = d->CROT.isEmpty() ? QLatin1Char('C') : d->CROT.at(0);
  style.alignment = d->CALIGN.isEmpty() ? QLatin1Char('C') : d->CALIGN.at(0);
  canvas::drawTurnedText(dc, d->clientRect().translated(d->pos()), style, d->CTEXT, canvas::TextInsets{2, 2, 2},
                         canvas::logicalDpiY(dc.device()));
}

void DESIGNER::RICHSHOW(QWidget* control, int, QPainter& dc) {
  auto* r = qobject_cast<richedit::RICHEDIT20*>(control);
  if (!r || r->document()->isEmpty()) return;
  dc.save();
  // The block's text starts inside its 3-pixel border.
  dc.translate(r->pos() + QPoint(3, 3));
  richedit::RICHEDIT20::SETFORMAT(*r, dc);
  dc.restore();
}

// ---- slots ------------------------------------------------------------------------------------

QWidget* DESIGNER::slotControl(int n) const {
  if (n < 1 || n > layouts::LayoutSlots::Count) return nullptr;
  return controlOf(ALAYOUT_[n]);
}

int DESIGNER::GETLAYOUTBYOBJECT_(const QWidget* control) const {
  if (!control) return 0;
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
    if (QWidget* c = slotControl(n); c == control && !c->isHidden()) return n;
  return 0;
}

QWidget* DESIGNER::GETOBJECTBYPOINT_(QPoint canvasPoint) const {
  const QPoint p = frame_.toWidget(canvasPoint);
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
    if (QWidget* c = slotControl(n); c && !c->isHidden() && c->geometry().contains(p)) return c;
  return nullptr;
}

QWidget* DESIGNER::GETFIRSTTEXTOBJECT_() const {
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
    if (QWidget* c = slotControl(n); qobject_cast<richedit::RICHEDIT20*>(c) && !c->isHidden()) return c;
  return nullptr;
}

void DESIGNER::takeSlot(int slot, std::unique_ptr<LoadedObject> object) {
  ALAYOUT_[slot].object = std::move(object);
}

std::unique_ptr<LoadedObject> DESIGNER::DESCLOAD(const Descriptor& d, int slot) {
  if (d.isBlank()) return nullptr;
  auto* c = new canvas::DECONTROL(canvas_, 3300 + slot);
  frame_.place(c, d.x(), d.canvasY(LBSBAR), d.w(), d.h());
  c->SETFONT(d.font(), d.at(73) == 'R' ? QStringLiteral("R") : QStringLiteral("L"));
  const char a = d.at(72);
  c->CALIGN = a == 'R' || a == 'L' ? QString(QLatin1Char(a)) : QStringLiteral("C");
  c->setBorder(true);
  c->setToolTip(QStringLiteral("Rotatable text"));
  c->setEnabled(false);
  c->hide();
  return std::make_unique<SlotControl>(c, ntopy_);
}

std::unique_ptr<LoadedObject> DESIGNER::BLOCKRICH(const Descriptor& d, int slot) {
  if (d.isBlank()) return nullptr;
  richedit::RICHEDIT20* r = richBlockFactory()(canvas_, this, 4000 + slot);
  if (!r) return nullptr;
  frame_.place(r, d.x(), d.canvasY(LBSBAR), d.w(), d.h());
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
  // Typing into a block changes the layout.
  connect(r, &QTextEdit::textChanged, this, [this] { LCHANGE_ = true; });
  r->installEventFilter(this);
  r->hide();
  return std::make_unique<SlotControl>(r, ntopy_);
}

std::unique_ptr<LoadedObject> DESIGNER::IMAGELOAD(const Descriptor& d, int slot, const QString& fileName) {
  if (d.isBlank()) return nullptr;
  const QRect g = frame_.toWidget(d.x(), d.canvasY(LBSBAR), d.w(), d.h());
  const QString file = fileName.trimmed();
  const bool fit = d.at(73) == 'B';
  QWidget* control = nullptr;
  if (!d.isFramePicture()) {
    auto* a = new imaging::ACONTROL(canvas_, 4100 + slot, g, imaging::WS_CHILD | imaging::WS_BORDER);
    if (!file.isEmpty() && files::exists(file)) a->FILENAME(file);
    if (fit) a->IMAGEFIT(true);
    a->setToolTip(QStringLiteral("Image - ") + file);
    control = a;
  } else {
    auto* t = new canvas::TCONTROL(canvas_, this, 4700 + slot, g, imaging::WS_CHILD | imaging::WS_BORDER, file);
    if (!file.isEmpty()) t->FILENAME(file);
    if (fit) t->IMAGEFIT(true);
    t->setToolTip(QStringLiteral("Image - ") + file + QStringLiteral(" (Frame)"));
    control = t;
  }
  // Disabled pictures take no drops of their own: the canvas takes them for the picture under the mouse.
  control->setAcceptDrops(false);
  control->setEnabled(false);
  control->hide();
  return std::make_unique<SlotControl>(control, ntopy_);
}

void DESIGNER::CANVASERASE() { canvas_->update(); }

QPoint DESIGNER::newTextPlace() const {
  if (!OADPOINT) return {0, ntopy_ - 76};
  const int px = OADPOINT->x(), py = OADPOINT->y(), b = LBSBAR ? layouts::kScrollBarLift : 0;
  const int x = px + 76 > nendx_ ? nendx_ - 76 : px < 22 ? 22 : px;
  const int y = py + 76 > ntopy_ - b ? ntopy_ - 76 - b : py < 22 ? 22 : py - b;
  return {x, y};
}

QPoint DESIGNER::newImagePlace() const {
  if (!OADPOINT) return {0, ntopy_ - 52 - NMARGIN};
  const int px = OADPOINT->x(), py = OADPOINT->y(), b = LBSBAR ? layouts::kScrollBarLift : 0;
  const int x = px + 52 + NMARGIN > nendx_ ? nendx_ - 52 - NMARGIN : px < NMARGIN ? NMARGIN : px;
  const int y = py + 52 + NMARGIN > ntopy_ - b ? ntopy_ - 52 - NMARGIN - b : py < NMARGIN ? NMARGIN : py - b;
  return {x, y};
}

void DESIGNER::ADDRTEXTFIELD() {
  const int n = GETOPENLAYOUTNO_();
  if (n == 0) return;  // nothing added, nothing changed
  const QPoint p = newTextPlace();
  ALAYOUT_[n].descriptor = Descriptor::newTextBlock(p.x(), p.y());
  ALAYOUT_[n].text.clear();
  auto object = BLOCKRICH(ALAYOUT_[n].descriptor, n);
  if (object) object->SHOW();
  takeSlot(n, std::move(object));
  if (QWidget* c = slotControl(n)) c->setEnabled(false);
  LCHANGE_ = true;
}

bool DESIGNER::ADDIMAGE() {
  const int n = GETOPENLAYOUTNO_();
  if (n == 0) return true;
  const QPoint p = newImagePlace();
  ALAYOUT_[n].descriptor = Descriptor::newImage(p.x(), p.y());
  ALAYOUT_[n].text.clear();
  auto object = IMAGELOAD(ALAYOUT_[n].descriptor, n, QString());
  if (object) object->SHOW();
  takeSlot(n, std::move(object));
  if (QWidget* c = slotControl(n)) c->setEnabled(false);
  LCHANGE_ = true;
  return true;
}

QWidget* DESIGNER::ADDBACKGROUND() {
  const int n = GETOPENLAYOUTNO_();
  if (n == 0) return nullptr;
  ALAYOUT_[n].descriptor = Descriptor::newBackground(nendx_, ntopy_, LBSBAR);
  ALAYOUT_[n].text.clear();
  auto object = IMAGELOAD(ALAYOUT_[n].descriptor, n, QString());
  if (object) object->SHOW();
  takeSlot(n, std::move(object));
  QWidget* c = slotControl(n);
  if (c) c->setEnabled(false);
  LCHANGE_ = true;
  return c;
}

bool DESIGNER::DROP(const QString& fileName, QPoint widgetPoint) {
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
    if (QWidget* c = slotControl(n); isPicture(c) && !c->isHidden() && c->geometry().contains(widgetPoint)) {
      QApplication::beep();
      return replacePicture(c, fileName);
    }
  return false;
}

bool DESIGNER::replacePicture(QWidget* c, const QString& fileName) {
  const int n = GETLAYOUTBYOBJECT_(c);
  const QString name = fileName.trimmed();
  if (n == 0 || name.isEmpty() || !files::exists(name)) return false;
  if (auto* a = qobject_cast<imaging::ACONTROL*>(c)) {
    if (!a->FILENAME(name)) return false;  // unreadable: the old picture stays
  } else if (auto* t = qobject_cast<canvas::TCONTROL*>(c)) {
    const QString before = t->FILENAME();
    t->FILENAME(name);
    if (t->FILENAME() == before && before != name) return false;
    t->ROTATION(0);
  } else {
    return false;
  }
  // A new picture stands upright.
  ALAYOUT_[n].descriptor.resetRotation();
  LCHANGE_ = true;
  c->update();
  repaintCanvas();
  return true;
}

void DESIGNER::SELECTIMAGE() {
  QWidget* c = OSELIMAGE.data();
  if (!isPicture(c)) return;
  const int n = GETLAYOUTBYOBJECT_(c);
  if (n == 0) return;
  const QString current = pictureFile(c).trimmed();
  gui::FileQuestion q;
  q.owner = this;
  q.caption = QStringLiteral("Image files");
  q.folder = !current.isEmpty() && files::exists(current) ? QFileInfo(current).absolutePath()
                                                           : files::dataFolder() + QStringLiteral("assets");
  q.name = current;
  q.filter = qobject_cast<canvas::TCONTROL*>(c)
                 ? QStringLiteral("*.BMP (*.BMP *.bmp);;All files (*)")
                 : QStringLiteral("*.BMP; *.PCX;*.JPG;*.TIF (*.BMP *.PCX *.JPG *.TIF *.bmp *.pcx *.jpg *.tif);;"
                                  "All files (*)");
  const QString chosen = gui::asker().file(q).path.trimmed();
  if (!chosen.isEmpty()) replacePicture(c, chosen);
}

void DESIGNER::SETOVER() {
  const int n = GETLAYOUTBYOBJECT_(OSELIMAGE.data());
  if (n == 0 || ALAYOUT_[n].descriptor.kindLetter() != 'I') return;
  if (ALAYOUT_[n].descriptor.layer() == layouts::Layer::Over) return;
  ALAYOUT_[n].descriptor.setLayer(layouts::Layer::Over);
  LCHANGE_ = true;
  repaintCanvas();
}

void DESIGNER::SETUNDER() {
  const int n = GETLAYOUTBYOBJECT_(OSELIMAGE.data());
  if (n == 0 || ALAYOUT_[n].descriptor.kindLetter() != 'I') return;
  if (ALAYOUT_[n].descriptor.layer() == layouts::Layer::Under) return;
  ALAYOUT_[n].descriptor.setLayer(layouts::Layer::Under);
  LCHANGE_ = true;
  repaintCanvas();
}

void DESIGNER::DELETEOBJECT() {
  const int n = GETLAYOUTBYOBJECT_(OSELEDIT.data());
  if (n == 0) return;
  LCHANGE_ = true;
  if (OSELIMAGE == OSELEDIT) OSELIMAGE = nullptr;
  OSELEDIT = nullptr;
  ALAYOUT_.DELETEOBJECT(n);
  RELOAD_();
  removeFrame();
}

void DESIGNER::MOVETOFRONT() {
  const int n = GETLAYOUTBYOBJECT_(OSELEDIT.data());
  if (n == 0) return;
  ALAYOUT_.MOVETOFRONT(n);
  RELOAD_();
}

void DESIGNER::MOVETOBACK() {
  const int n = GETLAYOUTBYOBJECT_(OSELEDIT.data());
  if (n == 0) return;
  ALAYOUT_.MOVETOBACK(n);
  RELOAD_();
}

void DESIGNER::RELOAD_() {
  constexpr int count = layouts::LayoutSlots::Count;
  // The selection follows its slot onto the control built anew for it.
  int editSlot = 0, imageSlot = 0;
  for (int n = 1; n <= count; ++n) {
    QWidget* c = slotControl(n);
    if (!c) continue;
    if (c == OSELEDIT) editSlot = n;
    if (c == OSELIMAGE) imageSlot = n;
  }
  OSELEDIT = nullptr;
  OSELIMAGE = nullptr;
  ORECT.reset();
  ALAYOUT_.keepTextsAndDestroyObjects();
  CANVASERASE();
  for (int n : ALAYOUT_.rebuildOrder()) {
    layouts::Slot& slot = ALAYOUT_[n];
    const Descriptor d = slot.descriptor;
    std::unique_ptr<LoadedObject> o;
    switch (d.kindLetter()) {
      case 'D':
        if ((o = DESCLOAD(d, n))) o->CTEXT(slot.text);
        break;
      case 'R':
        if ((o = BLOCKRICH(d, n))) o->VALUE(slot.text);
        break;
      case 'I':
        if ((o = IMAGELOAD(d, n, QString()))) {
          o->FILENAME(slot.text);
          const int r = d.rotation();
          if (r > 0 && r < 360) {
            if (o->isFrameImage()) o->ROTATION(r);
            else o->ROTATEDEG(r);
          }
        }
        break;
      case 'N':
        o = NUMBERLOAD(d, n);
        break;
      default:
        o = BLOCKLOAD(d, n);
        break;
    }
    if (o) o->SHOW();
    slot.object = std::move(o);
  }
  LCHANGE_ = true;
  EDITLAYOUT();
  if (!CFORMAT.isEmpty())
    setCaption(words_.captionWord + QLatin1Char(' ') + APRINTS_[layouts::FormatArray::FODE].toString().trimmed() +
               QStringLiteral("  -  ") + CLAYOUT.trimmed());
  if (editSlot) OSELEDIT = slotControl(editSlot);
  if (imageSlot) OSELIMAGE = slotControl(imageSlot);
}

void DESIGNER::REDRAW_() {
  for (int pass = 0; pass < 2; ++pass)
    for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
      if (QWidget* c = slotControl(n); c && isPicture(c) == (pass == 0)) c->update();
}

void DESIGNER::SETRECT(QWidget* control) {
  if (!control || control->isHidden()) return;
  ORECT = control->geometry().adjusted(-2, -2, 2, 2);
  OSELEDIT = control;
  repaintCanvas();
}

// ---- saving and closing -------------------------------------------------------------------------

bool DESIGNER::SAVE() {
  if (CFORMAT.trimmed().isEmpty()) return false;
  // A layout loaded view-only is someone else's to save.
  if (LVIEWONLY_ || OLSV_->VIEWONLY()) return false;
  layoutdialogs::SAVELAYOUT dialog(this, *OLSV_, words_.saveTitle, CLAYOUT, CFORMAT.trimmed());
  dialog.SHOW();
  if (dialog.RESULT() != 1) return false;
  const QString name = dialog.CLAY.trimmed();
  layouts::LAYOUTS::SaveRequest request;
  request.formatId = CFORMAT.trimmed();
  request.name = name;
  request.layout = &ALAYOUT_;
  request.bottomScrollBar = LBSBAR;
  request.xtra = saveExtra();
  request.owner = this;
  switch (OLSV_->SAVELAYOUT(request)) {
    case layouts::LAYOUTS::SaveResult::Saved:
      break;
    case layouts::LAYOUTS::SaveResult::Failed:
      reportSaveFailure();
      return false;
    default:  // view-only, or the lock was given up: nothing written
      return false;
  }
  LCHANGE_ = false;
  CLAYOUT = name;
  setCaption(words_.captionWord + QLatin1Char(' ') + APRINTS_[layouts::FormatArray::FODE].toString().trimmed() +
             QStringLiteral("  -  ") + CLAYOUT.trimmed());
  if (owner()) {
    owner()->GETLAST5();
    if (QToolBar* bar = owner()->TOOLBAR()) bar->show();
    ACTIVATE();  // the new tool bar takes this window's mode
  }
  return true;
}

void DESIGNER::reportSaveFailure() {
  gui::messageBox(this, words_.saveTitle,
                  QStringLiteral("The layout could not be saved. Your changes are kept in the window."),
                  gui::Icon::Error, gui::Buttons::Ok);
}

bool DESIGNER::QUERYCLOSE() {
  // A print run still uses the layout's controls, Cancel or not.
  if (OPRNTR || printing_) {
    QApplication::beep();
    return false;
  }
  if (!LCHANGE_) return true;
  switch (canvas::SAVER(this, words_.changesTitle)) {
    case 1: return SAVE();
    case 2: return true;
    default: return false;
  }
}

std::unique_ptr<QMenu> DESIGNER::previewMenu() {
  auto menu = std::make_unique<canvas::ContextMenu>(QStringLiteral("PMENU"));
  menu->setTargets(nullptr, this);
  if (LVIEWONLY_) menu->DISABLEITEM(kSaveThisItem);
  return menu;
}

bool DESIGNER::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
    if (auto* r = qobject_cast<richedit::RICHEDIT20*>(watched)) {
      const bool gained = e->type() == QEvent::FocusIn;
      if (gained && !r->isHidden() && !LEDLAY && LTEDIT) OSELEDIT = r;
      // A block without a colour of its own lets the canvas show through while nobody types into it.
      if (gained) r->SETEXSTYLE(richedit::WS_EX_TRANSPARENT, false);
      else if (!r->BACKGROUNDCOLOR().isValid()) r->SETEXSTYLE(richedit::WS_EX_TRANSPARENT, true);
    }
  }
  return shell::DESIGNERWINDOW::eventFilter(watched, e);
}

void DESIGNER::UPFORMAT() {
  layouts::UPDATEADJ(CFORMAT, APRINTS_[layouts::FormatArray::XDEV].toDouble(),
                     APRINTS_[layouts::FormatArray::YDEV].toDouble(), APRINTS_[layouts::FormatArray::SDEV].toDouble());
}

void DESIGNER::ALLSELECT() {
  if (auto* r = qobject_cast<richedit::RICHEDIT20*>(OSELEDIT.data())) r->selectAll();
}

void DESIGNER::CLEAR() {
  if (auto* r = qobject_cast<richedit::RICHEDIT20*>(OSELEDIT.data())) r->textCursor().removeSelectedText();
}

// ---- commands -----------------------------------------------------------------------------------

namespace {
struct Commands {
  static const gui::CommandTable<DESIGNER>& table() {
    static const gui::CommandTable<DESIGNER> t{
        {"EDITLAYOUT", &DESIGNER::EDITLAYOUT},     {"EDITFORM", &DESIGNER::EDITFORM},
        {"FORMVIEW", &DESIGNER::FORMVIEW},         {"ADDRTEXTFIELD", &DESIGNER::ADDRTEXTFIELD},
        {"SELECTIMAGE", &DESIGNER::SELECTIMAGE},   {"SETOVER", &DESIGNER::SETOVER},
        {"SETUNDER", &DESIGNER::SETUNDER},         {"DELETEOBJECT", &DESIGNER::DELETEOBJECT},
        {"MOVETOFRONT", &DESIGNER::MOVETOFRONT},   {"MOVETOBACK", &DESIGNER::MOVETOBACK},
        {"UPFORMAT", &DESIGNER::UPFORMAT},         {"ALLSELECT", &DESIGNER::ALLSELECT},
        {"CLEAR", &DESIGNER::CLEAR},               {"REDRAW_", &DESIGNER::REDRAW_},
        {"PRINTIT", &DESIGNER::PRINTIT},
    };
    return t;
  }
};
const QStringList kValued = {"SAVE", "EDITBACK", "ADDIMAGE", "ADDBACKGROUND", "RTFSETFONT"};
}  // namespace

bool DESIGNER::answers(const QString& name) const {
  return Commands::table().has(name) || kValued.contains(name.toUpper()) || isFormattingCommand(name) || isTextFieldCommand(name) || isArrangementCommand(name) ||
         name.compare(QLatin1String("SCANNEW"), Qt::CaseInsensitive) == 0;
}

bool DESIGNER::perform(const QString& name) {
  if (Commands::table().call(*this, name)) return true;
  if (performFormatting(*this, name)) return true;
  if (performTextField(*this, name)) return true;
  if (performArrangement(*this, name)) return true;
  if (name.compare(QLatin1String("SCANNEW"), Qt::CaseInsensitive) == 0) {
    DesignerScan::of(*this).SCANNEW();
    return true;
  }
  const QString n = name.toUpper();
  if (n == QLatin1String("SAVE")) SAVE();
  else if (n == QLatin1String("EDITBACK")) EDITBACK();
  else if (n == QLatin1String("ADDIMAGE")) ADDIMAGE();
  else if (n == QLatin1String("ADDBACKGROUND")) ADDBACKGROUND();
  else return false;
  return true;
}

}  // namespace designers
