// Tests that read what the engine logged: a logger at every level writing into
// the test's program folder while the capture lives.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "skin/toolkit/skin_log.h"
#include "testing/temp_program_folder.h"

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class LogCapture {
 public:
  explicit LogCapture(const pelk::testing::TempProgramFolder& folder) : m_folder(folder) {
    m_saved = g_pQVMlog;
    g_pQVMlog = CQVMlog::Create();
    if (g_pQVMlog) g_pQVMlog->SetThreshold(100);
  }
  ~LogCapture() {
    CQVMlog::DestroyGlobal(g_pQVMlog);
    g_pQVMlog = m_saved;
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::string Text() const { return ReadAll(m_folder.NativePath("qvskin.log")); }

 private:
  const pelk::testing::TempProgramFolder& m_folder;
  CQVMlog* m_saved;
};
