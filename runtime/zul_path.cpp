// File, folder and 8-bit text helpers of the file-transfer library.
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "runtime/zul_sys.h"

// A null path and a failed unlink, such as for a file already gone, both give -1.
int zul_delete_file(const char* path) {
  if (path == nullptr) return -1;
  return unlink(path) == 0 ? 0 : -1;
}

// stat follows symbolic links, so a link whose target is gone counts as absent.
int zul_file_exists(const char* path) {
  struct stat st;
  return path != nullptr && stat(path, &st) == 0 ? 1 : 0;
}

int zul_is_folder(const char* path) {
  struct stat st;
  return path != nullptr && stat(path, &st) == 0 && S_ISDIR(st.st_mode) ? 1 : 0;
}

char* zul_module_folder(char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return buffer;
  std::string folder = win::ToUtf8(win::GetProgramFolder());
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // A folder longer than size - 1 bytes is cut to fit and still terminated.
  snprintf(buffer, static_cast<size_t>(size), "%s", folder.c_str());
  return buffer;
}

// Searches strictly left to right from the first occurrence of key. With text a="hello", key a,
// separator = and size 4, the quotes enclose 5 characters, the limit is 3, and the buffer gets
// hel.
char* zul_get_quoted_value(const char* text, const char* key, char separator, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return buffer;
  // Set first, so each early return below leaves an empty string.
  buffer[0] = '\0';
  if (text == nullptr || key == nullptr || *key == '\0') return buffer;
  const char* found = strstr(text, key);
  if (found == nullptr) return buffer;
  const char* sep = strchr(found + strlen(key), separator);
  if (sep == nullptr) return buffer;
  const char* open = strchr(sep + 1, '"');
  if (open == nullptr) return buffer;
  const char* close = strchr(open + 1, '"');
  if (close == nullptr) return buffer;
  size_t length = static_cast<size_t>(close - open - 1);
  const size_t limit = static_cast<size_t>(size - 1) < 1023 ? static_cast<size_t>(size - 1) : 1023;
  if (length > limit) length = limit;
  memcpy(buffer, open + 1, length);
  buffer[length] = '\0';
  return buffer;
}

char* zul_trim(char* text, const char* set) {
  if (text == nullptr || set == nullptr || *set == '\0') return text;
  // strchr also matches the terminator of set, so NUL is ruled out first; otherwise the scan for
  // start would run past the end of text.
  auto inSet = [set](char c) { return c != '\0' && strchr(set, c) != nullptr; };
  char* start = text;
  while (inSet(*start)) ++start;
  // Walk forward by characters and remember where the last run of set
  // characters began, so the second byte of a double-byte character never counts.
  char* cut = nullptr;
  for (char* p = start; *p != '\0';) {
    const auto c = static_cast<unsigned char>(*p);
    // The p[1] test keeps a lead byte that ends the text from carrying p past the terminator.
    if (win::IsLeadByte(c) && p[1] != '\0' && win::IsTrailByte(static_cast<unsigned char>(p[1]))) {
      cut = nullptr;
      p += 2;
      continue;
    }
    if (inSet(*p)) {
      if (cut == nullptr) cut = p;
    } else {
      cut = nullptr;
    }
    ++p;
  }
  if (cut != nullptr) *cut = '\0';
  // The ranges overlap, hence memmove; the + 1 brings the terminator along. For "  ab " and a set
  // of one space, start is 2 and three bytes move.
  if (start != text) memmove(text, start, strlen(start) + 1);
  return text;
}
