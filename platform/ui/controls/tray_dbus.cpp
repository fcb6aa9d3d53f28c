// The notification-area icon on D-Bus: each icon has its own connection to
// the session bus, owns the name org.kde.StatusNotifierItem-<pid>-<n>,
// exports /StatusNotifierItem and registers with the StatusNotifierWatcher.
//
// Hosts' method calls and property reads run on the tray's own thread (a GLib
// main loop); clicks are posted to the icon's window, so its thread handles
// them. Calls that wait for an answer (registering, balloons) are made on the
// caller's thread, which keeps the tray thread free to answer the host.
#include <gio/gio.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

#include "platform/ui/controls/context_call.h"
#include "platform/ui/controls/tray_internal.h"
#include "platform/win/codepage.h"

namespace ui::internal {
namespace {

const char kItemPath[] = "/StatusNotifierItem";
const char kItemInterface[] = "org.kde.StatusNotifierItem";
// GDBus checks incoming calls and property reads against this description before the handlers run.
// An argument list here must therefore match what OnMethod unpacks, and a new property that is not
// a string needs its own branch in OnProperty.
const char kIntrospection[] = R"xml(<node>
  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="OverlayIconName" type="s" access="read"/>
    <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionIconName" type="s" access="read"/>
    <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionMovieName" type="s" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
    <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
    <signal name="NewTitle"/>
    <signal name="NewIcon"/>
    <signal name="NewToolTip"/>
    <signal name="NewStatus"><arg name="status" type="s"/></signal>
  </interface>
</node>)xml";

// The tray's thread: a GLib main loop on its own context, started on first use
// and kept for the life of the process.
class TrayThread {
 public:
  // The object is never deleted, so the detached thread can go on using the context and the loop
  // while the process exits.
  static TrayThread& Get() {
    static auto* thread = new TrayThread;
    return *thread;
  }

  // Runs fn on the tray thread and waits for it.
  void Run(const std::function<void()>& fn) { CallOnContextThread(context_, fn); }

 private:
  // Returns only once the new thread has made the context its thread default and acquired it. The
  // thread default matters because GDBus delivers an object's calls to the context that was the
  // default where the object was registered.
  TrayThread() : context_(g_main_context_new()), loop_(g_main_loop_new(context_, FALSE)) {
    std::promise<void> started;
    std::future<void> ready = started.get_future();
    // The thread owns the context before anyone hands it work, so work never
    // runs on the caller instead.
    std::thread([this, &started] {
      g_main_context_push_thread_default(context_);
      g_main_context_acquire(context_);
      started.set_value();
      g_main_loop_run(loop_);
    }).detach();
    ready.wait();
  }

  GMainContext* context_;
  GMainLoop* loop_;
};

// The lookup returns a pointer into the parsed node, so the node is built once and kept; all icons
// register with the same description.
GDBusInterfaceInfo* ItemInterface() {
  static GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  return node != nullptr ? g_dbus_node_info_lookup_interface(node, kItemInterface) : nullptr;
}

std::string ProgramName() {
  char path[4096];
  // readlink writes no terminator, hence the byte held back for it. A link to /usr/bin/app gives
  // "app"; when the link cannot be read, a fixed name takes its place.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "till";
  path[n] = '\0';
  const char* slash = std::strrchr(path, '/');
  return slash != nullptr ? slash + 1 : path;
}

// Builds the array of width, height and bytes that the property type asks for. Without pixels the
// array has no elements, rather than one image of size 0. The bytes are copied into the variant,
// so it stays valid after OnProperty lets go of the lock.
GVariant* Pixmaps(const TrayState& s) {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE("a(iiay)"));
  if (!s.iconArgb.empty()) {
    GVariant* bytes =
        g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, s.iconArgb.data(), s.iconArgb.size(), sizeof(BYTE));
    // The @ makes the builder take the finished byte array as it is.
    g_variant_builder_add(&builder, "(ii@ay)", s.iconWidth, s.iconHeight, bytes);
  }
  return g_variant_builder_end(&builder);
}

GVariant* EmptyPixmaps() { return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0); }

// Mouse message pairs for the host's calls.
struct Click {
  UINT down;
  UINT up;
  UINT after;  // version 3 and later: what follows the release (0: nothing)
};

// Maps a host's call to the messages a real mouse click would give. Scroll has no entry, so it
// returns false and leaves *click as it was.
bool ClickFor(const char* method, Click* click) {
  if (std::strcmp(method, "Activate") == 0) {
    *click = Click{WM_LBUTTONDOWN, WM_LBUTTONUP, NIN_SELECT};
  } else if (std::strcmp(method, "SecondaryActivate") == 0) {
    *click = Click{WM_MBUTTONDOWN, WM_MBUTTONUP, 0};
  } else if (std::strcmp(method, "ContextMenu") == 0) {
    *click = Click{WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU};
  } else {
    return false;
  }
  return true;
}

// The message layout depends on the version the program asked for. From version 4 on, wParam packs
// the host's coordinates and lParam the code and the icon id, 16 bits each: x 100 and y 20 give
// wParam 0x00140064. Before that, wParam is the id, lParam is the bare code, and the coordinates
// are dropped.
void PostCallback(const TrayState& s, UINT code, int x, int y) {
  if (s.version >= NOTIFYICON_VERSION_4) {
    PostMessageW(s.hwnd, s.callbackMessage, MAKEWPARAM(x, y), MAKELPARAM(code, s.id));
  } else {
    PostMessageW(s.hwnd, s.callbackMessage, s.id, code);
  }
}

}  // namespace

// One icon's presence on the bus. Start must succeed before Update or Balloon is called, since
// both use the connection without testing it; ExportTrayIcon hands out only objects that have
// started. Callers write the shared state and the tray thread reads it through a reference of its
// own.
class TrayExport {
 public:
  // What the tray thread reads; lives as long as the bus registration.
  struct Shared {
    // Guards state. The id is set before the object is registered and does not change afterwards,
    // so Balloon reads it without the lock.
    std::mutex lock;
    TrayState state;
    std::string id;
  };

  // Also cleans up after a Start that stopped halfway, so it tests how far that got. Unregistering
  // runs on the tray thread, where the handlers run, so it cannot fall in the middle of one.
  // Closing the connection then makes the bus release the name.
  ~TrayExport() {
    if (connection_ == nullptr) return;
    if (registration_ != 0) {
      GDBusConnection* c = connection_;
      const guint r = registration_;
      TrayThread::Get().Run([c, r] { g_dbus_connection_unregister_object(c, r); });
    }
    g_dbus_connection_close_sync(connection_, nullptr, nullptr);
    g_object_unref(connection_);
  }

  // The order of the steps matters: the object is exported before the name is requested, and the
  // watcher is told last, because a host may read the properties as soon as the item is announced.
  // A failed step returns at once and leaves what was made so far to the destructor.
  bool Start(const TrayState& state) {
    static std::atomic<int> counter{0};
    shared_ = std::make_shared<Shared>();
    shared_->state = state;
    shared_->id = ProgramName();
    GError* error = nullptr;
    // A connection made from the address is separate from the process-wide one that g_bus_get
    // shares, so the destructor can close it without cutting off other users of the bus.
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (address == nullptr) return Fail(error);
    connection_ = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    g_free(address);
    if (connection_ == nullptr) return Fail(error);
    // With exit-on-close set, GDBus would end the process when the bus goes away; the program
    // should outlive its icon.
    g_dbus_connection_set_exit_on_close(connection_, FALSE);

    // Registering on the tray thread is what makes OnMethod and OnProperty run there. The lambda
    // may refer to the local error because Run waits for it.
    TrayThread::Get().Run([this, &error] {
      static const GDBusInterfaceVTable vtable = {
          &TrayExport::OnMethod, &TrayExport::OnProperty, nullptr, {}};
      // The registration gets its own heap-held reference to the shared state, released by the
      // callback below, so the handlers do not depend on the lifetime of this object.
      registration_ = g_dbus_connection_register_object(
          connection_, kItemPath, ItemInterface(), &vtable, new std::shared_ptr<Shared>(shared_),
          [](gpointer p) { delete static_cast<std::shared_ptr<Shared>*>(p); }, &error);
    });
    if (registration_ == 0) return Fail(error);

    // The counter is shared by all icons of the process: in process 4242 the second icon to get
    // this far is org.kde.StatusNotifierItem-4242-2.
    name_ = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    GVariant* owned = g_dbus_connection_call_sync(
        connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", name_.c_str(), 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
        &error);
    if (owned == nullptr) return Fail(error);
    g_variant_unref(owned);
    // Without a watcher on the bus this call fails, and Start with it, because no host would learn
    // of the icon. The timeout of -1 is GDBus's default, so the caller can be held up here for a
    // while.
    GVariant* registered = g_dbus_connection_call_sync(
        connection_, "org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
        "org.kde.StatusNotifierWatcher", "RegisterStatusNotifierItem", g_variant_new("(s)", name_.c_str()),
        nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
    if (registered == nullptr) return Fail(error);
    g_variant_unref(registered);
    return true;
  }

  void Update(const TrayState& state, bool icon, bool tip, bool status) {
    {
      // The new state has to be in place before a signal goes out: NewIcon, NewToolTip and
      // NewTitle carry no data, and hosts react by reading the properties again. With all three
      // flags false only the state is replaced, which is how a new version number reaches
      // OnMethod.
      std::lock_guard<std::mutex> lock(shared_->lock);
      shared_->state = state;
    }
    if (icon) Emit("NewIcon", nullptr);
    // Title is made from the tip as well, so a new tip changes both properties.
    if (tip) {
      Emit("NewToolTip", nullptr);
      Emit("NewTitle", nullptr);
    }
    if (status) Emit("NewStatus", g_variant_new("(s)", state.hidden ? "Passive" : "Active"));
  }

  bool Balloon(const std::wstring& title, const std::wstring& text, DWORD infoFlags, UINT timeoutMs) {
    GError* error = nullptr;
    if (text.empty()) {
      // With no balloon on record there is nothing to close, and that counts as success.
      if (notification_ == 0) return true;
      GVariant* closed = g_dbus_connection_call_sync(
          connection_, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
          "org.freedesktop.Notifications", "CloseNotification", g_variant_new("(u)", notification_), nullptr,
          G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
      // Cleared even if the call failed, so the next balloon asks for a new notification instead
      // of replacing an old id.
      notification_ = 0;
      if (closed == nullptr) return Fail(error);
      g_variant_unref(closed);
      return true;
    }
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    // Errors are sent as critical (2), everything else as normal (1).
    const guchar urgency = (infoFlags & NIIF_ICON_MASK) == NIIF_ERROR ? 2 : 1;
    g_variant_builder_add(&hints, "{sv}", "urgency", g_variant_new_byte(urgency));
    const char* icon = (infoFlags & NIIF_ICON_MASK) == NIIF_ERROR     ? "dialog-error"
                       : (infoFlags & NIIF_ICON_MASK) == NIIF_WARNING ? "dialog-warning"
                       : (infoFlags & NIIF_ICON_MASK) == NIIF_INFO    ? "dialog-information"
                                                                      : "";
    const std::string summary = win::ToUtf8(title);
    const std::string body = win::ToUtf8(text);
    // For the server -1 means its own default time, while 0 would mean that the balloon never
    // expires, so a timeout of 0 is turned into -1.
    const gint32 timeout = timeoutMs == 0 ? -1 : static_cast<gint32>(timeoutMs);
    // Passing the last id asks the server to replace that notification, and 0 asks for a new one;
    // the id in the answer is kept for the next call. The null is an empty list of actions, and
    // g_variant_new uses up the hints builder.
    GVariant* answer = g_dbus_connection_call_sync(
        connection_, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
        "org.freedesktop.Notifications", "Notify",
        g_variant_new("(susssasa{sv}i)", shared_->id.c_str(), notification_, icon, summary.c_str(),
                      body.c_str(), nullptr, &hints, timeout),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
    if (answer == nullptr) return Fail(error);
    g_variant_get(answer, "(u)", &notification_);
    g_variant_unref(answer);
    return true;
  }

 private:
  // Frees error, which may be null, and returns false so that callers can return its result
  // directly. Whatever the cause, the last error is the same.
  static bool Fail(GError* error) {
    if (error != nullptr) g_error_free(error);
    SetLastError(ERROR_NOT_SUPPORTED);
    return false;
  }

  void Emit(const char* signal, GVariant* args) {
    // The null destination makes this a broadcast, so any host that listens gets it. The result is
    // not checked: a lost signal does not fail the update.
    g_dbus_connection_emit_signal(connection_, nullptr, kItemPath, kItemInterface, signal, args, nullptr);
  }

  static void OnMethod(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                       GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    auto& shared = *static_cast<std::shared_ptr<Shared>*>(data);
    Click click{};
    // Scroll fails this test, which also keeps its integer and string from being unpacked as two
    // integers. It still gets the empty reply below, so the host is not left waiting.
    if (ClickFor(method, &click)) {
      gint32 x = 0;
      gint32 y = 0;
      g_variant_get(parameters, "(ii)", &x, &y);
      TrayState s;
      {
        // Works on a copy, so the lock is not held while messages are posted.
        std::lock_guard<std::mutex> lock(shared->lock);
        s = shared->state;
      }
      if (s.callbackMessage != 0) {
        PostCallback(s, click.down, x, y);
        PostCallback(s, click.up, x, y);
        // For Activate, a version 3 icon gets WM_LBUTTONDOWN, WM_LBUTTONUP and then NIN_SELECT; a
        // version 0 icon gets the first two.
        if (s.version >= NOTIFYICON_VERSION && click.after != 0) PostCallback(s, click.after, x, y);
      }
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }

  static GVariant* OnProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                              const gchar* property, GError**, gpointer data) {
    auto& shared = *static_cast<std::shared_ptr<Shared>*>(data);
    // Held until the value is built, because s refers to the shared state and is not a copy.
    std::lock_guard<std::mutex> lock(shared->lock);
    const TrayState& s = shared->state;
    const std::string tip = win::ToUtf8(s.tip);
    const std::string_view p = property;
    if (p == "Category") return g_variant_new_string("ApplicationStatus");
    if (p == "Id") return g_variant_new_string(shared->id.c_str());
    if (p == "Title") return g_variant_new_string(tip.empty() ? shared->id.c_str() : tip.c_str());
    if (p == "Status") return g_variant_new_string(s.hidden ? "Passive" : "Active");
    if (p == "WindowId") return g_variant_new_int32(0);
    if (p == "IconPixmap") return Pixmaps(s);
    if (p == "OverlayIconPixmap" || p == "AttentionIconPixmap") return EmptyPixmaps();
    // The tip goes into the title field; the icon name, the pixmaps and the description stay
    // empty.
    if (p == "ToolTip") return g_variant_new("(s@a(iiay)ss)", "", EmptyPixmaps(), tip.c_str(), "");
    // False tells hosts that the item handles activation itself, so clicks come as calls to
    // Activate and ContextMenu rather than opening a menu exported on the bus.
    if (p == "ItemIsMenu") return g_variant_new_boolean(FALSE);
    if (p == "Menu") return g_variant_new_object_path("/NO_DBUSMENU");
    return g_variant_new_string("");  // the icon, overlay and attention names and the movie
  }

  std::shared_ptr<Shared> shared_;
  GDBusConnection* connection_ = nullptr;
  // GDBus never gives out 0 as a registration id, so 0 means not registered.
  guint registration_ = 0;
  std::string name_;
  // The server's id of the last balloon, or 0. Only Balloon uses it, and the lock in Shared does
  // not cover it, so calls to Balloon on one icon must not overlap.
  guint32 notification_ = 0;
};

std::shared_ptr<TrayExport> ExportTrayIcon(const TrayState& state) {
  auto item = std::make_shared<TrayExport>();
  // On failure the half-started object is destroyed here, and its destructor undoes the steps that
  // succeeded.
  if (!item->Start(state)) return nullptr;
  return item;
}

void UpdateTrayIcon(TrayExport& item, const TrayState& state, bool icon, bool tip, bool status) {
  item.Update(state, icon, tip, status);
}

bool ShowTrayBalloon(TrayExport& item, const std::wstring& title, const std::wstring& text, DWORD infoFlags,
                     UINT timeoutMs) {
  return item.Balloon(title, text, infoFlags, timeoutMs);
}

}  // namespace ui::internal
