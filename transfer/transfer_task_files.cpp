// The local file of a task: opening it for an upload or a download, the
// temporary download file and its move into place, and the local file name.
#include <curl/curl.h>
#include <unistd.h>

#include "foundation/framework/file_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/kit/mime_types.h"
#include "platform/win/file_copy.h"
#include "platform/win/files.h"
#include "platform/win/path_encoding.h"
#include "platform/win/types.h"
#include "transfer/transfer_log.h"
#include "transfer/transfer_protocol.h"
#include "transfer/transfer_task.h"

namespace {

// Handles the disk side of a transfer: opens the file, moves bytes between it and the protocol,
// and puts a finished download in its final place. A download goes straight to a known path, or to
// a temporary file while its name is still open; OnEndDownloadFile then reads the reply's headers,
// and MoveTempFile uses them through ReviseLocalFilename to choose the name. m_pFile is shared
// with the protocol, so CloseFile detaches it there before closing it. A non-empty m_csTempFile
// marks a move still to be done.
FILE* OpenFile(const CString& path, const char* mode) {
  return std::fopen(win::NativePath(path).c_str(), mode);
}

CString JoinPath(const CString& folder, const CString& name) {
  CString path;
  path.Format(L"%s/%s", static_cast<LPCWSTR>(folder), static_cast<LPCWSTR>(name));
  return path;
}

}  // namespace

CString PelkSafeFileName(LPCWSTR name) {
  CString text(name ? name : L"");
  // Both separators count, whichever comes last: "C:\in/a.pdf" gives "a.pdf". The drive test below
  // is for names without a separator behind the drive, such as "C:a.pdf".
  int cut = text.FindOneOf(L"/\\") >= 0 ? std::max(text.ReverseFind(L'/'), text.ReverseFind(L'\\')) : -1;
  if (cut >= 0) text = text.Mid(cut + 1);
  if (text.GetLength() >= 2 && text[1] == L':') text = text.Mid(2);  // a drive
  CString safe;
  for (int i = 0; i < text.GetLength(); ++i) {
    wchar_t ch = text[i];
    if (ch < 0x20 || ch == 0x7f) continue;
    safe += ch;
  }
  safe.Trim();
  // Must follow the filter and the trim, as either can produce a dot name: two dots with a control
  // character between them become ".." only after the loop.
  if (safe == L"." || safe == L"..") safe.Empty();
  return safe;
}

void CTransferTask::CloseFile(CTransferProtocol* p) {
  // Done while m_pFile still holds the old pointer, so that the comparison works and the protocol
  // is not left with a closed FILE.
  if (p && p->GetFile() == m_pFile) p->SetDownloadFile(nullptr);
  if (m_pFile) {
    std::fclose(m_pFile);
    m_pFile = nullptr;
  }
}

DWORD CTransferTask::OnStartUpload(CTransferProtocol* p) {
  m_pFile = OpenFile(m_csLocalFile, "rb");
  if (!m_pFile) {
    TASK_LOG('e', "CTransferTask::OnStartUpload", L"[%u]Open file fail:file=%s,errno=%d", id,
             static_cast<LPCWSTR>(m_csLocalFile), errno);
    return RESULT_INTERNAL_ERROR;
  }
  ftCurrentSize = 0;
  p->SetUploadFile(m_pFile);
  // The size comes from the protocol, so it can be asked only after the protocol has been given
  // the file.
  ftFileSize = p->GetFileSize();
  p->SetCurFileSize(0);
  return RESULT_OK;
}

void CTransferTask::OnEndUpload(CTransferProtocol* p, DWORD) { CloseFile(p); }

DWORD CTransferTask::OnStartDownload(CTransferProtocol* p) {
  DWORD r = OpenDownloadDiskFile(p);
  if (r != RESULT_OK) ftError.Format(L"(%u)open local disk file fail:ret=%d", id, r);
  return r;
}

void CTransferTask::OnEndDownload(CTransferProtocol* p, DWORD result) {
  TASK_LOG('d', "CTransferTask::OnEndDownload", L"[%u]result=%d", id, result);
  OnEndDownloadFile(p, result);
}

size_t CTransferTask::OnReadData(void* buffer, size_t size, size_t count) {
  if (m_bStopThread.load(std::memory_order_acquire)) {
    TASK_LOG('i', "CTransferTask::OnReadData", L"[%u]File Tranfer Task had been stop.", id);
    return CURL_READFUNC_ABORT;  // a stopped upload must not end as a complete one
  }
  // To libcurl, 0 bytes mean the end of the upload.
  if (!m_pFile) return 0;
  size_t got = std::fread(buffer, size, count, m_pFile);
  ftCurrentSize += static_cast<LONGLONG>(got * size);
  // fread counts items while libcurl expects bytes, hence the product: size 1 and 5000 items read
  // give 5000.
  return got * size;
}

size_t CTransferTask::OnWriteData(CTransferProtocol* p, void* data, size_t size, size_t count) {
  if (m_bStopThread.load(std::memory_order_acquire)) {
    TASK_LOG('i', "CTransferTask::OnWriteData", L"[%u]File Tranfer Task had been stop.", id);
    // Fewer bytes than delivered make libcurl abort the transfer with a write error.
    return 0;
  }
  size_t n = p->BaseWriteProcess(data, size, count);
  TASK_LOG('d', "CTransferTask::OnWriteData", L"[%u]write length=%lu", id, static_cast<ULONG>(n));
  // With a file, the protocol's own count is taken, because a resumed download does not begin at
  // zero; without one, the blocks are added up here.
  if (p->GetFile())
    ftCurrentSize = p->GetCurFileSize();
  else
    ftCurrentSize += static_cast<LONGLONG>(n);
  return n;
}

CString CTransferTask::CreateTempFile() {
  CString guid;
  PELKCreateGuid(guid);
  CFileManager* files = CFileManager::GetInstance();
  m_csTempFile = JoinPath(files ? CString(files->GetTempDir()) : CString(L"/tmp"), guid);
  TASK_LOG('d', "CTransferTask::CreateTempFile", L"[%u]create temp file=%s", id,
           static_cast<LPCWSTR>(m_csTempFile));
  return m_csTempFile;
}

DWORD CTransferTask::OpenDownloadDiskFile(CTransferProtocol* p) {
  TASK_LOG('d', "CTransferTask::OpenDownloadDiskFile", L"[%u]localfolder=%s,localfilename=%s,localfile=%s",
           id, static_cast<LPCWSTR>(ftLocalFolder), static_cast<LPCWSTR>(ftLocalFileName),
           static_cast<LPCWSTR>(m_csLocalFile));
  // InitLoad turns an empty folder and an empty name into "/"; trimming makes that empty again, so
  // the path is chosen below instead of opening "/".
  m_csLocalFile.TrimRight(L" \t/\\");
  CString path = m_csLocalFile;
  if (path.IsEmpty()) {
    if (!ftLocalFolder.IsEmpty() && !ftLocalFileName.IsEmpty())
      path = JoinPath(ftLocalFolder, ftLocalFileName);
    else
      path = CreateTempFile();
  }
  TASK_LOG('d', "CTransferTask::OpenDownloadDiskFile", L"[%u]download file to %s", id,
           static_cast<LPCWSTR>(path));
  // fopen creates no directories, so they have to exist first.
  CFileManager::CreateDirTree(path, TRUE);
  // What is on disk is kept only to resume it: the total size is known and
  // the file holds part of it. A server that ignores the range restarts it.
  ULONGLONG held = 0;
  bool resume = ftFileSize != 0 && win::GetFileSizeByPath(path, &held) && held > 0;
  // With a total of 1000 and 400 bytes on disk, "a+b" keeps the 400 and appends behind them. With
  // an unknown total (0), "wb" empties the file. A temporary path has a fresh guid, so there is
  // normally nothing to resume.
  m_pFile = OpenFile(path, resume ? "a+b" : "wb");
  if (!m_pFile) {
    TASK_LOG('e', "CTransferTask::OpenDownloadDiskFile", L"[%u]Create file fail:file=%s", id,
             static_cast<LPCWSTR>(path));
    return RESULT_FILE_ERROR;
  }
  p->SetDownloadFile(m_pFile);
  if (resume) p->SetFileSize(ftFileSize);
  ftCurrentSize = p->GetCurFileSize();
  return RESULT_OK;
}

// Forgets every name and the name format, so that the next open falls back to a temporary file and
// the name is chosen again from the reply. p may be null.
void CTransferTask::ResetDownloadFile(CTransferProtocol* p) {
  ftFileName.Empty();
  ftLocalFolder.Empty();
  m_csLocalFile.Empty();
  ftLocalFileName.Empty();
  m_csLocalFileNameFormat.Empty();
  if (p) p->ResetDownloadFile();
}

void CTransferTask::OnEndDownloadFile(CTransferProtocol* p, DWORD result) {
  // Closing writes out buffered bytes, so it must come before the move. A failed run stops after
  // it, which leaves a partial file at a fixed path for a later resume.
  CloseFile(p);
  if (result != RESULT_OK) return;
  if (p->HasHeader()) {
    // Parsed before the move, since ReviseLocalFilename builds the name from ftFileName and
    // ftMime. For a 1000-byte file resumed at 400, a 206 reply gives a length of 600, and
    // ftFileSize stays 1000.
    p->ParserHeader();
    // A resumed reply's length is that of the missing part, not of the file.
    if (p->GetFileSize() > 0 && p->GetHttpCode() != 206) ftFileSize = p->GetFileSize();
    CString served = PelkSafeFileName(p->GetFileName());
    if (!served.IsEmpty()) ftFileName = served;
    if (!p->GetContentType().IsEmpty()) ftMime = p->GetContentType();
    p->ResetHeader();
    TASK_LOG('d', "CTransferTask::OnEndDownloadFile", L"[%u]server response filename=%s,mime=%s,size=%I64u",
             id, static_cast<LPCWSTR>(ftFileName), static_cast<LPCWSTR>(ftMime), ftFileSize);
  }
  if (!m_csTempFile.IsEmpty()) MoveTempFile();
}

DWORD CTransferTask::MoveTempFile() {
  TASK_LOG('d', "CTransferTask::MoveTempFile", L"[%u]tempfile=%s", id, static_cast<LPCWSTR>(m_csTempFile));
  if (m_csTempFile.IsEmpty()) {
    TASK_LOG('e', "CTransferTask::MoveTempFile", L"temp file is empty");
    return RESULT_INVALID_OPERATION;
  }
  // No target was fixed before the download, so it is completed now: an empty folder becomes the
  // temp directory, and an empty name is derived from the reply.
  if (m_csLocalFile.IsEmpty()) {
    if (ftLocalFolder.IsEmpty()) {
      CFileManager* files = CFileManager::GetInstance();
      ftLocalFolder = files ? files->GetTempDir() : L"/tmp";
    }
    if (ftLocalFileName.IsEmpty()) ReviseLocalFilename();
    m_csLocalFile = JoinPath(ftLocalFolder, ftLocalFileName);
  }
  TASK_LOG('d', "CTransferTask::MoveTempFile", L"[%u]move temp file:temp=%s,dest=%s", id,
           static_cast<LPCWSTR>(m_csTempFile), static_cast<LPCWSTR>(m_csLocalFile));
  if (m_csTempFile.CompareNoCase(m_csLocalFile) == 0) {
    m_csTempFile.Empty();
    return RESULT_OK;
  }
  CFileManager::CreateDirTree(m_csLocalFile, TRUE);
  // One rename replaces the old file, so it stays whole until the new one is in place.
  BOOL moved = MoveFileExW(m_csTempFile, m_csLocalFile, MOVEFILE_REPLACE_EXISTING);
  // A rename can't cross file systems. The copy therefore goes to a unique name beside the target,
  // such as "/data/a.pdf.<guid>", and a second rename on the same file system replaces the target
  // in one step. Success removes the temporary file, failure the staged copy.
  if (!moved && GetLastError() == ERROR_NOT_SAME_DEVICE) {
    CString guid;
    CString staged = m_csLocalFile + L"." + PELKCreateGuid(guid);
    moved = CopyFileW(m_csTempFile, staged, TRUE) &&
            MoveFileExW(staged, m_csLocalFile, MOVEFILE_REPLACE_EXISTING);
    if (moved)
      DeleteFileW(m_csTempFile);
    else
      DeleteFileW(staged);
  }
  if (!moved) {
    TASK_LOG('e', "CTransferTask::MoveTempFile", L"[%u]move file fail:src=%s,dest=%s,err=%d", id,
             static_cast<LPCWSTR>(m_csTempFile), static_cast<LPCWSTR>(m_csLocalFile), GetLastError());
    return RESULT_INTERNAL_ERROR;
  }
  // Cleared only on success; after a failure the task still knows where the downloaded data is.
  m_csTempFile.Empty();
  return RESULT_OK;
}

void CTransferTask::ReviseLocalFilename() {
  TASK_LOG('d', "CTransferTask::ReviseLocalFilename", L"filename=%s,filename format=%s",
           static_cast<LPCWSTR>(ftFileName), static_cast<LPCWSTR>(m_csLocalFileNameFormat));
  // A name from outside never leaves the task's folder.
  CString name = PelkSafeFileName(ftFileName);
  if (name.IsEmpty()) {
    // The generated name is written to ftFileName as well, so the record shows the name in use.
    PELKCreateGuid(ftFileName);
    if (!ftMime.IsEmpty()) {
      LPCWSTR extension = QVGetExtensionByMimeType(ftMime);
      ftFileName += L".";
      if (extension) ftFileName += extension;
    }
    name = ftFileName;
    TASK_LOG('d', "CTransferTask::ReviseLocalFilename", L"generate filename=%s",
             static_cast<LPCWSTR>(ftFileName));
  }
  if (!m_csLocalFileNameFormat.IsEmpty()) {
    // Splits at the last dot, which stays with the extension: "b.tar.gz" with the format
    // "{filename}_1{extension}" gives "b.tar_1.gz". A name without a dot has an empty extension.
    int dot = name.ReverseFind(L'.');
    CString base = dot >= 0 ? name.Left(dot) : name;
    CString extension = dot >= 0 ? name.Mid(dot) : CString();
    ftLocalFileName = m_csLocalFileNameFormat;
    ftLocalFileName.Replace(L"{filename}", base);
    ftLocalFileName.Replace(L"{extension}", extension);
  } else {
    ftLocalFileName = name;
  }
  TASK_LOG('d', "CTransferTask::ReviseLocalFilename", L"filename=%s,localfilename=%s",
           static_cast<LPCWSTR>(ftFileName), static_cast<LPCWSTR>(ftLocalFileName));
}
