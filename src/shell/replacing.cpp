#include "shell/replacing.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

#include "files/filespec.h"

namespace shell {

namespace {
std::function<bool(const QString&)>& hookRef() {
  static std::function<bool(const QString&)> hook;
  return hook;
}

QString nameOf(const QString& path) { return QFileInfo(path).fileName(); }

// POSIX rename replaces an existing target in one step (QFile::rename refuses to).
bool renameOver(const QString& from, const QString& to) {
  return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A second name for `path`: a hard link keeps the very file, bytes and dates alike;
// where links are not possible, a copy that keeps the date.
bool keepPrevious(const QString& path, const QString& keep) {
  QFile::remove(keep);
  if (::link(QFile::encodeName(path).constData(), QFile::encodeName(keep).constData()) == 0) return true;
  return files::copyFileReplacing(path, keep);
}
}  // namespace

void setFailureInjection(std::function<bool(const QString& step)> hook) { hookRef() = std::move(hook); }

bool injectedFailure(const QString& step) { return hookRef() && hookRef()(step); }

void ReplacementSet::copy(const QString& source, const QString& target) {
  items_.push_back({source, target, false, {}, {}, false});
}

void ReplacementSet::move(const QString& source, const QString& target) {
  items_.push_back({source, target, true, {}, {}, false});
}

bool ReplacementSet::commit() {
  // 1. Every new file complete beside its target.
  for (Item& it : items_) {
    if (it.moved) {
      it.staged = it.source;
      if (!QFileInfo(it.source).isFile()) return discard(), false;
      continue;
    }
    it.staged = it.target + QStringLiteral(".new~");
    if (injectedFailure(QStringLiteral("write ") + nameOf(it.target)) ||
        !files::copyFileReplacing(it.source, it.staged)) {
      QFile::remove(it.staged);
      return discard(), false;
    }
  }
  // 2. The previous files kept until every target is replaced.
  for (Item& it : items_) {
    if (!QFileInfo(it.target).isFile()) continue;
    it.previous = it.target + QStringLiteral(".old~");
    if (injectedFailure(QStringLiteral("keep ") + nameOf(it.target)) || !keepPrevious(it.target, it.previous)) {
      QFile::remove(it.previous);
      it.previous.clear();
      return discard(), false;
    }
  }
  // 3. The renames; one that fails puts back those before it.
  for (Item& it : items_) {
    if (injectedFailure(QStringLiteral("rename ") + nameOf(it.target)) || !renameOver(it.staged, it.target)) {
      rollBack();
      return discard(), false;
    }
    it.replaced = true;
  }
  for (Item& it : items_)
    if (!it.previous.isEmpty()) QFile::remove(it.previous);
  items_.clear();
  return true;
}

void ReplacementSet::rollBack() {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (!it->replaced) continue;
    // A moved work file goes back to its own name, so the next attempt finds it.
    bool back = it->moved ? renameOver(it->target, it->source) : QFile::remove(it->target);
    if (!it->previous.isEmpty()) back = renameOver(it->previous, it->target) && back;
    if (back) {
      it->previous.clear();
      it->replaced = false;
    }
  }
}

void ReplacementSet::discard() {
  for (Item& it : items_) {
    if (!it.moved && !it.staged.isEmpty()) QFile::remove(it.staged);
    // A previous file that could not be put back stays: it may be the only copy left.
    if (!it.previous.isEmpty() && !it.replaced) QFile::remove(it.previous);
  }
  items_.clear();
}

}  // namespace shell
