/*
 * Writes named parts into a compound file through libgsf, turning slashes in a part's path into
 * nested storages. Storages stay open in a tree while parts are added, then are closed from the
 * leaves up. The work goes to a temporary file that takes the final name only after every step has
 * succeeded.
 */
#include "cashier/skinpack/package_writer.h"

#include <gsf/gsf.h>

#include <cstdio>
#include <map>
#include <memory>

namespace skinpack {

namespace {

// A storage being written and the storages opened inside it, by name; each is
// closed after its children, as the compound-file writer needs.
struct Storage {
  // An owned reference that no destructor releases: CloseStorage must run on the tree.
  GsfOutfile* outfile = nullptr;
  std::map<std::string, Storage> children;
};

bool Finish(GsfOutput* output, std::string* error) {
  const bool closed = gsf_output_close(output);
  // Keeps the first error, so a failed close cannot hide the write failure that led to it.
  if (!closed && error->empty()) {
    const GError* failure = gsf_output_error(output);
    *error = failure ? failure->message : "cannot close a stream";
  }
  return closed;
}

bool CloseStorage(Storage& storage, std::string* error) {
  bool ok = true;
  // The call stands before "&& ok" so that the remaining children are still closed and released
  // after one fails.
  for (auto& [name, child] : storage.children) ok = CloseStorage(child, error) && ok;
  ok = Finish(GSF_OUTPUT(storage.outfile), error) && ok;
  g_object_unref(storage.outfile);
  storage.outfile = nullptr;
  return ok;
}

// Takes one path segment per call: "a/b/c" finds or opens storage "a", then "b" inside it, and
// writes the stream "c" there.
bool AddPart(Storage& storage, std::string_view path, const std::string& bytes, std::string* error) {
  const size_t slash = path.find('/');
  if (slash == std::string_view::npos) {
    GsfOutput* stream = gsf_outfile_new_child(storage.outfile, std::string(path).c_str(), FALSE);
    if (stream == nullptr) {
      *error = "cannot create the stream " + std::string(path);
      return false;
    }
    const bool written = gsf_output_write(stream, bytes.size(), reinterpret_cast<const guint8*>(bytes.data()));
    if (!written) *error = "cannot write the stream " + std::string(path);
    const bool closed = Finish(stream, error);
    g_object_unref(stream);
    return written && closed;
  }
  const std::string name(path.substr(0, slash));
  // Parts with a common prefix share one open storage instead of creating it twice.
  auto it = storage.children.find(name);
  if (it == storage.children.end()) {
    GsfOutput* child = gsf_outfile_new_child(storage.outfile, name.c_str(), TRUE);
    if (child == nullptr) {
      *error = "cannot create the storage " + name;
      return false;
    }
    it = storage.children.emplace(name, Storage{GSF_OUTFILE(child), {}}).first;
  }
  return AddPart(it->second, path.substr(slash + 1), bytes, error);
}

}  // namespace

bool WritePackage(const std::string& file, const std::vector<PackagePart>& parts, std::string* error) {
  error->clear();
  const std::string temporary = file + ".part";
  GError* failure = nullptr;
  GsfOutput* output = gsf_output_stdio_new(temporary.c_str(), &failure);
  if (output == nullptr) {
    *error = failure ? failure->message : "cannot create " + temporary;
    if (failure) g_error_free(failure);
    return false;
  }
  Storage root{gsf_outfile_msole_new(output), {}};
  // The compound file keeps its own reference to the output, so this one can go.
  g_object_unref(output);
  bool ok = root.outfile != nullptr;
  if (!ok) *error = "cannot start a compound file in " + temporary;
  for (const PackagePart& part : parts) {
    if (!ok) break;
    ok = AddPart(root, part.path, part.bytes, error);
  }
  // Runs after a failed part too, since the open storages still have to be released.
  if (root.outfile != nullptr) ok = CloseStorage(root, error) && ok;
  if (ok && std::rename(temporary.c_str(), file.c_str()) != 0) {
    *error = "cannot replace " + file;
    ok = false;
  }
  if (!ok) std::remove(temporary.c_str());
  return ok;
}

}  // namespace skinpack
