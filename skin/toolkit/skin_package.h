// Skin packages: compound files whose streams hold skin documents, images and
// scripts, addressed by part paths ("images\buttons\ok.png"). Packages are
// opened for reading; part names are looked up inside the package only.
#pragma once

#include <vector>

#include "platform/com/storage.h"
#include "skin/toolkit/qv_ref_ptr.h"
#include "skin/toolkit/qv_string.h"

// A file-like holder of one open stream.
class CQVOleStreamFile {
 public:
  CQVOleStreamFile() = default;
  virtual ~CQVOleStreamFile();
  CQVOleStreamFile(const CQVOleStreamFile&) = delete;
  CQVOleStreamFile& operator=(const CQVOleStreamFile&) = delete;

  virtual DWORD GetPosition();
  virtual CQVString GetFilePath();
  virtual DWORD Seek(LONG offset, UINT origin);
  virtual void SetLength(DWORD length);
  virtual DWORD GetLength();
  virtual UINT Read(void* buffer, UINT count);
  virtual void Write(const void* buffer, UINT count);
  virtual void LockRange(DWORD position, DWORD count);
  virtual void UnlockRange(DWORD position, DWORD count);
  virtual void Abort();
  virtual void Flush();
  virtual void Close();

  // The stream held (released by Close); the owner may set it directly.
  QvRefPtr<IStream> m_stream;
  CQVString m_strPath;
  BOOL m_bCloseOnDelete = TRUE;
};

class CQVCFBFFile {
 public:
  static constexpr DWORD kPackageMode = STGM_READ | STGM_SHARE_DENY_WRITE | STGM_DIRECT_SWMR;
  static constexpr DWORD kElementMode = STGM_READ | STGM_SHARE_EXCLUSIVE | STGM_DIRECT_SWMR;

  CQVCFBFFile() = default;
  virtual ~CQVCFBFFile();
  CQVCFBFFile(const CQVCFBFFile&) = delete;
  CQVCFBFFile& operator=(const CQVCFBFFile&) = delete;

  int Open(const wchar_t* path);
  void Close();
  int OpenSubStorage(const wchar_t* name);
  int CreateSubStorage(const wchar_t* name);
  int CommitTop();
  int OpenStoragePath(const wchar_t* path, int* count);
  int CloseStorages(int count);
  // Opens the part's stream into the stream file; *count is what the caller
  // later passes to CloseStorages, after releasing the stream.
  int OpenStream(const wchar_t* partPath, CQVOleStreamFile* file, int* count);

  bool IsOpen() const { return m_bOpened; }
  const CQVString& GetPath() const { return m_strPath; }
  // Storages on the stack, the root included (0 while closed).
  int GetStackDepth() const;
  IStorage* GetRoot() const { return m_stack.empty() ? nullptr : m_stack.front().Get(); }

 private:
  IStorage* Top() const { return m_stack.empty() ? nullptr : m_stack.back().Get(); }

  bool m_bOpened = false;
  CQVString m_strPath;
  std::vector<QvRefPtr<IStorage>> m_stack;  // the root first, the innermost last
};
