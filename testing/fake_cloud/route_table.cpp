/*
 * Answers requests from a map keyed by the exact (method, path) pair; the setters create a route
 * on first use, and one mutex guards the map, the unrouted list and the listener. Answer picks its
 * source under that mutex and runs callbacks after releasing it.
 */
#include "testing/fake_cloud/route_table.h"

namespace pelk::testing {

void RouteTable::Queue(const std::string& method, const std::string& path, ScriptedReply reply) {
  std::lock_guard lock(mutex_);
  routes_[{method, path}].queued.push_back(std::move(reply));
}

void RouteTable::SetDefault(const std::string& method, const std::string& path, ScriptedReply reply) {
  std::lock_guard lock(mutex_);
  routes_[{method, path}].fallback = std::move(reply);
}

void RouteTable::SetHandler(const std::string& method, const std::string& path, RouteHandler handler) {
  std::lock_guard lock(mutex_);
  routes_[{method, path}].handler = std::move(handler);
}

void RouteTable::Clear() {
  // Drops the routes with their queues, handlers and defaults; the unrouted list and the listener
  // stay.
  std::lock_guard lock(mutex_);
  routes_.clear();
}

ScriptedReply RouteTable::Answer(const RecordedRequest& request) {
  RouteHandler handler;
  std::function<void(const std::string&)> listener;
  {
    std::lock_guard lock(mutex_);
    auto it = routes_.find({request.method, request.path});
    if (it != routes_.end()) {
      Route& route = it->second;
      if (!route.queued.empty()) {
        ScriptedReply reply = std::move(route.queued.front());
        route.queued.pop_front();
        return reply;
      }
      // A known route with an empty queue and neither handler nor default also gives 404, but is
      // not recorded as unrouted.
      if (!route.handler) return route.fallback.value_or(ScriptedReply::Status(404));
      // Copied, so the call below stays valid if another thread replaces the handler or clears the
      // table meanwhile.
      handler = route.handler;
    } else {
      unrouted_.push_back(request.method + " " + request.path);
      listener = unroutedListener_;
    }
  }
  if (handler) return handler(request);
  if (listener) listener(request.method + " " + request.path);
  return ScriptedReply::Status(404);
}

std::vector<std::string> RouteTable::Unrouted() const {
  std::lock_guard lock(mutex_);
  return unrouted_;
}

void RouteTable::OnUnrouted(std::function<void(const std::string&)> listener) {
  std::lock_guard lock(mutex_);
  unroutedListener_ = std::move(listener);
}

}  // namespace pelk::testing
