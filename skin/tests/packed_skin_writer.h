// Writes a packed skin (a compound file) at test time: each stream by its
// path inside the package ("main.xml", "images/ok.png"); folders are made as
// the paths name them.
#pragma once

#include <gsf/gsf.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace packed_skin {

using Streams = std::vector<std::pair<std::string, std::string>>;  // path, bytes

namespace detail {

struct Folder {
  GsfOutfile* outfile;
  std::map<std::string, Folder> children;
};

inline void AddStream(Folder& folder, const std::string& path, const std::string& bytes) {
  const size_t slash = path.find('/');
  if (slash == std::string::npos) {
    GsfOutput* stream = gsf_outfile_new_child(folder.outfile, path.c_str(), FALSE);
    gsf_output_write(stream, bytes.size(), reinterpret_cast<const guint8*>(bytes.data()));
    gsf_output_close(stream);
    g_object_unref(stream);
    return;
  }
  const std::string name = path.substr(0, slash);
  auto it = folder.children.find(name);
  if (it == folder.children.end()) {
    GsfOutput* child = gsf_outfile_new_child(folder.outfile, name.c_str(), TRUE);
    it = folder.children.emplace(name, Folder{GSF_OUTFILE(child), {}}).first;
  }
  AddStream(it->second, path.substr(slash + 1), bytes);
}

inline void Close(Folder& folder) {
  for (auto& [name, child] : folder.children) Close(child);
  gsf_output_close(GSF_OUTPUT(folder.outfile));
  g_object_unref(folder.outfile);
}

}  // namespace detail

inline void WritePackedSkin(const std::string& path, const Streams& streams) {
  GError* error = nullptr;
  GsfOutput* file = gsf_output_stdio_new(path.c_str(), &error);
  ASSERT_NE(file, nullptr) << path;
  detail::Folder root{gsf_outfile_msole_new(file), {}};
  g_object_unref(file);
  for (const auto& [name, bytes] : streams) detail::AddStream(root, name, bytes);
  detail::Close(root);
}

// A package whose stream "main.xml" holds the document.
inline void WritePackedSkin(const std::string& path, const std::string& document) {
  WritePackedSkin(path, Streams{{"main.xml", document}});
}

}  // namespace packed_skin
