/*
 * Holds posted source messages in one process-wide deque. PostMessage appends to the back and
 * wakes the current thread's Qt dispatcher. PeekMessage pops from the front, ReturnMessages pushes
 * messages back in front, and RemoveMessages filters by sender. The deque has no lock of its own.
 */
#include "twain/message.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <deque>

namespace twain {

namespace {
std::deque<MSG>& queue() {
  static std::deque<MSG> q;
  return q;
}
}  // namespace

void PostMessage(const void* hwnd, unsigned message) {
  queue().push_back(MSG{hwnd, message});
  if (auto* d = QAbstractEventDispatcher::instance(QThread::currentThread())) d->wakeUp();
}

bool PeekMessage(MSG& msg) {
  if (queue().empty()) return false;
  msg = queue().front();
  queue().pop_front();
  return true;
}

void ReturnMessages(const std::vector<MSG>& messages) {
  // Pushing in reverse keeps the returned messages in their original order, ahead of anything
  // posted since.
  for (auto it = messages.rbegin(); it != messages.rend(); ++it) queue().push_front(*it);
}

void RemoveMessages(const void* hwnd) {
  auto& q = queue();
  for (auto it = q.begin(); it != q.end();) it = it->hwnd == hwnd ? q.erase(it) : it + 1;
}

}  // namespace twain
