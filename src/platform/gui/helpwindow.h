#pragma once
// HelpWindow: the manual, shown inside the program.
//
// The manual is a PDF whose outline lists its headings. The window shows the pages with the
// outline beside them (a click opens that section), finds words, and prints. It opens at a
// section named by its headings, so help never depends on a desktop PDF viewer that may be
// missing or may ignore where it was asked to open.

#include <QMainWindow>
#include <QModelIndex>
#include <QString>
#include <QStringList>

class QLineEdit;
class QPdfDocument;
class QTreeView;

namespace gui {

class HelpPages;

class HelpWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* owner = nullptr);
  ~HelpWindow() override;

  // The program's one manual window, made on first use (nullptr before, with `make` false).
  static HelpWindow* instance(bool make = true);

  // Loads the manual `file`; false, with the window unchanged, when it cannot be read.
  bool load(const QString& file);
  const QString& file() const { return file_; }

  // Shows the section under the headings `path` ("Designing a bookmark", "Select Mode"):
  // each heading is looked for below the one before it, letters and digits compared, case
  // ignored. A heading not found leaves the deepest one that was; with none found the manual
  // opens at its start. True when every heading was found.
  bool showSection(const QStringList& path);

  // The page shown (0-based), and the headings of the outline entry last opened, from the
  // manual's title down to it (empty after a find or at the start).
  int currentPage() const;
  QStringList currentPath() const;

  // Finds `text` from the page after the one shown, around to the start; false when the
  // manual does not hold it.
  bool find(const QString& text);
  // Asks for a printer and prints the whole manual; false when cancelled or failed.
  bool print();

  QTreeView* outline() const { return outline_; }
  QLineEdit* findBox() const { return findBox_; }
  // The manual read; null when the pages' module could not be loaded.
  QPdfDocument* document() const;

 private:
  QModelIndex findHeading(const QModelIndex& parent, const QString& key) const;
  void openEntry(const QModelIndex& entry);
  void goTo(int page, const QPointF& location);

  QString file_;
  HelpPages* pages_ = nullptr;  // a child of this window
  QTreeView* outline_ = nullptr;
  QLineEdit* findBox_ = nullptr;
  QStringList section_;
  int page_ = 0;
};

}  // namespace gui
