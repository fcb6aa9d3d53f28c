#include "data/records/user.h"

#include "data/column_table.h"

#include <openssl/evp.h>

#include <cstring>
#include <cwchar>

#include "foundation/framework/log_manager.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/helpers/sha1_digest.h"
#include "foundation/helpers/text_helpers.h"
#include "foundation/helpers/time_helpers.h"
#include "platform/win/codepage.h"
#include "platform/win/tchar.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CUser, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, CUser, uBusinessId, FIELD_TYPE_ID),
    PELK_COLUMN(2, CUser, uUsername, FIELD_TYPE_STRING),
    PELK_COLUMN(3, CUser, uGuid, FIELD_TYPE_STRING),
    PELK_COLUMN(4, CUser, uEmployeeNumber, FIELD_TYPE_STRING),
    PELK_COLUMN(5, CUser, uFirstName, FIELD_TYPE_STRING),
    PELK_COLUMN(6, CUser, uLastName, FIELD_TYPE_STRING),
    PELK_COLUMN(7, CUser, uAlogorithm, FIELD_TYPE_STRING),
    PELK_COLUMN(8, CUser, uSalt, FIELD_TYPE_STRING),
    PELK_COLUMN(9, CUser, uPassword, FIELD_TYPE_STRING),
    PELK_COLUMN(10, CUser, uEmail, FIELD_TYPE_STRING),
    PELK_COLUMN(11, CUser, uMobile, FIELD_TYPE_STRING),
    PELK_COLUMN(12, CUser, uPhone, FIELD_TYPE_STRING),
    PELK_COLUMN(13, CUser, uQQ, FIELD_TYPE_STRING),
    PELK_COLUMN(14, CUser, uWeixin, FIELD_TYPE_STRING),
    PELK_COLUMN(15, CUser, uAvatar, FIELD_TYPE_STRING),
    PELK_COLUMN(16, CUser, uCountry, FIELD_TYPE_STRING),
    PELK_COLUMN(17, CUser, uProvince, FIELD_TYPE_STRING),
    PELK_COLUMN(18, CUser, uCity, FIELD_TYPE_STRING),
    PELK_COLUMN(19, CUser, uArea, FIELD_TYPE_STRING),
    PELK_COLUMN(20, CUser, uStreet, FIELD_TYPE_STRING),
    PELK_COLUMN(21, CUser, uPostalCode, FIELD_TYPE_STRING),
    PELK_COLUMN(22, CUser, uAccessPwd, FIELD_TYPE_STRING),
    PELK_COLUMN(23, CUser, uAccessToken, FIELD_TYPE_STRING),
    PELK_COLUMN(24, CUser, uTokenType, FIELD_TYPE_STRING),
    PELK_COLUMN(25, CUser, uRefreshToken, FIELD_TYPE_STRING),
    PELK_COLUMN(26, CUser, uExpiresIn, FIELD_TYPE_INT),
    PELK_COLUMN(27, CUser, uIsExpired, FIELD_TYPE_BOOL),
    PELK_COLUMN(28, CUser, uGender, FIELD_TYPE_INT),
    PELK_COLUMN(29, CUser, uNick, FIELD_TYPE_STRING),
    PELK_COLUMN(30, CUser, uNumber, FIELD_TYPE_STRING),
    PELK_COLUMN(31, CUser, uFriend, FIELD_TYPE_INT),
    PELK_COLUMN(32, CUser, uOnline, FIELD_TYPE_INT),
    PELK_COLUMN(33, CUser, uStatus, FIELD_TYPE_INT),
    PELK_COLUMN(34, CUser, uModify, FIELD_TYPE_BOOL),
    PELK_COLUMN(35, CUser, uSyncAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(36, CUser, created_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(37, CUser, updated_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN_END,
};

}  // namespace

CUser::CUser() { created_at = updated_at = PelkRecordNow(); }

const tagFILED_DEFINE* CUser::GetFieldDefine() { return kFields; }

namespace {

// The mail domain of placeholder e-mail addresses.
constexpr wchar_t kTempMailDomain[] = L"@mail.example.com";

// The local time now as "yyyymmddhhmmss".
CString LocalStamp() {
  CString stamp;
  PELKFormatDateTime(PelkRecordNow(), L"%Y%m%d%H%M%S", stamp, FALSE);
  return stamp;
}

int HasPrefix(LPCTSTR text, LPCTSTR prefix) {
  if (!text) return 0;
  const size_t n = wcslen(prefix);
  return wcslen(text) >= n && _wcsnicmp(text, prefix, n) == 0 ? 1 : 0;
}

LPCTSTR MakeTemp(CString& text, LPCTSTR prefix, LPCTSTR suffix, LPCTSTR logFormat) {
  text.Format(L"%s%s%05u%s", prefix, LocalStamp().GetString(), static_cast<UINT>(PELKRand(11111, 99999)),
              suffix);
  __LogOutputA('i', L"CUser", nullptr, "CUser::MakeTemp", __LINE__, logFormat, text.GetString());
  return text;
}

}  // namespace

void CUser::Clear() {
  id = 0;
  uBusinessId = 0;
  for (const tagFILED_DEFINE* e = kFields; e->name; ++e)
    if (e->type == FIELD_TYPE_STRING) QVFieldAt<CString>(this, e->place).Empty();
  uExpiresIn = 0;
  uIsExpired = 0;
  uModify = 0;
}

int CUser::IsOnline(int status) { return status >= 1 && status <= 7 ? 1 : 0; }

void CUser::SetStatus(int status) {
  uStatus = status;
  uOnline = IsOnline(status);
}

void CUser::CreateGuid() { PELKCreateGuid(uGuid); }

LPCTSTR CUser::NewUserNumber(CString& number) {
  number.Format(L"%s%06ld", LocalStamp().GetString(), static_cast<LONG>(PELKRand(111111, 999999)));
  return number;
}

void CUser::CreateNumber() { NewUserNumber(uEmployeeNumber); }

int CUser::IsTempUsername(LPCTSTR text) { return HasPrefix(text, L"TEMPUSR"); }
int CUser::IsTempEmail(LPCTSTR text) { return HasPrefix(text, L"TEMPEMAIL"); }
int CUser::IsTempMobile(LPCTSTR text) { return HasPrefix(text, L"TEMPMOBILE"); }

LPCTSTR CUser::_MakeTempUsername(CString& text) {
  return MakeTemp(text, L"TEMPUSR", L"", L"generate temp username=%s");
}
LPCTSTR CUser::_MakeTempEmail(CString& text) {
  return MakeTemp(text, L"TEMPEMAIL", kTempMailDomain, L"generate temp email=%s");
}
LPCTSTR CUser::_MakeTempMobile(CString& text) {
  return MakeTemp(text, L"TEMPMOBILE", L"", L"generate temp mobile=%s");
}

CString CUser::GetDisplay() const {
  if (!uFirstName.IsEmpty()) return uFirstName + uLastName;
  if (!uUsername.IsEmpty() && !IsTempUsername(uUsername)) return uUsername;
  if (!uEmail.IsEmpty() && !IsTempEmail(uEmail)) return uEmail;
  if (!uMobile.IsEmpty() && !IsTempMobile(uMobile)) return uMobile;
  if (!uWeixin.IsEmpty()) return uWeixin;
  return CString(L"GUEST");
}

void CUser::MakeSalt() {
  CString seed;
  seed.Format(L"%u", static_cast<UINT>(PELKRand(100000, 999999)));
  seed += uUsername;
  CW2A ansi(seed, CP_ACP);
  LPCSTR bytes = ansi;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!bytes || EVP_Digest(bytes, strlen(bytes), digest, &length, EVP_md5(), nullptr) != 1 || length != 16) {
    uSalt.Empty();
    return;
  }
  char hex[33];
  PELKBinaryToHexStr(digest, 16, hex, sizeof(hex));
  uSalt = CString(CA2W(hex, CP_ACP));
}

CString CUser::HashPassword(LPCTSTR salt, LPCTSTR password) {
  CString text(salt);
  text += password;
  return SHA1(text);
}

void CUser::SetPassword(LPCTSTR password) {
  MakeSalt();
  uAlogorithm = L"sha1";
  uPassword = HashPassword(uSalt, password);
}
