#include "platform/ui/controls/context_call.h"

#include <condition_variable>
#include <list>
#include <mutex>

namespace ui::internal {
namespace {

struct Call {
  GMainContext* context;
  const std::function<void()>* fn;
  bool done = false;
};

// The calls not yet run, of every context; kept for the life of the process,
// as the threads that run them are.
struct Pending {
  std::mutex lock;
  std::condition_variable ended;
  std::list<Call*> calls;
};

Pending& Shared() {
  static auto* pending = new Pending;
  return *pending;
}

// On the context's thread: runs the calls waiting for this context.
gboolean RunCalls(gpointer data) {
  auto* context = static_cast<GMainContext*>(data);
  Pending& p = Shared();
  std::unique_lock<std::mutex> guard(p.lock);
  for (auto it = p.calls.begin(); it != p.calls.end();) {
    if ((*it)->context != context) {
      ++it;
      continue;
    }
    Call* call = *it;
    p.calls.erase(it);
    guard.unlock();
    (*call->fn)();
    guard.lock();
    call->done = true;
    p.ended.notify_all();
    it = p.calls.begin();  // the list may have changed meanwhile
  }
  return G_SOURCE_REMOVE;
}

}  // namespace

void CallOnContextThread(GMainContext* context, const std::function<void()>& fn) {
  if (g_main_context_is_owner(context)) {
    fn();
    return;
  }
  Pending& p = Shared();
  Call call{context, &fn};
  {
    std::lock_guard<std::mutex> guard(p.lock);
    p.calls.push_back(&call);
  }
  g_main_context_invoke(context, RunCalls, context);
  std::unique_lock<std::mutex> guard(p.lock);
  p.ended.wait(guard, [&call] { return call.done; });
}

}  // namespace ui::internal
