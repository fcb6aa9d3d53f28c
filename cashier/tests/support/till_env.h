// A till for tests: a temporary program folder with "pelkdesk.ini" (SQLite,
// the shared fake cloud as the cloud address, a free API port), the till's
// skin packages and resources, the application object with the skin loaded,
// and the twenty managers of the till's registry started as the program
// starts them. The headless screen (virtual clock) is opened once per test
// program. Seed helpers make the rows a configured workstation has.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/cstring.h"
#include "platform/win/types.h"
#include "testing/fake_cloud/fake_cloud.h"
#include "testing/temp_program_folder.h"

class CPelkCashierApp;
class CDataManager;
class CCashier;

namespace cashier::tilltest {

// The fake cloud shared by the test program, started on first use.
pelk::testing::FakeCloud& Cloud();

// One log line as the log manager gave it.
struct LogLine {
  char level;
  std::wstring tag;
  std::wstring function;
  std::wstring text;
};

struct TillOptions {
  // Lines added to "pelkdesk.ini" after the defaults: new sections and keys (a key
  // already written is read from its first place, so change those with
  // WritePrivateProfileStringW instead).
  std::string extraIni;
  // The cloud address; empty: the shared fake cloud's plain HTTP address.
  std::string cloudBase;
  // Load the skin and make the application object.
  bool withApp = true;
  // Run on the private MariaDB of the test services (PELK_MYSQL_*) instead of
  // SQLite; the tables of an earlier run are dropped first.
  bool mysql = false;
};

// True when the test services exported a MariaDB server (PELK_MYSQL_PORT).
bool HaveMysql();

class TillEnv {
 public:
  explicit TillEnv(TillOptions options = {});
  // Stops whatever Start started, as the program's exit does, and removes the folder.
  ~TillEnv();
  TillEnv(const TillEnv&) = delete;
  TillEnv& operator=(const TillEnv&) = delete;

  // Creates, initialises and starts the registry's managers; the first
  // failing code (the managers after it are left as they are).
  DWORD Start();
  // Stops the managers, the skin and the log manager (the destructor does it too).
  void Stop();

  pelk::testing::TempProgramFolder& Folder() { return folder_; }
  std::string IniPath() const;
  int ApiPort() const { return apiPort_; }
  CPelkCashierApp* App() { return app_.get(); }
  void* Skin() const;
  CDataManager& Data();

  // Seeds (after Start). Each returns the row's id (0 and a test failure when it cannot be added).
  // A business made the workstation's (setting business.username).
  UINT AddBusiness(LPCWSTR username, LPCWSTR name = L"演示餐厅", UINT uid = 501);
  // A station of the business, named in the configuration (station.name) when current.
  UINT AddStation(UINT bid, LPCWSTR name, LPCWSTR display, bool current = true);
  // A cashier profile of the station (cUpdated set), named in the configuration
  // (cashier.guid) when current; adjust() may change columns before it is added.
  UINT AddCashier(UINT bid, UINT sid, LPCWSTR name, bool current = true,
                  const std::function<void(CCashier&)>& adjust = {});
  // An employee who can log in locally with the password.
  UINT AddEmployee(UINT bid, LPCWSTR username, LPCWSTR number, LPCWSTR password);
  // The business's last successful sync (setting sync.lastSyncSuccessTime).
  void MarkSynced(UINT bid, LONG when = 1767225600);
  // A configured workstation: business "demo" marked synced, station "front"
  // ("前台"), cashier "till-1", employee "clerk" / "E01" with password "1234".
  struct Workstation {
    UINT bid, sid, cid, uid;
  };
  Workstation AddWorkstation();

  // Log lines so far; TakeLog empties the list.
  std::vector<LogLine> Log();
  std::vector<LogLine> TakeLog();
  // True when a line of the text (found inside the line's text) was logged.
  bool Logged(const std::wstring& text);

 private:
  static int OnLog(void* self, char level, LPCWSTR tag, const void*, LPCWSTR function, int, LPCWSTR text);

  TillOptions options_;
  pelk::testing::TempProgramFolder folder_;
  int apiPort_ = 0;
  std::unique_ptr<CPelkCashierApp> app_;
  bool started_ = false;
  DWORD logCallback_ = 0;
  std::mutex logMutex_;
  std::vector<LogLine> log_;
};

// Runs the calling thread's messages until the condition holds or ms of real
// time pass (managers and transfer tasks run on real threads).
bool PumpUntil(const std::function<bool()>& condition, int ms = 20000);

// A free TCP port on loopback.
int FreeLoopbackPort();

}  // namespace cashier::tilltest
