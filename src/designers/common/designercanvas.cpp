#include "designers/common/designercanvas.h"

#include <QChildEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QUrl>
#include <QPointer>
#include <QResizeEvent>
#include <QVariant>

#include "designers/common/designer.h"
#include "richedit/richedit20.h"

namespace designers {

namespace {

// Paints the designer's selection over the canvas's children; transparent elsewhere.
class SelectionLayer : public QWidget {
 public:
  SelectionLayer(QWidget* canvas, Designer* owner) : QWidget(canvas), owner_(owner) {
    setObjectName(QStringLiteral("SelectionLayer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter dc(this);
    owner_->paintSelection(dc);
  }

 private:
  Designer* owner_;
};

// The ink of a text block's lines past its edges (an italic's curl), which the block cannot
// paint itself: a layer of its own, lying right above the block, as far around it as the ink
// may reach. What lies above the block on paper (a later block with a colour, a bingo card)
// lies above its ink on the screen too, and the ink shows over whatever lies beneath it. The
// layer follows its block's place, size, visibility and place in the stack, and goes with it.
class PastEdgesInk : public QWidget {
 public:
  PastEdgesInk(QWidget* canvas, richedit::RICHEDIT20* block) : QWidget(canvas), watched_(block) {
    setObjectName(QStringLiteral("PastEdgesInk"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    block->setProperty(kInked, true);
    block->installEventFilter(this);
    connect(block, &richedit::RICHEDIT20::shownChanged, this, [this] { update(pastEdges()); });
    // Hidden at once, so nothing of it stays on the screen; gone once the events run.
    connect(block, &QObject::destroyed, this, [this] {
      hide();
      deleteLater();
    });
    follow();
    stackOver();
  }

  // Whether `block` has its layer already.
  static bool inked(const richedit::RICHEDIT20* block) { return block->property(kInked).toBool(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // A block being destroyed is no longer one (block() is none): its ink goes with the signal.
    if (watched == watched_ && block()) {
      switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ShowToParent:
        case QEvent::HideToParent: follow(); break;
        case QEvent::ZOrderChange: stackOver(); break;
        default: break;
      }
    }
    return QWidget::eventFilter(watched, e);
  }

  void paintEvent(QPaintEvent* e) override {
    // Inside the block there is nothing to add: a caret's blink or a letter typed there costs
    // the layer no drawing.
    richedit::RICHEDIT20* const block = this->block();
    if (!block || (e->region() & pastEdges()).isEmpty()) return;
    QPainter dc(this);
    dc.translate(-pos());
    block->paintPastEdges(dc);
  }

 private:
  static constexpr const char* kInked = "pastEdgesInked";

  // Where the ink may lie, in the layer's coordinates: all of it but what the block's text
  // area shows itself.
  QRegion pastEdges() const {
    const richedit::RICHEDIT20* const block = this->block();
    if (!block) return {};
    const QWidget* port = block->viewport();
    return QRegion(rect()).subtracted(QRect(port->mapTo(parentWidget(), QPoint(0, 0)) - pos(), port->size()));
  }
  // The block's area and visibility: a move repaints where the ink was and where it is.
  void follow() {
    const richedit::RICHEDIT20* const block = this->block();
    if (!block) return;
    setGeometry(block->pastEdgesArea());
    setVisible(!block->isHidden());
  }
  // Right above the block: under whatever the canvas stacks above it.
  void stackOver() {
    QWidget* canvas = parentWidget();
    if (!block() || !canvas) return;
    const QObjectList& siblings = canvas->children();
    const qsizetype at = siblings.indexOf(watched_.data());
    for (qsizetype n = at + 1; at >= 0 && n < siblings.size(); ++n) {
      if (siblings[n] == this) return;
      if (auto* above = qobject_cast<QWidget*>(siblings[n])) {
        stackUnder(above);
        return;
      }
    }
    raise();
  }

  // The block while it is one: one being destroyed is a plain widget by then, and is never cast
  // to what it no longer is.
  richedit::RICHEDIT20* block() const { return qobject_cast<richedit::RICHEDIT20*>(watched_.data()); }

  QPointer<QObject> watched_;
};

}  // namespace

DesignerCanvas::DesignerCanvas(Designer* owner) : QWidget(nullptr), owner_(owner) {
  setObjectName(QStringLiteral("DesignerCanvas"));
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  selectionLayer_ = new SelectionLayer(this, owner);
}

void DesignerCanvas::keepSelectionOnTop() {
  if (selectionLayer_) selectionLayer_->raise();
}

void DesignerCanvas::repaintWithSelection(const QRect& area) {
  // The layer lies over everything and lets it show through: its update repaints all beneath.
  if (selectionLayer_) selectionLayer_->update(area.isEmpty() ? rect() : area);
  else update(area.isEmpty() ? rect() : area);
}

bool DesignerCanvas::event(QEvent* e) {
  if (e->type() == QEvent::ChildAdded || e->type() == QEvent::ChildPolished) {
    QObject* child = static_cast<QChildEvent*>(e)->child();
    // An object made on the canvas stacks above what is there: the layer goes above it again.
    if (e->type() == QEvent::ChildAdded && child != selectionLayer_ && child->isWidgetType()) keepSelectionOnTop();
    // A text block gets the layer of its ink past its edges, once it is a whole block (a
    // widget is told to its parent while it is still being made, and again once polished).
    auto* block = qobject_cast<richedit::RICHEDIT20*>(child);
    if (block && block->parentWidget() == this && !PastEdgesInk::inked(block)) {
      new PastEdgesInk(this, block);
      keepSelectionOnTop();
    }
  }
  return QWidget::event(e);
}

void DesignerCanvas::resizeEvent(QResizeEvent* e) {
  if (selectionLayer_) selectionLayer_->setGeometry(rect());
  QWidget::resizeEvent(e);
}

bool DesignerCanvas::answers(const QString& name) const { return owner_->answers(name); }
bool DesignerCanvas::perform(const QString& name) { return owner_->perform(name); }

void DesignerCanvas::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  owner_->EXPOSE(dc);
}

void DesignerCanvas::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasUrls() && owner_->DRAGOVER()) e->acceptProposedAction();
}

void DesignerCanvas::dragLeaveEvent(QDragLeaveEvent*) { owner_->DRAGLEAVE(); }

void DesignerCanvas::dragMoveEvent(QDragMoveEvent* e) {
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void DesignerCanvas::dropEvent(QDropEvent* e) {
  const QList<QUrl> urls = e->mimeData()->urls();
  if (urls.isEmpty()) {
    owner_->DISABLEIMAGES_();
    return;
  }
  if (owner_->DROP(urls.first().toLocalFile(), e->position().toPoint())) e->acceptProposedAction();
}

}  // namespace designers
