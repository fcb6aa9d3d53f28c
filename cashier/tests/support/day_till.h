// A shop's day at the till, for the day test: the real pelkcashier started
// from its own program folder on the test program's private X server, with
// the demo cloud and a fake chat server in this process, the private CUPS and
// the real printer program. The test drives it with XTest clicks and keys
// only; where things are on the screen comes from the till's own skin laid
// out here, what the till did from its database (read on a connection of
// this process), its log, the cloud, the chat server and the printed PDFs.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cashier/skin_ids/skin_window_ids.h"
#include "cashier/tests/support/e2e_faces.h"
#include "cashier/tests/support/e2e_make_run.h"
#include "cashier/tests/support/e2e_screen.h"
#include "platform/win/types.h"
#include "testing/screen_image.h"

namespace pelk::testing {
class DemoShop;
class FakeCloud;
class FakeChatServer;
class TempProgramFolder;
class XvfbServer;
}  // namespace pelk::testing

namespace tray_test {
class FakeDesktop;
class PrivateBus;
}  // namespace tray_test

namespace cashier::daytest {

using namespace std::chrono_literals;
using e2etest::SkinLayout;

// The middle of a rectangle: where a finger taps it.
inline POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

struct DayOptions {
  // The till's database on the private MariaDB instead of SQLite.
  bool mysql = false;
  // The till started as `make run` starts it: this script (tools/run-main) run on a build folder of
  // the day's own, whose demo cloud, chat server and print server are processes of their own. The
  // shop in this process then only names the demo's accounts, and Queue() is the private print
  // server's queue, whose bills land as PDF files in Dir()/printed.
  std::string runMain;
};

// The till's database seen from the test: its own connection (the SQLite
// file, or the private MariaDB), for reading what the till stored.
class DayDatabase {
 public:
  DayDatabase(bool mysql, const std::string& sqliteFile);
  ~DayDatabase();
  DayDatabase(const DayDatabase&) = delete;
  DayDatabase& operator=(const DayDatabase&) = delete;

  // Every row of the query, each column as text (NULL as ""); empty when
  // none, with *ok false (and the test failed) when the query failed.
  std::vector<std::vector<std::wstring>> Rows(const std::wstring& sql, bool* ok = nullptr);
  // The first column of the first row as a number; -1 when there is none.
  long long Number(const std::wstring& sql);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// An order of the day as the steps made it, for the checks of the later steps.
struct DayOrder {
  std::wstring number;  // oNumber as the till shows it (empty when not known)
  LONG total = 0;       // what the customer owes (fen)
  bool cancelled = false;
  // Amounts paid by kind (the kind's name as the payment summary prints it).
  std::map<std::wstring, LONG> paid;
  int lines = 0;  // order lines (set-meal sub lines not counted)
};

// What the day did so far.
struct DayLedger {
  std::vector<DayOrder> orders;
  // Expected change of products' salable stock over the day (product id -> change).
  std::map<UINT, int> stockChange;
  // Members registered during the day (their mobiles).
  std::vector<std::string> members;
};

class DayTill {
 public:
  // Generous bound of every wait: CI machines are loaded.
  static constexpr std::chrono::milliseconds kBound = 60s;

  explicit DayTill(DayOptions options = {});
  // Ends a still running till (SIGTERM) and keeps its story in the test output on failures.
  ~DayTill();
  DayTill(const DayTill&) = delete;
  DayTill& operator=(const DayTill&) = delete;

  // False (with the test failed) when something around the till could not be set up.
  bool Ready() const { return ready_; }
  bool Mysql() const { return options_.mysql; }

  // The program folder (the till's files, its pelkdesk.ini, pelkdesk.db on SQLite, its log).
  const std::string& Dir() const;
  // With runMain, the build folder that holds it (and bin/, the build's programs) and what the script
  // said so far.
  std::string Build() const;
  std::string RunMainOutput() const;
  // Sets key=value in a section of the till's pelkdesk.ini (before the till starts, or
  // while it is stopped): what a shop's installer or technician puts there.
  bool SetIni(const std::string& section, const std::string& key, const std::string& value);

  // The demo cloud in this process (plain HTTP on loopback) and its shop.
  pelk::testing::FakeCloud& Cloud() { return *cloud_; }
  pelk::testing::DemoShop& Shop() { return *shop_; }
  // The chat server the till's [ecim] section names.
  pelk::testing::FakeChatServer& Chat() { return *chat_; }
  // The desktop session the till runs in: a private session bus with a stand-in panel (the
  // notification-area host and the notification server).
  tray_test::FakeDesktop& Desktop() { return *desktop_; }
  // The tool tip of the till's notification-area icon; empty when it has none.
  std::string TrayTip();
  // The private CUPS queue the shop prints on.
  const std::string& Queue() const { return queue_; }
  // The loopback port of the till's local HTTP API.
  int ApiPort() const { return apiPort_; }

  // The till process: started as a shop starts it (no arguments, from its folder).
  // Starts the till; with run-main, `env` adds to its environment (e.g. "DEMO=new").
  bool StartTill(const std::vector<std::string>& env = {});
  bool Alive();
  // Waits for the till to end by itself (the user quit it); its exit code, -1 when it did not end.
  int WaitExit(std::chrono::milliseconds bound = kBound);
  // Ends it with SIGTERM; the exit code.
  int Terminate();
  e2etest::TillLog& Log() { return *log_; }
  // The till's output and the tail of its log, for failure messages.
  std::string Story() const;

  // The X screen and the hands on it. Clicks leave the pointer in the screen's
  // bottom-right corner, so no hover stays in the next picture. A click at the
  // spot of the last one waits out the double-click time first, as a cashier
  // does: the till takes a press made sooner on a window that came since for
  // the second tap of a double tap, and drops it.
  pelk::testing::XvfbServer& X() { return *x_; }
  pelk::testing::ScreenImage Screen() const;
  void Click(POINT screen);
  void DoubleClick(POINT screen);
  // Press and release of an X keysym (XK_Return, XK_F6, XK_Escape, ...).
  void Key(uint32_t keysym);
  // Printable ASCII as a keyboard (or a bar-code scanner) types it.
  void Type(const std::string& text);
  // Clicks into the rectangle (screen coordinates) and types; true once the
  // area shows something new.
  bool TypeInto(const RECT& field, const std::string& text);
  // The whole screen kept as "day-<name>.png" in PELK_SCREENSHOT_DIR.
  void Shot(const std::string& name) const;

  // Checks done() every few milliseconds until it holds or the bound is over;
  // false early when the till ended.
  bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds bound = kBound);
  // Until two pictures of the area a moment apart are alike (the drawing settled).
  bool WaitStill(const RECT& area, std::chrono::milliseconds bound = kBound);
  // Until the area shows something else than `before`, its picture taken before an action: what the
  // action brought is drawn there. A still screen alone does not say so on a loaded machine, where the
  // till may not have drawn anything yet.
  bool WaitChanged(const RECT& area, const pelk::testing::ScreenImage& before,
                   std::chrono::milliseconds bound = kBound);
  // A log line holding the text, after the lines there were at the mark.
  void MarkLog();
  bool WaitLogged(const std::string& text, std::chrono::milliseconds bound = kBound);

  // Where things are. The skin is the till's own packages, laid out here on a
  // headless screen of the X screen's size.
  void* Skin() const;
  // The skin window laid out at its own size (made once, kept).
  SkinLayout& Layout(const skin_ids::SkinWindowIds& ids);
  // The top-level windows shown now (screen coordinates, bottom first).
  std::vector<RECT> Windows() const;
  // The newest shown top-level window of the skin window's size, once there is one and its
  // drawing settled.
  std::optional<RECT> WaitWindow(const skin_ids::SkinWindowIds& ids,
                                 std::chrono::milliseconds bound = kBound);
  // Until the keyboard focus is in the top-level window standing at `window` (keys go there then).
  bool WaitFocus(const RECT& window, std::chrono::milliseconds bound = kBound);
  // An element of a skin window standing at `window` on the screen (screen coordinates).
  std::optional<RECT> ElementAt(const skin_ids::SkinWindowIds& ids, const RECT& window, const wchar_t* path,
                                const wchar_t* panel = nullptr);
  // A control of a skin window standing at `window` on the screen, found by its id in the window laid
  // out here at that size.
  RECT ControlAt(const skin_ids::SkinWindowIds& ids, const RECT& window, int id);
  // The main window (the largest top-level window) and the panel its views fill, on the screen.
  RECT MainWindow();
  RECT ViewPanel();
  // An element of a view (a skin laid out at the panel's size), on the screen.
  std::optional<RECT> ViewElement(const skin_ids::SkinWindowIds& ids, const wchar_t* path,
                                  const wchar_t* panel = nullptr);
  // A control of a view (by its id), on the screen.
  std::optional<RECT> ViewControl(const skin_ids::SkinWindowIds& ids, int id);
  // An element of the main window, on the screen.
  std::optional<RECT> MainElement(const wchar_t* path, const wchar_t* panel = nullptr);

  // The texts of the `count` print jobs the private CUPS received after job number `mark`
  // (pelk::testing::LastCupsJobNumber() taken before the action), once each is whole; fewer when
  // they did not all come within the bound.
  std::vector<std::string> PrintedSince(int mark, int count, std::chrono::milliseconds bound = kBound);
  // The number of print jobs after `mark` so far.
  int JobsSince(int mark) const;

  // The till's database, read by the test.
  DayDatabase& Db();

  // What the day did, kept for the later steps.
  DayLedger& Ledger() { return ledger_; }

 private:
  void WaitFloatMessageAway(POINT screen);
  // Waits out the double-click time since the last press when it was near the spot.
  void WaitOutLastPress(POINT screen);
  // The view's skin laid out at the panel's size; its window's top-left is the panel's.
  SkinLayout& ViewLayout(const skin_ids::SkinWindowIds& ids);

  DayOptions options_;
  bool ready_ = false;
  std::unique_ptr<pelk::testing::TempProgramFolder> folder_;
  std::string dir_;
  std::unique_ptr<pelk::testing::FakeCloud> cloud_;
  std::unique_ptr<pelk::testing::DemoShop> shop_;
  std::unique_ptr<pelk::testing::FakeChatServer> chat_;
  std::unique_ptr<tray_test::PrivateBus> bus_;
  std::unique_ptr<tray_test::FakeDesktop> desktop_;
  std::unique_ptr<e2etest::ChildProcess> till_;
  std::unique_ptr<e2etest::TillLog> log_;
  std::unique_ptr<DayDatabase> db_;
  std::map<const skin_ids::SkinWindowIds*, std::unique_ptr<SkinLayout>> layouts_;
  std::map<const skin_ids::SkinWindowIds*, std::unique_ptr<SkinLayout>> viewLayouts_;
  pelk::testing::XvfbServer* x_ = nullptr;
  std::string queue_;
  int apiPort_ = 0;
  size_t logMark_ = 0;
  POINT lastPress_{-1000, -1000};
  DayLedger ledger_;
};

// The steps of the day, in their order. Each fails the test (gtest
// assertions) when the till does not do what a shop needs; a step that
// cannot go on returns early with a fatal failure.
void FirstStart(DayTill& day);  // 1: the wizard on an empty database, the log-in panel, a cashier logs in
// The wizard's other way: the business account, then a new station and a new till made by its steps
// four and five under these names, the log-in panel, a cashier logs in. `env` as for StartTill.
void FirstStartNewTill(DayTill& day, const std::string& station, const std::string& till,
                       const std::vector<std::string>& env = {});
// The main window standing at `main` on the screen as its faces: the log-in panel and the working
// area (the views' part left out).
e2etest::Faces MainFaces(DayTill& day, const RECT& main);
// The log-in panel shown: the shop's first employee logs in (the main window then shows the working area).
void LogIn(DayTill& day);
// Whether the main window comes to show the panel (the log-in panel mainwnd::kOffline, the working area).
::testing::AssertionResult MainShows(DayTill& day, const wchar_t* panel);
// Empties the log-in panel's user name field (the till fills it with the name it remembers).
void ClearUserName(DayTill& day);
void SetUpPrinting(DayTill& day);   //    the bill and kitchen printers the shop uses
void CounterSales(DayTill& day);    // 2: three orders at the counter, their bills
void TableService(DayTill& day);    // 3: a table with a tablet and the till ordering, paid and freed
void OnlineOrder(DayTill& day);     // 4: an online order from the chat server, accepted and printed
void BackOffice(DayTill& day);      // 5: a cancel, a member registered and recharged, stock edited
void PaymentSummary(DayTill& day);  // 6: the payment summary printed, its totals the day's payments
void SyncDay(DayTill& day);         // 7: the sync view uploads every order of the day once
void RestartTill(DayTill& day);     // 8: log-out, quit, start again: log-in panel, the day's orders listed
void CheckDayStored(DayTill& day);  //    the database holds exactly the day's rows

// The order view with a new order in it, as a cashier starts a sale: the tool bar's "点单", then
// "新订单"; an order left open is put aside (its notice confirmed).
void StartNewOrder(DayTill& day);

// The order view's touch panel showing the products of that top category (its button clicked).
::testing::AssertionResult ShowCategory(DayTill& day, const wchar_t* name);

// Whether PELK_DAY_STEPS (a list of step numbers or names, for working on a few steps) asks for
// the step; with no list, every step is.
bool DayStepWanted(const char* number, const char* name);
// While working on later steps without the counter sales: two quick cash sales, so the day has
// orders (only when the counter step is left out and the day has none yet).
void SalesWhenCounterLeftOut(DayTill& day);

// An in-store EAN-13 of the demo menu (prefix 20, the dish's code) with its check digit.
std::string MenuBarcode(int code);

// A quick sale at the counter for steps that need orders (logged in, the order view shown): the bar
// code scanned, F6, no member, the cash typed on the pay view, paid. The order and the stock it took
// go into the Ledger.
void QuickCashSale(DayTill& day, const std::string& barCode, const std::string& cash);

}  // namespace cashier::daytest
