// The updater program: one instance at a time carries out the job of the
// state file named on its command line. Exits with 0 when the job succeeded.
#include <signal.h>

#include <string>
#include <vector>

#include "foundation/log/qvlog.h"
#include "platform/win/module.h"
#include "platform/win/path_encoding.h"
#include "platform/win/sync.h"
#include "update/config_manager.h"
#include "update/updater/command_line.h"
#include "update/updater/update_dlg.h"
#include "update/updater/update_view.h"
#include "update/updater/window_view.h"

namespace {

#define APP_LOG(level, ...) \
  __LogOutputT(level, L"update", L"CUpdateApp", nullptr, "CUpdateApp::InitInstance", __LINE__, __VA_ARGS__)

}  // namespace

int main(int argc, char** argv) {
  // A write beyond the file-size limit must fail as a short write, not end
  // the program halfway through a copy.
  signal(SIGXFSZ, SIG_IGN);

  HANDLE instance = CreateSemaphoreW(nullptr, 1, 1, L"qv-update-program");
  if (instance == nullptr || GetLastError() == ERROR_ALREADY_EXISTS) {
    APP_LOG('e', L"another application instance already running");
    if (instance != nullptr) CloseHandle(instance);
    return 1;
  }

  upc::CConfigManager config(L"update");
  config.SetWorkPath(win::GetProgramFolder().c_str());
  std::vector<std::wstring> args;
  for (int i = 1; i < argc; ++i) args.push_back(win::WidePath(argv[i]));
  const UpdateCommandLine cmd = ParseCommandLine(args);
  if (cmd.ini) config.SetConfigFile(cmd.ini->c_str());

  // The dialog's window on a screen; without one the job still runs.
  std::unique_ptr<IUpdateView> view = CreateUpdateView();
  bool ok = false;
  {
    CUpdateDlg dlg(config, *view, cmd.start, cmd.silent);
    ok = dlg.DoModal();
  }
  CloseHandle(instance);
  return ok ? 0 : 1;
}
