// Which reply the fake cloud gives to a request: per (method, path) route a
// queue of scripted replies, then an optional handler, then the route's
// default reply (404 with an empty body until set). Unknown routes get 404,
// and are kept as "METHOD path" so a test or the demo can say what the till
// asked for that nothing answers.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testing/fake_cloud/recorded_request.h"
#include "testing/fake_cloud/scripted_reply.h"

namespace pelk::testing {

using RouteHandler = std::function<ScriptedReply(const RecordedRequest&)>;

class RouteTable {
 public:
  void Queue(const std::string& method, const std::string& path, ScriptedReply reply);
  void SetDefault(const std::string& method, const std::string& path, ScriptedReply reply);
  void SetHandler(const std::string& method, const std::string& path, RouteHandler handler);
  void Clear();

  // Takes the next queued reply of the request's route, or asks its handler,
  // or gives its default. Thread-safe; the handler runs outside the lock so it
  // may itself use the table.
  ScriptedReply Answer(const RecordedRequest& request);

  // The requests that found no route, as "METHOD path", in arrival order.
  std::vector<std::string> Unrouted() const;
  // Called (outside the lock, on the serving thread) with each such "METHOD path" as it arrives.
  void OnUnrouted(std::function<void(const std::string&)> listener);

 private:
  struct Route {
    std::deque<ScriptedReply> queued;
    RouteHandler handler;
    std::optional<ScriptedReply> fallback;
  };
  using Key = std::pair<std::string, std::string>;

  mutable std::mutex mutex_;
  std::map<Key, Route> routes_;
  std::vector<std::string> unrouted_;
  std::function<void(const std::string&)> unroutedListener_;
};

}  // namespace pelk::testing
