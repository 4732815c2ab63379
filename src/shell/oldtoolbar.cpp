/*
 * Fills MYTOOLBAR from items given by picture number, 1-based position, state and style. Before
 * CREATE, INSERTITEM only queues items; CREATE replays the queue in order and sizes the bar.
 * insert makes each item a separator or a button through placeItem, then applies its state flags.
 */
#include "shell/oldtoolbar.h"

#include <QAction>
#include <QToolButton>
#include <algorithm>

#include "shell/toolbarart.h"

namespace shell {

namespace {
constexpr int TBSTYLE_FLAT = 0x800;
}

MYOLDTOOLBAR::MYOLDTOOLBAR(STANDARDSHELLWINDOW* shell) : MYTOOLBAR(shell) {}

QWidget* MYOLDTOOLBAR::CREATE() {
  if (created_) return this;
  // A second CREATE only returns the bar, so the queue is replayed once.
  created_ = true;
  // Taken out first: an insertion that fails must not leave the queue half replayed.
  const std::vector<Insertion> waiting = std::move(queue_);
  queue_.clear();
  for (const Insertion& item : waiting) insert(item);
  // Measured once the items stand in it.
  resize(kWidth, std::max(kHeight, sizeHint().height()));
  return this;
}

bool MYOLDTOOLBAR::INSERTITEM(int button, int commandId, int position, int state, int style,
                              const QString& toolBar) {
  const Insertion item{button, commandId, position, state, style, toolBar};
  if (!created_) {
    queue_.push_back(item);
    // True here says only that the item was queued; whether the named tool bar exists shows at
    // CREATE.
    return true;
  }
  return insert(item);
}

bool MYOLDTOOLBAR::insert(const Insertion& item) {
  QToolBar* t = part(item.toolBar);
  if (!t) return false;
  const bool separator = item.button == 0 || (item.style >= 0 && (item.style & TBSTYLE_SEP));
  // Positions are 1-based: 3 places the item before index 2, and 0 or less appends it.
  const int before = item.position > 0 ? item.position - 1 : -1;
  if (separator) {
    placeItem(t, before, 0);
    return true;
  }
  placeItem(t, before, item.commandId, stripIcon(item.button));
  // A negative state stands for enabled alone.
  const int state = item.state >= 0 ? item.state : TBSTATE_ENABLED;
  if (!(state & TBSTATE_ENABLED)) DISABLEITEM(item.commandId, item.toolBar);
  if (state & TBSTATE_CHECKED) CLICKITEM(item.commandId, item.toolBar);
  if (state & TBSTATE_HIDDEN)
    if (ToolButton* b = button(item.commandId, item.toolBar))
      if (auto* a = qobject_cast<QAction*>(b->property("stnAction").value<QObject*>())) a->setVisible(false);
  return true;
}

QToolBar* MYOLDTOOLBAR::CREATESUBTOOLBAR_(const QString& name, QWidget* parent, int controlId, int style) {
  if (name.isEmpty()) return nullptr;
  QToolBar* t = makePart(name, parent);
  t->setProperty("controlId", controlId);
  t->setProperty("flat", bool(style & TBSTYLE_FLAT));
  if (QToolBar* main = part(MAINTOOLBAR)) t->setIconSize(main->iconSize());
  return t;
}

}  // namespace shell
