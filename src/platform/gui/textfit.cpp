#include "gui/textfit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace gui {

namespace {

// The text as drawn: "&&" is an ampersand, a single "&" marks the mnemonic and takes no room.
QString shown(const QString& text) {
  QString out;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

QSize linesSize(const QFontMetrics& fm, const QString& text) {
  int w = 0;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (const QString& line : lines) w = std::max(w, fm.horizontalAdvance(line));
  return QSize(w, int(lines.size()) * fm.height());
}

bool placedFreely(const QWidget& w) {
  const QWidget* parent = w.parentWidget();
  return parent && !parent->layout() && !w.isWindow();
}

// A control the dialog places: on the dialog itself or on a plain container of it (a group
// box, a frame, a page). The parts of a control of our own (a spinner's arrows) are placed
// by that control when it is resized, and stretching them as well would push them out of it.
bool placedByDialog(const QWidget& w, const QWidget& window) {
  if (!placedFreely(w)) return false;
  const QWidget* parent = w.parentWidget();
  if (parent == &window) return true;
  const QMetaObject* kind = parent->metaObject();
  return qobject_cast<const QGroupBox*>(parent) || kind == &QWidget::staticMetaObject ||
         kind == &QFrame::staticMetaObject;
}

// Every placed control below `window`, parents before their children.
std::vector<QWidget*> placedControls(const QWidget& window) {
  std::vector<QWidget*> out;
  for (QWidget* w : window.findChildren<QWidget*>())
    if (placedByDialog(*w, window)) out.push_back(w);
  return out;
}

// A control the user can see when `window` shows: a page a stack keeps hidden, or a
// control hidden by its form, has no text to fit.
bool shows(const QWidget& w, const QWidget& window) { return !w.isWindow() && w.isVisibleTo(&window); }

// Only a freely placed control is sized by its dialog; one in a layout is sized by the
// layout, which gives it what its text asks for once the window shows.
std::vector<TextMisfit> placedMisfits(const QWidget& window) {
  std::vector<TextMisfit> out;
  for (const TextMisfit& m : textMisfits(window))
    if (placedByDialog(*m.control, window)) out.push_back(m);
  return out;
}

// The largest size a window may grow to: the screen it will show on, less a margin for
// the frame the window manager adds.
QSize roomFor(const QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return QSize(1024, 768);
  return screen->availableGeometry().size() - QSize(16, 40);
}

}  // namespace

QString TextMisfit::describe() const {
  const QWidget* top = control ? control->window() : nullptr;
  const QString owner = top ? (top->objectName().isEmpty() ? QString::fromLatin1(top->metaObject()->className())
                                                            : top->objectName())
                            : QString();
  return QStringLiteral("%1/%2: needs %3x%4, has %5x%6")
      .arg(owner, control ? control->objectName() : QString())
      .arg(need.width())
      .arg(need.height())
      .arg(have.width())
      .arg(have.height());
}

QSize textNeed(const QWidget& control, int width) {
  const QFontMetrics fm(control.font());
  if (const auto* l = qobject_cast<const QLabel*>(&control)) {
    if (l->text().isEmpty() || l->textFormat() == Qt::RichText) return {};
    const QMargins m = l->contentsMargins();
    const int frame = 2 * (l->margin() + std::max(0, l->indent()));
    if (l->wordWrap()) {
      // As the label breaks it: its own height for the width it has; no single word may be
      // wider than the whole line.
      int longest = 0;
      for (const QString& word : shown(l->text()).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        longest = std::max(longest, fm.horizontalAdvance(word));
      return QSize(longest + m.left() + m.right() + frame, l->heightForWidth(width));
    }
    const QSize s = linesSize(fm, l->textFormat() == Qt::PlainText ? l->text() : shown(l->text()));
    return QSize(s.width() + m.left() + m.right() + frame, s.height() + m.top() + m.bottom());
  }
  if (const auto* g = qobject_cast<const QGroupBox*>(&control)) {
    if (g->title().isEmpty()) return {};
    // The title sits inset from the frame's corner, with a little room either side.
    return QSize(fm.horizontalAdvance(shown(g->title())) + 2 * fm.averageCharWidth() + 4, fm.height());
  }
  if (const auto* b = qobject_cast<const QAbstractButton*>(&control)) {
    if (b->text().isEmpty()) return {};
    const QSize text = linesSize(fm, shown(b->text()));
    if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
      const bool check = qobject_cast<const QCheckBox*>(b) != nullptr;
      const QStyle* st = b->style();
      const int indicator = st->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth,
                                            nullptr, b);
      const int spacing = st->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing,
                                          nullptr, b);
      return QSize(indicator + spacing + text.width() + 1, text.height());
    }
    if (qobject_cast<const QPushButton*>(b)) {
      // The bevel takes a few pixels each side.
      return QSize(text.width() + 8, text.height());
    }
    return text;
  }
  return {};
}

std::vector<TextMisfit> textMisfits(const QWidget& window) {
  std::vector<TextMisfit> out;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!shows(*w, window)) continue;
    const QSize need = textNeed(*w, w->width());
    if (need.isEmpty()) continue;
    if (need.width() > w->width() || need.height() > w->height()) out.push_back({w, need, w->size()});
  }
  return out;
}

void fitTexts(QWidget& window) {
  // Across first: the widest shortfall sets the stretch for the whole dialog, so that
  // controls keep their places relative to one another. It grows no further than that,
  // and no further than the screen has room for.
  const QSize room = roomFor(window);
  const auto limit = [](double f, int have, int most) {
    return have > 0 && have * f > most ? std::max(1.0, double(most) / have) : f;
  };
  double fx = 1.0;
  for (const TextMisfit& m : placedMisfits(window))
    if (m.have.width() > 0) fx = std::max(fx, double(m.need.width()) / m.have.width());
  fx = limit(fx, window.width(), room.width());
  const auto stretch = [&window](double sx, double sy) {
    for (QWidget* w : placedControls(window)) {
      const QRect g = w->geometry();
      const int left = int(std::lround(g.left() * sx));
      const int top = int(std::lround(g.top() * sy));
      const int right = int(std::lround((g.left() + g.width()) * sx));
      const int bottom = int(std::lround((g.top() + g.height()) * sy));
      w->setGeometry(left, top, right - left, bottom - top);
    }
    const QSize size(int(std::ceil(window.width() * sx)), int(std::ceil(window.height() * sy)));
    if (window.minimumSize() == window.maximumSize()) window.setFixedSize(size);
    else {
      // Smaller than this, a text would be cut again.
      window.setMinimumSize(size);
      window.resize(size);
    }
  };
  if (fx > 1.0) stretch(fx, 1.0);
  // Then down, for wrapped texts and texts taller than their controls.
  double fy = 1.0;
  for (const TextMisfit& m : placedMisfits(window))
    if (m.have.height() > 0) fy = std::max(fy, double(m.need.height()) / m.have.height());
  fy = limit(fy, window.height(), room.height());
  if (fy > 1.0) stretch(1.0, fy);
}

}  // namespace gui
