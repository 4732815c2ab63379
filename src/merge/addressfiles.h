#pragma once
// The address files of the data folder: which tables are address files, the rule that
// turns a typed name into a file name, and making, erasing and renaming them.
//
// Names are compared ignoring letter case, as the data folder's names are. No operation
// here replaces an existing file or reaches outside the data folder, and none touches a
// file that another handle (this program or another workstation) has open.

#include <QMap>
#include <QString>
#include <QStringList>

namespace db {
class Table;
}

namespace merge {

// The installed template every new address file is copied from.
inline constexpr const char* ADDRESSTEMPLATE = "address.str";
// The default address file, opened through MAILDATA.
inline constexpr const char* DEFAULTADDRESSFILE = "maildata.dbf";

// The names (as on disk, with extension) of the data folder's "*.dbf" tables that open
// read-only and pass the address file test (ADDRESSFILEPROBLEM). A table that another user
// holds exclusively is listed when its header has the twelve fields, TYPE to LIST, and its
// name is added to `inUse` too. Left out, with its name and the message that refuses it in
// `refused` (when given) so a list can still show it: a table whose header has the twelve
// fields but fails the test, and a file that will not open, however it is damaged, unless
// what can be read of its header shows a table of other fields.
QStringList ADDRESSFILES(QStringList* inUse = nullptr, QMap<QString, QString>* refused = nullptr);

// Empty when the open table `t` is an address file: the twelve fields of the address
// record, "TYPE" first and "LIST" last, each of its type and width; else the message that
// refuses it, naming the field at fault.
QString ADDRESSFILEPROBLEM(const db::Table& t);

// The new-file name rule: trimmed, with ".dbf" appended unless it already ends in ".dbf"
// in any letter case ("clients" -> "clients.dbf", "list.txt" -> "list.txt.dbf").
QString NEWFILENAME(const QString& typed);
// TRUE when `name` (after the rule) names a file directly in the data folder: not empty
// and without "/", "\" or "..".
bool VALIDFILENAME(const QString& name);
// TRUE when a file of that name exists in the data folder (letter case ignored).
bool ADDRESSFILEEXISTS(const QString& name);

// Makes the address file `name` (a name after the rule) in `folder` (empty: the data
// folder) as a copy of the structure and undeleted records of `source` (a path), opened
// read-only. Nothing is made, and FALSE returned with `error`, when a file of that name
// exists, the source does not open or is no address file, or the copy fails.
bool MAKEADDRESSFILE(const QString& name, const QString& source, QString* error = nullptr,
                     const QString& folder = QString());
// The path of the installed template in the data folder.
QString TEMPLATEPATH();

// Why `folder` (empty: the data folder) cannot be written, a read-only share or medium, in the
// words the table engine uses: "the folder <folder> cannot be written (<reason>)". Empty when
// it can. Making, erasing and renaming refuse with it before anything is asked.
QString FOLDERWRITEREFUSAL(const QString& folder = QString());

// Erases the ".dbf" file `name` of the data folder; FALSE, with `error`, when it does not
// exist, is in use elsewhere or cannot be removed.
bool ERASEADDRESSFILE(const QString& name, QString* error = nullptr);

// Renames the data folder's file `name` to `newName` (a name after the rule) in the same
// folder; FALSE with `error` when the new name is not valid, names another existing file,
// or the file is in use elsewhere or cannot be renamed. `badName` tells the first two apart:
// TRUE when the new name is the user's to change.
bool RENAMEADDRESSFILE(const QString& name, const QString& newName, QString* error = nullptr,
                       bool* badName = nullptr);

}  // namespace merge
