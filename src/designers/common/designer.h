#pragma once
// DESIGNER: the designer window every stationery kind is built on, and the
// canvas it shows. A kind derives from it, hands its words (captions, titles,
// kind code) to the constructor and overrides the few hooks below; everything
// else - opening, closing, the four modes, painting, the slots, saving - is
// shared.
//
// Layout of the window: the designer is the MDI child's widget; it holds a
// scroll area whose widget is the CANVAS, a fixed NENDX x NTOPY widget. Every
// canvas object is a child widget of the canvas, placed through the one
// bottom-left to top-left conversion (canvas::CanvasFrame). The slots own
// their objects through SlotControl, which lets its widget go with
// deleteLater, so a rebuild never destroys a widget while an event of it runs.
//
// Hooks for a kind (all optional):
//   paintGuide(dc)                 a guide layer painted under the objects
//   renderExtra(dc, slot, control) its own object kinds, painted after the texts
//   newTextPlace / newImagePlace   placement of new objects
//   NUMBERLOAD / BLOCKLOAD         (from layouts::LayoutTarget) its own object kinds
//   saveExtra()                    the XTRA field it keeps (none: left as stored)
//
// Rendering: RENDER(dc, parts) draws the layout (pictures by layer, rotatable
// texts, rich texts, the kind's own objects) onto any painter in canvas pixels
// with the top-left origin. The canvas paints Preview Mode through it; a
// recording or a printer page can be drawn by the same call.

#include <QPointer>
#include <QRect>
#include <QScrollArea>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "canvas/coords.h"
#include "canvas/framepicture.h"
#include "gui/commands.h"
#include "layouts/loader.h"
#include "shell/designer.h"

class QToolBar;

namespace draw {
class RECORDING;
}
namespace richedit {
class RICHEDIT20;
}
namespace shell {
class MYTOOLBAR;
}

namespace designers {

class DESIGNER;
class CanvasMouse;

// Makes the rich-text block of a slot: a rich-edit control, child of `canvas`, with
// the control id given. One place decides which class the blocks are.
using RichBlockFactory = std::function<richedit::RICHEDIT20*(QWidget* canvas, DESIGNER* owner, int id)>;
RichBlockFactory& richBlockFactory();

// The drawing surface: fixed size, painted by its designer. The objects on it are its
// children; the commands they send their owner by name go on to the designer.
class CANVAS : public QWidget, public gui::CommandTarget {
  Q_OBJECT
 public:
  explicit CANVAS(DESIGNER* owner);
  bool answers(const QString& name) const override;
  bool perform(const QString& name) override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  // Picture files dragged from the graphics manager or a file manager.
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  DESIGNER* owner_;
};

// A slot's canvas object: the control widget, owned for the slot. Destroying it
// hides the widget at once and deletes it later.
class SlotControl : public layouts::LoadedObject {
 public:
  SlotControl(QWidget* control, int canvasHeight);
  ~SlotControl() override;
  QWidget* control() const { return control_.data(); }

  void SHOW() override;
  void CTEXT(const QString& text) override;
  void VALUE(const QString& rtf) override;
  void FILENAME(const QString& name) override;
  bool isFrameImage() const override;
  void ROTATEDEG(int degrees) override;
  void ROTATION(int degrees) override;
  bool isShownOnCanvas() const override { return true; }
  QRect canvasGeometry() const override;
  std::optional<QString> objectText() const override;

 private:
  QPointer<QWidget> control_;
  int height_;
};

class DESIGNER : public shell::DESIGNERWINDOW, public layouts::LayoutTarget, public canvas::FrameOwner {
  Q_OBJECT
 public:
  // The words of a kind.
  struct Words {
    QString designerClass;   // "BOOKMARKS"
    QString kindCode;        // "BK": format ids of the kind begin with it
    QString defaultFormat;   // "BK01": taken when the open parameter names another kind
    QString windowCaption;   // "Bookmarks": the caption while the window is created
    QString captionWord;     // "Bookmark": the captions while it is open
    QString selectTitle;     // "Select a bookmark"
    QString saveTitle;       // "Save this Bookmark layout"
    QString changesTitle;    // "Changes to Bookmarks"
  };

  enum Mode { SelectMode = 1, TextMode = 2, BackgroundMode = 3, PreviewMode = 4 };
  enum RenderPart { Pictures = 1, Texts = 2, Everything = 3 };

  // Builds the window and runs the opening. A kind calls open() at the end of its
  // own constructor (its overrides are in place only then).
  DESIGNER(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter, Words words);
  ~DESIGNER() override;

  const Words& words() const { return words_; }

  // ---- state ------------------------------------------------------------------------------
  std::unique_ptr<layouts::LAYOUTS> OLSV_;
  bool LVIEWONLY_ = false;
  QString CLAYOUT;
  QPointer<QWidget> OSELIMAGE;
  int NMODE = SelectMode;
  bool LEDLAY = false;
  bool LTEDIT = false;
  std::optional<QPoint> OADPOINT;  // canvas point, Y up; none before the first press
  std::optional<QRect> ORECT;      // selection frame, canvas widget coordinates
  bool LCHANGE_ = false;
  layouts::LayoutSlots ALAYOUT_;
  layouts::FormatArray APRINTS_;
  int NCARDS = 0;
  bool LBSBAR = false;  // the canvas sits in a scroll area: always FALSE
  bool LRSBAR = false;
  int NMARGIN = 0;
  // The printer object while a print job runs; closing is refused meanwhile.
  QPointer<QObject> OPRNTR;

  // ---- opening --------------------------------------------------------------------------------
  // The layout selection: TRUE when chosen (or skipped), FALSE on cancel.
  bool SELECTLAYOUT(bool noLoad, bool skip);
  // Sizes the window for the canvas and loads CFORMAT / CLAYOUT into it.
  void LOADFORM();

  // ---- canvas -----------------------------------------------------------------------------
  CANVAS* canvasWidget() const { return canvas_; }
  QScrollArea* scrollArea() const { return scroll_; }
  const canvas::CanvasFrame& frame() const { return frame_; }
  int NENDX() const override { return nendx_; }
  int NTOPY() const override { return ntopy_; }
  // Slot n's control widget; nullptr when it has none.
  QWidget* slotControl(int n) const override;
  layouts::Descriptor slotDescriptor(int n) const override { return ALAYOUT_[n].descriptor; }

  // ---- modes ------------------------------------------------------------------------------
  void EDITLAYOUT() override;
  void EDITFORM();
  bool EDITBACK();
  void FORMVIEW() override;
  void ACTIVATE();

  // ---- painting -----------------------------------------------------------------------------
  // What the canvas paints itself in the current mode.
  void EXPOSE(QPainter& dc);
  // The layout onto `dc`, canvas pixels, top-left origin.
  void RENDER(QPainter& dc, int parts = Everything);
  void DESCSHOW(QWidget* control, int slot, QPainter& dc);
  void RICHSHOW(QWidget* control, int slot, QPainter& dc);
  void METADESC(QWidget* control, int slot, QPainter& dc) override { DESCSHOW(control, slot, dc); }
  void METARICH(QWidget* control, int slot, QPainter& dc) override { RICHSHOW(control, slot, dc); }

  // ---- slots and objects ------------------------------------------------------------------------
  int GETOPENLAYOUTNO_() { return ALAYOUT_.GETOPENLAYOUTNO_(); }
  void COMPRESSLAYOUT_() { ALAYOUT_.COMPRESSLAYOUT_(); }
  int GETLAYOUTBYOBJECT_(const QWidget* control) const;
  QWidget* GETOBJECTBYPOINT_(QPoint canvasPoint) const;
  QWidget* GETFIRSTTEXTOBJECT_() const;
  bool ISBACKGROUND_() const { return ALAYOUT_.ISBACKGROUND_(); }
  void RELOAD_();
  // Has every object control repaint itself, the pictures first.
  void REDRAW_();
  void ADDRTEXTFIELD();
  QWidget* ADDBACKGROUND();
  bool ADDIMAGE();
  void SELECTIMAGE();
  void SETOVER();
  void SETUNDER();
  void DELETEOBJECT();
  void MOVETOFRONT();
  void MOVETOBACK();
  // Frames `control` as the selected object (nothing for a hidden one).
  void SETRECT(QWidget* control);
  // A picture file for picture control `control` in a slot (select, drop, scan): loaded,
  // rotation reset. FALSE, and nothing changed, when the file is missing or unreadable.
  bool replacePicture(QWidget* control, const QString& fileName);
  // A file dropped at `canvasPoint` (widget coordinates) onto a picture.
  bool DROP(const QString& fileName, QPoint widgetPoint);
  // Stores the print adjustment of the format array with the form.
  void UPFORMAT();
  // Text commands on the selected rich text.
  void ALLSELECT();
  void CLEAR();
  bool SAVE();
  // The Preview Mode context menu, its save item disabled for a view-only layout.
  std::unique_ptr<QMenu> previewMenu();

  // ---- layouts::LayoutTarget ----------------------------------------------------------------
  layouts::LayoutSlots& ALAYOUT() override { return ALAYOUT_; }
  layouts::FormatArray& APRINTS() override { return APRINTS_; }
  layouts::LAYOUTS& OLSV() override { return *OLSV_; }
  void LVIEWONLY(bool viewOnly) override { LVIEWONLY_ = viewOnly; }
  void LCHANGE(bool changed) override { LCHANGE_ = changed; }
  std::unique_ptr<layouts::LoadedObject> DESCLOAD(const layouts::Descriptor& d, int slot) override;
  std::unique_ptr<layouts::LoadedObject> BLOCKRICH(const layouts::Descriptor& d, int slot) override;
  std::unique_ptr<layouts::LoadedObject> IMAGELOAD(const layouts::Descriptor& d, int slot,
                                                   const QString& fileName) override;
  void CANVASERASE() override;

  // ---- commands by name -----------------------------------------------------------------------
  bool answers(const QString& name) const override;
  bool perform(const QString& name) override;

  shell::MYTOOLBAR* toolBar() const;
  // One property of the shell's text format into `control`'s selection (formatting.cpp).
  void RTFSETFONT(QWidget* control, int code) override;
  // Selection, moving and sizing with the mouse (editing.cpp).
  CanvasMouse* mouseEditing() const { return mouse_; }
  // The window's size for its canvas, within the shell's window area.
  QSize sizeHint() const override;

  // ---- printing (designerprint.cpp) -------------------------------------------------------------
  // A fresh recording of one copy of the layout, drawn by METASET.
  std::unique_ptr<draw::RECORDING> METAGET();
  // The whole layout onto `dc` in canvas pixels, as Preview Mode shows it.
  void METASET(QPainter& dc);
  // The print command: the print dialog, then one print job of the layout.
  void PRINTIT();
  // TRUE for the whole of a print run: the window refuses to close meanwhile.
  bool isPrinting() const { return printing_; }

 protected:
  // Runs the opening sequence; call it last in the kind's constructor.
  void open();

  // ---- hooks --------------------------------------------------------------------------------
  virtual void paintGuide(QPainter&) {}
  virtual void renderExtra(QPainter&, int /*slot*/, QWidget* /*control*/) {}
  // Placement of a new rich-text field and a new image, X and Y (stored, Y up).
  virtual QPoint newTextPlace() const;
  virtual QPoint newImagePlace() const;
  virtual std::optional<QString> saveExtra() const { return std::nullopt; }

  bool QUERYCLOSE() override;
  void showEvent(QShowEvent* e) override;
  // Focus changes of the rich-text blocks (EDITFOCUSCHANGE).
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void setStatus();
  void fontBoxes(bool enabled);
  void removeFrame();
  void repaintCanvas();
  void setCaption(const QString& text);
  void takeSlot(int slot, std::unique_ptr<layouts::LoadedObject> object);
  void drawPicture(QPainter& dc, QWidget* control, const layouts::Descriptor& d);
  void reportSaveFailure();

  Words words_;
  canvas::CanvasFrame frame_{0};
  int nendx_ = 0;
  int ntopy_ = 0;
  QScrollArea* scroll_ = nullptr;
  CANVAS* canvas_ = nullptr;
  bool activationHooked_ = false;
  CanvasMouse* mouse_ = nullptr;
  QSize want_;
  bool printing_ = false;
};

// Slot n's widget, or nullptr.
QWidget* controlOf(const layouts::Slot& slot);

}  // namespace designers
