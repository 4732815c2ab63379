/*
 * Shows one server's table in a stacked widget, either as a grid fed by DataModel, which lists the
 * record numbers the table's skip walk reaches, or as a form with one line edit per field and four
 * navigation buttons. Both views read through the table's single current record, so reading a grid
 * cell, reloading the model and navigating all move it. Each edit, from a grid cell or a form
 * field, goes through writeField, which locks a shared record, puts, commits and unlocks. After
 * any move, showRecord refreshes the form's edits and its position label from the current record.
 */
#include "db/datawindow.h"

#include <QAbstractTableModel>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "gui/ask.h"

namespace db {

// The table's visible records (in record order, deleted ones hidden as the run time says).
class DataModel : public QAbstractTableModel {
 public:
  DataModel(DATAWINDOW* window, DBSERVER* server) : QAbstractTableModel(window), window_(window), server_(server) {
    reload();
  }
  // Walks the table from the top with skip(1) until eof and keeps each record number, then goes
  // back to the top, so the current record is always the first one afterwards.
  void reload() {
    beginResetModel();
    records_.clear();
    if (server_->USED()) {
      Table& t = server_->TABLE();
      for (t.goTop(); !t.eof(); t.skip(1)) records_.push_back(t.recNo());
      t.goTop();
    }
    endResetModel();
  }
  // Gives 0 for a row outside the list.
  qint64 recordAt(int row) const { return row >= 0 && row < int(records_.size()) ? records_[row] : 0; }
  // A linear search; -1 when the record is not in the list.
  int rowOf(qint64 recNo) const {
    for (int i = 0; i < int(records_.size()); ++i)
      if (records_[i] == recNo) return i;
    return -1;
  }
  int rowCount(const QModelIndex& = {}) const override { return int(records_.size()); }
  int columnCount(const QModelIndex& = {}) const override {
    return server_->USED() ? server_->TABLE().fieldCount() : 0;
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (role != Qt::DisplayRole) return {};
    // Row headers show record numbers, not row positions.
    if (o == Qt::Vertical) return recordAt(section);
    return server_->TABLE().structure().at(section).name;
  }
  // Each cell is read by going to its record on the shared table, so drawing the grid changes the
  // current record.
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    Table& t = server_->TABLE();
    if (!t.goTo(recordAt(index.row()))) return {};
    return display(t, index.column());
  }
  // Logicals show as T or F, and an invalid date shows empty. A numeric shows its stored text
  // trimmed, so "   12.50" gives "12.50" with its decimals. Any other value has its trailing
  // spaces cut.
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
    // Cells are editable only while the table is open and not read-only.
    if (server_->USED() && !server_->TABLE().isReadOnly()) f |= Qt::ItemIsEditable;
    return f;
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::EditRole) return false;
    // A refused or failed write returns FALSE, so the view keeps the old value.
    if (!window_->writeField(recordAt(index.row()), index.column(), value.toString())) return false;
    emit dataChanged(index, index);
    return true;
  }

 private:
  DATAWINDOW* window_;
  DBSERVER* server_;
  std::vector<qint64> records_;
};

namespace {
// Maps command names to methods; answers() and perform() look names up here.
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
  // "yes" or " T" give TRUE and anything else gives FALSE. A date not in MM/dd/yyyy becomes an
  // invalid QDate, and non-numeric text gives 0.
  switch (type) {
    case 'N': return text.trimmed().toDouble();
    case 'L': return text.trimmed().startsWith('T', Qt::CaseInsensitive) || text.trimmed().startsWith('Y', Qt::CaseInsensitive);
    case 'D': return QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy"));
    default: return text;
  }
}
}  // namespace

DATAWINDOW::DATAWINDOW(QWidget* owner, std::unique_ptr<DBSERVER> server)
    : QWidget(owner), server_(std::move(server)) {
  model_ = new DataModel(this, server_.get());
  views_ = new QStackedWidget(this);

  grid_ = new QTableView(views_);
  grid_->setModel(model_);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  views_->addWidget(grid_);

  form_ = new QWidget(views_);
  auto* formLayout = new QVBoxLayout(form_);
  auto* fields = new QFormLayout;
  if (server_->USED()) {
    for (const FieldInfo& f : server_->TABLE().structure()) {
      auto* edit = new QLineEdit(form_);
      edit->setObjectName(f.name);
      edit->setReadOnly(server_->TABLE().isReadOnly());
      // Memo fields get no length limit; the field width would not bound their text.
      if (f.type != 'M') edit->setMaxLength(f.width);
      // Edits are pushed in structure order, so this index is the field's 0-based position.
      const int field = int(edits_.size());
      connect(edit, &QLineEdit::editingFinished, this, [this, edit, field] {
        // editingFinished also fires when focus leaves an unchanged edit; only a typed change is
        // written.
        if (!edit->isModified()) return;
        edit->setModified(false);
        const qint64 rec = server_->TABLE().recNo();
        // reload() leaves the table at its top, so the record is gone to again before the form
        // redisplays what was stored.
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
    // The button's object name is the command it performs.
    button->setObjectName(QString::fromLatin1(b.command));
    const QString command = QString::fromLatin1(b.command);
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

DATAWINDOW::~DATAWINDOW() = default;

bool DATAWINDOW::answers(const QString& name) const { return commands().has(name); }
bool DATAWINDOW::perform(const QString& name) { return commands().call(*this, name); }

void DATAWINDOW::VIEWFORM() {
  views_->setCurrentWidget(form_);
  showRecord();
}
void DATAWINDOW::VIEWTABLE() {
  views_->setCurrentWidget(grid_);
  // The grid row of the current record is selected; a record not listed gives -1 and selects
  // nothing.
  const int row = server_->USED() ? model_->rowOf(server_->TABLE().recNo()) : -1;
  if (row >= 0) grid_->selectRow(row);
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
  // Stepping past the last record goes back to it, so the form never lands on eof.
  if (t.eof()) t.goBottom();
  showRecord();
}
void DATAWINDOW::SKIPPREVIOUS() {
  if (!server_->USED()) return;
  Table& t = server_->TABLE();
  t.skip(-1);
  // Stepping before the first record goes back to it.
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
    // At eof every edit is emptied; clearing the modified flag keeps a later editingFinished from
    // writing.
    edits_[i]->setText(t.eof() ? QString() : DataModel::display(t, i));
    edits_[i]->setModified(false);
  }
  position_->setText(t.eof() ? tr("No records") : tr("Record %1 of %2").arg(t.recNo()).arg(t.recCount()));
}

bool DATAWINDOW::writeField(qint64 recNo, int field, const QString& value) {
  if (!server_->USED() || server_->TABLE().isReadOnly()) return false;
  Table& t = server_->TABLE();
  // The current record is left at `recNo`, whether or not the write succeeds.
  if (!t.goTo(recNo)) return false;
  const bool shared = t.isShared();
  // Only a shared table needs the record lock; an exclusive one is written directly.
  if (shared && !t.rlock()) {
    gui::messageBox(this, tr("Record in use"),
                    tr("Record %1 is being changed by another user. Your change was not saved.").arg(recNo),
                    gui::Icon::Warning);
    return false;
  }
  // Commit runs only when the put succeeded, and the lock is released in either case.
  const bool ok = t.put(field, valueFor(t.structure().at(field).type, value)) && t.commit();
  if (shared) t.unlock();
  if (!ok)
    gui::messageBox(this, tr("Table Write Error"), tr("The change could not be saved: %1").arg(t.error()),
                    gui::Icon::Warning);
  return ok;
}

}  // namespace db
