/*
 * Keeps drawn text runs in one mutex-guarded vector, in recording order; an atomic switch lets
 * recording return without locking while it is off, and switching off drops the runs nobody took.
 */
#include "platform/gdi/draw_journal.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace gdi {
namespace {

std::atomic<bool> gEnabled{false};
std::mutex gLock;
std::vector<TextRun> gRuns;

}  // namespace

void EnableDrawJournal(bool on) {
  gEnabled = on;
  if (!on) {
    std::lock_guard<std::mutex> lock(gLock);
    gRuns.clear();
  }
}

bool DrawJournalEnabled() { return gEnabled; }

std::vector<TextRun> TakeDrawJournal() {
  std::lock_guard<std::mutex> lock(gLock);
  return std::exchange(gRuns, {});
}

void RecordTextRun(TextRun run) {
  if (!gEnabled) return;
  std::lock_guard<std::mutex> lock(gLock);
  gRuns.push_back(std::move(run));
}

}  // namespace gdi
