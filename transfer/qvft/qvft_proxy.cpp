// The HTTP proxy of the library: the current user's Internet settings at
// start, replaced by the caller's, handed to every HTTP protocol object.
#include <stdlib.h>

#include "platform/win/codepage.h"
#include "platform/win/registry.h"
#include "transfer/qvft/qvft_control.h"
#include "transfer/qvft/qvft_log.h"
#include "transfer/qvft/qvft_protocol.h"

namespace {

constexpr const char* kClass = "CFileManager";
constexpr const wchar_t* kInternetSettings =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
// Limits the registry text in UTF-16 units and the converted text in bytes, which can be longer
// after conversion to UTF-8.
constexpr size_t kMaxProxyText = 255;

}  // namespace

// Reads the switch first and the server text second; the second query is skipped when the first
// fails.
void CFileManager::AutoGetProxy() {
  const char* kFn = "CFileManager::AutoGetProxy";
  m_bUseProxy = 0;
  // Stays in force when the server text names no port.
  m_nProxyPort = 80;
  HKEY key = nullptr;
  bool ok = RegOpenKeyExW(HKEY_CURRENT_USER, kInternetSettings, 0, KEY_READ, &key) == ERROR_SUCCESS;
  if (ok) {
    DWORD enable = 0;
    DWORD size = sizeof(enable);
    DWORD type = 0;
    ok = RegQueryValueExW(key, L"ProxyEnable", nullptr, &type, reinterpret_cast<LPBYTE>(&enable), &size) ==
         ERROR_SUCCESS;
    if (ok) m_bUseProxy = static_cast<int>(enable);
    wchar_t server[kMaxProxyText + 1] = {};
    // size counts bytes. Holding back one wchar_t keeps the zeroed last element as terminator,
    // since registry strings need not be stored with one.
    size = sizeof(server) - sizeof(wchar_t);
    ok = ok && RegQueryValueExW(key, L"ProxyServer", nullptr, &type, reinterpret_cast<LPBYTE>(server),
                                &size) == ERROR_SUCCESS;
    RegCloseKey(key);
    if (ok) {
      std::string text = win::ToUtf8(server);
      if (text.size() > kMaxProxyText) text.resize(kMaxProxyText);
      // "proxy:8080" gives host "proxy" and port 8080. The port is read before the resize cuts the
      // colon and digits away.
      if (const size_t colon = text.find(':'); colon != std::string::npos) {
        m_nProxyPort = static_cast<uint16_t>(atoi(text.c_str() + colon + 1));
        text.resize(colon);
      }
      m_strProxyHost = text;
      QVFT_LOG('i', kClass, kFn, "bUseProxy=%d,proxy=%s:%d", m_bUseProxy, m_strProxyHost.c_str(),
               m_nProxyPort);
      return;
    }
  }
  QVFT_LOG('e', kClass, kFn, "fail query IE proxy!");
}

// Replaces the values found by AutoGetProxy; the proxy account is set separately and stays as it
// is.
void CFileManager::SetProxy(int use, const char* host, int port) {
  QVFT_LOG('i', kClass, "CFileManager::SetProxy", "bUseProxy=%d,proxy=%s:%d", use, host, port);
  m_bUseProxy = use;
  m_strProxyHost = host != nullptr ? host : "";
  m_nProxyPort = static_cast<uint16_t>(port);
}

void CFileManager::SetProxyUser(const char* user, const char* password) {
  // Only a mask of the password is logged, or nothing when it is empty.
  QVFT_LOG('i', kClass, "CFileManager::SetProxyUser", "user=%s:%s", user, QvftMask(password));
  m_strProxyUser = user != nullptr ? user : "";
  m_strProxyPassword = password != nullptr ? password : "";
}

// Called by CreateProtocol for each HTTP attempt, so a retry picks up settings changed since the
// last one. FTP objects do not get them.
void CFileManager::ApplyProxy(CFileProtocol* protocol) const {
  protocol->SetProxy(m_bUseProxy, m_strProxyHost.c_str(), m_nProxyPort, m_strProxyUser.c_str(),
                     m_strProxyPassword.c_str());
}
