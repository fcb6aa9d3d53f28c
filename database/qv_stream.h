// A byte stream held in memory or in a file; carries blob values.
#pragma once

#include <cstddef>
#include <string>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CQVStream {
 public:
  typedef void* (*ALLOC_FUNC)(size_t bytes);
  typedef void (*FREE_FUNC)(void* block);

  // A memory stream using malloc/free, or with the caller's allocator.
  CQVStream();
  CQVStream(ALLOC_FUNC alloc, FREE_FUNC free);
  ~CQVStream();
  CQVStream(const CQVStream&) = delete;
  CQVStream& operator=(const CQVStream&) = delete;

  // Switches the stream to a file; a null name makes it name a temporary
  // file of its own (removed with the stream) on the first OpenFile.
  void UseFile(LPCTSTR fileName);

  // Opens the backing file; see the file-backed flag. 1 or 0.
  static constexpr BOOL kForWrite = TRUE, kForRead = FALSE;
  static constexpr BOOL kReopen = TRUE, kKeepOpen = FALSE;
  BOOL OpenFile(BOOL write, BOOL reopen);
  // Makes room for `extra` more bytes in memory mode (1024-byte steps).
  BOOL Grow(DWORD extra);
  // Replaces the content.
  BOOL Write(const void* data, DWORD length);
  // Reads from the current position; returns the bytes read.
  DWORD Read(void* buffer, DWORD length);
  // Copies the whole content into `out` (memory or file). 1 or 0.
  BOOL ReadAll(std::string& out);

  DWORD GetLength() const;
  DWORD GetCapacity() const { return m_capacity; }
  const BYTE* GetBuffer() const { return m_buffer; }
  BOOL IsFileBacked() const { return m_fileBacked; }
  LPCTSTR GetFileName() const { return m_fileName; }

 private:
  void CloseFile();

  ALLOC_FUNC m_alloc;
  FREE_FUNC m_free;
  BOOL m_owned = FALSE;  // owns the buffer (memory) or the temporary file (file)
  BYTE* m_buffer = nullptr;
  DWORD m_capacity = 0;
  CString m_fileName;
  int m_fd = -1;
  BOOL m_fileBacked = FALSE;
  BYTE* m_end = nullptr;   // memory mode: past the last byte
  DWORD m_fileLength = 0;  // file mode: content length
  BYTE* m_pos = nullptr;   // memory mode: read position
  DWORD m_filePos = 0;     // file mode: read position
};
