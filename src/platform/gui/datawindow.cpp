/*
 * Shows one DBSERVER's table in a stacked widget that holds a browse grid and a form with one line
 * edit per field. DataModel lists the visible record numbers and reads a record's values only when
 * a row is drawn, caching them per record. Each such read returns the server to the record it was
 * on. Edits from the grid (setData) and from the form both go through writeField, which moves to
 * the record, locks it on a shared table, puts the value and commits. The navigation commands move
 * the server and call showRecord, and the grid's current row is pushed into the server by
 * followCurrentRow.
 */
#include "gui/datawindow.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "gui/ask.h"

namespace gui {

using db::DBSERVER;
using db::FieldInfo;
using db::Table;

// The table's visible records in the current order (deleted ones hidden as the run time
// says), read a row at a time. Reading a row never moves the server off its current
// record, which the window's commands act on.
class DataModel : public QAbstractTableModel {
 public:
  // A column keeps the index of its field, so removing a column never renumbers the fields behind
  // the others.
  struct Column {
    int field = 0;
    BrowseColumn look;
  };

  // On an open server each field gets a column, captioned with its name, width 0 and no picture;
  // an unopened server has no columns and no records.
  DataModel(DATAWINDOW* window, DBSERVER* server) : QAbstractTableModel(window), window_(window), server_(server) {
    if (server_->USED())
      for (int i = 0; i < server_->TABLE().fieldCount(); ++i)
        columns_.push_back({i, {server_->TABLE().structure().at(i).name, 0, {}}});
    reload();
  }
  void reload() {
    beginResetModel();
    records_.clear();
    cache_.clear();
    if (server_->USED()) {
      Table& t = server_->TABLE();
      // Listing may walk the file, so the position is saved and restored around it. A server at
      // end of file is sent back to record 0 rather than to a record number.
      const Position keep = position();
      // The table lists its visible records a block of the file at a time; the rows are
      // read when they are shown. A pending record that cannot be written lists none.
      t.visibleRecords(records_);
      restore(keep);
    }
    endResetModel();
  }
  // The record's cached values are read again.
  void recordChanged(qint64 recNo) {
    // The cache goes first, so that the repaint raised by dataChanged reads the record again; an
    // unlisted record (row -1) only loses its cache.
    cache_.remove(recNo);
    const int row = rowOf(recNo);
    if (row >= 0 && !columns_.empty()) emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
  }
  std::vector<Column>& columns() { return columns_; }
  // Callers edit the list in place through columns(), so a full reset makes the views take the new
  // column count and headings.
  void columnsChanged() {
    beginResetModel();
    endResetModel();
  }
  int columnOf(const QString& field) const {
    const int f = server_->USED() ? server_->TABLE().fieldIndex(field) : -1;
    for (int i = 0; i < int(columns_.size()); ++i)
      if (columns_[i].field == f) return i;
    return -1;
  }

  // Out of range gives record 0, which rowValues treats as no record.
  qint64 recordAt(int row) const { return row >= 0 && row < int(records_.size()) ? records_[row] : 0; }
  // A look through the list, once per refresh or change: cheaper than keeping a map of it.
  int rowOf(qint64 recNo) const {
    const auto it = std::find(records_.begin(), records_.end(), recNo);
    return it == records_.end() ? -1 : int(it - records_.begin());
  }
  int fieldAt(int column) const { return column >= 0 && column < int(columns_.size()) ? columns_[column].field : -1; }
  int rowCount(const QModelIndex& = {}) const override { return int(records_.size()); }
  int columnCount(const QModelIndex& = {}) const override { return server_->USED() ? int(columns_.size()) : 0; }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (role != Qt::DisplayRole) return {};
    // Row headings show record numbers: row 0 reads 17 when the first visible record is 17.
    if (o == Qt::Vertical) return recordAt(section);
    return section < int(columns_.size()) ? columns_[section].look.caption : QString();
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    // Every cell of a row comes from one list holding all field values; a row that could not be
    // read gives an empty list and so empty cells.
    const QStringList& values = rowValues(recordAt(index.row()));
    const int column = index.column();
    if (column >= int(columns_.size()) || columns_[column].field >= values.size()) return {};
    return shown(values.at(columns_[column].field), columns_[column].look.picture);
  }
  // Logical fields show as T/F, dates as MM/dd/yyyy (empty when invalid), numbers as their stored
  // text trimmed, others with only trailing blanks cut. valueFor reads these same forms back.
  static QString display(const Table& t, int field) {
    const QVariant v = t.get(field);
    switch (t.structure().at(field).type) {
      case 'L': return v.toBool() ? QStringLiteral("T") : QStringLiteral("F");
      case 'D': return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("MM/dd/yyyy")) : QString();
      case 'N': return t.raw(field).trimmed();
      default: {
        QString s = v.toString();
        while (s.endsWith(' ')) s.chop(1);
        return s;
      }
    }
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (server_->USED() && !server_->TABLE().isReadOnly()) f |= Qt::ItemIsEditable;
    return f;
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::EditRole) return false;
    // writeField leaves the server on the edited record; the cache is dropped so the stored value
    // is read back through display.
    if (!window_->writeField(recordAt(index.row()), fieldAt(index.column()), value.toString())) return false;
    cache_.remove(recordAt(index.row()));
    emit dataChanged(index, index);
    return true;
  }

 private:
  struct Position {
    qint64 recNo = 0;
    bool eof = true;
  };
  Position position() const { return {server_->TABLE().recNo(), server_->TABLE().eof()}; }
  void restore(const Position& p) const { server_->TABLE().goTo(p.eof ? 0 : p.recNo); }

  // "!" in a picture shows its position in upper case; other picture characters show the
  // stored character.
  static QString shown(const QString& text, const QString& picture) {
    // Text "abc" with picture "!x!" shows "AbC"; characters beyond the picture's length stay as
    // stored.
    if (picture.isEmpty()) return text;
    QString s = text;
    for (int i = 0; i < s.size() && i < picture.size(); ++i)
      if (picture.at(i) == QLatin1Char('!')) s[i] = s.at(i).toUpper();
    return s;
  }

  const QStringList& rowValues(qint64 recNo) const {
    // Returned by reference, so the empty list must outlive the call.
    static const QStringList none;
    if (!recNo || !server_->USED()) return none;
    auto it = cache_.constFind(recNo);
    if (it != cache_.constEnd()) return *it;
    // Past 4096 cached records the whole cache is dropped at once rather than one record at a
    // time.
    if (cache_.size() > 4096) cache_.clear();  // a screenful is read again, not the table
    Table& t = server_->TABLE();
    const Position keep = position();
    QStringList values;
    // A record that cannot be reached is cached as an empty list and is not read again until
    // reload or recordChanged.
    if (t.goTo(recNo) && !t.eof())
      for (int f = 0; f < t.fieldCount(); ++f) values << display(t, f);
    restore(keep);
    return *cache_.insert(recNo, values);
  }

  DATAWINDOW* window_;
  DBSERVER* server_;
  std::vector<Column> columns_;
  std::vector<qint64> records_;
  mutable QHash<qint64, QStringList> cache_;
};

namespace {
// Built on first use and shared by every window; answers and perform look names up here, so only
// these six are reachable by name.
const gui::CommandTable<DATAWINDOW>& commands() {
  static const gui::CommandTable<DATAWINDOW> table{
      {"VIEWFORM", &DATAWINDOW::VIEWFORM},   {"VIEWTABLE", &DATAWINDOW::VIEWTABLE},
      {"GOTOP", &DATAWINDOW::GOTOP},         {"GOBOTTOM", &DATAWINDOW::GOBOTTOM},
      {"SKIPNEXT", &DATAWINDOW::SKIPNEXT},   {"SKIPPREVIOUS", &DATAWINDOW::SKIPPREVIOUS},
  };
  return table;
}

// Converts the text of an edit into the value the field's type stores.
QVariant valueFor(char type, const QString& text) {
  // Unparseable numeric text becomes 0; "yes" and "true" become true, "no" false; date text in any
  // other form gives an invalid date.
  switch (type) {
    case 'N': return text.trimmed().toDouble();
    case 'L': return text.trimmed().startsWith('T', Qt::CaseInsensitive) || text.trimmed().startsWith('Y', Qt::CaseInsensitive);
    case 'D': return QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy"));
    default: return text;
  }
}
}  // namespace

// grid_ gets its model before followCurrentRow, whose selection model exists only after setModel.
// The field client routes the server's field changes to NOTIFY.
DATAWINDOW::DATAWINDOW(QWidget* owner, std::unique_ptr<DBSERVER> server)
    : QWidget(owner), server_(std::move(server)) {
  model_ = new DataModel(this, server_.get());
  views_ = new QStackedWidget(this);

  grid_ = new QTableView(views_);
  grid_->setModel(model_);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  views_->addWidget(grid_);
  followCurrentRow();
  sizeColumns();
  if (server_->USED())
    server_->SETFIELDCLIENT([this](const QString& field) { NOTIFY(NOTIFYKIND::FIELDCHANGE, field); });

  form_ = new QWidget(views_);
  auto* formLayout = new QVBoxLayout(form_);
  auto* fields = new QFormLayout;
  if (server_->USED()) {
    for (const FieldInfo& f : server_->TABLE().structure()) {
      auto* edit = new QLineEdit(form_);
      edit->setObjectName(f.name);
      edit->setReadOnly(server_->TABLE().isReadOnly());
      // Memo fields get no length limit.
      if (f.type != 'M') edit->setMaxLength(f.width);
      // One edit per structure entry in order, so an edit's index is its field number.
      const int field = int(edits_.size());
      connect(edit, &QLineEdit::editingFinished, this, [this, edit, field] {
        // editingFinished also fires when focus leaves an unchanged edit; isModified skips those.
        if (!edit->isModified()) return;
        edit->setModified(false);
        // rec is kept so the form returns to the same record after the write and reload.
        // showRecord then shows the stored value, or the old one when the write failed.
        const qint64 rec = server_->TABLE().recNo();
        if (writeField(rec, field, edit->text())) model_->reload();
        server_->TABLE().goTo(rec);
        showRecord();
      });
      fields->addRow(f.name, edit);
      edits_.push_back(edit);
    }
  }
  formLayout->addLayout(fields);
  auto* nav = new QHBoxLayout;
  const struct { const char* text; const char* command; } buttons[] = {
      {"|<", "GOTOP"}, {"<", "SKIPPREVIOUS"}, {">", "SKIPNEXT"}, {">|", "GOBOTTOM"}};
  for (const auto& b : buttons) {
    auto* button = new QPushButton(QString::fromLatin1(b.text), form_);
    button->setObjectName(QString::fromLatin1(b.command));
    const QString command = QString::fromLatin1(b.command);
    // A button runs its command through perform, the same lookup menus use.
    connect(button, &QPushButton::clicked, this, [this, command] { perform(command); });
    nav->addWidget(button);
  }
  position_ = new QLabel(form_);
  nav->addWidget(position_, 1);
  formLayout->addLayout(nav);
  formLayout->addStretch(1);
  views_->addWidget(form_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(views_);
  resize(560, 360);
  showRecord();
}

DATAWINDOW::~DATAWINDOW() {
  // The field client captures this window, so it is cleared before the window goes.
  if (server_) server_->SETFIELDCLIENT({});
}

// The connection is to the current grid's selection model, so a new browser needs it made again.
// Rows giving record 0 are ignored.
void DATAWINDOW::followCurrentRow() {
  // The browse's current row is the server's current record.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            if (!current.isValid() || !server_->USED()) return;
            const qint64 rec = model_->recordAt(current.row());
            if (rec && rec != server_->TABLE().recNo()) server_->TABLE().goTo(rec);
          });
}

void DATAWINDOW::SETBROWSER(QTableView* browser) {
  // The old grid is deleted and the new one takes slot 0 of the stack; it stays shown if the grid
  // was.
  if (!browser || browser == grid_) return;
  const bool current = views_->currentWidget() == grid_;
  views_->removeWidget(grid_);
  delete grid_;
  grid_ = browser;
  views_->insertWidget(0, grid_);
  grid_->setModel(model_);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  followCurrentRow();
  sizeColumns();
  if (current) views_->setCurrentWidget(grid_);
}

void DATAWINDOW::SETCOLUMN(const QString& field, const BrowseColumn& look) {
  const int column = model_->columnOf(field);
  if (column < 0) return;
  model_->columns()[column].look = look;
  model_->columnsChanged();
  sizeColumns();
}

void DATAWINDOW::sizeColumns() {
  // A column is as wide as its setting, else as its field or its heading, whichever is wider.
  if (!server_->USED()) return;
  const int perChar = grid_->fontMetrics().averageCharWidth();
  for (int i = 0; i < int(model_->columns().size()); ++i) {
    const auto& c = model_->columns()[i];
    const FieldInfo& f = server_->TABLE().structure().at(c.field);
    // With average character width 7, a 25-wide character field captioned "Name" gives 25
    // characters and 7 * 25 + 14 = 189 pixels. Memo fields count as 10 and no column exceeds 40
    // characters.
    const int chars = c.look.width > 0 ? c.look.width : std::max<int>(f.type == 'M' ? 10 : f.width, c.look.caption.size());
    grid_->setColumnWidth(i, perChar * std::min(chars, 40) + 14);
  }
}

void DATAWINDOW::REMOVECOLUMN(const QString& field) {
  const int column = model_->columnOf(field);
  if (column < 0) return;
  model_->columns().erase(model_->columns().begin() + column);
  model_->columnsChanged();
  sizeColumns();
}

void DATAWINDOW::REFRESH() {
  model_->reload();
  // Selecting the row raises currentRowChanged, but the record already matches, so the server does
  // not move.
  const int row = server_->USED() ? model_->rowOf(server_->TABLE().recNo()) : -1;
  if (row >= 0) {
    grid_->setCurrentIndex(model_->index(row, 0));
    grid_->selectRow(row);
  }
  showRecord();
}

void DATAWINDOW::NOTIFY(NOTIFYKIND kind, const QString&) {
  // A field change is taken to concern the server's current record.
  if (kind == NOTIFYKIND::FIELDCHANGE && server_->USED()) model_->recordChanged(server_->TABLE().recNo());
}

bool DATAWINDOW::answers(const QString& name) const { return commands().has(name); }
// Commands run with no arguments.
bool DATAWINDOW::perform(const QString& name) { return commands().call(*this, name); }

void DATAWINDOW::VIEWFORM() {
  views_->setCurrentWidget(form_);
  showRecord();
}
void DATAWINDOW::VIEWTABLE() {
  views_->setCurrentWidget(grid_);
  const int row = server_->USED() ? model_->rowOf(server_->TABLE().recNo()) : -1;
  if (row >= 0) {
    grid_->setCurrentIndex(model_->index(row, 0));
    grid_->selectRow(row);
  }
}
bool DATAWINDOW::isFormView() const { return views_->currentWidget() == form_; }

void DATAWINDOW::GOTOP() {
  if (server_->USED()) server_->TABLE().goTop();
  showRecord();
}
void DATAWINDOW::GOBOTTOM() {
  if (server_->USED()) server_->TABLE().goBottom();
  showRecord();
}
void DATAWINDOW::SKIPNEXT() {
  if (!server_->USED()) return;
  Table& t = server_->TABLE();
  t.skip(1);
  // Skipping past the last record lands at end of file; goBottom brings the form back to the last
  // record instead of a blank one.
  if (t.eof()) t.goBottom();
  showRecord();
}
void DATAWINDOW::SKIPPREVIOUS() {
  if (!server_->USED()) return;
  Table& t = server_->TABLE();
  t.skip(-1);
  // Likewise before the first record, goTop returns to it.
  if (t.bof()) t.goTop();
  showRecord();
}

void DATAWINDOW::showRecord() {
  if (!server_->USED()) {
    position_->setText(tr("No table"));
    return;
  }
  const Table& t = server_->TABLE();
  for (int i = 0; i < int(edits_.size()); ++i) {
    // Edits are blanked at end of file, and setModified(false) keeps a redisplay from counting as
    // an edit.
    edits_[i]->setText(t.eof() ? QString() : DataModel::display(t, i));
    edits_[i]->setModified(false);
  }
  position_->setText(t.eof() ? tr("No records") : tr("Record %1 of %2").arg(t.recNo()).arg(t.recCount()));
}

bool DATAWINDOW::writeField(qint64 recNo, int field, const QString& value) {
  if (!server_->USED() || server_->TABLE().isReadOnly()) return false;
  Table& t = server_->TABLE();
  // A record that cannot be reached fails without a message.
  if (!t.goTo(recNo)) return false;
  const bool shared = t.isShared();
  if (shared && !t.rlock()) {
    gui::messageBox(this, tr("Record in use"),
                    tr("Record %1 is being changed by another user. Your change was not saved.").arg(recNo),
                    gui::Icon::Warning);
    return false;
  }
  // commit runs only when put succeeded.
  const bool ok = t.put(field, valueFor(t.structure().at(field).type, value)) && t.commit();
  // The lock is released whether the write succeeded or not.
  if (shared) t.unlock();
  if (!ok)
    gui::messageBox(this, tr("Table Write Error"), tr("The change could not be saved: %1").arg(t.error()),
                    gui::Icon::Warning);
  return ok;
}

}  // namespace gui
