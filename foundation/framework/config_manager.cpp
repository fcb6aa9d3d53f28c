/*
 * Gives the program typed reads and writes of its configuration rows, and display texts for
 * payment, card type and card status codes. Each typed get and set checks its row number first, so
 * a bad one ends in a log line and a neutral value or RESULT_INVALID_PARAM. Initialize has to run
 * before these calls: it opens the main file, takes the language file's name from it and fills a
 * map of texts, which the lookups then search without reading a file. CLanguage stands apart and
 * shares only a section name under a mutex.
 */
#include "foundation/framework/config_manager.h"

#include <atomic>
#include <mutex>

#include "foundation/framework/result_codes.h"
#include "foundation/log/log_sink.h"
#include "platform/win/module.h"
#include "platform/win/profile.h"

// The defaults of the server addresses are placeholders to be set per installation.
// The database password keeps its default so existing installations still open;
// it is a setting of each installation and never reaches a log line.
const INI_ITEM g_pelkIniItems[INI_COUNT] = {
    {L"system", L"language", INI_TYPE_STR, 1, 0, L"chinese.ini", 0, 100},
    {L"system", L"noticeExit", INI_TYPE_INT, 1, 1, nullptr, 0, 1},
    {L"system", L"autoHide", INI_TYPE_INT, 1, 1, nullptr, 0, 1},
    {L"system", L"hideOnClose", INI_TYPE_INT, 1, 1, nullptr, 0, 1},
    {L"system", L"noSecurity", INI_TYPE_INT, 1, 0, nullptr, 0, 65535},
    {L"update", L"cashierUrl", INI_TYPE_STR, 1, 0, L"http://update.example.com/cashier/update.xml", 0, 0},
    {L"update", L"installerDir", INI_TYPE_STR, 1, 0, L"installer", 0, 0},
    {L"station", L"name", INI_TYPE_STR, 1, 0, L"", 0, 200},
    {L"cashier", L"guid", INI_TYPE_STR, 1, 0, L"", 0, 200},
    {L"database", L"module", INI_TYPE_STR, 1, 0, L"sqlite", 0, 200},
    {L"database", L"DSN", INI_TYPE_STR, 1, 0, L"PELKDB", 0, 200},
    {L"database", L"UID", INI_TYPE_STR, 1, 0, L"pelkadmin", 0, 200},
    {L"database", L"PWD", INI_TYPE_STR, 1, 0, L"kiosk4863", 0, 65535},
    {L"mysql", L"host", INI_TYPE_STR, 1, 0, L"127.0.0.1", 0, 200},
    {L"mysql", L"db", INI_TYPE_STR, 1, 0, L"pelkdb", 0, 200},
    {L"mysql", L"user", INI_TYPE_STR, 1, 0, L"root", 0, 200},
    {L"mysql", L"pwd", INI_TYPE_STR, 1, 0, L"", 0, 65535},
    {L"sqlite", L"file", INI_TYPE_STR, 1, 0, L"pelkdesk.db", 0, 65535},
    {L"file", L"tempFolder", INI_TYPE_STR, 1, 0, L"temp", 0, 65535},
    {L"file", L"downloadFolder", INI_TYPE_STR, 1, 0, L"download", 0, 65535},
    {L"log", L"level", INI_TYPE_INT, 1, 30, nullptr, 0, 65535},
    {L"log", L"logToDB", INI_TYPE_INT, 1, 1, nullptr, 0, 65535},
    {L"print", L"autoPrintBill", INI_TYPE_INT, 1, 1, nullptr, 0, 999999999},
    {L"print", L"autoPrintRechargeBill", INI_TYPE_INT, 1, 1, nullptr, 0, 999999999},
    {L"print", L"autoPrintKitchenBill", INI_TYPE_INT, 1, 0, nullptr, 0, 999999999},
    {L"pelkun", L"baseurl", INI_TYPE_STR, 1, 0, L"http://127.0.0.1:8080/", 0, 65535},
    {L"pelkun", L"syncBaseurl", INI_TYPE_STR, 1, 0, L"https://api.example.com/", 0, 0},
    {L"pelkapi", L"ip", INI_TYPE_STR, 1, 0, L"127.0.0.1", 0, 65535},
    {L"pelkapi", L"port", INI_TYPE_INT, 1, 15566, nullptr, 0, 65535},
    {L"ecim", L"business", INI_TYPE_STR, 1, 0, L"", 0, 0},
    {L"ecim", L"server", INI_TYPE_STR, 1, 0, L"127.0.0.1", 0, 0},
    {L"ecim", L"port", INI_TYPE_INT, 1, 9876, nullptr, 0, 4294967295LL},
    {L"ecim", L"mac", INI_TYPE_STR, 1, 0, L"286562908345", 0, 0},
    {L"ecim", L"account", INI_TYPE_STR, 1, 0, L"", 0, 0},
    {L"ecim", L"pwd", INI_TYPE_STR, 1, 0, L"", 0, 0},
    {L"notify", L"ShowStep", INI_TYPE_INT, 0, 20, nullptr, 5, 100},
    {L"notify", L"HideStep", INI_TYPE_INT, 0, 10, nullptr, 5, 100},
};

namespace {

struct LangRow {
  LPCWSTR lpszSection;
  LPCWSTR lpszKey;
  LPCWSTR lpszDefault;
};

// The array has a fixed size, so too many rows do not compile, but too few leave rows of null
// pointers at the end; change PELK_LANG_COUNT together with the table. The section names must
// match, letter for letter, those passed by GetPayMethod, GetCardType and GetCustomerCardStatus,
// or their lookups find nothing.
const LangRow kLangRows[PELK_LANG_COUNT] = {
    {L"paymetod", L"CASH", L"现金"},
    {L"paymetod", L"WEIXIN", L"微信"},
    {L"paymetod", L"ALIPAY", L"支付宝"},
    {L"paymetod", L"UNIONPAY", L"银联"},
    {L"paymetod", L"CUSTOMERPAY", L"会员卡"},
    {L"paymetod", L"CASHCARDPAY", L"代金券"},
    {L"paymetod", L"CARDPAY", L"礼品卡"},
    {L"paymetod", L"POINTPAY", L"积分"},
    {L"cardtype", L"GENERAL_COUPON", L"通用券"},
    {L"cardtype", L"GROUPON", L"团购券"},
    {L"cardtype", L"DISCOUNT", L"折扣券"},
    {L"cardtype", L"GIFT", L"礼品券"},
    {L"cardtype", L"CASH", L"代金券"},
    {L"cardtype", L"MEMBER_CARD", L"会员卡"},
    {L"cardtype", L"SCENIC_TICKET", L"景点门票"},
    {L"cardtype", L"MOVIE_TICKET", L"电影票"},
    {L"cardtype", L"BOARDING_PASS", L"飞机票"},
    {L"cardtype", L"LUCKY_MONEY", L"红包"},
    {L"cardtype", L"MEETING_TICKET", L"会议门票"},
    {L"ccardstatus", L"GET", L"已领取"},
    {L"ccardstatus", L"GIVING", L"已领取"},
    {L"ccardstatus", L"CONSUME", L"已核销"},
    {L"ccardstatus", L"OUTDATE", L"已过期"},
    {L"ccardstatus", L"CDELETE", L"客户删除"},
    {L"ccardstatus", L"BDELETE", L"商户删除"},
};

// Holds the manager constructed last, and null before the first one exists. It is borrowed, not
// owned.
std::atomic<CConfigManager*> g_pConfigManager{nullptr};

// The section is part of the key because codes repeat between sections: by default "paymetod.CASH"
// is 现金 while "cardtype.CASH" is 代金券. A null part counts as empty, since a std::wstring must not
// be built from a null pointer.
std::wstring LangKey(LPCWSTR lpszSection, LPCWSTR lpszKey) {
  std::wstring key(lpszSection ? lpszSection : L"");
  key += L'.';
  key += lpszKey ? lpszKey : L"";
  return key;
}

}  // namespace

IMPLEMENT_DYNCREATE(CConfigManager, CManager)

CConfigManager::CConfigManager() { g_pConfigManager.store(this); }

// Clears the global pointer only if it still names this object; a manager constructed later has
// replaced it and must stay reachable. The exchange needs a local copy because it writes the value
// it found into its first argument on failure.
CConfigManager::~CConfigManager() {
  CConfigManager* self = this;
  g_pConfigManager.compare_exchange_strong(self, nullptr);
}

// Null while no manager exists, so callers have to check before they use the result.
CConfigManager* CConfigManager::GetInstance() { return g_pConfigManager.load(); }

DWORD CConfigManager::Initialize() {
  std::wstring folder = win::GetProgramFolder();
  // The file names are appended directly to the folder, so it must end in a separator; an empty
  // folder becomes "/".
  if (folder.empty() || folder.back() != L'/') folder += L'/';
  m_strMainPath = (folder + PELK_INI_FILE_NAME).c_str();
  __LogOutputA('i', L"CConfigManager", this, "CConfigManager::Initialize", __LINE__,
               L"initialize current ini file=%s", static_cast<LPCWSTR>(m_strMainPath));
  // This has to come before the GetStr below, which reads the language row through m_iniMain.
  m_iniMain.Init(m_strMainPath, g_pelkIniItems, INI_COUNT);

  CString language = GetStr(INI_SYSTEM_LANGUAGE);
  m_strLangPath = (folder + static_cast<LPCWSTR>(language)).c_str();
  __LogOutputA('i', L"CConfigManager", this, "CConfigManager::Initialize", __LINE__,
               L"initialize current language file=%s", static_cast<LPCWSTR>(m_strLangPath));
  // The language file has no row table; its texts are asked for by section and key, as LoadLangs
  // does.
  m_iniLang.Init(m_strLangPath, nullptr, 0);
  LoadLangs();
  return RESULT_OK;
}

// Guards the row table for all typed gets and sets. The method name is passed in so that the log
// line names the caller rather than this helper.
bool CConfigManager::CheckRow(int nRow, const char* lpszMethod) {
  // One unsigned comparison covers both ends: -1 turns into 4294967295 and fails just as 37, the
  // row count, does, while 36 is the last row to pass.
  if (static_cast<unsigned>(nRow) < static_cast<unsigned>(INI_COUNT)) return true;
  __LogOutputA('e', L"CConfigManager", this, lpszMethod, __LINE__, L"invalid ini=%d", nRow);
  return false;
}

int CConfigManager::GetInt(int nRow) {
  return CheckRow(nRow, "CConfigManager::GetInt") ? m_iniMain.GetInt(nRow) : 0;
}

BOOL CConfigManager::GetBool(int nRow) {
  return CheckRow(nRow, "CConfigManager::GetBool") ? m_iniMain.GetBool(nRow) : FALSE;
}

float CConfigManager::GetFloat(int nRow) {
  return CheckRow(nRow, "CConfigManager::GetFloat") ? m_iniMain.GetFloat(nRow) : 0.0f;
}

CString CConfigManager::GetStr(int nRow) {
  return CheckRow(nRow, "CConfigManager::GetStr") ? m_iniMain.GetStr(nRow) : CString();
}

// RESULT_INVALID_PARAM means that nothing was handed to the file; other results are those of the
// file object itself.
DWORD CConfigManager::SetInt(int nRow, int nValue) {
  return CheckRow(nRow, "CConfigManager::SetInt") ? m_iniMain.SetInt(nRow, nValue) : RESULT_INVALID_PARAM;
}

DWORD CConfigManager::SetBool(int nRow, int bValue) {
  return CheckRow(nRow, "CConfigManager::SetBool") ? m_iniMain.SetBool(nRow, bValue) : RESULT_INVALID_PARAM;
}

DWORD CConfigManager::SetStr(int nRow, LPCWSTR lpszValue) {
  return CheckRow(nRow, "CConfigManager::SetStr") ? m_iniMain.SetStr(nRow, lpszValue) : RESULT_INVALID_PARAM;
}

// Clears the map first, which invalidates the pointers GetLang has returned. Each table row
// supplies the default for its own text, so the map ends up with an entry for every row.
void CConfigManager::LoadLangs() {
  m_langs.clear();
  for (const LangRow& row : kLangRows) {
    m_langs[LangKey(row.lpszSection, row.lpszKey)] =
        m_iniLang.AfxGetStr(row.lpszKey, row.lpszDefault, row.lpszSection);
  }
}

// Uses find and not the index operator, so an unknown code adds no empty entry and a lookup leaves
// the map unchanged.
LPCWSTR CConfigManager::GetLang(LPCWSTR lpszSection, LPCWSTR lpszKey) {
  auto it = m_langs.find(LangKey(lpszSection, lpszKey));
  return it == m_langs.end() ? L"" : static_cast<LPCWSTR>(it->second);
}

// Copies the text into the caller's string and returns a pointer into that string, which therefore
// stays usable after a reload but only until the caller changes or destroys strResult.
LPCWSTR CConfigManager::TextOf(LPCWSTR lpszSection, LPCWSTR lpszCode, LPCWSTR lpszFallback,
                               CString& strResult) {
  LPCWSTR text = GetLang(lpszSection, lpszCode);
  // The fallback serves both an unknown code and a text that is empty. A payment code "XYZ", for
  // example, is not in the map, GetLang gives an empty text, and the caller receives 其他方式.
  strResult = (text && *text) ? text : lpszFallback;
  return strResult;
}

LPCWSTR CConfigManager::GetPayMethod(LPCWSTR lpszCode, CString& strResult) {
  return TextOf(L"paymetod", lpszCode, L"其他方式", strResult);
}

LPCWSTR CConfigManager::GetCardType(LPCWSTR lpszCode, CString& strResult) {
  return TextOf(L"cardtype", lpszCode, L"其他卡券", strResult);
}

LPCWSTR CConfigManager::GetCustomerCardStatus(LPCWSTR lpszCode, CString& strResult) {
  return TextOf(L"ccardstatus", lpszCode, L"其他", strResult);
}

namespace {
// Guards g_language, which one thread may replace while another looks up a caption.
std::mutex g_languageMutex;
std::wstring g_language = L"英文";
}  // namespace

void CLanguage::setLanguage(LPCWSTR lpszLanguage) {
  std::lock_guard<std::mutex> guard(g_languageMutex);
  // Null is stored as an empty name, because assigning a null pointer to a std::wstring is
  // undefined.
  g_language = lpszLanguage ? lpszLanguage : L"";
}

CString CLanguage::getControlName(LPCWSTR lpszKey) {
  std::wstring section;
  {
    std::lock_guard<std::mutex> guard(g_languageMutex);
    // The name is copied under the lock and used after it, so the file read does not hold up
    // setLanguage.
    section = g_language;
  }
  // Room for 49 characters and the terminator; a longer caption is cut. A missing key gives an
  // empty string.
  wchar_t buffer[50] = {};
  GetPrivateProfileStringW(section.c_str(), lpszKey, L"", buffer, _countof(buffer), L"./ControlName.ini");
  return CString(buffer);
}
