/*
 * Makes a uniquely named folder at construction and deletes it with its contents at destruction.
 */
#include "testing/fake_cloud/temp_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace pelk::testing {

TempFolder::TempFolder(const std::string& prefix) {
  const char* tmp = std::getenv("TMPDIR");
  std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "XXXXXX";
  // mkdtemp fills in the X's within tmpl itself, so afterwards tmpl is the real path.
  if (!mkdtemp(tmpl.data()))
    throw std::runtime_error("cannot create a folder " + tmpl + ": " + std::strerror(errno));
  path_ = tmpl;
}

TempFolder::~TempFolder() {
  // Set to any value, even an empty one, this keeps the folder.
  if (std::getenv("PELK_KEEP_TEMP")) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace pelk::testing
