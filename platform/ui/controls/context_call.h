// Internal: a call run on the thread that runs a GLib main context's loop.
#pragma once

#include <glib.h>

#include <functional>

namespace ui::internal {

// Runs fn on the thread that owns context and returns once it has run (at
// once on the caller's thread when that owns it). The call is handed over in
// a list under a std::mutex and GLib only wakes the loop: GLib's own locks are
// invisible to ThreadSanitizer, which then saw everything the call touches as
// raced between the two threads.
void CallOnContextThread(GMainContext* context, const std::function<void()>& fn);

}  // namespace ui::internal
