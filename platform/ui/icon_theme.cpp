// Finding icon files in the freedesktop icon themes.
#include "platform/ui/icon_theme.h"

#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string_view>

namespace ui {
namespace {

namespace fs = std::filesystem;

// Parts are trimmed and empty ones dropped: "a, b,,c" gives a, b and c.
std::vector<std::string> SplitList(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    std::string part(text.substr(start, end - start));
    // For an all-blank part the search finds nothing and the erase clears it whole. The next erase
    // then starts at npos + 1, which is 0, and does no harm.
    part.erase(0, part.find_first_not_of(" \t"));
    part.erase(part.find_last_not_of(" \t") + 1);
    if (!part.empty()) parts.push_back(part);
    start = end + 1;
  }
  return parts;
}

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  // A variable that is set but empty counts as unset.
  return value && *value ? std::string(value) : fallback;
}

std::string Home() { return EnvOr("HOME", "/"); }

// XDG_DATA_HOME first, then XDG_DATA_DIRS, each once.
std::vector<std::string> DataDirs() {
  std::vector<std::string> dirs{EnvOr("XDG_DATA_HOME", Home() + "/.local/share")};
  for (std::string& dir : SplitList(EnvOr("XDG_DATA_DIRS", "/usr/local/share:/usr/share"), ':')) {
    if (std::find(dirs.begin(), dirs.end(), dir) == dirs.end()) dirs.push_back(std::move(dir));
  }
  return dirs;
}

// A string value of a key file, or empty.
std::string KeyFileString(const std::string& path, const char* group, const char* key) {
  std::string out;
  GKeyFile* file = g_key_file_new();
  // An unreadable file, a missing group or a missing key all leave the result empty. The returned
  // value is a copy that must be freed here.
  if (g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_NONE, nullptr)) {
    if (gchar* value = g_key_file_get_string(file, group, key, nullptr)) {
      out = value;
      g_free(value);
    }
  }
  g_key_file_free(file);
  return out;
}

// The themes a theme inherits, from the first index.theme found.
std::vector<std::string> Inherits(const std::string& theme, const std::vector<std::string>& dirs) {
  for (const std::string& dir : dirs) {
    const std::string index = dir + "/icons/" + theme + "/index.theme";
    if (fs::exists(index)) return SplitList(KeyFileString(index, "Icon Theme", "Inherits"), ',');
  }
  return {};
}

// Adds the theme and then its parents, depth first. Themes already listed are skipped, which also
// ends inheritance loops. hicolor is left out because FindThemeIconFiles appends it last. If A
// inherits B and C, and B inherits C, the chain is A, B, C.
void AddThemeChain(const std::string& theme, const std::vector<std::string>& dirs,
                   std::vector<std::string>* chain) {
  if (theme.empty() || theme == "hicolor" || std::find(chain->begin(), chain->end(), theme) != chain->end())
    return;
  chain->push_back(theme);
  for (const std::string& parent : Inherits(theme, dirs)) AddThemeChain(parent, dirs, chain);
}

// The nominal size of a theme folder ("32x32", "32x32@2", "scalable"); -1
// for a folder that names no size.
int FolderSize(const std::string& name) {
  if (name.rfind("scalable", 0) == 0) return 0;
  int w = 0, h = 0;
  // Only the leading width and height are read, so "32x32@2" gives 32.
  if (std::sscanf(name.c_str(), "%dx%d", &w, &h) == 2 && w > 0) return w;
  return -1;
}

struct Candidate {
  int rank;
  std::string path;
};

// Rank of a size folder for the requested size: exact, scalable, then by distance (larger first).
int SizeRank(int folderSize, int size) {
  if (folderSize == size) return 0;
  if (folderSize == 0) return 1;
  const int distance = std::abs(folderSize - size);
  // Doubling the distance leaves room for the tie-break. For size 32, a 40 folder ranks 2 + 16 =
  // 18 and a 24 folder 2 + 16 + 1 = 19, so the larger wins at equal distance.
  return 2 + distance * 2 + (folderSize < size ? 1 : 0);
}

// Every file of the name in one theme across the data dirs, best size first.
std::vector<std::string> ThemeFiles(const std::string& theme, const std::string& name,
                                    const std::vector<std::string>& dirs, int size) {
  std::vector<Candidate> found;
  std::error_code ec;
  // The error code covers opening a folder, but stepping the iterator in a range loop can still
  // throw.
  try {
    for (const std::string& dir : dirs) {
      const fs::path root = fs::path(dir) / "icons" / theme;
      if (!fs::is_directory(root, ec)) continue;
      for (const fs::directory_entry& sizeDir : fs::directory_iterator(root, ec)) {
        const int folderSize = FolderSize(sizeDir.path().filename().string());
        if (folderSize < 0 || !sizeDir.is_directory(ec)) continue;
        // Files are looked for at theme/size/context/name, with both extensions tried in each
        // context folder.
        for (const fs::directory_entry& context : fs::directory_iterator(sizeDir.path(), ec)) {
          if (!context.is_directory(ec)) continue;
          for (const char* extension : {".png", ".svg"}) {
            const fs::path file = context.path() / (name + extension);
            if (fs::is_regular_file(file, ec)) found.push_back({SizeRank(folderSize, size), file.string()});
          }
        }
      }
    }
  } catch (const fs::filesystem_error&) {
    // A folder that vanished while listed: keep what was found.
  }
  // The stable sort keeps equal ranks in the order found: earlier data dirs first, and .png before
  // .svg within a folder.
  std::stable_sort(found.begin(), found.end(),
                   [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });
  std::vector<std::string> paths;
  for (Candidate& c : found) paths.push_back(std::move(c.path));
  return paths;
}

}  // namespace

// The user's configuration folder is asked before the system ones, and the first non-empty setting
// wins.
std::string CurrentIconTheme() {
  std::vector<std::string> configDirs{EnvOr("XDG_CONFIG_HOME", Home() + "/.config")};
  for (std::string& dir : SplitList(EnvOr("XDG_CONFIG_DIRS", "/etc/xdg"), ':')) configDirs.push_back(dir);
  for (const std::string& dir : configDirs) {
    const std::string theme = KeyFileString(dir + "/gtk-3.0/settings.ini", "Settings", "gtk-icon-theme-name");
    if (!theme.empty()) return theme;
  }
  return "Adwaita";
}

// Results are ordered by theme, then by name, then by closeness in size. A later name in the
// current theme therefore comes before the first name in an inherited theme.
std::vector<std::string> FindThemeIconFiles(const std::vector<std::string>& names, int size) {
  const std::vector<std::string> dirs = DataDirs();
  std::vector<std::string> themes;
  AddThemeChain(CurrentIconTheme(), dirs, &themes);
  themes.push_back("hicolor");
  std::vector<std::string> files;
  std::set<std::string> seen;
  auto add = [&](std::string path) {
    // A path found again keeps its earlier, better place.
    if (seen.insert(path).second) files.push_back(std::move(path));
  };
  for (const std::string& theme : themes) {
    for (const std::string& name : names) {
      for (std::string& path : ThemeFiles(theme, name, dirs, size)) add(std::move(path));
    }
  }
  std::error_code ec;
  // The pixmaps folders come last, after every theme. They hold no size folders, so the requested
  // size plays no part here.
  for (const std::string& name : names) {
    for (const std::string& dir : dirs) {
      for (const char* extension : {".png", ".svg", ".xpm"}) {
        const fs::path file = fs::path(dir) / "pixmaps" / (name + extension);
        if (fs::is_regular_file(file, ec)) add(file.string());
      }
    }
  }
  return files;
}

}  // namespace ui
