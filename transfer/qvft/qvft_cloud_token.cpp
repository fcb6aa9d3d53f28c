// The cloud settings of the manager and the access token of the cloud file calls.
#include <json/json.h>
#include <string.h>

#include <memory>

#include "foundation/kit/string_helpers.h"
#include "transfer/qvft/qvft.h"
#include "transfer/qvft/qvft_control.h"
#include "transfer/qvft/qvft_curl_client.h"
#include "transfer/qvft/qvft_log.h"

namespace {

constexpr const char* kClass = "CFileManager";
// A longer base URL is cut to this many characters before its end is trimmed.
constexpr size_t kMaxBaseUrl = 4090;
constexpr size_t kMaxTokenUrl = 199;
constexpr uint32_t kReplySize = 10240;

}  // namespace

// A null or empty URL leaves the earlier base in force, so this call cannot clear it.
void CFileManager::PelkSetApiBaseUrl(const char* url) {
  const char* kFn = "CFileManager::PelkSetApiBaseUrl";
  QVFT_LOG('i', kClass, kFn, "url=%s", url);
  if (url == nullptr || *url == '\0') return;
  char buffer[kMaxBaseUrl + 1];
  snprintf(buffer, sizeof(buffer), "%s", url);
  // Trailing blanks and slashes go first so that exactly one slash ends the stored base:
  // "base/api//" and "base/api" both become "base/api/".
  QVTrimRightA(buffer, " \t\\/");
  const std::string base = std::string(buffer) + "/";
  {
    std::lock_guard<std::mutex> guard(m_cloudMutex);
    m_strApiBaseUrl = base;
  }
  QVFT_LOG('i', kClass, kFn, "success set pelk api url=%s", base.c_str());
}

std::string CFileManager::GetApiBaseUrl() const {
  std::lock_guard<std::mutex> guard(m_cloudMutex);
  return m_strApiBaseUrl;
}

void CFileManager::SetAccount(const char* account, const char* password) {
  QVFT_LOG('i', kClass, "CFileManager::SetAccount", "user=%s:%s", account, QvftMask(password));
  std::lock_guard<std::mutex> guard(m_cloudMutex);
  // Null becomes an empty string, since a std::string must not be assigned a null pointer. The
  // held token is not touched here.
  m_strAccount = account != nullptr ? account : "";
  m_strAccountPassword = password != nullptr ? password : "";
}

void CFileManager::SetAppid(const char* appid) {
  std::lock_guard<std::mutex> guard(m_cloudMutex);
  m_strAppid = appid != nullptr ? appid : "";
}

// Reuses the held token unless m_bRefreshToken is set or no token is held. On failure the caller's
// string keeps its old value. A return of 0 can still come with an empty token, when the server's
// reply was empty or had no token string.
uint32_t CFileManager::PelkGetAccessToken(std::string& token) {
  const char* kFn = "CFileManager::PelkGetAccessToken";
  QVFT_LOG('i', kClass, kFn, "bUpdateNow=%d", 1);
  bool update = false;
  {
    std::lock_guard<std::mutex> guard(m_cloudMutex);
    // Only the decision is made under the lock. PelkUpdateAccessToken locks the same non-recursive
    // mutex, so calling it inside this scope would deadlock.
    update = m_bRefreshToken || m_strAccessToken.empty();
  }
  if (update) {
    if (uint32_t ret = PelkUpdateAccessToken(); ret != 0) {
      QVFT_LOG('e', kClass, kFn, "update access token failed:ret=%d", ret);
      return ret;
    }
  }
  std::lock_guard<std::mutex> guard(m_cloudMutex);
  token = m_strAccessToken;
  return 0;
}

uint32_t CFileManager::PelkUpdateAccessToken() {
  const char* kFn = "CFileManager::PelkUpdateAccessToken";
  std::string base, appid, account, password;
  {
    // The settings are copied as one consistent set, and the mutex is free again during the HTTP
    // request, so setters and readers do not wait for the network.
    std::lock_guard<std::mutex> guard(m_cloudMutex);
    base = m_strApiBaseUrl;
    appid = m_strAppid;
    account = m_strAccount;
    password = m_strAccountPassword;
  }
  QVFT_LOG('i', kClass, kFn, "appid=%s", appid.c_str());
  std::string url = base + "/oauth/pwd";
  // The path adds 10 characters, so a base of up to 189 characters fits uncut.
  if (url.size() > kMaxTokenUrl) url.resize(kMaxTokenUrl);

  auto reply = std::make_unique<char[]>(kReplySize);
  reply[0] = '\0';
  CCurlClient client;
  client.m_pOutBuffer = reply.get();
  // One byte is held back for the terminator that is written at m_nOutPos after the request.
  client.m_nOutCapacity = kReplySize - 1;
  client.BeginPostForm(url.c_str());
  client.AddFormText("grant_type", "password");
  client.AddFormText("username", account.c_str());
  client.AddFormText("password", password.c_str());
  const uint32_t ret = client.StartPostForm();
  if (ret != 0) {
    QVFT_LOG('e', kClass, kFn, "query token by http failed:ret=%d,url=%s", ret, url.c_str());
    return ret;
  }
  reply[client.m_nOutPos] = '\0';
  // An empty reply counts as success and leaves the held token as it was.
  if (client.m_nOutPos == 0) {
    QVFT_LOG('i', kClass, kFn, "query token success but nothing:url=%s", url.c_str());
    return 0;
  }
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  const char* text = reply.get();
  // Valid JSON such as [1] is refused too, because the member lookups below need an object.
  if (!reader->parse(text, text + client.m_nOutPos, &root, &errors) || !root.isObject()) {
    QVFT_LOG('e', kClass, kFn, "invalid json format:content=%s", text);
    return WQ_E_BAD_DATA;
  }
  // The reply carries the token: it is logged without it.
  Json::Value shown = root;
  if (shown.isMember("access_token")) shown["access_token"] = "***";
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  QVFT_LOG('i', kClass, kFn, "server response:%s", Json::writeString(writer, shown).c_str());
  // A missing member reads as a null value, which is not integral, so a reply without errCode
  // passes as success.
  const Json::Value& errCode = root["errCode"];
  if (errCode.isIntegral() && errCode.asInt64() != 0) {
    const Json::Value& errMsg = root["errMsg"];
    QVFT_LOG('e', kClass, kFn, "server response error:errcode=%u,errmsg=%s",
             static_cast<uint32_t>(errCode.asInt64()), errMsg.isString() ? errMsg.asCString() : "");
    return WQ_E_DENIED;
  }
  const Json::Value& token = root["access_token"];
  const Json::Value& expires = root["expires_in"];
  {
    std::lock_guard<std::mutex> guard(m_cloudMutex);
    // Anything but a string is stored as an empty token, which makes the next PelkGetAccessToken
    // ask the server again.
    m_strAccessToken = token.isString() ? token.asString() : std::string();
  }
  QVFT_LOG('i', kClass, kFn, "server response access_token=%s,expires_in=%u",
           QvftMask(token.isString() ? token.asCString() : ""),
           expires.isIntegral() ? static_cast<uint32_t>(expires.asInt64()) : 0u);
  return 0;
}

std::string CFileManager::GetAccessTokenForTest() {
  std::lock_guard<std::mutex> guard(m_cloudMutex);
  return m_strAccessToken;
}
