/*
 * Runs the till program on a virtual X screen with everything it talks to, and lets a test work it
 * as a cashier would: by mouse, keys, screenshots and the till's own database. The constructor
 * builds the surroundings in order and ends by writing pelkdesk.ini; StartTill then launches the
 * program from that folder. Positions come from skin layouts built in the test process, sized like
 * the real window and shifted to its place on the screen. Waits poll the screen, log or database
 * and are told whether the till still runs. Layouts, last press, log mark and database connection
 * are kept between calls.
 */
#include "cashier/tests/support/day_till.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/skin_ids/wnd_float_msg_ids.h"
#include "cashier/tests/skin_session.h"
#include "cashier/tests/support/till_env.h"
#include "chat/packet_types.h"
#include "data/tests/data_test_env.h"
#include "database/qv_data_manager.h"
#include "database/smart_query.h"
#include "platform/ui/windows_ui.h"
#include "platform/win/codepage.h"
#include "testing/cups_jobs.h"
#include "testing/fake_chat/fake_chat_server.h"
#include "testing/fake_cloud/demo_shop.h"
#include "testing/fake_cloud/fake_cloud.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"
#include "testing/tray_bus_fixture.h"
#include "testing/xvfb/program_xvfb.h"

namespace cashier::daytest {

namespace {

namespace mainwnd = skin_ids::main_window;
using pelk::testing::ScreenImage;

// Where the pointer rests between clicks: no control lies under the screen's last pixel.
constexpr POINT kRest{1023, 767};

// Builds the connect string the data manager takes for MySQL: one JSON object, with the port as a
// number and the rest as text.
std::string MysqlConnect() {
  using pelk::datatest::Env;
  Json::Value root(Json::objectValue);
  root["host"] = Env("PELK_MYSQL_HOST");
  root["port"] = std::atoi(Env("PELK_MYSQL_PORT").c_str());
  root["db"] = Env("PELK_MYSQL_DATABASE");
  root["user"] = Env("PELK_MYSQL_USER");
  root["pwd"] = Env("PELK_MYSQL_PASSWORD");
  Json::StreamWriterBuilder writer;
  // An empty indentation makes jsoncpp write the object on a single line.
  writer["indentation"] = "";
  return Json::writeString(writer, root);
}

// The till's side of the same choice of database. The SQLite file name must stay the one Db()
// opens in Dir(), or test and till would look at different files.
std::string DatabaseIni(bool mysql) {
  if (!mysql) return "[database]\nmodule=sqlite\n[sqlite]\nfile=pelkdesk.db\n";
  using pelk::datatest::Env;
  return "[database]\nmodule=mysql\n[mysql]\nhost=" + Env("PELK_MYSQL_HOST") + ":" + Env("PELK_MYSQL_PORT") +
         "\ndb=" + Env("PELK_MYSQL_DATABASE") + "\nuser=" + Env("PELK_MYSQL_USER") +
         "\npwd=" + Env("PELK_MYSQL_PASSWORD") + "\n";
}

}  // namespace

// ---------------------------------------------------------------------------
// The database seen from the test.

struct DayDatabase::Impl {
  CQVDataManager manager;
  bool ready = false;
};

// A failed start or connection adds a test failure and leaves ready false. The object can still be
// used then: Rows checks the flag and returns nothing.
DayDatabase::DayDatabase(bool mysql, const std::string& sqliteFile) : impl_(std::make_unique<Impl>()) {
  const wchar_t* module = mysql ? L"mysql" : L"sqlite";
  if (impl_->manager.Initialize(module) != 0) {
    ADD_FAILURE() << "the test's database module did not start";
    return;
  }
  const std::wstring connect = win::FromUtf8(mysql ? MysqlConnect() : sqliteFile);
  impl_->ready = impl_->manager.SetConnectString(module, connect.c_str()) == 0;
  EXPECT_TRUE(impl_->ready) << "the test's database connection";
}

DayDatabase::~DayDatabase() {
  impl_->manager.CloseAllDBInfo();
  impl_->manager.Cleanup();
}

// Runs a SELECT and returns each row's columns as text. An empty result can mean no rows or a
// failure; ok tells them apart, since it is set to false at once and to true only on the last
// step.
std::vector<std::vector<std::wstring>> DayDatabase::Rows(const std::wstring& sql, bool* ok) {
  std::vector<std::vector<std::wstring>> rows;
  if (ok) *ok = false;
  void* info = impl_->ready ? impl_->manager.GetThreadInfo() : nullptr;
  if (info == nullptr) {
    ADD_FAILURE() << "no connection to the till's database";
    return rows;
  }
  CDBSmartQuery query(L"DayDatabase::Rows", info);
  const DWORD ret = query.Select(sql.c_str());
  // No matching row is a valid answer: the read loop is skipped and the caller gets an empty list
  // with ok true.
  if (ret != QVDB_OK && ret != QVDB_NO_ROW) {
    ADD_FAILURE() << "the query failed (" << ret << "): " << win::ToUtf8(sql);
    return rows;
  }
  // The columns are those named before FROM: counted by reading until a column is refused
  // would depend on the back end, so the query's own list is counted.
  std::wstring head = sql.substr(0, sql.find(L" FROM "));
  // Only commas outside parentheses separate columns: "SELECT COALESCE(rOrderId, 0)" has its comma
  // at depth 1 and counts as one column, "SELECT id, pName" as two. The list ends at the first "
  // FROM ", so the statement needs that word in capitals with a space on both sides.
  int columns = 1, depth = 0;
  for (wchar_t c : head) {
    if (c == L'(') ++depth;
    if (c == L')') --depth;
    if (c == L',' && depth == 0) ++columns;
  }
  while (ret == QVDB_OK && query.HasData()) {
    std::vector<std::wstring> row;
    for (int i = 0; i < columns; ++i) {
      CString text;
      query.GetString(i, text);
      row.emplace_back(text.GetString());
    }
    rows.push_back(std::move(row));
    if (!query.MoveNext()) break;
  }
  // A read can break off in the middle. The rows fetched so far are returned, but ok stays false
  // and the test fails.
  if (query.StepFailed()) {
    ADD_FAILURE() << "reading the rows failed: " << win::ToUtf8(sql);
    return rows;
  }
  if (ok) *ok = true;
  return rows;
}

// Returns the first column of the first row, or -1 when there is no row or the cell is empty. The
// cell must hold a whole number, as std::stoll throws on other text.
long long DayDatabase::Number(const std::wstring& sql) {
  const auto rows = Rows(sql);
  if (rows.empty() || rows[0].empty() || rows[0][0].empty()) return -1;
  return std::stoll(rows[0][0]);
}

// ---------------------------------------------------------------------------
// The till and what is around it.

DayTill::DayTill(DayOptions options) : options_(options) {
  // Each early return below leaves ready_ false; it turns true only on the last line, once all
  // parts are up.
  x_ = pelk::testing::ProgramXvfb();
  if (x_ == nullptr) {
    ADD_FAILURE() << "no X server";
    return;
  }
  const bool runMain = !options_.runMain.empty();
  if (runMain) {
    queue_ = "pelk-demo";  // run-main's private print server
  } else {
    if (!pelk::testing::UsePrivateCups()) return;
    const std::vector<std::string> queues = pelk::testing::PrivateCupsQueues();
    if (queues.empty()) {
      ADD_FAILURE() << "PELK_CUPS_QUEUES names no queue";
      return;
    }
    queue_ = queues[0];
  }
  // queue_ is filled before the engine starts, and the destructor relies on this: a non-empty
  // queue_ tells it there is an engine to stop.
  skin_tests::SkinSuite::StartEngine("headless:1024x768");

  folder_ = std::make_unique<pelk::testing::TempProgramFolder>();
  // As make run lays it out: build/till beside build/bin, the build's programs.
  dir_ = runMain ? folder_->NativePath() + "/till" : folder_->NativePath();
  std::error_code linked;
  // Only the run-main layout needs the extra level: the till's folder goes below the temporary
  // folder, and a link named bin beside it leads to the built programs. Both steps report through
  // linked, which is checked once afterwards.
  if (runMain) {
    std::filesystem::create_directories(Dir(), linked);
    if (!linked) std::filesystem::create_directory_symlink(PELK_BIN_DIR, Build() + "/bin", linked);
  }
  if (linked) {
    ADD_FAILURE() << "the build's programs: " << linked.message();
    return;
  }
  std::string cmakeSaid;
  if (!e2etest::MakeTillFolder(Dir(), &cmakeSaid)) {
    ADD_FAILURE() << "the program folder: " << cmakeSaid;
    return;
  }

  pelk::testing::DemoShopOptions shopOptions;
  // Without run-main the test itself hosts the cloud and the chat server. They must exist before
  // the ini is written, because it takes the cloud's address and the chat port from them.
  if (!runMain) {
    pelk::testing::FakeCloudOptions cloudOptions;
    cloudOptions.tls = false;
    cloud_ = std::make_unique<pelk::testing::FakeCloud>(cloudOptions);
    shopOptions.printer = queue_;      // the shop's bills and kitchen tickets go to the private CUPS
    shopOptions.messageServer = true;  // the till's chat account: its cashier logs into chat_
  }
  shop_ = std::make_unique<pelk::testing::DemoShop>(shopOptions);
  if (!runMain) {
    shop_->Serve(*cloud_);
    chat_ = std::make_unique<pelk::testing::FakeChatServer>();
    chat_->On(ECP_TYPE_KEEP_ALIVE_REQ, pelk::testing::AnswerKeepAlive());
    chat_->On(ECP_TYPE_LOGIN_REQ, pelk::testing::AnswerLogin(0, "ok"));
    chat_->On(ECP_TYPE_LOGOUT_REQ, pelk::testing::AnswerLogout(0, "success"));
  }

  // The till's session bus (inherited from this process) with a panel on it.
  bus_ = std::make_unique<tray_test::PrivateBus>();
  // The bus has to run before the desktop joins it, and both before StartTill, since the till
  // inherits the bus address from this process.
  std::string busError;
  if (!bus_->Start(&busError)) {
    ADD_FAILURE() << "the session bus: " << busError;
    return;
  }
  desktop_ = std::make_unique<tray_test::FakeDesktop>(true, true);
  if (!desktop_->ok()) {
    ADD_FAILURE() << "the stand-in desktop did not come up";
    return;
  }

  // Emptied before any start, so that orders and stock of an earlier run don't show up in this
  // one.
  if (options_.mysql) pelk::datatest::ClearMysqlDatabase();
  apiPort_ = tilltest::FreeLoopbackPort();
  // run-main adds the addresses of the cloud and the chat server it starts.
  std::string ini =
      DatabaseIni(options_.mysql) + "[pelkapi]\nip=127.0.0.1\nport=" + std::to_string(apiPort_) + "\n";
  if (!runMain)
    ini += "[pelkun]\nsyncBaseurl=" + cloud_->HttpBase() +
           "/\n[ecim]\nserver=127.0.0.1\nport=" + std::to_string(chat_->Port()) + "\n";
  if (!pelk::testing::WriteFile(Dir() + "/pelkdesk.ini", ini)) {
    ADD_FAILURE() << "writing pelkdesk.ini";
    return;
  }
  log_ = std::make_unique<e2etest::TillLog>(Dir());
  x_->Input().MoveTo(kRest.x, kRest.y);
  ready_ = true;
}

// The till is ended first, while the screen, bus and servers it uses still exist. The screenshot
// must come before that, or the failed state would be gone from the screen. The layouts are built
// on the engine's skin, so they are dropped before the engine stops.
DayTill::~DayTill() {
  if (till_ && till_->Running()) {
    if (::testing::Test::HasFailure()) x_->Screenshot().SaveShot("day-failed-screen.png");
    till_->Terminate(30000);
  }
  db_.reset();
  desktop_.reset();
  bus_.reset();
  viewLayouts_.clear();
  layouts_.clear();
  if (x_ != nullptr && !queue_.empty()) skin_tests::SkinSuite::StopEngine();
}

const std::string& DayTill::Dir() const { return dir_; }

std::string DayTill::Build() const { return folder_->NativePath(); }

std::string DayTill::RunMainOutput() const {
  std::string text;
  for (const std::string& line : pelk::testing::ReadLines(Build() + "/run-main.out")) text += line + "\n";
  return text;
}

// Sets one key by rewriting the file line by line, leaving other lines as they are. A known key is
// replaced in place, a missing key is added at the end of its section, and a missing section is
// appended with the key. Section and key must match exactly, with no spaces around the equals
// sign.
bool DayTill::SetIni(const std::string& section, const std::string& key, const std::string& value) {
  const std::string path = Dir() + "/pelkdesk.ini";
  std::vector<std::string> lines = pelk::testing::ReadLines(path);
  const std::string head = "[" + section + "]";
  bool inside = false, seen = false, done = false;
  std::string out;
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] == '[') {
      // The next header ends the wanted section without the key having turned up, so it is
      // inserted here, before that header is copied.
      if (inside && !done) out += key + "=" + value + "\n", done = true;
      inside = line == head;
      seen = seen || inside;
    } else if (inside && line.rfind(key + "=", 0) == 0) {
      if (!done) out += key + "=" + value + "\n", done = true;
      // Skips copying the old line. A second line with the same key in the section is dropped too,
      // as done is already set.
      continue;
    }
    out += line + "\n";
  }
  if (!seen) out += head + "\n";
  // Reached when the section is new or is the last one in the file; in both cases the end of the
  // file belongs to it.
  if (!done) out += key + "=" + value + "\n";
  return pelk::testing::WriteFile(path, out);
}

// Reads the tip of the item registered last. No item and an item without a tip both give an empty
// string.
std::string DayTill::TrayTip() {
  const std::vector<std::string> items = desktop_->Registered();
  if (items.empty()) return {};
  const std::string tip = desktop_->ItemTip(items.back());
  return tip == "<none>" ? std::string() : tip;
}

// The env entries reach the program only through run-main; a directly started till gets just its
// folder. A reference obtained from Db() before this call is no longer valid after it.
bool DayTill::StartTill(const std::vector<std::string>& env) {
  // A start may begin on a new database file (DEMO=new removes the old one): connect afresh.
  db_.reset();
  std::vector<std::string> runEnv{"DEMO_PRINTER=private"};
  runEnv.insert(runEnv.end(), env.begin(), env.end());
  till_ = options_.runMain.empty() ? e2etest::StartTill(Dir())
                                   : e2etest::StartRunMain(options_.runMain, Build(), Dir(), runEnv);
  return till_->Started();
}

bool DayTill::Alive() { return till_ != nullptr && till_->Running(); }

// Waits for the process to end, so it calls the shared wait directly, without the Alive check that
// the member WaitFor passes along. Returns -1 when no till was started or the time ran out.
int DayTill::WaitExit(std::chrono::milliseconds bound) {
  if (!till_) return -1;
  if (!e2etest::WaitFor([&] { return !till_->Running(); }, bound)) return -1;
  return till_->ExitCode();
}

int DayTill::Terminate() { return till_ ? till_->Terminate(60000) : -1; }

// Text to attach to a failure: the program's output and the last 60 log lines. With 100 lines the
// loop starts at index 40; with 60 or fewer it starts at 0, which also keeps the unsigned
// subtraction from wrapping.
std::string DayTill::Story() const {
  std::string tail;
  if (log_) {
    const std::vector<std::string> lines = log_->Lines();
    for (size_t i = lines.size() > 60 ? lines.size() - 60 : 0; i < lines.size(); ++i) tail += lines[i] + "\n";
  }
  return "\n--- till output ---\n" + (till_ ? till_->Output() : std::string()) + "\n--- log tail ---\n" +
         tail;
}

ScreenImage DayTill::Screen() const { return x_->Screenshot(); }

// A floating message over the point would take the click meant for what lies below. Such messages
// are recognised by their window size alone. If one is still there after 20 seconds the test is
// marked failed, but the click goes ahead.
void DayTill::WaitFloatMessageAway(POINT screen) {
  const SIZE size = Layout(skin_ids::wnd_float_msg::kIds).Size();
  auto covered = [&] {
    for (const RECT& r : Windows())
      if (r.right - r.left == size.cx && r.bottom - r.top == size.cy && PtInRect(&r, screen)) return true;
    return false;
  };
  if (covered()) {
    EXPECT_TRUE(WaitFor([&] { return !covered(); }, 20s)) << "a floating message stays in the way";
  }
}

// Keeps two separate clicks on nearly the same spot from being taken as a double click. With a
// double-click time of 500 ms, the next press there waits until 750 ms after the last one. A press
// elsewhere goes out at once, but its place is still remembered for the next comparison.
void DayTill::WaitOutLastPress(POINT screen) {
  // The till's press times are when it took them: a margin for it taking the last one late.
  constexpr auto kMargin = 250ms;
  const bool near = std::abs(screen.x - lastPress_.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                    std::abs(screen.y - lastPress_.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  lastPress_ = screen;
  if (!near) return;
  std::this_thread::sleep_until(x_->Input().LastPress() + std::chrono::milliseconds(GetDoubleClickTime()) +
                                kMargin);
}

void DayTill::Click(POINT screen) {
  WaitFloatMessageAway(screen);
  WaitOutLastPress(screen);
  x_->Input().Click(screen.x, screen.y);
  // Moving the pointer away keeps hover effects out of the screenshots that later waits compare.
  x_->Input().MoveTo(kRest.x, kRest.y);
}

// The wait comes only before the pair, so that its first press doesn't join an earlier click. The
// two presses then follow each other without a pause.
void DayTill::DoubleClick(POINT screen) {
  WaitFloatMessageAway(screen);
  WaitOutLastPress(screen);
  x_->Input().MoveTo(screen.x, screen.y);
  x_->Input().Press();
  x_->Input().Release();
  x_->Input().Press();
  x_->Input().Release();
  x_->Input().MoveTo(kRest.x, kRest.y);
}

void DayTill::Key(uint32_t keysym) { x_->Input().Key(keysym); }

void DayTill::Type(const std::string& text) { x_->Input().TypeText(text); }

// Text goes in where the click puts the caret; nothing is cleared. A caller who wants to replace
// the content empties the field first, as the open-table dialog's guest count does with End and
// BackSpace.
bool DayTill::TypeInto(const RECT& field, const std::string& text) {
  const ScreenImage before = e2etest::Crop(Screen(), field);
  Click(POINT{(field.left + field.right) / 2, (field.top + field.bottom) / 2});
  Type(text);
  const bool shown = WaitChanged(field, before, 10s);
  EXPECT_TRUE(shown) << "typing into the field at (" << field.left << "," << field.top << ") showed nothing";
  return shown;
}

void DayTill::Shot(const std::string& name) const { EXPECT_TRUE(Screen().SaveShot("day-" + name + ".png")); }

bool DayTill::WaitFor(const std::function<bool()>& done, std::chrono::milliseconds bound) {
  return e2etest::WaitFor(done, bound, [&] { return Alive(); });
}

// Compares screenshots taken 250 ms apart until two in a row are equal. With pictures A, B, B the
// first round differs and the second succeeds, after about half a second. An area that has not
// begun to change also counts as still, so where an action has an effect that can be checked, wait
// for that first.
bool DayTill::WaitStill(const RECT& area, std::chrono::milliseconds bound) {
  ScreenImage last = e2etest::Crop(Screen(), area);
  return WaitFor(
      [&] {
        std::this_thread::sleep_for(250ms);
        ScreenImage now = e2etest::Crop(Screen(), area);
        const bool same = now.rgb == last.rgb;
        last = std::move(now);
        return same;
      },
      bound);
}

// One differing pixel is enough. The picture to compare with must be taken before the action, or a
// quick change is missed.
bool DayTill::WaitChanged(const RECT& area, const ScreenImage& before, std::chrono::milliseconds bound) {
  return WaitFor([&] { return e2etest::Crop(Screen(), area).rgb != before.rgb; }, bound);
}

// Call this before the action whose log line is awaited; WaitLogged searches only the lines after
// the mark.
void DayTill::MarkLog() { logMark_ = log_->Lines().size(); }

bool DayTill::WaitLogged(const std::string& text, std::chrono::milliseconds bound) {
  return WaitFor(
      [&] {
        const std::vector<std::string> lines = log_->Lines();
        // The minimum keeps the start inside the list if the log has become shorter than it was at
        // the mark.
        return std::any_of(lines.begin() + static_cast<long>(std::min(logMark_, lines.size())), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
      },
      bound);
}

void* DayTill::Skin() const { return skin_tests::SkinSuite::TillSkin(); }

// Layouts are built on first use and cached by the address of the ids, so callers must pass the
// same lasting object each time, not a copy.
SkinLayout& DayTill::Layout(const skin_ids::SkinWindowIds& ids) {
  std::unique_ptr<SkinLayout>& layout = layouts_[&ids];
  if (!layout) layout = std::make_unique<SkinLayout>(Skin(), ids);
  return *layout;
}

std::vector<RECT> DayTill::Windows() const { return e2etest::ShownTopWindows(x_->Connection()); }

// Finds a window by the size its skin layout has, searching the list from the back so that the
// last match wins. The bound applies first to the appearing and again to the drawing, so the call
// can take twice as long. A window that never comes to rest is still returned.
std::optional<RECT> DayTill::WaitWindow(const skin_ids::SkinWindowIds& ids, std::chrono::milliseconds bound) {
  const SIZE size = Layout(ids).Size();
  std::optional<RECT> found;
  WaitFor(
      [&] {
        const std::vector<RECT> shown = Windows();
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
          if (it->right - it->left == size.cx && it->bottom - it->top == size.cy) {
            found = *it;
            return true;
          }
        return false;
      },
      bound);
  // Mapped is not yet drawn: the till takes no tap on a window before the screen showed it, and a
  // cashier taps only what they see.
  if (found) WaitStill(*found, bound);
  return found;
}

bool DayTill::WaitFocus(const RECT& window, std::chrono::milliseconds bound) {
  return WaitFor(
      [&] {
        const std::optional<RECT> focus = e2etest::FocusedTopWindow(x_->Connection());
        return focus && EqualRect(&*focus, &window);
      },
      bound);
}

// Sizes the layout like the real window first, because elements can move with the window size,
// then shifts the result to the screen: an element at (10,20) in a window at (200,100) is at
// (210,120).
std::optional<RECT> DayTill::ElementAt(const skin_ids::SkinWindowIds& ids, const RECT& window,
                                       const wchar_t* path, const wchar_t* panel) {
  SkinLayout& layout = Layout(ids);
  const SIZE size{window.right - window.left, window.bottom - window.top};
  if (layout.Size().cx != size.cx || layout.Size().cy != size.cy) layout.Resize(size);
  std::optional<RECT> r = layout.Element(path, panel);
  if (r) OffsetRect(&*r, window.left, window.top);
  return r;
}

// The layout's hidden window has its own place on the screen, which must be taken off before the
// real one is added: a control at (50,60) in a layout window at (20,30), with the real window at
// (200,100), gives (230,130). The id must exist in that window.
RECT DayTill::ControlAt(const skin_ids::SkinWindowIds& ids, const RECT& window, int id) {
  SkinLayout& layout = Layout(ids);
  const SIZE size{window.right - window.left, window.bottom - window.top};
  if (layout.Size().cx != size.cx || layout.Size().cy != size.cy) layout.Resize(size);
  RECT r{}, origin{};
  GetWindowRect(GetDlgItem(layout.Hwnd(), id), &r);
  GetWindowRect(layout.Hwnd(), &origin);
  OffsetRect(&r, window.left - origin.left, window.top - origin.top);
  return r;
}

// The fallback is the whole screen, in the size the engine was started with.
RECT DayTill::MainWindow() {
  const std::optional<RECT> r = e2etest::LargestShownWindow(x_->Connection());
  return r ? *r : RECT{0, 0, 1024, 768};
}

RECT DayTill::ViewPanel() {
  const std::optional<RECT> r = MainElement(mainwnd::kMainPanel, mainwnd::kOnline);
  return r ? *r : RECT{};
}

std::optional<RECT> DayTill::MainElement(const wchar_t* path, const wchar_t* panel) {
  return ElementAt(mainwnd::kIds, MainWindow(), path, panel);
}

// View layouts are cached apart from layouts_, so fitting one to the panel never alters the size
// WaitWindow looks for. The panel is measured on each call, and the layout follows if its size has
// changed.
SkinLayout& DayTill::ViewLayout(const skin_ids::SkinWindowIds& ids) {
  const RECT view = ViewPanel();
  std::unique_ptr<SkinLayout>& layout = viewLayouts_[&ids];
  if (!layout) layout = std::make_unique<SkinLayout>(Skin(), ids);
  const SIZE size{view.right - view.left, view.bottom - view.top};
  if (layout->Size().cx != size.cx || layout->Size().cy != size.cy) layout->Resize(size);
  return *layout;
}

std::optional<RECT> DayTill::ViewElement(const skin_ids::SkinWindowIds& ids, const wchar_t* path,
                                         const wchar_t* panel) {
  std::optional<RECT> r = ViewLayout(ids).Element(path, panel);
  const RECT view = ViewPanel();
  if (r) OffsetRect(&*r, view.left, view.top);
  return r;
}

// Same shift as ControlAt, but against the view panel, and a control that doesn't exist gives
// nullopt.
std::optional<RECT> DayTill::ViewControl(const skin_ids::SkinWindowIds& ids, int id) {
  const HWND hwnd = ViewLayout(ids).Hwnd();
  const HWND control = GetDlgItem(hwnd, id);
  if (control == nullptr) return std::nullopt;
  RECT r{}, window{};
  GetWindowRect(control, &r);
  GetWindowRect(hwnd, &window);
  const RECT view = ViewPanel();
  OffsetRect(&r, view.left - window.left, view.top - window.top);
  return r;
}

// Job numbers run on from the mark: mark 7 and count 2 read jobs 8 and 9. All jobs share one
// bound, and each still gets at least 1 ms when it is used up. The first job that doesn't arrive
// ends the reading, so a result shorter than count means something is missing.
std::vector<std::string> DayTill::PrintedSince(int mark, int count, std::chrono::milliseconds bound) {
  std::vector<std::string> texts;
  const auto end = std::chrono::steady_clock::now() + bound;
  for (int n = mark + 1; n <= mark + count; ++n) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    const std::string file =
        pelk::testing::WaitForCupsJobFile(n, static_cast<int>(std::max<long>(left.count(), 1)));
    if (file.empty()) break;
    texts.push_back(pelk::testing::ReadPdfText(file));
  }
  return texts;
}

int DayTill::JobsSince(int mark) const { return pelk::testing::LastCupsJobNumber() - mark; }

// Connects on first use rather than in the constructor, since StartTill drops the connection and
// the file may be replaced at a start.
DayDatabase& DayTill::Db() {
  if (!db_) db_ = std::make_unique<DayDatabase>(options_.mysql, Dir() + "/pelkdesk.db");
  return *db_;
}

}  // namespace cashier::daytest
