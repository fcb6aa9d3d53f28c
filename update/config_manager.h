// The update state file "upc.ini": where it lies, its rows and the three job
// lists (processes to end, files to copy, programs to run). The update client
// library writes it; the updater reads it.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/win/cstring.h"
#include "update/profile_file.h"

namespace upc {

struct CTerminateProcessInfo {
  CString name;
  CString file;
  int forceTerminate = 0;
};

struct CCopyFileInfo {
  CString name;
  CString src;
  CString dst;
};

struct CExecInfo {
  CString name;
  CString file;
  CString param;
};

class CConfigManager {
 public:
  // module: the log module of the program ("upc" in the client, "update" in
  // the updater). The object becomes the process's instance.
  explicit CConfigManager(LPCWSTR module);
  virtual ~CConfigManager();
  CConfigManager(const CConfigManager&) = delete;
  CConfigManager& operator=(const CConfigManager&) = delete;

  static CConfigManager* GetInstance();

  void SetWorkPath(LPCWSTR folder);
  void SetConfigFile(LPCWSTR path);
  void SetDownloadPath(LPCWSTR folder);

  // Paths use '/'; the folders end with one.
  const CString& GetProgramPath() const { return m_csProgramPath; }
  const CString& GetWorkPath() const { return m_csWorkPath; }
  const CString& GetConfigFile() const { return m_csConfigFile; }
  // Without a trailing '/'.
  const CString& GetDownloadPath() const { return m_csDownloadPath; }

  CString GetStr(int row) const;
  int GetInt(int row) const;
  BOOL GetBool(int row) const;
  BOOL SetStr(int row, LPCWSTR value) const;
  BOOL SetInt(int row, int value) const;
  BOOL SetBool(int row, BOOL value) const;

  // The lists: Add* writes nothing (and returns 0) when the entry is
  // unchanged, else rewrites the family and returns the result of writing its
  // count; Clear* empties the list in memory only.
  void ClearTerminateProcess();
  BOOL AddTerminateProcess(LPCWSTR name, LPCWSTR file, int forceTerminate);
  BOOL WriteTerminateProcess();
  void ClearFiles();
  BOOL AddFile(LPCWSTR name, LPCWSTR src, LPCWSTR dst);
  BOOL WriteFiles();
  void ClearExecs();
  BOOL AddExec(LPCWSTR name, LPCWSTR file, LPCWSTR param);
  BOOL WriteExecs();

  // The accessor, for reading list sections directly.
  CProfileFile& Profile() { return m_profile; }

  // Creates the folder and its missing parents; TRUE when it exists after.
  static BOOL CreateFolder(LPCWSTR path);

 private:
  bool ValidRow(int row) const;

  CString m_csModule;
  CString m_csProgramPath;
  CString m_csWorkPath;
  CString m_csConfigFile;
  CString m_csDownloadPath;
  CProfileFile m_profile;
  std::map<std::wstring, std::unique_ptr<CTerminateProcessInfo>> m_mapTerminate;
  std::map<std::wstring, std::unique_ptr<CCopyFileInfo>> m_mapFiles;
  std::map<std::wstring, std::unique_ptr<CExecInfo>> m_mapExecs;
};

}  // namespace upc
