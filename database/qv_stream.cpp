/*
 * Holds a run of bytes either in a growable memory block or in a file, and reads them back through
 * a cursor. UseFile switches a stream to file mode; without a name, the first open makes a
 * temporary file. Write replaces the whole content and puts the cursor at the start, so a second
 * Write does not append. Read moves the cursor on, while ReadAll copies everything from the
 * beginning.
 */
#include "database/qv_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "database/utf8_text.h"

CQVStream::CQVStream() : m_alloc(&malloc), m_free(&free) {}

CQVStream::CQVStream(ALLOC_FUNC alloc, FREE_FUNC free) : m_alloc(alloc), m_free(free) {}

CQVStream::~CQVStream() {
  CloseFile();
  if (m_fileBacked) {
    // A file is owned only when OpenFile made it as a temporary one, so a file named by the caller
    // stays on disk.
    if (m_owned && !m_fileName.IsEmpty()) unlink(qvdb::ToUtf8(m_fileName).c_str());
  } else if (m_owned && m_buffer && m_free) {
    m_free(m_buffer);
  }
}

void CQVStream::CloseFile() {
  if (m_fd >= 0) {
    close(m_fd);
    m_fd = -1;
  }
}

void CQVStream::UseFile(LPCTSTR fileName) {
  CloseFile();
  if (!m_fileBacked && m_owned && m_buffer && m_free) m_free(m_buffer);
  m_buffer = m_end = m_pos = nullptr;
  m_capacity = 0;
  m_owned = FALSE;
  m_fileBacked = TRUE;
  m_fileName = fileName ? fileName : L"";
  m_fileLength = 0;
  m_filePos = 0;
}

BOOL CQVStream::OpenFile(BOOL write, BOOL reopen) {
  if (m_fd >= 0) {
    if (!reopen) return TRUE;
    CloseFile();
  }
  if (m_fileName.IsEmpty()) {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec) return FALSE;
    std::string templ = (dir / "pimXXXXXX").string();
    int fd = mkstemp(templ.data());
    if (fd < 0) return FALSE;
    close(fd);
    m_fileName = qvdb::FromUtf8(templ.data(), templ.size());
    m_owned = TRUE;
  }
  const std::string path = qvdb::ToUtf8(m_fileName);
  // O_CREAT applies to reading too, so a missing file is created and reads as empty.
  int flags = O_RDWR | O_CREAT | O_CLOEXEC | (write ? O_TRUNC : 0);
  int fd = open(path.c_str(), flags, 0600);
  if (fd < 0 && errno == ENOENT) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    fd = open(path.c_str(), flags, 0600);
  }
  if (fd < 0) return FALSE;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    close(fd);
    return FALSE;
  }
  m_fd = fd;
  m_fileLength = static_cast<DWORD>(st.st_size);
  m_filePos = 0;
  return TRUE;
}

// Adds whole 1024-byte steps. Writing 1500 bytes to an empty stream allocates 2048; writing 3000
// after that lacks 952, so one more step makes it 3072.
BOOL CQVStream::Grow(DWORD extra) {
  if (m_fileBacked) return TRUE;
  const size_t step = (static_cast<size_t>(extra) / 1024 + 1) * 1024;
  const size_t capacity = static_cast<size_t>(m_capacity) + step;
  if (capacity > 0xFFFFFFFFu || !m_alloc) return FALSE;
  BYTE* block = static_cast<BYTE*>(m_alloc(capacity));
  if (!block) return FALSE;
  const size_t used = m_buffer ? static_cast<size_t>(m_end - m_buffer) : 0;
  // Saved as offsets, because the pointers lead into the old block, which is about to be replaced.
  const size_t pos = m_buffer ? static_cast<size_t>(m_pos - m_buffer) : 0;
  if (m_buffer && m_capacity) memcpy(block, m_buffer, m_capacity);
  // A buffer the stream does not own has been copied and is left to its owner.
  if (m_owned && m_buffer && m_free) m_free(m_buffer);
  m_buffer = block;
  m_capacity = static_cast<DWORD>(capacity);
  m_end = block + used;
  m_pos = block + pos;
  m_owned = TRUE;
  return TRUE;
}

BOOL CQVStream::Write(const void* data, DWORD length) {
  if (m_fileBacked) {
    if (!OpenFile(kForWrite, kReopen)) return FALSE;
    DWORD written = 0;
    const BYTE* p = static_cast<const BYTE*>(data);
    while (data && written < length) {
      ssize_t n = ::write(m_fd, p + written, length - written);
      if (n < 0) {
        if (errno == EINTR) continue;
        m_fileLength = written;
        return FALSE;
      }
      written += static_cast<DWORD>(n);
    }
    m_fileLength = written;
    m_filePos = 0;
    return TRUE;
  }
  if (data && length) {
    if (m_capacity < length && !Grow(length - m_capacity)) return FALSE;
    memcpy(m_buffer, data, length);
  } else {
    length = 0;
  }
  m_pos = m_buffer;
  m_end = m_buffer + length;
  return TRUE;
}

DWORD CQVStream::GetLength() const {
  if (m_fileBacked) return m_fileLength;
  return m_buffer ? static_cast<DWORD>(m_end - m_buffer) : 0;
}

DWORD CQVStream::Read(void* buffer, DWORD length) {
  if (!buffer || !length) return 0;
  if (m_fileBacked) {
    if (!OpenFile(kForRead, kKeepOpen)) return 0;
    if (m_filePos >= m_fileLength) return 0;
    DWORD want = std::min(length, m_fileLength - m_filePos);
    // The position comes from m_filePos and the descriptor's own offset is not used, so a ReadAll
    // between two reads does not shift the second.
    ssize_t n = pread(m_fd, buffer, want, m_filePos);
    if (n <= 0) return 0;
    m_filePos += static_cast<DWORD>(n);
    return static_cast<DWORD>(n);
  }
  if (!m_buffer || m_pos >= m_end) return 0;
  DWORD n = std::min(length, static_cast<DWORD>(m_end - m_pos));
  memcpy(buffer, m_pos, n);
  m_pos += n;
  return n;
}

BOOL CQVStream::ReadAll(std::string& out) {
  out.clear();
  if (!m_fileBacked) {
    if (m_buffer) out.assign(reinterpret_cast<const char*>(m_buffer), GetLength());
    return TRUE;
  }
  if (!OpenFile(kForRead, kKeepOpen)) return FALSE;
  out.resize(m_fileLength);
  size_t done = 0;
  while (done < out.size()) {
    ssize_t n = pread(m_fd, out.data() + done, out.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    // Zero means the file is now shorter than when it was opened; the partial content is dropped,
    // so a failure leaves the output empty.
    if (n <= 0) {
      out.clear();
      return FALSE;
    }
    done += static_cast<size_t>(n);
  }
  return TRUE;
}
