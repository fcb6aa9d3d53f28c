#include "platform/win/guid.h"

#include <sys/random.h>
#include <uuid/uuid.h>

#include <cwchar>

HRESULT CoCreateGuid(GUID* pguid) {
  if (!pguid) return E_INVALIDARG;
  uuid_t u;
  // One call to the kernel; the library's generator adds five more (process
  // and user ids) to every GUID, and each downloaded file is named by one.
  if (getrandom(u, sizeof(u), 0) == static_cast<ssize_t>(sizeof(u))) {
    u[6] = static_cast<unsigned char>((u[6] & 0x0F) | 0x40);  // version 4
    u[8] = static_cast<unsigned char>((u[8] & 0x3F) | 0x80);  // the standard variant
  } else {
    uuid_generate_random(u);
  }
  // The first three fields take the big-endian byte order of the text form.
  pguid->Data1 = (DWORD{u[0]} << 24) | (DWORD{u[1]} << 16) | (DWORD{u[2]} << 8) | u[3];
  pguid->Data2 = static_cast<WORD>((u[4] << 8) | u[5]);
  pguid->Data3 = static_cast<WORD>((u[6] << 8) | u[7]);
  std::memcpy(pguid->Data4, u + 8, 8);
  return S_OK;
}

HRESULT CoInitialize(LPVOID) { return S_OK; }
HRESULT CoInitializeEx(LPVOID, DWORD) { return S_OK; }
void CoUninitialize() {}

int StringFromGUID2(REFGUID g, LPOLESTR lpsz, int cchMax) {
  if (!lpsz || cchMax < 39) return 0;
  swprintf(lpsz, static_cast<size_t>(cchMax), L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
           static_cast<unsigned>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3],
           g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return 39;
}
