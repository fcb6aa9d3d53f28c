// GUID text: 32 hexadecimal digits, the third group in lower case.
#include <stdio.h>

#include "platform/win/guid.h"
#include "runtime/zul_sys.h"

int zul_create_guid(char* buffer, int buffer_size) {
  if (buffer == nullptr || buffer_size < 1) return -1;
  // With a size of 1 to 32 only this '0' is written, without a terminator. When CoCreateGuid fails
  // there is room for one, and the buffer holds the text "0".
  buffer[0] = '0';
  if (buffer_size < ZUL_GUID_BUFFER_SIZE) return -1;
  GUID g;
  if (CoCreateGuid(&g) != S_OK) {
    buffer[1] = '\0';
    return -1;
  }
  snprintf(buffer, static_cast<size_t>(buffer_size), "%08X%04X%04x%02X%02X%02X%02X%02X%02X%02X%02X",
           static_cast<unsigned>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3],
           g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return 0;
}
