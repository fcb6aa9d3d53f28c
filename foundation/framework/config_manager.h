// The till's main configuration file "pelkdesk.ini" beside the program, and
// the language file it names. Values are addressed by row (PELK_INI); the file
// is read on every call, so a value written by one manager is seen by all.
#pragma once

#include <map>
#include <string>

#include "foundation/framework/ini_file.h"
#include "foundation/framework/manager.h"

enum PELK_INI : int {
  INI_SYSTEM_LANGUAGE = 0,
  INI_SYSTEM_NOTICE_EXIT,
  INI_SYSTEM_AUTO_HIDE,
  INI_SYSTEM_HIDE_ON_CLOSE,
  INI_SYSTEM_NO_SECURITY,
  INI_UPDATE_CASHIER_URL,
  INI_UPDATE_INSTALLER_DIR,
  INI_STATION_NAME,
  INI_CASHIER_GUID,
  INI_DATABASE_MODULE,
  INI_DATABASE_DSN,
  INI_DATABASE_UID,
  INI_DATABASE_PWD,
  INI_MYSQL_HOST,
  INI_MYSQL_DB,
  INI_MYSQL_USER,
  INI_MYSQL_PWD,
  INI_SQLITE_FILE,
  INI_FILE_TEMP_FOLDER,
  INI_FILE_DOWNLOAD_FOLDER,
  INI_LOG_LEVEL,
  INI_LOG_LOG_TO_DB,
  INI_PRINT_AUTO_PRINT_BILL,
  INI_PRINT_AUTO_PRINT_RECHARGE_BILL,
  INI_PRINT_AUTO_PRINT_KITCHEN_BILL,
  INI_PELKUN_BASEURL,
  INI_PELKUN_SYNC_BASEURL,
  INI_PELKAPI_IP,
  INI_PELKAPI_PORT,
  INI_ECIM_BUSINESS,
  INI_ECIM_SERVER,
  INI_ECIM_PORT,
  INI_ECIM_MAC,
  INI_ECIM_ACCOUNT,
  INI_ECIM_PWD,
  INI_NOTIFY_SHOW_STEP,
  INI_NOTIFY_HIDE_STEP,
  INI_COUNT  // 37
};

// The rows of "pelkdesk.ini", indexed by PELK_INI.
extern const INI_ITEM g_pelkIniItems[INI_COUNT];

constexpr wchar_t PELK_INI_FILE_NAME[] = L"pelkdesk.ini";
constexpr int PELK_LANG_COUNT = 25;

class CConfigManager : public CManager {
  DECLARE_DYNCREATE(CConfigManager)

 public:
  CConfigManager();
  ~CConfigManager() override;

  static CConfigManager* GetInstance();

  // Points the files at the program folder and loads the language texts; takes no event kind.
  DWORD Initialize() override;

  int GetInt(int nRow);
  BOOL GetBool(int nRow);
  float GetFloat(int nRow);
  CString GetStr(int nRow);
  // RESULT_OK; RESULT_INVALID_PARAM for a bad row; RESULT_FILE_ERROR when the file could not be written.
  DWORD SetInt(int nRow, int nValue);
  DWORD SetBool(int nRow, int bValue);
  DWORD SetStr(int nRow, LPCWSTR lpszValue);

  CQVIniFile* GetConfig() { return &m_iniMain; }
  LPCWSTR GetConfigPath() const { return m_strMainPath; }
  LPCWSTR GetLangPath() const { return m_strLangPath; }

  // (Re)loads the 25 language texts; not to be called while other threads read them.
  void LoadLangs();
  // The text of "section.key", or an empty text; valid while the texts are not reloaded.
  LPCWSTR GetLang(LPCWSTR lpszSection, LPCWSTR lpszKey);
  LPCWSTR GetPayMethod(LPCWSTR lpszCode, CString& strResult);
  LPCWSTR GetCardType(LPCWSTR lpszCode, CString& strResult);
  LPCWSTR GetCustomerCardStatus(LPCWSTR lpszCode, CString& strResult);

 private:
  bool CheckRow(int nRow, const char* lpszMethod);
  LPCWSTR TextOf(LPCWSTR lpszSection, LPCWSTR lpszCode, LPCWSTR lpszFallback, CString& strResult);

  CQVIniFile m_iniMain;
  CString m_strMainPath;
  CQVIniFile m_iniLang;
  CString m_strLangPath;
  std::map<std::wstring, CString> m_langs;
};

// Control captions by language, from ".//ControlName.ini" in the current folder.
class CLanguage {
 public:
  static void setLanguage(LPCWSTR lpszLanguage);
  static CString getControlName(LPCWSTR lpszKey);
};
