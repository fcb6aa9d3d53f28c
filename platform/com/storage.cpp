#include "platform/com/storage.h"

#include <fcntl.h>
#include <gsf/gsf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <cwctype>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "platform/win/codepage.h"
#include "platform/win/com_object.h"
#include "platform/win/path_encoding.h"

const IID IID_IStorage = {0x0000000b, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace {

constexpr DWORD kAccessMask = 0x3;  // STGM_READ / STGM_WRITE / STGM_READWRITE
constexpr DWORD kShareMask = 0x70;

std::wstring Lower(std::wstring s) {
  for (auto& c : s) c = static_cast<wchar_t>(std::towlower(c));
  return s;
}

// Elements opened exclusively from one storage: a second open of the same
// name is refused until the first is released.
class OpenNames {
 public:
  bool Claim(const std::wstring& key) {
    std::lock_guard<std::mutex> lock(m_);
    return names_.insert(key).second;
  }
  void Free(const std::wstring& key) {
    std::lock_guard<std::mutex> lock(m_);
    names_.erase(key);
  }

 private:
  std::mutex m_;
  std::set<std::wstring> names_;
};

// Keeps the parent's claim until the child goes.
struct Claim {
  std::shared_ptr<OpenNames> names;
  std::wstring key;
  ~Claim() {
    if (names) names->Free(key);
  }
};

HRESULT ToStat(STATSTG* st, DWORD flag, const std::wstring& name, DWORD type, ULONGLONG size, DWORD mode) {
  if (!st) return STG_E_INVALIDPOINTER;
  std::memset(st, 0, sizeof *st);
  if (flag != STATFLAG_NONAME) {
    auto* text = static_cast<LPOLESTR>(CoTaskMemAlloc((name.size() + 1) * sizeof(OLECHAR)));
    if (!text) return STG_E_INSUFFICIENTMEMORY;
    std::wmemcpy(text, name.c_str(), name.size() + 1);
    st->pwcsName = text;
  }
  st->type = type;
  st->cbSize.QuadPart = size;
  st->grfMode = mode;
  return S_OK;
}

class GsfStream final : public win::RefCountedStream {
 public:
  GsfStream(GsfInput* input, std::wstring name, DWORD mode, Claim* claim)
      : input_(input), name_(std::move(name)), mode_(mode), claim_(claim) {}

  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    if (pcbRead) *pcbRead = 0;
    if (!pv && cb) return STG_E_INVALIDPOINTER;
    const gsf_off_t left = gsf_input_remaining(input_);
    const ULONG n = static_cast<ULONG>(std::min<gsf_off_t>(cb, std::max<gsf_off_t>(left, 0)));
    if (n && !gsf_input_read(input_, n, static_cast<guint8*>(pv))) return STG_E_READFAULT;
    if (pcbRead) *pcbRead = n;
    return S_OK;
  }
  HRESULT Write(const void*, ULONG, ULONG* pcbWritten) override {
    if (pcbWritten) *pcbWritten = 0;
    return STG_E_ACCESSDENIED;
  }
  HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPos) override {
    ULONGLONG target;
    if (!win::SeekTarget(static_cast<ULONGLONG>(gsf_input_tell(input_)),
                         static_cast<ULONGLONG>(gsf_input_size(input_)), move.QuadPart, origin, &target)) {
      return STG_E_INVALIDFUNCTION;
    }
    // A compound-file stream may be positioned past its end; reads there give nothing.
    const gsf_off_t size = gsf_input_size(input_);
    if (static_cast<gsf_off_t>(target) <= size) {
      if (gsf_input_seek(input_, static_cast<gsf_off_t>(target), G_SEEK_SET)) return STG_E_INVALIDFUNCTION;
    } else {
      gsf_input_seek(input_, size, G_SEEK_SET);
    }
    if (newPos) newPos->QuadPart = target;
    return S_OK;
  }
  HRESULT SetSize(ULARGE_INTEGER) override { return STG_E_ACCESSDENIED; }
  HRESULT CopyTo(IStream* target, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                 ULARGE_INTEGER* pcbWritten) override {
    if (!target) return STG_E_INVALIDPOINTER;
    ULONGLONG read = 0, written = 0;
    unsigned char buf[4096];
    HRESULT hr = S_OK;
    while (read < cb.QuadPart) {
      ULONG got = 0;
      hr = Read(buf, static_cast<ULONG>(std::min<ULONGLONG>(sizeof buf, cb.QuadPart - read)), &got);
      if (FAILED(hr) || got == 0) break;
      read += got;
      ULONG put = 0;
      hr = target->Write(buf, got, &put);
      written += put;
      if (FAILED(hr)) break;
    }
    if (pcbRead) pcbRead->QuadPart = read;
    if (pcbWritten) pcbWritten->QuadPart = written;
    return FAILED(hr) ? hr : S_OK;
  }
  HRESULT Commit(DWORD) override { return S_OK; }  // nothing was written
  HRESULT Revert() override { return S_OK; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT Stat(STATSTG* st, DWORD flag) override {
    return ToStat(st, flag, name_, STGTY_STREAM, static_cast<ULONGLONG>(gsf_input_size(input_)), mode_);
  }
  HRESULT Clone(IStream** out) override {
    if (out) *out = nullptr;
    return STG_E_INVALIDFUNCTION;
  }

 private:
  ~GsfStream() override {
    g_object_unref(input_);
    delete claim_;
  }
  GsfInput* input_;
  std::wstring name_;
  DWORD mode_;
  Claim* claim_;
};

class GsfStorage final : public win::ComObject<IStorage> {
 public:
  GsfStorage(GsfInfile* infile, std::wstring name, DWORD mode, Claim* claim)
      : infile_(infile), name_(std::move(name)), mode_(mode), claim_(claim) {}

  HRESULT QueryInterface(REFIID riid, void** out) override { return Answer(riid, out, {&IID_IStorage}); }

  HRESULT CreateStream(const OLECHAR*, DWORD, DWORD, DWORD, IStream** out) override {
    if (out) *out = nullptr;
    return STG_E_ACCESSDENIED;
  }
  HRESULT OpenStream(const OLECHAR* name, void*, DWORD mode, DWORD, IStream** out) override {
    if (!out || !name) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    GsfInput* child = nullptr;
    Claim* claim = nullptr;
    const HRESULT hr = OpenChild(name, mode, false, &child, &claim);
    if (FAILED(hr)) return hr;
    auto* s = new (std::nothrow) GsfStream(child, name, mode, claim);
    if (!s) {
      g_object_unref(child);
      delete claim;
      return STG_E_INSUFFICIENTMEMORY;
    }
    *out = s;
    return S_OK;
  }
  HRESULT CreateStorage(const OLECHAR*, DWORD, DWORD, DWORD, IStorage** out) override {
    if (out) *out = nullptr;
    return STG_E_ACCESSDENIED;
  }
  HRESULT OpenStorage(const OLECHAR* name, IStorage*, DWORD mode, SNB, DWORD, IStorage** out) override {
    if (!out || !name) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    GsfInput* child = nullptr;
    Claim* claim = nullptr;
    const HRESULT hr = OpenChild(name, mode, true, &child, &claim);
    if (FAILED(hr)) return hr;
    auto* s = new (std::nothrow) GsfStorage(GSF_INFILE(child), name, mode, claim);
    if (!s) {
      g_object_unref(child);
      delete claim;
      return STG_E_INSUFFICIENTMEMORY;
    }
    *out = s;
    return S_OK;
  }
  HRESULT CopyTo(DWORD, const IID*, SNB, IStorage*) override { return STG_E_ACCESSDENIED; }
  HRESULT MoveElementTo(const OLECHAR*, IStorage*, const OLECHAR*, DWORD) override {
    return STG_E_ACCESSDENIED;
  }
  HRESULT Commit(DWORD) override { return S_OK; }  // nothing to write back
  HRESULT Revert() override { return S_OK; }
  HRESULT EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** out) override {
    if (out) *out = nullptr;
    return STG_E_UNIMPLEMENTEDFUNCTION;
  }
  HRESULT DestroyElement(const OLECHAR*) override { return STG_E_ACCESSDENIED; }
  HRESULT RenameElement(const OLECHAR*, const OLECHAR*) override { return STG_E_ACCESSDENIED; }
  HRESULT SetElementTimes(const OLECHAR*, const FILETIME*, const FILETIME*, const FILETIME*) override {
    return STG_E_ACCESSDENIED;
  }
  HRESULT SetClass(REFCLSID) override { return STG_E_ACCESSDENIED; }
  HRESULT SetStateBits(DWORD, DWORD) override { return STG_E_ACCESSDENIED; }
  HRESULT Stat(STATSTG* st, DWORD flag) override { return ToStat(st, flag, name_, STGTY_STORAGE, 0, mode_); }

 private:
  ~GsfStorage() {
    g_object_unref(infile_);
    delete claim_;
  }

  // Finds a child by name without regard to case and claims it.
  HRESULT OpenChild(const OLECHAR* name, DWORD mode, bool storage, GsfInput** child, Claim** claim) {
    if ((mode & kAccessMask) != STGM_READ) return STG_E_ACCESSDENIED;
    if ((mode & kShareMask) != STGM_SHARE_EXCLUSIVE) return STG_E_INVALIDFLAG;
    const std::wstring key = Lower(name);
    if (key.empty() || key.size() > 31) return STG_E_INVALIDNAME;
    const int n = gsf_infile_num_children(infile_);
    for (int i = 0; i < n; ++i) {
      const char* childName = gsf_infile_name_by_index(infile_, i);
      if (!childName || Lower(win::FromUtf8(childName)) != key) continue;
      GsfInput* input = gsf_infile_child_by_index(infile_, i);
      if (!input) return STG_E_READFAULT;
      const bool isStorage = GSF_IS_INFILE(input) && gsf_infile_num_children(GSF_INFILE(input)) >= 0;
      if (isStorage != storage) {
        g_object_unref(input);
        continue;
      }
      if (!names_->Claim(key)) {
        g_object_unref(input);
        return STG_E_ACCESSDENIED;
      }
      *child = input;
      *claim = new (std::nothrow) Claim{names_, key};
      if (!*claim) {
        names_->Free(key);
        g_object_unref(input);
        return STG_E_INSUFFICIENTMEMORY;
      }
      return S_OK;
    }
    return STG_E_FILENOTFOUND;
  }

  GsfInfile* infile_;
  std::wstring name_;
  DWORD mode_;
  Claim* claim_;
  std::shared_ptr<OpenNames> names_ = std::make_shared<OpenNames>();
};

// A package up to this size is read whole when opened; one up to the smaller
// size is also kept for the next open of the same file.
constexpr off_t kWholePackageLimit = 16 << 20;
constexpr off_t kKeptPackageLimit = 4 << 20;
constexpr size_t kKeptPackages = 4;

// What tells a file's contents apart from before without reading them: any
// write changes the change time, which no one can set back.
struct FileIdentity {
  dev_t device;
  ino_t inode;
  off_t size;
  timespec modified;
  timespec changed;
  bool operator==(const FileIdentity& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

FileIdentity IdentityOf(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

bool WholeReadable(const struct stat& st) {
  return S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= kWholePackageLimit;
}

// The packages read last (a skin load opens the same ones each time), each
// input holding its bytes; handed out as duplicates, which share them.
class KeptPackages {
 public:
  GsfInput* Find(const std::string& path, const FileIdentity& identity) {
    std::lock_guard<std::mutex> lock(m_);
    for (const Entry& e : entries_) {
      if (e.path == path && e.identity == identity) return gsf_input_dup(e.input, nullptr);
    }
    return nullptr;
  }
  void Keep(const std::string& path, const FileIdentity& identity, GsfInput* input) {
    if (identity.size > kKeptPackageLimit) return;
    std::lock_guard<std::mutex> lock(m_);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->path != path) continue;
      g_object_unref(it->input);
      entries_.erase(it);
      break;
    }
    if (entries_.size() == kKeptPackages) {
      g_object_unref(entries_.front().input);
      entries_.erase(entries_.begin());
    }
    entries_.push_back({path, identity, GSF_INPUT(g_object_ref(input))});
  }

 private:
  struct Entry {
    std::string path;
    FileIdentity identity;
    GsfInput* input;
  };
  std::mutex m_;
  std::vector<Entry> entries_;  // the oldest first
};

KeptPackages& Kept() {
  static auto* kept = new KeptPackages();  // never freed: used until the process ends
  return *kept;
}

// The package file's bytes in memory; null, leaving the file to be read in
// place, for what is no plain file of a sensible size or cannot be read whole
// now. The compound-file reader opens each child by duplicating the input it
// reads from and reads a child sector by sector with a seek each time, and a
// skin load opens a dozen documents and the images they name: from memory a
// duplicate shares the bytes, and every child comes from the file as it was
// when the package was opened. A file unchanged since it was last read whole
// is not read again.
GsfInput* ReadWholePackage(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !WholeReadable(st)) return nullptr;
  if (GsfInput* kept = Kept().Find(path, IdentityOf(st))) return kept;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  guint8* bytes = nullptr;
  size_t got = 0;
  if (fstat(fd, &st) == 0 && WholeReadable(st)) {
    const size_t size = static_cast<size_t>(st.st_size);
    bytes = static_cast<guint8*>(g_try_malloc(size));
    while (bytes && got < size) {
      const ssize_t n = read(fd, bytes + got, size - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (got != size) {
      g_free(bytes);  // it changed under us: the reader in place reports what it finds
      bytes = nullptr;
    }
  }
  close(fd);
  if (!bytes) return nullptr;
  GsfInput* input = gsf_input_memory_new(bytes, static_cast<gsf_off_t>(got), TRUE);  // frees them with itself
  Kept().Keep(path, IdentityOf(st), input);
  return input;
}

}  // namespace

HRESULT StgOpenStorage(const WCHAR* pwcsName, IStorage*, DWORD grfMode, SNB, DWORD, IStorage** ppstgOpen) {
  if (!ppstgOpen || !pwcsName) return STG_E_INVALIDPOINTER;
  *ppstgOpen = nullptr;
  if ((grfMode & kAccessMask) != STGM_READ || (grfMode & STGM_CREATE)) return STG_E_ACCESSDENIED;
  const std::string path = win::NativePath(pwcsName);
  GError* error = nullptr;
  GsfInput* input = ReadWholePackage(path);
  if (!input) input = gsf_input_stdio_new(path.c_str(), &error);
  if (!input) {
    if (error) g_error_free(error);
    return STG_E_FILENOTFOUND;
  }
  GsfInfile* ole = gsf_infile_msole_new(input, &error);
  g_object_unref(input);
  if (!ole) {
    if (error) g_error_free(error);
    return STG_E_FILEALREADYEXISTS;
  }
  auto* root = new (std::nothrow) GsfStorage(ole, L"Root Entry", grfMode, nullptr);
  if (!root) {
    g_object_unref(ole);
    return STG_E_INSUFFICIENTMEMORY;
  }
  *ppstgOpen = root;
  return S_OK;
}
