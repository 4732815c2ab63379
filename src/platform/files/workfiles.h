#pragma once
// Work files: what a job writes in full beside the file it makes, and then renames into place
// (a table, its memo file, an index, a PDF file). Their hidden names carry the writing process,
// ".stn<pid>-<n>-<base>.<ext>", so a start can tell the work files of a run that was killed
// from those of a copy of the program that is running now on the same folder.

#include <QString>
#include <QStringList>

namespace files {

// A name for a work file of this process in the folder of `path`, unique within the process.
QString workFileBeside(const QString& path, const QString& ext);

// Removes from `folder` the work files whose process has ended; those of a running process
// stay. Returns the names removed.
QStringList removeDeadWorkFiles(const QString& folder);

}  // namespace files
