/*
 * Wraps one client of the chat library for the till. Create makes the client, registers
 * MyECEventCallback, passes on the configured server, business and device, and opens it; Login,
 * Logout and the requests then work on that client until Close destroys it. Their results only say
 * whether the library took the call, while the server's answers come back as events through the
 * callback. The business and number parts of the account are kept here because Login and SetNumber
 * both build on them.
 */
#include "cashier/managers/ec_client_adapter.h"

#include <string>

#include "cashier/managers/ecim_events.h"
#include "chat/client/chat_client_exports.h"
#include "foundation/framework/config_manager.h"
#include "foundation/log/log_sink.h"
#include "platform/win/codepage.h"

namespace {

constexpr wchar_t kClass[] = L"CEClientAdapter";
// The client's name in the library's registry.
constexpr char kClientName[] = "ECWin";
// What the library answers for a call it cannot take in its state.
constexpr DWORD kStateError = 7;

std::string Utf8(const CString& text) { return win::ToUtf8(text.GetString()); }

}  // namespace

CEClientAdapter::CEClientAdapter() = default;

CEClientAdapter::~CEClientAdapter() { Close(); }

// The callback is registered before the client is opened, so events raised by the opening already
// reach it. Without a configuration manager the members keep their values, which on a first call
// means empty texts and port 9876.
DWORD CEClientAdapter::Create() {
  if (m_pClient != nullptr) {
    __LogOutputA('e', kClass, this, "CEClientAdapter::Create", __LINE__,
                 L"EClient instance already created!");
    return 9;
  }
  IEClient* client = nullptr;
  const uint32_t made = IEClientManager::GetInstance()->CreateClient(kClientName, nullptr, &client);
  if (made != 0 || client == nullptr) {
    __LogOutputA('e', kClass, this, "CEClientAdapter::Create", __LINE__, L"fail create chatlib client:ret=%d",
                 static_cast<int>(made));
    return 1;
  }
  // Stored before the opening is tried: if ECOpen fails the client stays, a second Create answers
  // 9, and Close has to run before another attempt.
  m_pClient = client;
  ECSetEventCallback(m_pClient, &MyECEventCallback);

  CConfigManager* config = CConfigManager::GetInstance();
  if (config != nullptr) {
    m_csDeviceMac = config->GetStr(INI_ECIM_MAC);
    m_csServer = config->GetStr(INI_ECIM_SERVER);
    m_nPort = static_cast<uint16_t>(config->GetInt(INI_ECIM_PORT));
  }
  __LogOutputA('i', kClass, this, "CEClientAdapter::Create", __LINE__, L"business=%s,server=%s:%d",
               m_csBusiness.GetString(), m_csServer.GetString(), static_cast<int>(m_nPort));

  // Named locals keep the UTF-8 bytes alive while the library reads the c_str pointers below.
  const std::string business = Utf8(m_csBusiness), mac = Utf8(m_csDeviceMac), server = Utf8(m_csServer);
  ECSetServerAddress(m_pClient, server.c_str(), m_nPort);
  ECSetBusiness(m_pClient, business.c_str());
  ECSetDeviceMac(m_pClient, mac.c_str());
  const uint32_t opened = ECOpen(m_pClient);
  if (opened != 0) {
    __LogOutputA('e', kClass, this, "CEClientAdapter::Create", __LINE__, L"fail open chatlib instance:ret=%d",
                 static_cast<int>(opened));
    return 1;
  }
  return 0;
}

DWORD CEClientAdapter::Login(LPCWSTR lpszAccount, LPCWSTR lpszPassword) {
  const CString account = lpszAccount != nullptr ? lpszAccount : L"";
  __LogOutputA('i', kClass, this, "CEClientAdapter::Login", __LINE__, L"pszAccount=%s", account.GetString());
  m_csAccount = account;
  // "number@business"; without a business part (no at sign, or one in front)
  // the whole account is the number and the business stays.
  const int at = account.Find(L'@');
  // Only the first at sign splits: "1001@shop" gives at=4, number "1001" and business "shop",
  // while "@shop" gives at=0 and is taken whole as the number.
  if (at >= 1) {
    m_csNumber = account.Left(at);
    m_csBusiness = account.Mid(at + 1);
  } else {
    m_csNumber = account;
  }
  const std::string business = Utf8(m_csBusiness), number = Utf8(m_csNumber);
  const std::string password = win::ToUtf8(lpszPassword != nullptr ? lpszPassword : L"");
  // Sent again because the account may have named another business than the one Create passed on.
  ECSetBusiness(m_pClient, business.c_str());
  // The number stands for mobile and e-mail too: the server matches any of them.
  return ECLogin(m_pClient, number.c_str(), number.c_str(), number.c_str(), password.c_str());
}

DWORD CEClientAdapter::Logout() {
  const uint32_t ret = ECLogout(m_pClient);
  // Refused when the client is not online (nothing to end): not an error here.
  if (ret != 0)
    __LogOutputA('i', kClass, this, "CEClientAdapter::Logout", __LINE__, L"client not logged in:ret=%d",
                 static_cast<int>(ret));
  return 0;
}

DWORD CEClientAdapter::ReplyAddContact(LPCWSTR lpszNumber) {
  const std::string number = win::ToUtf8(lpszNumber != nullptr ? lpszNumber : L"");
  const char* reason = "OK";
  const uint32_t accept = 1;
  __LogOutputA('i', kClass, this, "CEClientAdapter::ReplyAddContact", __LINE__,
               L"pszNumber=%s,bAccept=%d,pszReason=%s", lpszNumber != nullptr ? lpszNumber : L"",
               static_cast<int>(accept), L"OK");
  return ECReplyAddContact(m_pClient, number.c_str(), accept, reason);
}

DWORD CEClientAdapter::ListOfflineChats(UINT nFirst, UINT nOffset) {
  return ECListOfflineChats(m_pClient, nFirst, nOffset);
}

void CEClientAdapter::Close() {
  if (m_pClient == nullptr) return;
  const uint32_t ret = IEClientManager::GetInstance()->DestroyClient(m_pClient);
  if (ret != 0) {
    // Only refused on the client's own thread, where it would wait for itself.
    __LogOutputA('e', kClass, this, "CEClientAdapter::Close", __LINE__, L"fail destroy chatlib client:ret=%d",
                 static_cast<int>(ret));
    // The refused client still exists, so its pointer is kept and a later Close from another
    // thread can destroy it. After other errors the pointer is dropped like after a success.
    if (ret == kStateError) return;
  }
  m_pClient = nullptr;
}

// Rebuilds the account from the confirmed number and the business in use: "1001" with business
// "shop" becomes "1001@shop". The business itself does not change.
void CEClientAdapter::SetNumber(LPCWSTR lpszNumber) {
  m_csNumber = lpszNumber != nullptr ? lpszNumber : L"";
  m_csAccount.Format(L"%s@%s", m_csNumber.GetString(), m_csBusiness.GetString());
}
