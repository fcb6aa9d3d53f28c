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
  std::lock_guard lock(mutex_);
  routes_.clear();
}

ScriptedReply RouteTable::Answer(const RecordedRequest& request) {
  RouteHandler handler;
  {
    std::lock_guard lock(mutex_);
    auto it = routes_.find({request.method, request.path});
    if (it == routes_.end()) return ScriptedReply::Status(404);
    Route& route = it->second;
    if (!route.queued.empty()) {
      ScriptedReply reply = std::move(route.queued.front());
      route.queued.pop_front();
      return reply;
    }
    if (!route.handler) return route.fallback.value_or(ScriptedReply::Status(404));
    handler = route.handler;
  }
  return handler(request);
}

}  // namespace pelk::testing
