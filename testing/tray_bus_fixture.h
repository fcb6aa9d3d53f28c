// A private D-Bus session bus for tray tests, and a stand-in desktop on it:
// a StatusNotifierWatcher and a notification server, which a real panel
// would provide. The bus daemon runs in a temp folder and is always stopped.
#pragma once

#include <gio/gio.h>
#include <sys/types.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tray_test {

class PrivateBus {
 public:
  PrivateBus() = default;
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;
  ~PrivateBus();

  // Starts dbus-daemon and points DBUS_SESSION_BUS_ADDRESS at it.
  bool Start(std::string* error);
  const std::string& address() const { return address_; }

 private:
  std::string folder_;
  std::string address_;
  std::string previousAddress_;
  bool hadAddress_ = false;
  pid_t pid_ = -1;
};

struct Notification {
  std::string summary;
  std::string body;
  guint32 replaces = 0;
};

class FakeDesktop {
 public:
  FakeDesktop(bool watcher, bool notifications);
  FakeDesktop(const FakeDesktop&) = delete;
  FakeDesktop& operator=(const FakeDesktop&) = delete;
  ~FakeDesktop();

  bool ok() const { return connection_ != nullptr; }
  std::vector<std::string> Registered();
  std::vector<Notification> Notifications();

  // Calls on the bus as a host does (from the calling thread).
  // A property of the item at the bus name; null when it cannot be read.
  GVariant* ItemProperty(const std::string& name, const char* property);
  // The title of the item's tool tip; "<none>" when it cannot be read.
  std::string ItemTip(const std::string& name);
  bool CallItem(const std::string& name, const char* method, int x, int y);
  bool HasOwner(const std::string& name);

 private:
  void RunOnThread(const std::function<void()>& fn);
  static void OnMethod(GDBusConnection*, const gchar*, const gchar*, const gchar* interface,
                       const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                       gpointer data);

  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  std::thread thread_;
  GDBusConnection* connection_ = nullptr;
  std::vector<guint> registrations_;
  std::mutex lock_;
  std::vector<std::string> registered_;
  std::vector<Notification> notifications_;
  guint32 nextId_ = 1;
};

}  // namespace tray_test
