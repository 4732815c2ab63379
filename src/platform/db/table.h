#pragma once
// One open DBF table (with its DBT memo file and NTX indexes): the engine's work area.
//
// Files: dBASE III+ tables (.dbf, field types C N L D M), dBASE III memo files
// (.dbt, 512-byte blocks) and Clipper indexes (.ntx, 1024-byte pages), byte-compatible
// with other xBase programs. Text is Windows-1252 on disk and QString here.
//
// Sharing: a table is opened shared, exclusive or read-only; an exclusive open is
// refused while any other handle (this process or another) has the table open, and a
// shared or read-only open while someone holds it exclusively. Record and file locks
// are open-file-description locks beyond the end of any real file, so two Table objects
// exclude each other exactly as two workstations do. Nothing waits: a refused lock
// returns false at once.
//
// Errors: no method throws. A failing call returns false and leaves its reason in
// error(); a damaged file is refused at open with a clear message and never written.
//
// Records: the current record is read into a buffer; field writes change the buffer
// and are written in place when the table moves, commits, unlocks or closes. The
// header's record count is written only after the whole record it counts. rollback() throws
// the buffer's changes away, so a job that fails part-way never has them written later.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "db/fieldinfo.h"
#include "files/codepage.h"
#include "db/writeattempt.h"

namespace files {
class WorkFile;
}

namespace db {

using Structure = std::vector<FieldInfo>;

// The engine's global exclusive setting: a server that asks for no sharing mode opens
// the table exclusively when it is on, shared when it is off (the default).
bool globalExclusive();
void setGlobalExclusive(bool on);

// The engine's deleted setting: when on, records marked deleted are hidden from every
// table's navigation, locate and seek. The program turns it on at start; off by default.
bool hideDeleted();
void setHideDeleted(bool on);

// The test seam for a full disk or a failing device. Every write the engine makes to a
// table or its memo file, and every field it stores into a record, asks here first;
// TRUE makes that step fail as a full disk does (a write leaves part of its bytes
// behind). Empty (the default) fails nothing.
void setWriteFault(std::function<bool(const WriteAttempt&)> hook);
// For tests: `hook` is called with the name of each file the engine is about to put in place by
// a rename (a table, its memo file, an index), so a test can do there what another copy might.
// An empty hook ends it.
void setRenameHook(std::function<void(const QString& target)> hook);

class Table {
 public:
  using Condition = std::function<bool(const Table&)>;
  // A computed index key: the key text of the current record (cut or padded to the key length).
  using KeyFunction = std::function<QString(const Table&)>;

  Table();
  ~Table();  // closes
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // ---- opening -------------------------------------------------------------------
  // Opens `path` (resolved case-insensitively); the memo file beside it is opened when
  // the table has memo fields. Positioned on the first record (in record order).
  bool open(const QString& path, bool shared = true, bool readOnly = false);
  // Creates a table (and its memo file when the structure has a memo field) from
  // `structure`, replacing files of that name through a temporary and a rename.
  // The new table is not opened. False with `error` filled when it cannot be created.
  static bool create(const QString& path, const Structure& structure, QString* error = nullptr);
  void close();  // writes a pending record, drops this handle's locks, closes indexes
  bool isOpen() const;
  QString path() const;      // the table file as opened
  QString memoPath() const;  // empty when the table has no memo file
  bool isShared() const;
  bool isReadOnly() const;
  // The code page of the table's texts, as its header marks it.
  files::CodePage codePage() const;

  // ---- status --------------------------------------------------------------------
  // The reason of the last failure; empty while the last call succeeded.
  QString error() const;
  // TRUE when the last open was refused only because another handle (this process or
  // another) has the table open in a way that excludes it.
  bool inUseElsewhere() const;
  // TRUE when the last open, for writing, was refused only because the file can be read
  // but not written (a read-only file system or folder, or a read-only file): error()
  // names the folder (or the file) and the reason, and an open read-only succeeds.
  bool cannotBeWritten() const;

  // ---- structure -----------------------------------------------------------------
  const Structure& structure() const;
  int fieldCount() const;
  int fieldIndex(const QString& name) const;  // 0-based, ignoring case; -1 when absent
  int recordLength() const;

  // ---- navigation (current order, filter and the deleted setting) ---------
  bool goTop();
  bool goBottom();
  bool skip(qint64 n = 1);
  bool goTo(qint64 recNo);  // physical record number, ignores filter and order
  bool eof() const;
  bool bof() const;
  qint64 recNo() const;      // recCount()+1 at end of file
  qint64 recCount() const;   // records in the file, deleted ones included (re-read when shared)
  bool deleted() const;      // the current record is marked deleted

  // The records a walk from goTop() by skip(1) stands on, in order: those the current
  // order holds that the filter and the deleted setting let through, up to the first
  // record the file cannot give. The current record stays current. False (and none) when
  // the pending record cannot be written.
  bool visibleRecords(std::vector<qint64>& out);
  // Shows `visit` each record the filter and the deleted setting let through, in record
  // order, read a block of the file at a time, up to the first record the file cannot
  // give. The current record stays current. False when the pending record cannot be written.
  bool visitRecords(const std::function<void(const Table&)>& visit);

  void setFilter(Condition condition);
  void clearFilter();
  // From the current record forward (in the current order) to the first visible record
  // satisfying `condition`; true when found, else at end of file.
  bool locate(const Condition& condition);
  // Continues the last locate from the record after the current one.
  bool continueLocate();

  // ---- fields (by name, ignoring case; by 0-based index) ------------------------
  // The usual xBase value: C -> QString with its padding, N -> double (qint64 when the
  // field has no decimals), L -> bool, D -> QDate (null when blank), M -> QString.
  QVariant get(const QString& name) const;
  QVariant get(int field) const;
  // The stored text of the field as it is in the record (padding kept; for a memo field
  // the 10-character block number).
  QString raw(const QString& name) const;
  QString raw(int field) const;
  // Convenience reads: text with trailing blanks removed (C and M), number, logical, date.
  QString text(const QString& name) const;
  double number(const QString& name) const;
  bool logical(const QString& name) const;
  QDate date(const QString& name) const;

  // Stores `value` into the current record, converted to the field's type; text longer
  // than a C field is cut to its width, a number that does not fit stores asterisks.
  // False when read-only, at end of file, for an unknown field, or when the table is
  // shared and this handle holds neither the record's lock nor the file lock.
  bool put(const QString& name, const QVariant& value);
  bool put(int field, const QVariant& value);

  // ---- records -------------------------------------------------------------------
  // Adds a blank record at the end and makes it current. Nothing reaches the file until
  // the record is first written (commit, move, unlock, close): it is then written whole
  // and only after that counted, so a stop part-way never leaves a blank or partial record.
  // On a shared table the new record is locked for this handle in place of the record lock
  // it held, and other handles' appends wait until it is written or rolled back.
  bool append();
  bool deleteRecord();  // marks the current record deleted
  bool recall();        // removes the mark
  bool commit();        // writes the pending record and flushes to disk
  // Discards what this handle changed in the current record since it was read, locked
  // or committed: the buffer holds the stored record again, and a write of it that
  // failed part-way, or that a failed commit followed, is undone on disk. A record this
  // handle appended and has not committed is taken out again: dropped in exclusive
  // use, left blank and marked deleted in shared use (others may have appended since).
  bool rollback();
  // Removes the records marked deleted (and rewrites the memo file without dead
  // memos). Needs exclusive use. Writes temporaries and renames them into place.
  bool pack();
  // Removes all records. Needs exclusive use.
  bool zap();

  // ---- locks ---------------------------------------------------------------------
  // Locks the current record, in place of the record locks this handle held.
  bool rlock();
  bool rlock(qint64 recNo);  // adds a lock on `recNo` to those held
  bool flock();              // the whole file
  void unlock();             // every lock of this handle
  void unlock(qint64 recNo);
  bool isLocked(qint64 recNo) const;  // held by this handle (record lock or file lock)
  bool hasFileLock() const;

  // ---- indexes -------------------------------------------------------------------
  // Builds an index file anew over the whole table (replacing a file of that name) on a
  // key expression of field names joined by '+' (C as stored, D as YYYYMMDD, N as its
  // stored text, L as T/F), opens it and makes it the controlling order. With `unique`,
  // of several records with the same key only the first in record order enters it.
  bool createIndex(const QString& path, const QString& keyExpression, bool unique = false);
  // The same with a computed key: `keyExpression` is stored in the file for other readers.
  bool createIndex(const QString& path, const QString& keyExpression, const KeyFunction& key,
                   int keyLength, bool unique = false);
  // Opens an existing index file (".ntx" added when the name has no extension) and makes
  // it the controlling order.
  bool setIndex(const QString& path);
  bool setOrder(int order);  // 1-based among the open indexes; 0 = record order
  int order() const;
  QStringList indexFiles() const;  // open index files, in order
  QString indexKey() const;        // key expression of the controlling order
  void clearIndex();               // closes all indexes: record order again
  // Seeks `key` in the controlling order: the first record whose key begins with `key`.
  // With `softSeek`, a miss stands on the next greater key instead of end of file.
  bool seek(const QString& key, bool softSeek = false);
  bool found() const;

  // ---- whole-table jobs ----------------------------------------------------------
  // Copies structure and visible records (current order, filter) to a new table,
  // memos included, through a temporary renamed into place.
  bool copyTo(const QString& path);
  // The same into `into`, a new work file of the caller's (made with a companion ".dbt" where
  // the table has memo fields), written through its descriptors only; the caller puts it in place.
  bool copyTo(files::WorkFile& into);
  // Appends the visible records of another table file, fields matched by name; fields
  // missing here are left out, fields missing there stay blank.
  bool appendFrom(const QString& path);

 struct Impl;  // the engine's own state; declared here so its helpers can reach it

 private:
  bool writeRecord();  // the pending record, without waiting for the disk
  std::unique_ptr<Impl> d;
};

}  // namespace db
