// pelk_skinpack <package> <source folder> <part>...: packs the parts (paths
// relative to the source folder, folders joined by '/') into the package.
// Skin documents (*.xml) are checked first; a fault stops the build with its
// file and line, and no package is written.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cashier/skinpack/package_writer.h"
#include "cashier/skinpack/source_check.h"

namespace {

bool ReadFile(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  *bytes = std::move(all).str();
  return !in.bad();
}

bool EndsWith(const std::string& text, const char* end) {
  const std::string tail(end);
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <package> <source folder> <part>...\n", argv[0]);
    return 2;
  }
  const std::string package = argv[1];
  const std::string folder = argv[2];
  std::vector<skinpack::PackagePart> parts;
  bool sound = true;
  for (int i = 3; i < argc; ++i) {
    skinpack::PackagePart part{argv[i], {}};
    const std::string file = folder + "/" + part.path;
    if (!ReadFile(file, &part.bytes)) {
      std::fprintf(stderr, "%s: cannot read\n", file.c_str());
      sound = false;
      continue;
    }
    if (EndsWith(part.path, ".xml")) {
      const std::string fault = skinpack::CheckSkinDocument(file, part.bytes);
      if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        sound = false;
      }
    }
    parts.push_back(std::move(part));
  }
  if (!sound) {
    std::remove(package.c_str());  // a stale package would pass for a current one
    return 1;
  }
  std::string error;
  if (!skinpack::WritePackage(package, parts, &error)) {
    std::fprintf(stderr, "%s: %s\n", package.c_str(), error.c_str());
    return 1;
  }
  return 0;
}
