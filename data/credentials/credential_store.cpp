#include "data/credentials/credential_store.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"

namespace {

// One thread at a time in this process; the lock file's flock keeps other
// processes of the same folder out while one rewrites the files.
std::mutex g_storeMutex;

constexpr char kHeader[] = "pelk-credentials 1";

struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
};

// Clears what held a key or a password before the memory is given back.
struct Wiped {
  std::vector<unsigned char> bytes;
  explicit Wiped(size_t size) : bytes(size) {}
  ~Wiped() {
    if (!bytes.empty()) sodium_memzero(bytes.data(), bytes.size());
  }
  unsigned char* data() { return bytes.data(); }
};

class Failure {
 public:
  explicit Failure(const wchar_t* text) : m_text(text) {}
  const wchar_t* Text() const { return m_text; }

 private:
  const wchar_t* m_text;
};

// A file that may hold a secret: a regular file of this user that nobody else
// may read or write.
void CheckPrivate(int fd, const wchar_t* openToOthers) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) throw Failure(openToOthers);
  if ((st.st_mode & 077) != 0) throw Failure(openToOthers);
}

bool ReadAll(int fd, std::string& out) {
  char buffer[4096];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(buffer, static_cast<size_t>(n));
  }
}

bool WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Temp file, fsync, rename over the old one, fsync the folder: a crash leaves
// the old file or the new one, never a part.
void ReplaceFile(const std::string& folder, const char* name, const void* data, size_t size,
                 const wchar_t* failure) {
  std::string temp = folder + "/." + name + ".XXXXXX";
  Fd file(mkstemp(temp.data()));  // created 0600
  if (file.fd < 0) throw Failure(failure);
  if (fchmod(file.fd, 0600) != 0 || !WriteAll(file.fd, data, size) || fsync(file.fd) != 0 ||
      rename(temp.c_str(), (folder + "/" + name).c_str()) != 0) {
    unlink(temp.c_str());
    throw Failure(failure);
  }
  Fd dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd >= 0) fsync(dir.fd);
}

std::string ToHex(const unsigned char* data, size_t size) {
  std::string hex(size * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), data, size);
  hex.pop_back();
  return hex;
}

bool FromHex(const std::string& hex, std::vector<unsigned char>& out) {
  out.assign(hex.size() / 2, 0);
  size_t length = 0;
  if (hex.size() % 2 != 0 ||
      sodium_hex2bin(out.data(), out.size(), hex.data(), hex.size(), nullptr, &length, nullptr) != 0)
    return false;
  out.resize(length);
  return length == hex.size() / 2;
}

bool ValidName(const std::string& name) {
  return !name.empty() && name.find_first_of("\t\n\r") == std::string::npos;
}

// The key and the sealed values of one folder, read under the locks.
class Session {
 public:
  explicit Session(const std::string& folder) : m_folder(folder), m_key(crypto_secretbox_KEYBYTES) {
    if (sodium_init() < 0) throw Failure(L"credential store: no cryptography");
    m_lock.fd =
        open(Path(CCredentialStore::kLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_lock.fd < 0) throw Failure(L"credential store: the folder cannot be written");
    while (flock(m_lock.fd, LOCK_EX) != 0)
      if (errno != EINTR) throw Failure(L"credential store: cannot be locked");
    Load();
  }

  bool Find(const std::string& name, CString& value) {
    auto it = m_entries.find(name);
    if (it == m_entries.end()) return false;
    std::vector<unsigned char> sealed;
    if (!FromHex(it->second, sealed) ||
        sealed.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
      throw Failure(L"credential store is damaged");
    const size_t cipherSize = sealed.size() - crypto_secretbox_NONCEBYTES;
    Wiped plain(cipherSize - crypto_secretbox_MACBYTES);
    if (crypto_secretbox_open_easy(plain.data(), sealed.data() + crypto_secretbox_NONCEBYTES, cipherSize,
                                   sealed.data(), m_key.data()) != 0)
      throw Failure(L"credential store does not open with its key");
    // The sealed text starts with its own name, so a value moved to another
    // name does not open there.
    const std::string_view text(reinterpret_cast<const char*>(plain.data()), plain.bytes.size());
    if (text.size() <= name.size() || text.compare(0, name.size(), name) != 0 || text[name.size()] != '\0')
      throw Failure(L"credential store is damaged");
    std::wstring wide = win::FromUtf8(text.substr(name.size() + 1));
    value = wide.c_str();
    sodium_memzero(wide.data(), wide.size() * sizeof(wchar_t));
    return true;
  }

  void Set(const std::string& name, LPCWSTR value) {
    if (!value || !*value) {
      if (m_entries.erase(name) > 0) Save();
      return;
    }
    std::string utf8 = win::ToUtf8(value);
    Wiped plain(name.size() + 1 + utf8.size());
    memcpy(plain.data(), name.data(), name.size());
    plain.bytes[name.size()] = 0;
    memcpy(plain.data() + name.size() + 1, utf8.data(), utf8.size());
    sodium_memzero(utf8.data(), utf8.size());
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                      plain.bytes.size());
    randombytes_buf(sealed.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES, plain.data(), plain.bytes.size(),
                          sealed.data(), m_key.data());
    m_entries[name] = ToHex(sealed.data(), sealed.size());
    Save();
  }

  bool Replaced() const { return m_replaced; }

 private:
  std::string Path(const char* name) const { return m_folder + "/" + name; }

  void Load() {
    Fd key(open(Path(CCredentialStore::kKeyFile).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (key.fd < 0) {
      if (errno != ENOENT) throw Failure(L"credential key cannot be read");
      // No key: a new install, or a lost key whose store nobody can open any
      // more. Either way the store starts empty under a new key.
      struct stat st {};
      m_replaced = lstat(Path(CCredentialStore::kStoreFile).c_str(), &st) == 0;
      MakeKey();
      return;
    }
    CheckPrivate(key.fd, L"credential key is open to other users: refused");
    std::string bytes;
    if (!ReadAll(key.fd, bytes)) throw Failure(L"credential key cannot be read");
    if (bytes.size() != m_key.bytes.size()) {
      sodium_memzero(bytes.data(), bytes.size());
      throw Failure(L"credential key is damaged");
    }
    memcpy(m_key.data(), bytes.data(), bytes.size());
    sodium_memzero(bytes.data(), bytes.size());

    Fd store(open(Path(CCredentialStore::kStoreFile).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (store.fd < 0) {
      if (errno != ENOENT) throw Failure(L"credential store cannot be read");
      return;  // nothing stored yet
    }
    CheckPrivate(store.fd, L"credential store is open to other users: refused");
    std::string text;
    if (!ReadAll(store.fd, text)) throw Failure(L"credential store cannot be read");
    Parse(text);
    // Every value must open under this key and name: a store that does not
    // is refused whole, so no value is ever added under a key that does not fit.
    for (const auto& entry : m_entries) {
      CString value;
      Find(entry.first, value);
      value.Empty();
    }
  }

  void Parse(const std::string& text) {
    size_t pos = 0;
    bool header = true;
    while (pos < text.size()) {
      size_t end = text.find('\n', pos);
      if (end == std::string::npos) throw Failure(L"credential store is damaged");
      const std::string line = text.substr(pos, end - pos);
      pos = end + 1;
      if (header) {
        if (line != kHeader) throw Failure(L"credential store is damaged");
        header = false;
        continue;
      }
      const size_t tab = line.find('\t');
      if (tab == std::string::npos || tab == 0) throw Failure(L"credential store is damaged");
      m_entries[line.substr(0, tab)] = line.substr(tab + 1);
    }
  }

  void MakeKey() {
    randombytes_buf(m_key.data(), m_key.bytes.size());
    // The empty store first: a crash before the key is written finds no key
    // and starts over, never an old store under a new key.
    Save();
    ReplaceFile(m_folder, CCredentialStore::kKeyFile, m_key.data(), m_key.bytes.size(),
                L"credential key cannot be written");
  }

  void Save() {
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [name, sealed] : m_entries) text += name + "\t" + sealed + "\n";
    ReplaceFile(m_folder, CCredentialStore::kStoreFile, text.data(), text.size(),
                L"credential store cannot be written");
  }

  std::string m_folder;
  Fd m_lock{-1};
  Wiped m_key;
  std::map<std::string, std::string> m_entries;
  bool m_replaced = false;
};

template <class F>
DWORD Run(const std::string& folder, const std::string& name, CString& error, F action) {
  if (!ValidName(name)) {
    error = L"credential store: invalid name";
    return RESULT_INVALID_PARAM;
  }
  std::lock_guard<std::mutex> guard(g_storeMutex);
  try {
    Session session(folder);
    if (session.Replaced()) error = L"credential key was lost: the store was replaced by an empty one";
    return action(session);
  } catch (const Failure& failure) {
    error = failure.Text();
    return RESULT_FILE_ERROR;
  } catch (const std::exception&) {
    error = L"credential store: out of memory";
    return RESULT_OUT_OF_MEMORY;
  }
}

}  // namespace

CCredentialStore::CCredentialStore(std::wstring folder) : m_folder(win::ToUtf8(folder)) {}

CCredentialStore CCredentialStore::OfProgramFolder() { return CCredentialStore(win::GetProgramFolder()); }

DWORD CCredentialStore::Get(const std::string& name, CString& value, CString& error) {
  error.Empty();
  // Reading never creates the files: a folder that never stored a value holds none.
  struct stat st {};
  if (lstat((m_folder + "/" + kKeyFile).c_str(), &st) != 0 && errno == ENOENT &&
      lstat((m_folder + "/" + kStoreFile).c_str(), &st) != 0 && errno == ENOENT)
    return ValidName(name) ? RESULT_NOT_EXIST : RESULT_INVALID_PARAM;
  return Run(m_folder, name, error,
             [&](Session& s) { return s.Find(name, value) ? DWORD(RESULT_OK) : DWORD(RESULT_NOT_EXIST); });
}

DWORD CCredentialStore::Put(const std::string& name, LPCWSTR value, CString& error) {
  error.Empty();
  return Run(m_folder, name, error, [&](Session& s) {
    s.Set(name, value);
    return DWORD(RESULT_OK);
  });
}

DWORD CCredentialStore::Forget(const std::string& name, CString& error) { return Put(name, L"", error); }
