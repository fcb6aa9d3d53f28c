// Chat message record chores: type tests, conversation codes and the filling
// of messages that the till sends or receives.
#include "data/records/chat_message.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "data/records/record_time.h"
#include "data/records/user.h"
#include "foundation/framework/file_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/kit/mime_types.h"
#include "foundation/kit/path_helpers.h"
#include "foundation/kit/registry_helpers.h"
#include "foundation/kit/size_text.h"
#include "platform/win/files.h"

namespace {

// A null, empty or one-character extension counts as no image, without IsImageFile being asked.
bool HasImageExtension(LPCTSTR fileName) {
  LPCWSTR extension = QVGetFileExtensinW(fileName);
  return extension && extension[0] && extension[1] && IsImageFile(extension);
}

// The size of a regular file that can be opened for reading; -1 otherwise.
LONGLONG ReadableFileSize(LPCTSTR path) {
  if (!path || !*path) return -1;
  const std::string native = win::NativePath(path);
  const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  // The size is taken from the open descriptor, so it belongs to the very file that proved
  // readable. A directory can also be opened read-only; the S_ISREG test turns it into -1.
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ::close(fd);
  return regular ? static_cast<LONGLONG>(info.st_size) : -1;
}

void PictureText(const CString& fileName, ULONGLONG size, CString& text) {
  text.Format(L"图片：%s（%s）", fileName.GetString(), QVFormatFileSize64(size).GetString());
}

void FileText(const CString& fileName, ULONGLONG size, CString& text) {
  text.Format(L"文件：%s （%s）", fileName.GetString(), QVFormatFileSize64(size).GetString());
}

}  // namespace

CChatMessage::CChatMessage() { created_at = updated_at = PelkRecordNow(); }

// A null type matches nothing and gives 0.
int CChatMessage::IsType(LPCTSTR type) const { return type && mtype.CompareNoCase(type) == 0 ? 1 : 0; }

int CChatMessage::IsFile() const {
  return IsType(L"file") || IsType(L"image") || IsType(L"audio") || IsType(L"video") ? 1 : 0;
}

int CChatMessage::IsEmbedFile() const { return mprovider.CompareNoCase(L"embed") == 0 ? 1 : 0; }

// The first loop moves base behind the last slash or backslash, the second drops control
// characters. "a\b/c.txt" becomes "c.txt"; "docs/", "x/.." and a null name leave nothing usable
// and become "file". The result is therefore never empty.
CString CChatMessage::MakeSafeFileName(LPCTSTR name) {
  LPCTSTR base = name ? name : L"";
  for (LPCTSTR p = base; *p; ++p)
    if (*p == L'/' || *p == L'\\') base = p + 1;
  std::wstring safe;
  for (LPCTSTR p = base; *p; ++p)
    if (*p >= 0x20 && *p != 0x7F) safe += *p;
  if (safe.empty() || safe == L"." || safe == L"..") safe = L"file";
  return CString(safe.c_str());
}

LPCTSTR CChatMessage::GetFilePath() {
  // A name that came from a peer never leaves the folder: only its last part counts.
  // Without a folder of its own the file belongs in the download folder, not
  // at the root of the file system.
  const CString name = MakeSafeFileName(mfilename);
  CFileManager* files = CFileManager::GetInstance();
  mfilepath = !mfolder.IsEmpty() ? mfolder : files ? CString(files->GetDownloadDir()) : CString();
  CFileManager::ReviseFilePath(mfilepath);
  // The slash is added only to a folder that lacks one. With no folder at all the bare name
  // remains, since a slash there would point to the root.
  if (!mfilepath.IsEmpty() && mfilepath[mfilepath.GetLength() - 1] != L'/') mfilepath += L'/';
  mfilepath += name;
  // The pointer belongs to mfilepath and holds only until that member changes, for example by the
  // next call.
  return mfilepath.GetString();
}

void CChatMessage::MakeGuid() { PELKCreateGuid(mguid); }

LPCTSTR CChatMessage::MakePeerCode(LPCTSTR number, int kind, CString& code) {
  code.Format(kind == 1 ? L"G%s" : L"C%s", number ? number : L"");
  return code.GetString();
}

LPWSTR CChatMessage::MakePeerCode(LPCTSTR number, int kind, LPWSTR buffer) {
  if (!buffer) return buffer;
  // Writes the prefix, the number and the closing zero without a length check: "1001" with kind 1
  // becomes "G1001" and takes six characters.
  buffer[0] = kind == 1 ? L'G' : L'C';
  LPWSTR out = buffer + 1;
  for (LPCTSTR p = number ? number : L""; *p; ++p) *out++ = *p;
  *out = L'\0';
  return buffer;
}

// Reads the sender and receiver fields, so these must be filled first. For a private message from
// 1001 to 1002 the sending side gets "C1002" and the receiving side "C1001". A message to group 55
// gives "G55" on both sides, because the group test comes before the direction.
void CChatMessage::MakePeerInfo(int sentByMe) {
  if (mtokind == 1 || sentByMe) {
    mpeer = mto;
    mpeernick = mtonick;
    MakePeerCode(mto, mtokind, mpeercode);
  } else {
    mpeer = mfrom;
    mpeernick = mfromnick;
    MakePeerCode(mfrom, 0, mpeercode);
  }
}

void CChatMessage::InitSender(const CUser& user) {
  mfromid = user.id;
  mfrom = user.uNumber;
  mfromnick = user.GetDisplay();
}

// Marks an own message as already read and gives add time and send time the same value. The text,
// the receiver and the peer fields are left to the caller.
void CChatMessage::InitSendText() {
  MakeGuid();
  msend = 1;
  mread = 1;
  mstatus = 0;
  mtype = L"text";
  mmime = L"text/plain";
  maddat = PelkRecordNow();
  msendat = maddat;
}

DWORD CChatMessage::InitSendFile(LPCTSTR path) {
  // A file that cannot be read would be announced with a size it does not have.
  const LONGLONG size = ReadableFileSize(path);
  // Leaving before the first assignment is what keeps the record untouched on failure. An empty
  // file has size 0 and passes.
  if (size < 0) return RESULT_FILE_ERROR;
  MakeGuid();
  misfile = 1;
  msend = 1;
  mread = 1;
  mstatus = 0;
  mtype = L"file";
  CFileManager::GetFolderAndFileName(path, mfolder, mfilename);
  mlocalfilename = mfilename;
  mfilepath = path;
  msize = size;
  if (HasImageExtension(mfilename)) {
    mtype = L"image";
    // Replaces text already in mcontent, whereas the plain file text further down only fills an
    // empty one.
    PictureText(mfilename, static_cast<ULONGLONG>(msize), mcontent);
  }
  mmime = AfxGetFileContentType(mfilename);
  if (mcontent.IsEmpty()) FileText(mfilename, static_cast<ULONGLONG>(msize), mcontent);
  // Must follow both text steps, since the title copies their result.
  mtitle = mcontent;
  // The limit itself still counts as embedded: 6000 bytes give "embed", 6001 give "pelkun".
  // IsEmbedFile later tests this word.
  mprovider = static_cast<ULONGLONG>(msize) > CHAT_EMBED_FILE_LIMIT ? L"pelkun" : L"embed";
  maddat = PelkRecordNow();
  msendat = maddat;
  return RESULT_OK;
}

// Sets only the add time; msendat and mguid keep what the caller put there.
void CChatMessage::InitRecvSystem() {
  msend = 0;
  mread = 0;
  mstatus = 0;
  mtype = L"system";
  maddat = PelkRecordNow();
}

void CChatMessage::InitRecvText() {
  InitRecvSystem();
  // Has to come after InitRecvSystem, which sets the type to "system".
  mtype = L"text";
}

void CChatMessage::InitRecvFile() {
  // The peer chose these names: keep only a safe last part of each.
  mfilename = MakeSafeFileName(mfilename);
  if (!mlocalfilename.IsEmpty()) mlocalfilename = MakeSafeFileName(mlocalfilename);
  misfile = 1;
  msend = 0;
  mread = 0;
  mstatus = 0;
  mtype = L"file";
  if (mcontent.IsEmpty()) {
    if (HasImageExtension(mfilename)) {
      mtype = L"image";
      PictureText(mfilename, static_cast<ULONGLONG>(msize), mcontent);
    }
    if (mcontent.IsEmpty()) FileText(mfilename, static_cast<ULONGLONG>(msize), mcontent);
  }
  // A MIME type, title or content that came with the message is kept; only empty ones are derived
  // here. The title comes last as it may copy the content just made.
  if (mmime.IsEmpty()) mmime = AfxGetFileContentType(mfilename);
  if (mtitle.IsEmpty()) mtitle = mcontent;
  maddat = PelkRecordNow();
}
