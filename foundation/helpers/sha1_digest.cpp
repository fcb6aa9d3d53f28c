/*
 * Turns a text into ANSI bytes, hashes them with OpenSSL and spells the digest in hexadecimal.
 */
#include "foundation/helpers/sha1_digest.h"

#include <openssl/sha.h>

#include <cwchar>
#include <string>

#include "platform/win/codepage.h"

CString SHA1(LPCTSTR text) {
  // The ANSI bytes, as stored digests of existing installations were made from them.
  std::string bytes = win::ToAnsi(text ? text : L"");
  unsigned char digest[SHA_DIGEST_LENGTH];
  // The three arguments select OpenSSL's function, not this one-argument overload.
  if (!::SHA1(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest)) return CString();
  static const wchar_t kHex[] = L"0123456789ABCDEF";
  wchar_t out[SHA_DIGEST_LENGTH * 2 + 1];
  for (int i = 0; i < SHA_DIGEST_LENGTH; ++i) {
    // High half first: byte 0xA7 becomes "A7".
    out[2 * i] = kHex[digest[i] >> 4];
    out[2 * i + 1] = kHex[digest[i] & 15];
  }
  out[SHA_DIGEST_LENGTH * 2] = 0;
  return CString(out);
}
