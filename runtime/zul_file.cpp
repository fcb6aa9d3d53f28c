// File tests and sizes.
#include <stdio.h>
#include <unistd.h>

#include "runtime/zul_sys.h"

// The modes 0 (exists), 2 (write), 4 (read) and 6 have the same values here.
int zul_access(const char* path, int mode) {
  if (path == nullptr) return -1;
  return access(path, mode & (R_OK | W_OK));
}

int32_t zul_file_size(const char* path) {
  if (path == nullptr) return -1;
  FILE* f = fopen(path, "rb");
  if (f == nullptr) return -1;
  int32_t size = -1;
  if (fseeko(f, 0, SEEK_END) == 0) {
    off_t end = ftello(f);
    // A size that does not fit the 32-bit result is an error, not a wrapped value.
    if (end >= 0 && end <= INT32_MAX) size = static_cast<int32_t>(end);
  }
  fclose(f);
  return size;
}
