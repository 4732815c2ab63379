#pragma once
// Designer: the designer window every stationery kind is built on, and the
// canvas it shows. A kind derives from it, hands the words its kind registered (captions,
// titles, kind code) to the constructor, registers its own object kinds and overrides
// the hooks below; everything else - opening, closing, the four modes,
// painting, the slots, saving, the print command - is shared.
//
// Layout of the window: the designer is the MDI child's widget; it holds a
// scroll area whose widget is the DesignerCanvas, a fixed NENDX x NTOPY widget. Every
// canvas object is a child widget of the canvas, placed through the one
// bottom-left to top-left conversion (canvas::CanvasFrame). The document owns
// the slots and no widget: the designer keeps the editor of each slot
// (SlotControl), which shows the slot, writes each edit into the document as it
// is made, says how it stands in each mode and which menu it opens.
//
// Editors: the loader (layouts::BUILDOBJECTS) has them made at a load, each
// through the factory registered for its kind letter; a move or delete of slots
// in the document moves them along.
//
// Rendering: RENDER(dc, parts, copy) draws the layout onto any painter in
// canvas pixels with the top-left origin: the canvas in Preview Mode, the frame
// pictures beneath themselves and every copy a print job records.

#include <QPointer>
#include <QRect>
#include <QScrollArea>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "render/canvasframe.h"
#include "canvas/frameowner.h"
#include "canvas/mouseedit.h"
#include "render/copycontext.h"
#include "designers/common/designercanvas.h"
#include "render/layoutrender.h"
#include "designers/common/modes.h"
#include "designers/common/placementrule.h"
#include "printrun/kindprint.h"
#include "printrun/printcommand.h"
#include "designers/common/selectedslot.h"
#include "designers/common/slotcontrol.h"
#include "gui/ask.h"
#include "gui/commands.h"
#include "layouts/layoutdocument.h"
#include "layouts/loader.h"
#include "printrun/printowner.h"
#include "printing/request.h"
#include "shell/designerwindow.h"

class QToolBar;

namespace canvas {
class ContextMenu;
class MULTIRICH;
}
namespace draw {
class Recording;
}
namespace imaging {
class ZELTWAIN;
}
namespace print {
class PRINTINGDEVICE;
}
namespace printing {
class NupPrinter;
}
namespace richedit {
class RICHEDIT20;
}
namespace shell {
class MYTOOLBAR;
}

namespace designers {

struct PrintRule;

class Designer;
class CanvasMouse;
struct PrintSetup;

// Makes the object of a slot of one kind letter on the designer's canvas: placed and
// sized from the descriptor, disabled and hidden; none for a blank descriptor.
using ObjectFactory = std::function<std::unique_ptr<SlotControl>(Designer&, const layouts::Descriptor&, int slot)>;

class Designer : public shell::DesignerWindow,
                 public layouts::LayoutTarget,
                 public canvas::FrameOwner,
                 public printing::PrintOwner,
                 public PrintHooks {
  Q_OBJECT
 public:
  using enum Mode;
  enum RenderPart { Pictures = 1, Texts = 2, Everything = 3 };

  // Builds the window and runs the opening. A kind calls open() at the end of its
  // own constructor (its overrides and object kinds are in place only then). `words` are
  // the constant its kind registered (its KindPrint's): a window of any other words would
  // find neither its print rule nor its draw functions, so it says so and gives up.
  Designer(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter, const KindWords& words);
  ~Designer() override;

  const KindWords& words() const { return words_; }

  // ---- state ------------------------------------------------------------------------------
  std::unique_ptr<layouts::LAYOUTS> OLSV_;
  // The open layout: slots, format array, name, changed and view-only flags.
  layouts::LayoutDocument DOC;
  // The selected object and the picture the picture commands act on: the document's
  // NSELEDIT and NSELIMAGE, seen as the controls now showing those slots.
  SelectedSlot OSELEDIT{*this, &layouts::LayoutDocument::NSELEDIT};
  SelectedSlot OSELIMAGE{*this, &layouts::LayoutDocument::NSELIMAGE};
  QWidget* selectedControl() const override { return OSELEDIT.data(); }
  int NMODE = SelectMode;
  bool LEDLAY = false;
  bool LTEDIT = false;
  std::optional<QPoint> OADPOINT;  // canvas point, Y up; none before the first press
  // The selection frame, canvas widget coordinates: the mouse editor's frame while it
  // frames the selected object and that object is shown; none otherwise.
  std::optional<QRect> ORECT() const;
  int NMARGIN = 0;
  // The image context menu, made at opening.
  QPointer<canvas::ContextMenu> OIMENU;
  // The scanner, made at opening; it loads no scanner library until a scan is asked for.
  const imaging::ZELTWAIN* OTWAIN() const;

  // ---- opening --------------------------------------------------------------------------------
  // The layout selection: TRUE when chosen (or skipped), FALSE on cancel.
  bool SELECTLAYOUT(bool noLoad, bool skip);
  // Sizes the window for the canvas and loads CFORMAT / DOC.CLAYOUT into it.
  void LOADFORM();

  // ---- canvas -----------------------------------------------------------------------------
  DesignerCanvas* canvasWidget() const { return canvas_; }
  QScrollArea* scrollArea() const { return scroll_; }
  const canvas::CanvasFrame& frame() const { return frame_; }
  int NENDX() const override { return nendx_; }
  int NTOPY() const override { return ntopy_; }
  // Slot n's editor and its control widget; nullptr when it has none.
  SlotControl* slotObject(int n) const;
  QWidget* slotControl(int n) const;
  // True when slot n's object is a picture or a frame picture.
  bool isPictureSlot(int n) const;
  // The rich-edit control of the slot object whose control is `control`, and of the selected
  // object; nullptr for any other object.
  canvas::MULTIRICH* textBlockOf(const QObject* control) const;
  canvas::MULTIRICH* selectedBlock() const;
  // Watches a rich-text block: typing into it changes the layout, its focus selects it.
  void watchBlock(richedit::RICHEDIT20* block);

  // ---- modes ------------------------------------------------------------------------------
  void EDITLAYOUT() override;
  virtual void EDITFORM();
  virtual bool EDITBACK();
  void FORMVIEW() override;
  void ACTIVATE();
  const ModeTable& modes() const { return modes_; }
  // How slot n's object stands in `mode`: as its kind says, except that a mode whose canvas
  // draws every object (Preview) shows no control at all, so that the screen lies in the one
  // drawing order, as the paper does, in every kind.
  SlotControl::Presence presenceOf(int n, int mode) const;

  // ---- painting -----------------------------------------------------------------------------
  // What the canvas paints itself in the current mode.
  void EXPOSE(QPainter& dc);
  // The selected object's frame and handles (Select and Background Mode), painted over the
  // objects by the canvas's top layer.
  void paintSelection(QPainter& dc);
  // The layout onto `dc`, canvas pixels, top-left origin, as copy `copy` shows it; with
  // `skip` (a frame picture drawing what lies beneath it), only what is drawn before it.
  void RENDER(QPainter& dc, int parts = Everything, const CopyContext& copy = {}, const QWidget* skip = nullptr);
  // canvas::FrameOwner
  void RENDERBENEATH(QPainter& dc, const QWidget* frame) override { RENDER(dc, Everything, {}, frame); }

  // ---- slots and objects ------------------------------------------------------------------------
  int GETOPENLAYOUTNO_() { return DOC.ALAYOUT.GETOPENLAYOUTNO_(); }
  void COMPRESSLAYOUT_() { DOC.ALAYOUT.COMPRESSLAYOUT_(); }
  int GETLAYOUTBYOBJECT_(const QWidget* control) const;
  QWidget* GETOBJECTBYPOINT_(QPoint canvasPoint) const;
  QWidget* GETFIRSTTEXTOBJECT_() const;
  bool ISBACKGROUND_() const { return DOC.ALAYOUT.ISBACKGROUND_(); }
  // Every object made anew from the slots, Select Mode entered.
  void RELOAD_();
  // Has every object control repaint itself, the pictures first.
  void REDRAW_();
  // Puts a new object of descriptor `d` with object text `text` into the first free
  // slot, shown and disabled, and marks the layout changed. Its control, or nullptr
  // when no slot is free.
  QWidget* ADDOBJECT(const layouts::Descriptor& d, const QString& text = {});
  void ADDRTEXTFIELD();
  QWidget* ADDBACKGROUND();
  bool ADDIMAGE();
  // A new 50 x 50 frame picture at newFramePicturePlace(); nothing when every slot is in
  // use. TRUE.
  bool ADDTIMAGE();
  // Opens the manual at the section of the current mode ("Select Mode", "Text Mode",
  // "Background Mode", "Preview Mode"), inside the kind's chapter when it names one.
  void QUICKHELP();
  // The caption as the window's title bar can show it: a narrow window shortens the words
  // before the layout name rather than the name.
  void fitCaption();
  // The manual chapter that holds the kind's mode sections; empty: the first ones.
  virtual QString helpChapter() const { return {}; }
  // The font dialog for the selection of rich-text block `block`; anything else is ignored.
  void RTFSELECTFONT(QWidget* block);
  void SELECTIMAGE();
  void SETOVER();
  void SETUNDER();
  void DELETEOBJECT();
  void MOVETOFRONT();
  void MOVETOBACK();
  // Frames `control` as the selected object (nothing for a hidden one).
  void SETRECT(QWidget* control);
  // A picture file for the picture of slot `n` (select, drop, scan): loaded, rotation
  // reset. FALSE, and nothing changed, when the file is missing or unreadable.
  bool replacePicture(int n, const QString& fileName);
  bool replacePicture(const QWidget* control, const QString& fileName) {
    return replacePicture(GETLAYOUTBYOBJECT_(control), fileName);
  }
  // A file dropped at `canvasPoint` (widget coordinates) onto a picture. Every picture is
  // disabled again afterwards.
  bool DROP(const QString& fileName, QPoint widgetPoint);
  // Files dragged over the window: every picture is enabled to take them (TRUE); the drag
  // gone, every picture is disabled again.
  bool DRAGOVER();
  void DRAGLEAVE();
  // Enables / disables every picture and frame picture of the slots; other objects stay.
  void ENABLEIMAGES_();
  void DISABLEIMAGES_();
  // Stores the print adjustment of the format array with the form.
  void UPFORMAT() override;
  // Text commands on the selected rich text.
  void ALLSELECT();
  void CLEAR();
  bool SAVE();
  // The Preview Mode context menu, its save item disabled for a view-only layout.
  std::unique_ptr<QMenu> previewMenu();
  // The items the kind added to the canvas menu that it enables; the other kinds' stay disabled.
  virtual QList<int> canvasMenuItems() const { return {}; }
  // The menu a right press on `object` opens in Text Mode; empty for none.
  virtual QString textModeMenu(const SlotControl& object) const { return object.textMenuClass(); }
  // The status text of the selection frame `frame` (canvas pixels, y up).
  virtual QString positionText(const QRect& frame) const { return canvas::positionText(frame); }
  // The cursor over a handle of the selection frame.
  virtual QCursor handleCursor(canvas::Grip grip) const { return canvas::sizingCursor(grip); }
  // The menu a right press on free canvas opens in Select Mode, and the kind's setting up
  // of its items before it pops up (a kind with a canvas menu of its own).
  virtual QString canvasMenuClass() const { return QStringLiteral("DAMENU"); }
  virtual void prepareCanvasMenu(canvas::ContextMenu&) {}
  // False while the canvas has nothing to show (the kind's form lacks what it draws by):
  // the canvas paints nothing then, not even the guide.
  virtual bool canvasPaintable() const { return true; }
  // The copy width the form gives (format-array entry SUBW, inches); 0 when it gives none,
  // as before a form is loaded. A kind whose guides are measured by it paints only with it.
  double copyWidth() const;
  // Placement of a new rotatable text field, X and Y (stored, Y up).
  virtual QPoint newFieldPlace() const;
  // Where a new object goes by `rule`, from the insertion point OADPOINT.
  QPoint newObjectPlace(const PlacementRule& rule) const;

  // ---- layouts::LayoutTarget: every editor comes from its kind's factory -------------------
  bool holds(char letter) const override { return kinds_.count(letter) > 0; }
  layouts::LayoutSlots& ALAYOUT() override { return DOC.ALAYOUT; }
  layouts::FormatArray& APRINTS() override { return DOC.APRINTS; }
  layouts::LAYOUTS& OLSV() override { return *OLSV_; }
  void LVIEWONLY(bool viewOnly) override { DOC.LVIEWONLY = viewOnly; }
  void LCHANGE(bool changed) override { DOC.LCHANGE = changed; }
  void buildEditor(int n) final;
  // Slot n's editor made anew from the slot (a block that changes its make), in place of
  // the old one; its control, or nullptr.
  QWidget* remakeEditor(int n);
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
  // Gives the canvas the focus where what held it in the window can no longer take keys (a
  // mode disabled it, a menu's command removed it).
  void keepKeysOnCanvas();
  // The block being typed in, in Text Mode; the canvas otherwise.
  void takeKeys() override;
  // Scrolls the canvas so that `area` (canvas widget pixels) shows, whole where the view is
  // large enough; and so that `block`'s caret shows, where it stands on a line the block shows.
  void bringIntoView(const QRect& area);
  void bringCaretIntoView(const richedit::RICHEDIT20& block);

  // ---- printing (designerprint.cpp) -------------------------------------------------------------
  // A fresh recording of copy `copy` of the layout, drawn by RENDER.
  std::unique_ptr<draw::Recording> METAGET(const CopyContext& copy = {});
  // The print command: the kind's print dialog, then one print job of the layout.
  virtual void PRINTIT();
  // ---- the window as the print dialogs and "Printing . . ." see it (printing::PrintOwner) ------
  QWidget* dialogParent() override { return this; }
  QVariant formatEntry(int entry) const override;
  void setFormatEntry(int entry, const QVariant& value) override;
  QString formatId() const override { return CFORMAT; }
  int copiesPerPrintedSheet() const override { return copiesPerPrintedSheet(PrintOwner::copiesPerPrintedSheet()); }
  // Copies of the last print run that were not printed (a cancelled or refused run).
  int NLEFT = 0;
  // TRUE for the whole of a print run, its dialogs included: the window refuses to close meanwhile.
  bool isPrinting() const { return printing_ || PrintOwner::isPrinting(); }
  // Copies on one printed sheet, given the form's own count (1 to 10): a kind that prints
  // a sheet its own way says how many it puts there.
  virtual int copiesPerPrintedSheet(int formCopies) const { return formCopies; }

  // ---- print hooks (the print command's one interface) ------------------------------------------
  // The kind's print dialog for `owner` printing on `device`: the request, none when cancelled.
  std::optional<printing::PrintRequest> printDialog(printing::PrintOwner& owner,
                                                    print::PRINTINGDEVICE& device) override = 0;
  // The kind's printer, job name, paper width and lift: those of the print rule its kind
  // registered for the form (by default DesignerPrinter's inset rule and the window caption).
  std::unique_ptr<printing::NupPrinter> makePrinter(print::PageDevice& device, const PrintSetup& setup) override;
  QString printJobName() const override;
  double paperWidth(const printing::PrintRequest& request, double sheetWidth) const override;
  double defaultLift() const override;
  // The print rule of this kind for the form; none when it registered none.
  const PrintRule* printRule() const;
  // Records a copy as its run's source made it ready, drawn by RENDER.
  CopyRecorder copyRecorder();
  // The print dialog `Dialog` (a four-button print dialog of the printing library) for
  // `owner` on `device`: the request, none when cancelled.
  template <class Dialog>
  static std::optional<printing::PrintRequest> askPrintDialog(printing::PrintOwner& owner,
                                                              print::PRINTINGDEVICE& device) {
    Dialog dialog(owner, &device);
    if (gui::asker().dialog(dialog) != 1 || dialog.RESULT() != 1) return std::nullopt;
    return static_cast<const printing::PrintRequest&>(dialog);
  }
  // The print command has ended, printed, cancelled or refused: what the kind holds for a
  // run (an open table) is let go.
  virtual void printRunEnded() {}

 protected:
  // Takes the selection frame off the canvas; the object stays selected.
  void removeFrame();
  // Lets every editor go (their controls first hidden, deleted once their events have run).
  void dropEditors();
  // Runs the opening sequence; call it last in the kind's constructor. Nothing for a window
  // given up at its making (its words were not its kind's).
  void open();
  // For print runs the kind runs itself (a merge run): the window refuses to close meanwhile.
  void setPrinting(bool on) { printing_ = on; }

  // ---- hooks for a kind ------------------------------------------------------------------------
  // Its own object kind: the factory for slots of kind letter `letter`.
  void registerObjectKind(char letter, ObjectFactory factory);
  // What the layout's objects draw with beside their slots: the slots and the canvas, and
  // what the kind keeps for its own objects (a bingo layout's set and sample boards).
  virtual LayoutDrawing layoutDrawing() const;
  // The mode table, to add the kind's tool-bar items before open().
  ModeTable& modeTable() { return modes_; }
  // After the mode's tool bar and objects are set.
  virtual void modeEntered(int /*mode*/) {}
  virtual void paintGuide(QPainter&) {}
  // Whether Select Mode paints the background picture under the objects.
  virtual bool paintsBackgroundInSelectMode() const { return true; }
  // Whether the recent selections rebuilt after a save come back disabled.
  virtual bool disablesRecentAfterSave() const { return false; }
  // Painted last on the canvas, under the objects and the selection's frame.
  virtual void paintOverlay(QPainter&) {}
  // The caption naming the layout after loading (without the form's description) and
  // after saving and rebuilding (with it); none keeps the caption the window has.
  virtual std::optional<QString> layoutCaption(bool withDescription) const;
  // The layout (or the empty new one) has been loaded into the window.
  virtual void layoutLoaded() {}
  // The objects have been reordered from the slots (a delete, a move to front or back).
  virtual void objectsRebuilt() {}
  // Placement of a new rich-text field and a new image, X and Y (stored, Y up).
  virtual QPoint newTextPlace() const;
  virtual QPoint newImagePlace() const;
  // Placement of a new frame picture; a picture's by default.
  virtual QPoint newFramePicturePlace() const { return newImagePlace(); }

  bool QUERYCLOSE() override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  // Focus changes of the rich-text blocks (EDITFOCUSCHANGE).
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // Sets the tool bar, the flags and every object as the table says for `mode`.
  void enterMode(int mode);
  std::unique_ptr<SlotControl> makeEditor(int n);
  // The document moved its slots: each editor goes with its slot, and the editor of a slot
  // that went is let go.
  void followSlots(const std::vector<int>& from);
  // The objects' controls stacked in the order the layout is drawn (later on top), the
  // selection's layer over them all: the screen lies as the paper does, whatever the order
  // the controls were made in.
  void stackAsDrawn();
  // After the slots moved or one went: Select Mode, the layout changed, the caption anew.
  void slotsRearranged();
  void setStatus();
  void fontBoxes(bool enabled);
  void repaintCanvas();
  // The document changed slot n: its object shows it as it now is.
  void showChangedSlot(int n);
  void setCaption(const QString& text);
  void reportSaveFailure();
  // The window's keys: help, the canvas menu, the tool bar's buttons, closing.
  void installKeys();
  // The tool-bar button of command `id`, pressed as the user presses it; a beep where it is disabled.
  void pressToolButton(int id);

  KindWords words_;
  // TRUE when the words are those registered under the window's class; otherwise says so.
  bool opensAsRegistered() const;
  std::map<char, ObjectFactory> kinds_;
  // The editor of each slot, by slot number less one.
  std::array<std::unique_ptr<SlotControl>, layouts::LayoutSlots::Count> editors_;
  // The blocks as the canvas shows them, laid out once until they change.
  std::unique_ptr<BlockLayouts> shownBlocks_;
  bool blocksEdited_ = false;
  ModeTable modes_;
  canvas::CanvasFrame frame_{0};
  int nendx_ = 0;
  int ntopy_ = 0;
  QScrollArea* scroll_ = nullptr;
  DesignerCanvas* canvas_ = nullptr;
  bool keys_ = false;
  bool activationHooked_ = false;
  CanvasMouse* mouse_ = nullptr;
  QSize want_;
  bool printing_ = false;
};

}  // namespace designers
