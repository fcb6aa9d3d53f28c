/*
 * Computes and compares the SHA-256 of a file with OpenSSL and reduces a file name from outside to
 * its last component, with an empty text as the sign of failure in both.
 */
#include "update/installer_check.h"

#include <openssl/evp.h>

#include <cstdio>
#include <cwctype>
#include <memory>

#include "platform/win/path_encoding.h"

namespace upc {

bool IsSha256Text(const CString& text) {
  if (text.GetLength() != 64) return false;
  // The second test drops non-ASCII characters that a locale might count as digits.
  for (int i = 0; i < 64; ++i)
    if (!std::iswxdigit(static_cast<wint_t>(text[i])) || text[i] > 0x7f) return false;
  return true;
}

CString Sha256OfFile(LPCWSTR path) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(win::NativePath(path).c_str(), "rb"), std::fclose);
  if (!f) return CString();
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return CString();
  unsigned char block[16384];
  size_t n = 0;
  while ((n = std::fread(block, 1, sizeof(block), f.get())) > 0)
    if (EVP_DigestUpdate(ctx.get(), block, n) != 1) return CString();
  // fread returns 0 at the end and on an error alike; without this, a half-read file would yield a
  // digest.
  if (std::ferror(f.get())) return CString();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_DigestFinal_ex(ctx.get(), digest, &len) != 1) return CString();
  CString hex;
  for (unsigned int i = 0; i < len; ++i) hex.AppendFormat(L"%02x", digest[i]);
  return hex;
}

bool FileMatchesSha256(LPCWSTR path, const CString& expected) {
  const CString actual = Sha256OfFile(path);
  // Without the empty test, an unreadable file would match an empty expected digest.
  return !actual.IsEmpty() && actual.CompareNoCase(expected) == 0;
}

CString SafeBaseName(const CString& name) {
  CString n = name;
  n.Replace(L'\\', L'/');
  // Without a '/', ReverseFind gives -1 and Mid(0) keeps the whole name; "..\..\z" becomes "z".
  n = n.Mid(n.ReverseFind(L'/') + 1);
  // Trimmed before the dot tests, so " .. " is caught as well.
  n.Trim();
  for (int i = 0; i < n.GetLength(); ++i)
    if (n[i] < 0x20) return CString();
  if (n == L"." || n == L"..") return CString();
  return n;
}

}  // namespace upc
