/*
 * Places the pelkcashier program in the test's folder and starts it there as a child process. When
 * it cannot be placed, child_ stays null and the other methods answer as for a till that never
 * started.
 */
#include "cashier/tests/support/app_till_process.h"

#include <filesystem>

namespace cashier::apptest {
namespace {

// A hard link where the file system allows one: the program's folder must be
// the test's, and a link costs nothing.
bool PlaceProgram(const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path target = fs::path(folder) / "pelkcashier";
  std::error_code ec;
  // A link cannot be made over an existing name, so a program left by an earlier start in this
  // folder goes first.
  fs::remove(target, ec);
  fs::create_hard_link(PELKCASHIER_PATH, target, ec);
  // The copy sets ec anew, so the result is the copy's and no longer the failed link's.
  if (ec) fs::copy_file(PELKCASHIER_PATH, target, ec);
  return !ec;
}

}  // namespace

TillProcess::TillProcess(const std::string& folder, const std::vector<std::string>& env) {
  if (!PlaceProgram(folder)) return;
  std::vector<std::string> set = {"PELK_SCREEN=headless", std::string("LD_LIBRARY_PATH=") + PELK_BIN_DIR};
  set.insert(set.end(), env.begin(), env.end());
  child_ = std::make_unique<e2etest::ChildProcess>(std::vector<std::string>{folder + "/pelkcashier"},
                                                   e2etest::EnvironmentWith(set), folder + "/till.out");
}

TillProcess::~TillProcess() = default;

bool TillProcess::Running() { return child_ != nullptr && child_->Running(); }

int TillProcess::Terminate(int ms) { return child_ != nullptr ? child_->Terminate(ms) : -1; }

std::string TillProcess::Output() const { return child_ != nullptr ? child_->Output() : std::string(); }

}  // namespace cashier::apptest
