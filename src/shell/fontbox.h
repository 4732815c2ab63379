#pragma once
// The tool bar's font-name and font-size boxes; the font sample (canvas::FONTSAMPLE) follows their lists.
//
// Both boxes are drop-down lists whose shown text can also be set to a text that is not one of
// their items (the face of a font that is not installed, a size of 100 points); the user picks
// only from the list, and only a picked item is applied. While a list is open the sample pop-up
// follows the highlighted item.

#include <QComboBox>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "canvas/fonts.h"
#include "canvas/fontsample.h"

namespace shell {

using canvas::FONTSAMPLE;
using canvas::fontSizeTexts;
using canvas::sizeOfText;
using canvas::fontListEntry;

class STANDARDSHELLWINDOW;
class MYTOOLBAR;

// What both boxes share: the shell they serve, the tool bar that hears their notifications, and
// the item number seen last while the list was drawn.
class FontBox : public QComboBox {
  Q_OBJECT
 public:
  FontBox(STANDARDSHELLWINDOW* shell, MYTOOLBAR* toolBar, int id);

  int controlId() const { return id_; }
  // The shown text (the current item's, or the text set in place of one).
  QString CURRENTITEM() const;
  void CURRENTITEM(const QString& text);
  int CURRENTITEMNO() const { return currentIndex(); }
  void FILLUSING(const QStringList& texts);
  void TOOLTIPTEXT(const QString& tip) { setToolTip(tip); }

  bool dropped() const { return dropped_; }
  int lastSeen() const { return lastSeen_; }

  void showPopup() override;
  void hidePopup() override;

 protected:
  // Escape gives the keys back unchosen, as it does from the open list.
  void keyPressEvent(QKeyEvent* e) override;
  // The sample for the highlighted item `index` while the list is open.
  virtual void showSample(int index) = 0;
  // Where the sample goes: by the box's right end, below the tool bar, in the shell's coordinates.
  QPoint samplePoint() const;

  QPointer<STANDARDSHELLWINDOW> shell_;
  QPointer<MYTOOLBAR> toolBar_;

 private:
  void highlight(int index);

  int id_;
  int lastSeen_ = 0;
  bool dropped_ = false;
  bool opening_ = false;
};

// The font-name box: the sample shows the highlighted face at the shell's point size.
class CBSPECIAL : public FontBox {
  Q_OBJECT
 public:
  CBSPECIAL(STANDARDSHELLWINDOW* shell, MYTOOLBAR* toolBar, int id) : FontBox(shell, toolBar, id) {}

 protected:
  void showSample(int index) override;
};

// The font-size box: the sample shows the shell's face at the highlighted size.
class CBSPECIALSIZE : public FontBox {
  Q_OBJECT
 public:
  CBSPECIALSIZE(STANDARDSHELLWINDOW* shell, MYTOOLBAR* toolBar, int id) : FontBox(shell, toolBar, id) {}

 protected:
  void showSample(int index) override;
};

}  // namespace shell
