/*
 * Builds a complete till inside a test and takes it down again. The constructor prepares the
 * process, writes the program folder and its ini text, then loads the skin into the application
 * object. Start brings the managers up in three phases, and the seed helpers, which write through
 * the data manager, come after it. Log lines arrive through a callback and gather in a list
 * guarded by a mutex, so tests can read them while other threads log. Stop undoes the set-up in
 * reverse, with the log manager last.
 */
#include "cashier/tests/support/till_env.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "cashier/base/cashier_resources.h"
#include "cashier/shell/cashier_app.h"
#include "cashier/shell/manager_registry.h"
#include "data/data_manager.h"
#include "data/records/business.h"
#include "data/records/cashier.h"
#include "data/records/station.h"
#include "data/records/user.h"
#include "data/settings.h"
#include "data/tests/data_test_env.h"
#include "foundation/framework/config_manager.h"
#include "foundation/framework/log_manager.h"
#include "platform/ui/window_marks.h"
#include "platform/ui/windows_ui.h"
#include "skin/api/engine_exports.h"
#include "testing/file_helpers.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {

namespace {

constexpr char kScreen[] = "headless:1024x768";

// The font file is named before the screen opens, because fontconfig reads FONTCONFIG_FILE when it
// initialises. Both steps happen once per process; later TillEnv objects share the same screen.
void PrepareProcess() {
  static std::once_flag once;
  std::call_once(once, [] {
    setenv("FONTCONFIG_FILE", CASHIER_SKIN_FONTS_CONF, 1);
    pelk::testing::OpenTestScreen(kScreen);
  });
}

}  // namespace

pelk::testing::FakeCloud& Cloud() {
  static pelk::testing::FakeCloud* cloud = new pelk::testing::FakeCloud();  // lives until the program ends
  return *cloud;
}

bool HaveMysql() { return pelk::datatest::HaveMysql(); }

// Binding with sin_port left at zero lets the kernel pick an unused port, and getsockname reads
// back which one. The socket is closed before returning, so the port is not held for the caller.
// Returns 0 when a socket call fails.
int FreeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof(addr);
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    port = ntohs(addr.sin_port);
  ::close(fd);
  return port;
}

// Time is measured on the steady clock, not the screen's virtual one. The condition is tested
// after each pump and before the deadline, so it is tested at least once even with ms = 0. The 5
// ms sleep leaves time for the worker threads.
bool PumpUntil(const std::function<bool()>& condition, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    pelk::testing::Pump();
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TillEnv::TillEnv(TillOptions options) : options_(std::move(options)) {
  PrepareProcess();
  // The mark folder is a setting outside this object; the destructor sets it back to the empty
  // string.
  ui::SetWindowMarkFolder(folder_.NativePath("marks"));
  std::error_code ec;
  // Links the skin packages into the folder instead of copying them. The error code overload turns
  // a failure into a failed expectation, not an exception.
  std::filesystem::create_directory_symlink(CASHIER_SKIN_PACKAGES, folder_.NativePath("skin"), ec);
  EXPECT_FALSE(ec) << ec.message();

  apiPort_ = FreeLoopbackPort();
  const std::string cloud = options_.cloudBase.empty() ? Cloud().HttpBase() : options_.cloudBase;
  std::string database = "[database]\nmodule=sqlite\n";
  if (options_.mysql) {
    using pelk::datatest::Env;
    // A till's tables left by an earlier run would be read as this one's.
    pelk::datatest::ClearMysqlDatabase();
    database = "[database]\nmodule=mysql\n[mysql]\nhost=" + Env("PELK_MYSQL_HOST") + ":" +
               Env("PELK_MYSQL_PORT") + "\ndb=" + Env("PELK_MYSQL_DATABASE") +
               "\nuser=" + Env("PELK_MYSQL_USER") + "\npwd=" + Env("PELK_MYSQL_PASSWORD") + "\n";
  }
  const std::string ini = database + "[pelkun]\nsyncBaseurl=" + cloud +
                          "\n[pelkapi]\nip=127.0.0.1\nport=" + std::to_string(apiPort_) + "\n" +
                          options_.extraIni;
  EXPECT_TRUE(pelk::testing::WriteFile(IniPath(), ini));

  RegisterCashierResources();
  if (options_.withApp) {
    app_ = std::make_unique<CPelkCashierApp>();
    void* skin = nullptr;
    EXPECT_TRUE(LoadCashierSkin(&skin));
    // The application object keeps the skin handle from here on; Stop fetches it from there to
    // unload it.
    app_->SetSkin(skin);
  }
}

TillEnv::~TillEnv() {
  Stop();
  ui::SetWindowMarkFolder("");
}

std::string TillEnv::IniPath() const { return folder_.NativePath("pelkdesk.ini"); }

void* TillEnv::Skin() const { return app_ ? app_->GetSkin() : nullptr; }

CDataManager& TillEnv::Data() { return *CDataManager::GetInstance(); }

// started_ is set before anything is created, so Stop also cleans up after a start that failed
// halfway. Zero means success; the first other code ends the start.
DWORD TillEnv::Start() {
  started_ = true;
  if (const DWORD ret = CreateManagers("TillEnv::Start")) return ret;
  // The log row is read only after CreateManagers, and the callback is added before the managers
  // are initialised, so lines written during initialisation are recorded too.
  if (auto* log = static_cast<CLogManager*>(ManagerRegistry[MANAGER_ROW_LOG].pInstance.get()))
    logCallback_ = log->AddLogCallback(&TillEnv::OnLog, this);
  if (const DWORD ret = InitializeManagers("TillEnv::Start")) return ret;
  return StartupManagers("TillEnv::Start");
}

// Can be called again: started_ and app_ are reset on the first pass, so the destructor's call
// after an explicit Stop skips the managers and the skin.
void TillEnv::Stop() {
  if (started_) {
    started_ = false;
    StopManagers("TillEnv::Stop");
  }
  if (app_) {
    // The handle is read and unloaded before SetSkin(nullptr) drops it, and the engine is cleaned
    // up only after its skin is gone.
    if (void* skin = app_->GetSkin()) qvsUnloadSkin(skin);
    app_->SetSkin(nullptr);
    qvsCleanup();
    app_.reset();
  }
  StopLogManager();
  logCallback_ = 0;
  // Runs messages still queued by the shutdown here, not in the middle of the next test.
  pelk::testing::Pump();
}

// self is the TillEnv passed to AddLogCallback. Null strings become empty ones, since a
// std::wstring must not be built from a null pointer.
int TillEnv::OnLog(void* self, char level, LPCWSTR tag, const void*, LPCWSTR function, int, LPCWSTR text) {
  auto* env = static_cast<TillEnv*>(self);
  std::lock_guard<std::mutex> lock(env->logMutex_);
  env->log_.push_back({level, tag ? tag : L"", function ? function : L"", text ? text : L""});
  return 0;
}

std::vector<LogLine> TillEnv::Log() {
  std::lock_guard<std::mutex> lock(logMutex_);
  return log_;
}

std::vector<LogLine> TillEnv::TakeLog() {
  std::lock_guard<std::mutex> lock(logMutex_);
  // Moving from the vector leaves log_ empty, so the next call returns only newer lines.
  return std::move(log_);
}

bool TillEnv::Logged(const std::wstring& text) {
  std::lock_guard<std::mutex> lock(logMutex_);
  for (const LogLine& line : log_)
    if (line.text.find(text) != std::wstring::npos) return true;
  return false;
}

UINT TillEnv::AddBusiness(LPCWSTR username, LPCWSTR name, UINT uid) {
  CBusiness business;
  business.bUsername = username;
  business.bName = name;
  business.bUid = uid;
  // The mask covers the columns except id; the id returned below is read from the record after the
  // add.
  business.m_ullMask = BusinessCol::kAll & ~BusinessCol::id;
  EXPECT_EQ(Data().AddBusiness(business), 0u);
  EXPECT_EQ(Data().SetSettingStr(nullptr, SETTING_BUSINESS_USERNAME, username), 0u);
  return business.id;
}

UINT TillEnv::AddStation(UINT bid, LPCWSTR name, LPCWSTR display, bool current) {
  CStation station;
  station.InitStation(bid);
  station.sName = name;
  station.sDisplay = display;
  station.m_ullMask = StationCol::kAll & ~StationCol::id;
  EXPECT_EQ(Data().AddStation(station), 0u);
  // The configuration names the station by name, not by id or display text.
  if (current) {
    EXPECT_EQ(CConfigManager::GetInstance()->SetStr(INI_STATION_NAME, name), 0u);
  }
  return station.id;
}

UINT TillEnv::AddCashier(UINT bid, UINT sid, LPCWSTR name, bool current,
                         const std::function<void(CCashier&)>& adjust) {
  CCashier cashier;
  cashier.InitCashier(bid, sid);
  cashier.cName = name;
  cashier.cUpdated = 1;
  // adjust runs after the defaults, so it can override cUpdated, but before the mask is set, so a
  // mask it sets is replaced. The configuration below takes the guid as adjust left it.
  if (adjust) adjust(cashier);
  cashier.m_ullMask = CashierCol::kAll & ~CashierCol::id;
  EXPECT_EQ(Data().AddCashier(cashier), 0u);
  if (current) {
    EXPECT_EQ(CConfigManager::GetInstance()->SetStr(INI_CASHIER_GUID, cashier.cGuid), 0u);
  }
  return cashier.id;
}

UINT TillEnv::AddEmployee(UINT bid, LPCWSTR username, LPCWSTR number, LPCWSTR password) {
  CUser user;
  user.uBusinessId = bid;
  user.uUsername = username;
  user.uEmployeeNumber = number;
  user.uSalt = L"0123456789abcdef0123456789abcdef";
  // The salt is set first because the hash is made from it; both are stored in the row.
  user.uPassword = CUser::HashPassword(user.uSalt, password);
  user.m_ullMask = UserCol::kAll & ~UserCol::id;
  EXPECT_EQ(Data().AddUser(user), 0u);
  return user.id;
}

void TillEnv::MarkSynced(UINT bid, LONG when) {
  // This setting is stored under the business id, unlike the username setting in AddBusiness,
  // which passes a null business.
  EXPECT_EQ(Data().SetSettingLong(&bid, SETTING_SYNC_LAST_SYNC_SUCCESS_TIME, when), 0u);
}

TillEnv::Workstation TillEnv::AddWorkstation() {
  // The order matters: the station needs the business id, and the cashier needs both ids.
  Workstation w{};
  w.bid = AddBusiness(L"demo");
  MarkSynced(w.bid);
  w.sid = AddStation(w.bid, L"front", L"前台");
  w.cid = AddCashier(w.bid, w.sid, L"till-1");
  w.uid = AddEmployee(w.bid, L"clerk", L"E01", L"1234");
  return w;
}

}  // namespace cashier::tilltest
