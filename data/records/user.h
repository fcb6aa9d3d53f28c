// A row of pelkUser.
#pragma once

#include "data/record_filter.h"
#include "data/records/user_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

class CUser : public CRecordFilter {
 public:
  CUser();
  static const tagFILED_DEFINE* GetFieldDefine();

  // Empties the ids, texts and token flags; other numbers and times stay.
  void Clear();
  // 1 for the online status codes 1 to 7.
  static int IsOnline(int status);
  int IsOnline() const { return uOnline; }
  void SetStatus(int status);
  void CreateGuid();
  // 20 digits: the local time to the second and a random 6-digit number.
  static LPCTSTR NewUserNumber(CString& number);
  void CreateNumber();
  // Placeholders for users that have no real name, e-mail or mobile.
  static int IsTempUsername(LPCTSTR text);
  static int IsTempEmail(LPCTSTR text);
  static int IsTempMobile(LPCTSTR text);
  static LPCTSTR _MakeTempUsername(CString& text);
  static LPCTSTR _MakeTempEmail(CString& text);
  static LPCTSTR _MakeTempMobile(CString& text);
  void MakeTempUsername() { _MakeTempUsername(uUsername); }
  void MakeTempEmail() { _MakeTempEmail(uEmail); }
  void MakeTempMobile() { _MakeTempMobile(uMobile); }
  CString GetDisplay() const;
  // uSalt: MD5 (32 lower-case hex digits) of a random number and the user name.
  void MakeSalt();
  // A new salt, "sha1" and the digest of salt and password; the caller adds
  // the three columns to the mask before saving.
  void SetPassword(LPCTSTR password);
  // SHA-1 (40 upper-case hex digits) of salt and password in the ANSI code page.
  static CString HashPassword(LPCTSTR salt, LPCTSTR password);

  UINT id = 0;
  UINT uBusinessId = 0;
  CString uUsername;
  CString uGuid;
  CString uEmployeeNumber;
  CString uFirstName;
  CString uLastName;
  CString uAlogorithm;
  CString uSalt;
  CString uPassword;
  CString uEmail;
  CString uMobile;
  CString uPhone;
  CString uQQ;
  CString uWeixin;
  CString uAvatar;
  CString uCountry;
  CString uProvince;
  CString uCity;
  CString uArea;
  CString uStreet;
  CString uPostalCode;
  CString uAccessPwd;
  CString uAccessToken;
  CString uTokenType;
  CString uRefreshToken;
  int uExpiresIn = 3600;
  int uIsExpired = 1;
  int uGender = 0;
  CString uNick;
  CString uNumber;
  int uFriend = 0;
  int uOnline = 0;
  int uStatus = 0;
  int uModify = 0;
  LONGLONG uSyncAt = 0;
  LONGLONG created_at = 0;
  LONGLONG updated_at = 0;
};
