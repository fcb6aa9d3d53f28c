/*
 * Opens compound-file packages and reads their parts as file-like streams. The package object
 * keeps a stack of open storages with the root at the bottom; paths are resolved from the top of
 * that stack, and each step down pushes one entry. Opening a part leaves its storages pushed and
 * hands back their number, so the caller must release the stream and then pop exactly that many
 * before looking up another part by a path from the root. Once a stream object has lost its
 * stream, its stream calls do nothing or answer 0.
 */
#include "skin/toolkit/skin_package.h"

#include <utility>

CQVOleStreamFile::~CQVOleStreamFile() {
  // Inside a destructor the virtual Close resolves to this class's own version. With
  // m_bCloseOnDelete off, no commit is made here.
  if (m_stream && m_bCloseOnDelete) Close();
}

DWORD CQVOleStreamFile::GetPosition() {
  if (!m_stream) return 0;
  LARGE_INTEGER zero{};
  ULARGE_INTEGER pos{};
  m_stream->Seek(zero, STREAM_SEEK_CUR, &pos);
  return pos.u.LowPart;
}

CQVString CQVOleStreamFile::GetFilePath() { return m_strPath; }

DWORD CQVOleStreamFile::Seek(LONG offset, UINT origin) {
  if (!m_stream) return 0;
  LARGE_INTEGER move{};
  move.QuadPart = offset;
  ULARGE_INTEGER pos{};
  m_stream->Seek(move, origin, &pos);
  return pos.u.LowPart;
}

void CQVOleStreamFile::SetLength(DWORD length) {
  if (!m_stream) return;
  ULARGE_INTEGER size{};
  size.QuadPart = length;
  m_stream->SetSize(size);
}

DWORD CQVOleStreamFile::GetLength() {
  if (!m_stream) return 0;
  STATSTG st{};
  m_stream->Stat(&st, STATFLAG_NONAME);
  return st.cbSize.u.LowPart;
}

UINT CQVOleStreamFile::Read(void* buffer, UINT count) {
  if (count == 0 || !m_stream) return 0;
  // Preset, so a failed call that fills in no count answers 0 bytes.
  ULONG read = 0;
  m_stream->Read(buffer, count, &read);
  return read;
}

void CQVOleStreamFile::Write(const void* buffer, UINT count) {
  if (count == 0 || !m_stream) return;
  m_stream->Write(buffer, count, nullptr);
}

void CQVOleStreamFile::LockRange(DWORD position, DWORD count) {
  if (!m_stream) return;
  ULARGE_INTEGER offset{}, length{};
  offset.QuadPart = position;
  length.QuadPart = count;
  m_stream->LockRegion(offset, length, LOCK_EXCLUSIVE);
}

void CQVOleStreamFile::UnlockRange(DWORD position, DWORD count) {
  if (!m_stream) return;
  ULARGE_INTEGER offset{}, length{};
  offset.QuadPart = position;
  length.QuadPart = count;
  m_stream->UnlockRegion(offset, length, LOCK_EXCLUSIVE);
}

void CQVOleStreamFile::Abort() {
  // Reverts where Close commits; with the stream then empty, the destructor has nothing left to
  // close.
  if (m_stream) m_stream->Revert();
  m_stream.Reset();
  m_strPath.Clear();
}

void CQVOleStreamFile::Flush() {
  if (m_stream) m_stream->Commit(STGC_DEFAULT);
}

void CQVOleStreamFile::Close() {
  Flush();
  m_stream.Reset();
  m_strPath.Clear();
}

CQVCFBFFile::~CQVCFBFFile() { Close(); }

int CQVCFBFFile::GetStackDepth() const { return static_cast<int>(m_stack.size()); }

int CQVCFBFFile::Open(const wchar_t* path) {
  // The old package goes first, so a failed Open leaves the object closed.
  if (m_bOpened) Close();
  QvRefPtr<IStorage> root;
  if (FAILED(StgOpenStorage(path, nullptr, kPackageMode, nullptr, 0, root.Put())) || !root) return 0;
  m_stack.push_back(std::move(root));
  m_strPath.Assign(path);
  m_bOpened = true;
  return 1;
}

void CQVCFBFFile::Close() {
  // Innermost first; the root is the bottom entry and goes last.
  while (!m_stack.empty()) m_stack.pop_back();
  m_bOpened = false;
  m_strPath.Clear();
}

int CQVCFBFFile::OpenSubStorage(const wchar_t* name) {
  IStorage* top = Top();
  if (!top) return 0;
  QvRefPtr<IStorage> child;
  if (FAILED(top->OpenStorage(name, nullptr, kElementMode, nullptr, 0, child.Put())) || !child) return 0;
  m_stack.push_back(std::move(child));
  return 1;
}

int CQVCFBFFile::CreateSubStorage(const wchar_t* name) {
  IStorage* top = Top();
  if (!top) return 0;
  QvRefPtr<IStorage> child;
  if (FAILED(top->CreateStorage(name, kElementMode, 0, 0, child.Put())) || !child) return 0;
  // Committed while the parent is still the top; after the push, CommitTop reaches only the child.
  top->Commit(STGC_DEFAULT);
  m_stack.push_back(std::move(child));
  return 1;
}

int CQVCFBFFile::CommitTop() {
  IStorage* top = Top();
  return top && SUCCEEDED(top->Commit(STGC_DEFAULT)) ? 1 : 0;
}

int CQVCFBFFile::OpenStoragePath(const wchar_t* path, int* count) {
  int pushed = 0;
  if (count) *count = 0;
  if (!path || !*path) return 1;
  CQVString rest(path);
  while (!rest.IsEmpty()) {
    // Storage paths of packages use '\' only.
    CQVString component;
    const wchar_t* text = rest.GetString();
    const wchar_t* sep = std::wcschr(text, L'\\');
    if (sep) {
      // For "images\buttons" the separator is at 6: "images" becomes the component and "buttons"
      // stays in rest.
      component = rest.Prefix(static_cast<int>(sep - text));
      rest = rest.SubstringFrom(static_cast<int>(sep - text) + 1);
    } else {
      component = rest;
      rest.Clear();
    }
    // A leading or doubled separator gives an empty component, which is skipped.
    if (component.IsEmpty()) continue;
    if (OpenSubStorage(component)) {
      ++pushed;
    } else if (CreateSubStorage(component)) {
      CommitTop();
      ++pushed;
    } else {
      // All or nothing: the storages this call pushed are popped again, and *count is still 0.
      if (pushed > 0) CloseStorages(pushed);
      return 0;
    }
  }
  if (count) *count = pushed;
  return 1;
}

int CQVCFBFFile::CloseStorages(int count) {
  if (count <= 0) return 0;
  int released = 0;
  // Never the root: a wrong count cannot close the package.
  while (released < count && m_stack.size() > 1) {
    m_stack.pop_back();
    ++released;
  }
  // With three entries on the stack and a count of 5, two are popped and 0 is returned.
  return released == count ? 1 : 0;
}

int CQVCFBFFile::OpenStream(const wchar_t* partPath, CQVOleStreamFile* file, int* count) {
  if (count) *count = 0;
  if (!m_bOpened || !partPath || !file) return 0;
  const CQVString part(partPath);
  // "images\buttons\ok.png" is cut at 14 into "images\buttons" and "ok.png"; a name without a
  // separator is sought in the top storage.
  const int cut = part.FindLastBackslash();
  const CQVString storagePath = cut >= 0 ? part.Prefix(cut) : CQVString();
  const CQVString name = cut >= 0 ? part.SubstringFrom(cut + 1) : part;
  int pushed = 0;
  if (!storagePath.IsEmpty() && !OpenStoragePath(storagePath, &pushed)) return 0;
  QvRefPtr<IStream> stream;
  // Top() is not null here: m_bOpened is set only with a root on the stack, and CloseStorages
  // never pops it.
  const bool opened = SUCCEEDED(Top()->OpenStream(name, nullptr, kElementMode, 0, stream.Put())) && stream;
  if (opened) {
    file->m_stream = std::move(stream);
  } else {
    if (pushed > 0) CloseStorages(pushed);
    pushed = 0;
  }
  CommitTop();
  if (count) *count = pushed;
  return opened ? 1 : 0;
}
