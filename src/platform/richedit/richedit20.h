#pragma once
// The rich-edit control: a QTextEdit whose VALUE is RTF, with the character
// and paragraph format exchange, undo/redo, link detection, transparency and
// drawing into any painter that the rich-text blocks build on.
//
// Events: QTextEdit's signals textChanged(), selectionChanged() and
// cursorPositionChanged() report changes of text and selection; subclasses
// override the key and mouse handlers to follow the caret.

#include <QColor>
#include <QPicture>
#include <QSizeF>
#include <QTextEdit>

#include <memory>
#include <optional>
#include <vector>

#include "richedit/charformat.h"
#include "richtext/drawresult.h"
#include "richtext/valuedocument.h"

class QPainter;
class QTimer;

namespace richedit {

class ShownLayout;
class UrlHighlighter;

// Windows constants under their SDK names, for the format records below.
inline constexpr unsigned CFM_BOLD = 0x00000001;
inline constexpr unsigned CFM_ITALIC = 0x00000002;
inline constexpr unsigned CFM_UNDERLINE = 0x00000004;
inline constexpr unsigned CFM_STRIKEOUT = 0x00000008;
inline constexpr unsigned CFM_PROTECTED = 0x00000010;
inline constexpr unsigned CFM_CHARSET = 0x08000000;
inline constexpr unsigned CFM_OFFSET = 0x10000000;
inline constexpr unsigned CFM_FACE = 0x20000000;
inline constexpr unsigned CFM_COLOR = 0x40000000;
inline constexpr unsigned CFM_SIZE = 0x80000000;
inline constexpr unsigned CFM_ALL = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED |
                                    CFM_CHARSET | CFM_OFFSET | CFM_FACE | CFM_COLOR | CFM_SIZE;

inline constexpr unsigned CFE_BOLD = 0x0001;
inline constexpr unsigned CFE_ITALIC = 0x0002;
inline constexpr unsigned CFE_UNDERLINE = 0x0004;
inline constexpr unsigned CFE_STRIKEOUT = 0x0008;
inline constexpr unsigned CFE_PROTECTED = 0x0010;
inline constexpr unsigned CFE_AUTOCOLOR = 0x40000000;

inline constexpr int SCF_DEFAULT = 0;
inline constexpr int SCF_SELECTION = 1;
inline constexpr int SCF_WORD = 2;
inline constexpr int SCF_ALL = 4;


inline constexpr int UID_UNKNOWN = 0;
inline constexpr int UID_TYPING = 1;
inline constexpr int UID_DELETE = 2;
inline constexpr int UID_DRAGDROP = 3;
inline constexpr int UID_CUT = 4;
inline constexpr int UID_PASTE = 5;

inline constexpr unsigned WS_EX_TRANSPARENT = 0x00000020;
inline constexpr unsigned WS_EX_CLIENTEDGE = 0x00000200;

class RICHEDIT20 : public QTextEdit {
  Q_OBJECT
 public:
  explicit RICHEDIT20(QWidget* owner = nullptr, int id = 0);
  ~RICHEDIT20() override;

  int controlId() const { return id_; }

  // The text as RTF. Setting text that is not RTF shows it as plain text.
  QString VALUE() const;
  void setVALUE(const QString& value);

  // A copy of VALUE taken before a paste, a resize and format changes.
  QString CTEXT;

  int UNDO();  // non-zero when something was undone
  void REDO();
  int GETREDONAME() const;  // UID_* of the action REDO would repeat, 0 when none
  bool ISAUTOURL() const { return autoUrl_; }
  bool URLSET(bool on);
  bool PASTE();  // true when the clipboard held something to paste

  // The selection's character format (SCF_SELECTION; with an empty selection
  // the format typing would use) or the whole text's (SCF_ALL).
  CHARFORMAT charFormat(int scope = SCF_SELECTION) const;
  // Applies the attributes named by fmt.mask. SCF_SELECTION | SCF_WORD with an
  // empty selection formats the word at the caret. False for an unknown scope.
  bool setCharFormat(const CHARFORMAT& fmt, int scope);

  // Paragraph alignment of the selection: PFA_LEFT, PFA_RIGHT, PFA_CENTER, PFA_JUSTIFY.
  int ALIGNMENT() const;
  void setALIGNMENT(int alignment);

  // An invalid colour means none: the block is drawn without a background.
  QColor BACKGROUNDCOLOR() const { return background_; }
  void setBACKGROUNDCOLOR(const QColor& colour);

  // WS_EX_TRANSPARENT lets what lies behind show through (the background
  // colour, if any, is not painted on screen); WS_EX_CLIENTEDGE is the sunken border.
  void SETEXSTYLE(unsigned style, bool on);
  unsigned EXSTYLE() const { return exStyle_; }

  QString SELECTEDTEXT() const;
  bool CANUNDO() const;

  // Draws control's text into the painter's device, as wide and high as the
  // control less its 6-pixel border, filling the background colour if it has one.
  static void SETFORMAT(const RICHEDIT20& control, QPainter& painter);
  // The control's text drawn into a new recording.
  QPicture GETMETA() const;

  // From now on the control lays its text out as a drawing of the block does (richtext's
  // layOutAsDrawn, at the control's resolution, as wide and high as the control less its
  // border) and shows only the whole lines that drawing draws: what the user edits on the
  // screen is what prints. Like the drawing it lays out only what the block can show, however
  // long the text (ShownLayout); a mark on the frame's bottom edge tells that it holds more, and
  // Page Up and Page Down move by the lines it shows. For the blocks of a canvas; a control that
  // scrolls keeps Qt's own layout in pixels.
  void showAsDrawn();
  bool showsAsDrawn() const { return drawn_; }
  // The lines the control shows (those its drawing draws), `bottom` in viewport pixels.
  DrawResult shownLines() const;
  // The ink of the lines shown as drawn that reaches past the control's viewport (an italic's
  // last curl), which the control cannot paint itself: drawn onto `painter`, in the coordinates
  // of the control's parent, as a drawing of the block draws it there and nowhere else.
  void paintPastEdges(QPainter& painter) const;
  // Where that ink may lie, in the parent's coordinates: as far again as the control is wide and
  // high on every side.
  QRect pastEdgesArea() const;

  // Whether text (a line, even an empty one) lies past the last whole line the control shows
  // as drawn: it is kept and prints as it does, not drawn.
  bool holdsMore() const;

  // The caret's rectangle, the cursor at a point and the link at a point, as QTextEdit's
  // cursorRect, cursorForPosition and anchorAt, in viewport pixels also when the control
  // shows its text as drawn (QTextEdit's own answer in the layout's units then).
  QRect viewportCursorRect() const;
  QRect viewportCursorRect(const QTextCursor& cursor) const;
  QTextCursor viewportCursorForPosition(const QPoint& pos) const;
  QString viewportAnchorAt(const QPoint& pos) const;

  // The caret's and the selection anchor's rectangles in viewport pixels, as QTextEdit gives
  // them for a control that lays its text out in pixels.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 signals:
  // The lines shown as drawn changed: what paintPastEdges draws may have too.
  void shownChanged();

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void timerEvent(QTimerEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void insertFromMimeData(const QMimeData* source) override;
  void dropEvent(QDropEvent* e) override;

 private:
  void applyLook();
  void noteUndoStep();

  // Where the layout shown as drawn stands in the viewport: its origin and pixels a layout unit.
  struct Placement {
    QPointF origin;
    qreal scaleX = 1, scaleY = 1;
    QPointF toLayout(const QPointF& p) const { return {(p.x() - origin.x()) / scaleX, (p.y() - origin.y()) / scaleY}; }
    QRectF toViewport(const QRectF& r) const {
      return {origin.x() + r.x() * scaleX, origin.y() + r.y() * scaleY, r.width() * scaleX, r.height() * scaleY};
    }
  };
  Placement placement() const;
  QSizeF drawnPage() const;
  void fitDrawnPage();
  void restartCaret();
  // The caret of a document position as the control shows it, in viewport pixels; none when
  // the position is not in the lines laid out.
  std::optional<QRect> shownCaret(int position) const;
  // Moves the caret `count` lines down (up when negative) through the lines laid out, keeping
  // its place across.
  void moveByLines(int count, QTextCursor::MoveMode mode);
  // Moves the caret to the start or the end of its line laid out; false when it stands past them.
  bool moveInLine(bool toEnd, QTextCursor::MoveMode mode);
  void paintHoldsMore(QPainter& p) const;

  int id_;
  bool autoUrl_ = false;
  QColor background_;
  unsigned exStyle_ = 0;
  UrlHighlighter* urls_ = nullptr;
  int action_ = UID_UNKNOWN;         // what the edit under way is
  std::vector<int> undoNames_;       // one per undo step, oldest first
  std::optional<QSizeF> heldPage_;   // the page a hidden control's text is laid out on when shown
  bool drawn_ = false;               // laid out and shown as drawn
  ShownLayout* shown_ = nullptr;     // the layout while it is
  // VALUE as last written, while the text and the default font are as they were then: a key
  // typed asks for it twice (the text before, the block's slot after).
  mutable std::optional<QString> value_;
  mutable QFont valueFont_;
  bool caretOn_ = true;              // the blinking caret's phase
  QTimer* blink_ = nullptr;
  std::optional<QPoint> heldPress_;  // a press on the selection, whose moves wait for a drag
};

}  // namespace richedit
