// A row of pelkChatMessage.
#pragma once

#include "data/record_filter.h"
#include "data/records/chat_message_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

class CUser;

// Files of up to this many bytes travel inside the message.
constexpr ULONGLONG CHAT_EMBED_FILE_LIMIT = 6000;

class CChatMessage : public CQueryFilter {
 public:
  CChatMessage();
  static const tagFILED_DEFINE* GetFieldDefine();

  // Type tests; texts compared ignoring case.
  int IsType(LPCTSTR type) const;
  int IsImage() const { return IsType(L"image"); }
  int IsCommonFile() const { return IsType(L"file"); }
  int IsSystemMessage() const { return IsType(L"system"); }
  int IsFile() const;
  int IsEmbedFile() const;
  int IsFileDone() const { return mstatus == 4 ? 1 : 0; }
  int IsFileFail() const { return mstatus == 5 ? 1 : 0; }
  int IsFileEnd() const { return (mstatus == 4 || mstatus == 5) ? 1 : 0; }

  // mfolder (the download folder when empty) and the safe form of mfilename,
  // joined; kept in mfilepath.
  LPCTSTR GetFilePath();
  void MakeGuid();
  // "G<number>" for a group (kind 1), else "C<number>".
  static LPCTSTR MakePeerCode(LPCTSTR number, int kind, CString& code);
  // The buffer holds the number's length plus two characters.
  static LPWSTR MakePeerCode(LPCTSTR number, int kind, LPWSTR buffer);
  // The other side of the conversation: the group, else the receiver when
  // this till sent the message (flag set), else the sender.
  void MakePeerInfo(int sentByMe);
  void InitSender(const CUser& user);
  void InitSendText();
  // RESULT_OK, or RESULT_FILE_ERROR (the record untouched) when the file
  // cannot be read.
  DWORD InitSendFile(LPCTSTR path);
  void InitRecvSystem();
  void InitRecvText();
  void InitRecvFile();
  // The last part of a name that came from outside, safe as a file name in a
  // folder of ours: no folder parts, no "." or "..", no control characters.
  static CString MakeSafeFileName(LPCTSTR name);

  UINT id = 0;
  CString mguid;
  UINT mfromid = 0;
  CString mfrom;
  CString mfromnick;
  CString mfromdevice;
  int mtokind = 0;
  CString mto;
  UINT mtocid = 0;
  UINT mtogid = 0;
  CString mtonick;
  CString mpeer;
  CString mpeercode;
  CString mpeernick;
  LONGLONG maddat = 0;
  LONGLONG msendat = 0;
  int mread = 0;
  int msend = 0;
  int mcancel = 0;
  int mkf = 0;
  int mstatus = 0;
  CString mtype;
  CString mcustomtype;
  CString mtitle;
  CString mmime;
  CString mcontent;
  CString mstyle;
  int misfile = 0;
  CString mfilename;
  CString mlocalfilename;
  CString mfolder;
  CString murl;
  CString mthumburl;
  LONGLONG msize = 0;
  UINT mduration = 0;
  CString mprovider;
  CString mfileid;
  LONGLONG created_at = 0;
  LONGLONG updated_at = 0;
  CString mfilepath;  // not a column: the full local path of the file
};
