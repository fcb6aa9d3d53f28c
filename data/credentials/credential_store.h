// The workstation's credential store: the passwords the till must keep, each
// sealed under a per-install key, in two owner-only files of a folder (the
// program folder in use). Values are addressed by what they belong to (see
// credential_names.h). Nothing here writes a value or a file's content to a
// log line; error texts name the file's role, never its content.
#pragma once

#include <string>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CCredentialStore {
 public:
  // The store of the folder (no trailing '/'); nothing is touched until the
  // first call.
  explicit CCredentialStore(std::wstring folder);
  // The store of the program folder in use now.
  static CCredentialStore OfProgramFolder();

  // RESULT_OK with the value; RESULT_NOT_EXIST when the store holds none for
  // the name; RESULT_FILE_ERROR with a text in error when the key or the
  // store cannot be read, is open to other users or does not open the value.
  DWORD Get(const std::string& name, CString& value, CString& error);
  // Stores the value (an empty one forgets the name).
  DWORD Put(const std::string& name, LPCWSTR value, CString& error);
  DWORD Forget(const std::string& name, CString& error);

  // File names inside the folder.
  static constexpr char kStoreFile[] = "credentials.dat";
  static constexpr char kKeyFile[] = "credentials.key";
  static constexpr char kLockFile[] = "credentials.lock";

 private:
  std::string m_folder;
};
