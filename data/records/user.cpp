/*
 * Fills and derives the fields of a user row: identifiers, placeholder names, the display name,
 * the online flag and the salted password. The methods change only the record in memory; saving it
 * is up to the caller. Placeholders are made and recognised by the same prefixes, which lets
 * GetDisplay pass over them. SetPassword ties salt and hash together, so the salt has to be made
 * before the hash.
 */
#include "data/records/user.h"

#include <openssl/evp.h>

#include <cstring>
#include <cwchar>

#include "data/records/record_time.h"
#include "foundation/framework/log_manager.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/helpers/sha1_digest.h"
#include "foundation/helpers/text_helpers.h"
#include "foundation/helpers/time_helpers.h"
#include "platform/win/codepage.h"
#include "platform/win/tchar.h"

CUser::CUser() { created_at = updated_at = PelkRecordNow(); }

namespace {

// The mail domain of placeholder e-mail addresses.
constexpr wchar_t kTempMailDomain[] = L"@mail.example.com";

// The local time now as "yyyymmddhhmmss".
CString LocalStamp() {
  CString stamp;
  PELKFormatDateTime(PelkRecordNow(), L"%Y%m%d%H%M%S", stamp, FALSE);
  return stamp;
}

// Null counts as no match, and case is ignored, so "tempusr1" matches the prefix "TEMPUSR".
int HasPrefix(LPCTSTR text, LPCTSTR prefix) {
  if (!text) return 0;
  const size_t n = wcslen(prefix);
  return wcslen(text) >= n && _wcsnicmp(text, prefix, n) == 0 ? 1 : 0;
}

LPCTSTR MakeTemp(CString& text, LPCTSTR prefix, LPCTSTR suffix, LPCTSTR logFormat) {
  // The stamp has 14 digits and the random part 5, so a temporary user name is 7 + 14 + 5 = 26
  // characters long. The prefix must stay in step with the IsTemp tests.
  text.Format(L"%s%s%05u%s", prefix, LocalStamp().GetString(), static_cast<UINT>(PELKRand(11111, 99999)),
              suffix);
  __LogOutputA('i', L"CUser", nullptr, "CUser::MakeTemp", __LINE__, logFormat, text.GetString());
  return text;
}

}  // namespace

void CUser::Clear() {
  id = 0;
  uBusinessId = 0;
  // Walks the field table up to its nameless end entry and empties strings by type, so a new text
  // column is covered without a change here. A new number has to be reset by hand.
  for (const tagFILED_DEFINE* e = GetFieldDefine(); e->name; ++e)
    if (e->type == FIELD_TYPE_STRING) QVFieldAt<CString>(this, e->place).Empty();
  uExpiresIn = 0;
  uIsExpired = 0;
  uModify = 0;
}

int CUser::IsOnline(int status) { return status >= 1 && status <= 7 ? 1 : 0; }

// Keeps uOnline in step with uStatus: 3 gives 1, while 0 and 8 give 0. Writing uStatus directly
// would leave the flag stale.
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

// Takes the first usable name in a fixed order. A last name counts only beside a first name, and
// placeholders are skipped: with a temporary user name and a real e-mail, the e-mail is shown.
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
  // The converter owns the converted text, so it must outlive the pointer taken from it for the
  // digest.
  CW2A ansi(seed, CP_ACP);
  LPCSTR bytes = ansi;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // The conversion below reads exactly 16 bytes, hence the length test. On failure the salt is
  // emptied, so an earlier one does not linger.
  if (!bytes || EVP_Digest(bytes, strlen(bytes), digest, &length, EVP_md5(), nullptr) != 1 || length != 16) {
    uSalt.Empty();
    return;
  }
  // Two hex digits for each of the 16 bytes, plus the terminator, make 33.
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
  // Must come first, since the hash reads uSalt. The salt has a random part and cannot be worked
  // out again, so it has to be saved together with the password.
  MakeSalt();
  uAlogorithm = L"sha1";
  uPassword = HashPassword(uSalt, password);
}
