/*
 * Turns path texts from callers and reply headers into folder and name parts, and replaces small
 * files in one step. Trimming comes first and splitting second, since a trailing separator would
 * otherwise leave the name empty. The functions share no state, and only the split and the file
 * writer touch the file system.
 */
#include "transfer/qvft/qvft_paths.h"

#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "runtime/zul_sys.h"

std::string QvftTrimPath(const char* text, size_t max) {
  if (text == nullptr) return std::string();
  // strnlen stops at max, so a text without a terminator is not read beyond it.
  const std::string_view s(text, strnlen(text, max));
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::string();
  const size_t last = s.find_last_not_of(" \t\\/");
  // Nothing but separators and blanks is left: " // " gives "/", while a lone backslash gives an
  // empty text.
  if (last == std::string_view::npos || last < first)
    return s[first] == '/' ? std::string("/") : std::string();
  return std::string(s.substr(first, last + 1 - first));
}

void QvftSplitPath(const std::string& path, std::string& folder, std::string& name) {
  folder.clear();
  name.clear();
  if (path.empty()) return;
  if (zul_is_folder(path.c_str())) {
    folder = path;
    return;
  }
  const size_t sep = path.find_last_of("\\/");
  if (sep == std::string::npos) {
    name = path;
    return;
  }
  // A separator at position 0 would leave an empty folder, so "/a.txt" gives "/" and "a.txt".
  folder = sep == 0 ? std::string("/") : path.substr(0, sep);
  name = path.substr(sep + 1);
}

std::string QvftSafeBaseName(const std::string& name) {
  const size_t sep = name.find_last_of("\\/");
  std::string base = sep == std::string::npos ? name : name.substr(sep + 1);
  std::string out;
  for (char c : base)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out.push_back(c);
  // Tested after the control characters are gone, because removing one can turn a longer name into
  // "..".
  if (out == "." || out == "..") out.clear();
  return out;
}

bool QvftWriteFilePrivate(const std::string& path, const std::string& text) {
  const std::string temp = path + ".tmp";
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // An existing temporary of another mode keeps it through O_TRUNC: make sure.
  bool ok = fchmod(fd, 0600) == 0;
  // write may take only part of the text, so the loop goes on from the bytes already done.
  for (size_t done = 0; ok && done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0)
      ok = false;
    else
      done += static_cast<size_t>(n);
  }
  if (close(fd) != 0) ok = false;
  if (ok && rename(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) unlink(temp.c_str());
  return ok;
}
