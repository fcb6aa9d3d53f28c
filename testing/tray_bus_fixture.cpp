/*
 * Runs a dbus-daemon for a test and puts a fake tray host and notification server on it.
 * PrivateBus::Start has to succeed before a FakeDesktop is made, because the desktop finds the bus
 * through the environment variable that Start sets. FakeDesktop owns a thread with its own GLib
 * context, where OnMethod records incoming calls; the getters copy the records out under the same
 * mutex. Calls to an item go out on the same connection, but from the caller's thread, which
 * blocks until a reply, an error or the timeout.
 */
#include "testing/tray_bus_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>

#include "platform/ui/controls/context_call.h"

extern char** environ;

namespace tray_test {
namespace {

// GDBus checks incoming calls against this description, so OnMethod sees just the methods and
// argument types named here. The order of the Notify arguments matters, as OnMethod picks them by
// index.
const char kDesktopXml[] = R"xml(<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
  </interface>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
  </interface>
</node>)xml";

// Parsed once, on first use, and never freed, so the interface descriptions looked up in it stay
// valid for each FakeDesktop.
GDBusNodeInfo* DesktopNode() {
  static GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kDesktopXml, nullptr);
  return node;
}

}  // namespace

// The folder and the process id go into members as soon as they exist, so after a failure the
// destructor can still stop the daemon and remove the folder.
bool PrivateBus::Start(std::string* error) {
  char folder[] = "/tmp/traybus-XXXXXX";
  // mkdtemp replaces the X characters in place, so the template must be a writable array.
  if (mkdtemp(folder) == nullptr) {
    *error = "no temp folder";
    return false;
  }
  folder_ = folder;
  const std::string config = folder_ + "/bus.conf";
  {
    // The inner scope closes the stream, so the whole configuration is on disk before the daemon
    // reads it.
    std::ofstream out(config);
    out << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type><listen>unix:path="
        << folder_ << "/bus</listen><auth>EXTERNAL</auth>"
        << "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
  }
  int out[2];
  if (pipe(out) != 0) {
    *error = "no pipe";
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The daemon's standard output becomes the pipe, because --print-address writes there.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string log = folder_ + "/daemon.log";  // its complaints stay out of the test's output
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const std::string configArg = "--config-file=" + config;
  // With --nofork the daemon stays in the spawned process, so pid_ is the one the destructor has
  // to signal and wait for.
  char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>(configArg.c_str()),
                  const_cast<char*>("--nofork"), const_cast<char*>("--print-address"), nullptr};
  const int spawned = posix_spawnp(&pid_, "dbus-daemon", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops its write end; otherwise the read below would hang, not see end of file, when
  // the daemon exits without printing a line.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    // After a failed spawn the value of pid_ is unspecified, and the destructor signals any
    // positive one.
    pid_ = -1;
    *error = "dbus-daemon did not start";
    return false;
  }
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
  close(out[0]);
  if (line.empty()) {
    *error = "dbus-daemon printed no address";
    return false;
  }
  address_ = line;
  // The old value is copied before setenv, which may invalidate the pointer getenv returned.
  if (const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
    hadAddress_ = true;
    previousAddress_ = previous;
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
  return true;
}

// Waits for the daemon to end before removing the folder that holds its socket and log.
PrivateBus::~PrivateBus() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  if (hadAddress_) {
    setenv("DBUS_SESSION_BUS_ADDRESS", previousAddress_.c_str(), 1);
  } else {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  if (!folder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
}

FakeDesktop::FakeDesktop(bool watcher, bool notifications)
    : context_(g_main_context_new()), loop_(g_main_loop_new(context_, FALSE)) {
  std::promise<void> started;
  thread_ = std::thread([this, &started] {
    // GDBus delivers method calls to the thread-default context of the thread that registers an
    // object, so this context must be the default here before anything is registered.
    g_main_context_push_thread_default(context_);
    g_main_context_acquire(context_);
    started.set_value();
    g_main_loop_run(loop_);
    g_main_context_release(context_);
    g_main_context_pop_thread_default(context_);
  });
  // Returns once the new thread owns the context, so the work below cannot find it unowned.
  started.get_future().wait();
  RunOnThread([&] {
    // A connection of its own (not the shared one), as each test has its own bus.
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    connection_ = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    g_free(address);
    // Leaves connection_ null, which ok() reports; the thread and its loop still run until the
    // destructor.
    if (connection_ == nullptr) return;
    // Keeps the end of the bus daemon from ending the test program too.
    g_dbus_connection_set_exit_on_close(connection_, FALSE);
    static const GDBusInterfaceVTable vtable = {&FakeDesktop::OnMethod, nullptr, nullptr, {}};
    auto serve = [&](const char* name, const char* path, const char* interface) {
      // The object is registered before its name is requested, so a client that sees the name
      // appear finds the object already there.
      registrations_.push_back(g_dbus_connection_register_object(
          connection_, path, g_dbus_node_info_lookup_interface(DesktopNode(), interface), &vtable, this,
          nullptr, nullptr));
      GVariant* owned = g_dbus_connection_call_sync(
          connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
          g_variant_new("(su)", name, 4u), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
      if (owned != nullptr) g_variant_unref(owned);
    };
    if (watcher)
      serve("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher");
    if (notifications) {
      serve("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
            "org.freedesktop.Notifications");
    }
  });
}

FakeDesktop::~FakeDesktop() {
  // Unregistering on the thread that runs OnMethod means no call can be halfway through while the
  // objects go away.
  RunOnThread([this] {
    if (connection_ == nullptr) return;
    for (guint r : registrations_) g_dbus_connection_unregister_object(connection_, r);
    g_dbus_connection_close_sync(connection_, nullptr, nullptr);
    g_object_unref(connection_);
    connection_ = nullptr;
  });
  // The loop has to quit before the join, and the context and loop are released only after the
  // thread has stopped using them.
  g_main_loop_quit(loop_);
  thread_.join();
  g_main_loop_unref(loop_);
  g_main_context_unref(context_);
}

void FakeDesktop::RunOnThread(const std::function<void()>& fn) {
  ui::internal::CallOnContextThread(context_, fn);
}

// Runs on the context thread. Each branch answers the invocation, since the caller would otherwise
// wait until its timeout.
void FakeDesktop::OnMethod(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                           GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
  auto* self = static_cast<FakeDesktop*>(data);
  const std::string m = method;
  std::lock_guard<std::mutex> lock(self->lock_);
  if (m == "RegisterStatusNotifierItem") {
    const gchar* service = nullptr;
    // The & in the format borrows the string from parameters, so it is copied into the vector
    // before the call returns.
    g_variant_get(parameters, "(&s)", &service);
    self->registered_.push_back(service);
    g_dbus_method_invocation_return_value(invocation, nullptr);
  } else if (m == "Notify") {
    Notification n;
    const gchar* summary = nullptr;
    const gchar* body = nullptr;
    // Index 1 is the id to replace, 3 the summary and 4 the body; the other arguments are not
    // recorded.
    g_variant_get_child(parameters, 1, "u", &n.replaces);
    g_variant_get_child(parameters, 3, "&s", &summary);
    g_variant_get_child(parameters, 4, "&s", &body);
    n.summary = summary;
    n.body = body;
    self->notifications_.push_back(n);
    // A replacing call gets its own id back, a new one the next number. Two new notifications get
    // 1 and 2; replacing 1 then answers 1, and the next new one gets 3.
    g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(u)", n.replaces != 0 ? n.replaces : self->nextId_++));
  } else {
    // CloseNotification ends up here: it gets an empty reply and leaves the recorded notifications
    // as they are.
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }
}

std::vector<std::string> FakeDesktop::Registered() {
  std::lock_guard<std::mutex> lock(lock_);
  return registered_;
}

std::vector<Notification> FakeDesktop::Notifications() {
  std::lock_guard<std::mutex> lock(lock_);
  return notifications_;
}

// Returns a reference that the caller must release with g_variant_unref. The wait is limited to
// 5000 ms.
GVariant* FakeDesktop::ItemProperty(const std::string& name, const char* property) {
  GVariant* answer = g_dbus_connection_call_sync(
      connection_, name.c_str(), "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get",
      g_variant_new("(ss)", "org.kde.StatusNotifierItem", property), G_VARIANT_TYPE("(v)"),
      G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
  if (answer == nullptr) return nullptr;
  GVariant* value = nullptr;
  // Unpacks the variant into a reference of its own, so it outlives the reply released next.
  g_variant_get(answer, "(v)", &value);
  g_variant_unref(answer);
  return value;
}

std::string FakeDesktop::ItemTip(const std::string& name) {
  GVariant* tip = ItemProperty(name, "ToolTip");
  if (tip == nullptr) return "<none>";
  const gchar* text = nullptr;
  g_variant_get_child(tip, 2, "&s", &text);
  // The text points into tip, so it is copied before tip is released.
  std::string out = text;
  g_variant_unref(tip);
  return out;
}

// True means that the item replied without an error; the content of the reply is ignored.
bool FakeDesktop::CallItem(const std::string& name, const char* method, int x, int y) {
  GVariant* answer = g_dbus_connection_call_sync(
      connection_, name.c_str(), "/StatusNotifierItem", "org.kde.StatusNotifierItem", method,
      g_variant_new("(ii)", x, y), nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
  if (answer == nullptr) return false;
  g_variant_unref(answer);
  return true;
}

// Asks the bus itself; a failed call also gives false, so false alone does not prove that the name
// is free.
bool FakeDesktop::HasOwner(const std::string& name) {
  GVariant* answer =
      g_dbus_connection_call_sync(connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                  "org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", name.c_str()),
                                  G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
  if (answer == nullptr) return false;
  gboolean has = FALSE;
  g_variant_get(answer, "(b)", &has);
  g_variant_unref(answer);
  return has != FALSE;
}

}  // namespace tray_test
