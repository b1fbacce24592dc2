// layer_check ROOT [LINKS]: checks the include lines of the sources below
// ROOT against the layer table of the architecture, and that no modules
// include each other, directly or round a ring; with LINKS (the build's
// layer_links.txt: "target folder library..." a line), also that each
// library and program links only libraries of the folders its own may
// include, and the host's libraries only in the folders that may include
// host headers. Prints every breach and exits 1 when there is one. A module
// is a header and a source file of the same name.
//
// Layers (a folder may always include its own files):
//   pc/       host headers; nothing of the other folders
//   common/   pc/
//   files/    pc/, common/
//   serial/   pc/, common/
//   door/     serial/, pc/, common/, files/
//   game/     door/, common/, files/
//   topic_maker/, setup/   pc/, common/, files/
//   host_files/   host headers, common/, files/ (the command-line tools'
//             own files, named by the sysop, whose failures are messages)
//   tools/    common/, files/, game/, host_files/ (the scores tool reads and
//             writes the game's data files through the game's own readers,
//             ranking and bulletin writer rather than a second copy of them)
//   apps/     all of the above but host_files/ and tools/
// Outside pc/ and host_files/ an angle-bracket include must be a standard C++
// header (no ".h", no folder) or one of the well-kept libraries the build
// links (nlohmann-json, ICU, libxml2, simdjson, libhyphen): only those two
// touch the host (POSIX, ncurses).
// Files in subfolders belong to the layer of their top folder.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layer {
  std::string folder;
  std::vector<std::string> mayInclude;
};

const std::vector<Layer> kLayers = {
    {"pc", {}},
    {"common", {"pc"}},
    {"files", {"pc", "common"}},
    {"serial", {"pc", "common"}},
    {"door", {"serial", "pc", "common", "files"}},
    {"game", {"door", "common", "files"}},
    {"topic_maker", {"pc", "common", "files"}},
    {"setup", {"pc", "common", "files"}},
    {"host_files", {"common", "files"}},
    {"tools", {"common", "files", "game", "host_files"}},
    {"apps", {"pc", "common", "files", "serial", "door", "game", "topic_maker", "setup"}},
};

// Headers of the libraries the build links for the tools, allowed outside pc/.
const std::vector<std::string> kLibraryPrefixes = {"nlohmann/", "unicode/", "libxml/",
                                                   "simdjson.h", "hyphen.h"};

// The folders that may include host headers.
const std::vector<std::string> kHostFolders = {"pc", "host_files"};

bool HostFolder(const std::string& folder) {
  return std::find(kHostFolders.begin(), kHostFolders.end(), folder) != kHostFolders.end();
}

// Libraries the build links beside its own, as the link lines name them:
// the well-kept ones of the tools (anywhere) and the host's (curses: only in
// the host folders).
const std::vector<std::string> kLinkedLibraries = {"nlohmann_json::", "PkgConfig::QUIZ_ICU",
                                                   "PkgConfig::QUIZ_LIBXML2", "simdjson::",
                                                   "libhyphen."};
const std::vector<std::string> kHostLibraries = {"PkgConfig::NCURSESW"};

bool Names(const std::vector<std::string>& libraries, const std::string& item) {
  return std::any_of(libraries.begin(), libraries.end(),
                     [&](const std::string& name) { return item.find(name) != std::string::npos; });
}

bool LibraryHeader(const std::string& include) {
  return std::any_of(kLibraryPrefixes.begin(), kLibraryPrefixes.end(),
                     [&](const std::string& prefix) { return include.rfind(prefix, 0) == 0; });
}

struct Include {
  std::string target;
  bool angle;
  int line;
};

// The includes of one file: '#include "x"' and '#include <x>' lines.
std::vector<Include> ReadIncludes(const fs::path& file) {
  std::vector<Include> includes;
  std::ifstream in(file);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos || text[at] != '#') continue;
    at = text.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || text.compare(at, 7, "include") != 0) continue;
    at = text.find_first_of("\"<", at + 7);
    if (at == std::string::npos) continue;
    const char close = text[at] == '"' ? '"' : '>';
    const size_t end = text.find(close, at + 1);
    if (end == std::string::npos) continue;
    includes.push_back({text.substr(at + 1, end - at - 1), close == '>', line});
  }
  return includes;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string ModuleOf(const std::string& path) { return path.substr(0, path.rfind('.')); }

bool Allowed(const Layer& layer, const std::string& folder) {
  return folder == layer.folder ||
         std::find(layer.mayInclude.begin(), layer.mayInclude.end(), folder) != layer.mayInclude.end();
}

bool IsLayerFolder(const std::string& folder) {
  return std::any_of(kLayers.begin(), kLayers.end(),
                     [&](const Layer& layer) { return layer.folder == folder; });
}

// Rings of the module graph: its strongly connected parts of two or more.
std::vector<std::vector<std::string>> Rings(const std::map<std::string, std::set<std::string>>& graph) {
  std::map<std::string, int> index, low;
  std::vector<std::string> stack;
  std::set<std::string> onStack;
  std::vector<std::vector<std::string>> rings;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = next++;
    stack.push_back(v);
    onStack.insert(v);
    auto edges = graph.find(v);
    if (edges != graph.end()) {
      for (const std::string& w : edges->second) {
        if (!index.count(w)) {
          visit(w);
          low[v] = std::min(low[v], low[w]);
        } else if (onStack.count(w)) {
          low[v] = std::min(low[v], index[w]);
        }
      }
    }
    if (low[v] != index[v]) return;
    std::vector<std::string> part;
    std::string w;
    do {
      w = stack.back();
      stack.pop_back();
      onStack.erase(w);
      part.push_back(w);
    } while (w != v);
    if (part.size() > 1) {
      std::sort(part.begin(), part.end());
      rings.push_back(part);
    }
  };
  for (const auto& [v, edges] : graph)
    if (!index.count(v)) visit(v);
  return rings;
}

const Layer* LayerOf(const std::string& folder) {
  for (const Layer& layer : kLayers)
    if (layer.folder == folder) return &layer;
  return nullptr;
}

struct LinkLine {
  std::string target, folder;
  std::vector<std::string> libraries;
};

std::vector<LinkLine> ReadLinkLines(std::ifstream& in) {
  std::vector<LinkLine> lines;
  std::string text;
  while (std::getline(in, text)) {
    std::istringstream words(text);
    LinkLine line;
    if (!(words >> line.target >> line.folder)) continue;
    for (std::string library; words >> library;) line.libraries.push_back(library);
    lines.push_back(line);
  }
  return lines;
}

// The link lines against the layer table; the number of breaches.
int CheckLinks(const std::vector<LinkLine>& lines) {
  std::map<std::string, std::string> folderOf;
  for (const LinkLine& line : lines) folderOf[line.target] = line.folder;
  int breaches = 0;
  for (const LinkLine& line : lines) {
    const Layer* layer = LayerOf(line.folder);
    if (!layer) {
      std::printf("%s: %s/ is not in the layer table\n", line.target.c_str(), line.folder.c_str());
      ++breaches;
      continue;
    }
    for (const std::string& library : line.libraries) {
      auto own = folderOf.find(library);
      if (own != folderOf.end()) {
        if (Allowed(*layer, own->second)) continue;
        std::printf("%s: %s/ may not link %s (%s/)\n", line.target.c_str(), line.folder.c_str(),
                    library.c_str(), own->second.c_str());
      } else if (Names(kHostLibraries, library)) {
        if (HostFolder(line.folder)) continue;
        std::printf("%s: host library %s outside pc/\n", line.target.c_str(), library.c_str());
      } else if (Names(kLinkedLibraries, library)) {
        continue;
      } else {
        std::printf("%s: links %s, no library of the layer table\n", line.target.c_str(),
                    library.c_str());
      }
      ++breaches;
    }
  }
  return breaches;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: layer_check ROOT [LINKS]\n");
    return 2;
  }
  const fs::path root = argv[1];
  int breaches = 0;
  if (argc == 3) {
    std::ifstream links(argv[2]);
    if (!links) {
      std::fprintf(stderr, "layer_check: cannot read %s\n", argv[2]);
      return 2;
    }
    breaches += CheckLinks(ReadLinkLines(links));
  }
  std::map<std::string, std::set<std::string>> graph;
  for (const Layer& layer : kLayers) {
    const fs::path folder = root / layer.folder;
    if (!fs::is_directory(folder)) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      const std::string name = fs::relative(file, root).generic_string();
      for (const Include& include : ReadIncludes(file)) {
        if (include.angle) {
          const bool standard = include.target.find('/') == std::string::npos &&
                                include.target.find('.') == std::string::npos;
          if (!HostFolder(layer.folder) && !standard && !LibraryHeader(include.target)) {
            std::printf("%s:%d: host header <%s> outside pc/\n", name.c_str(), include.line,
                        include.target.c_str());
            ++breaches;
          }
          continue;
        }
        const std::string target = FolderOf(include.target);
        if (!IsLayerFolder(target)) {
          std::printf("%s:%d: \"%s\" is not in a source folder\n", name.c_str(), include.line,
                      include.target.c_str());
          ++breaches;
          continue;
        }
        if (!Allowed(layer, target)) {
          std::printf("%s:%d: %s/ may not include %s/ (\"%s\")\n", name.c_str(), include.line,
                      layer.folder.c_str(), target.c_str(), include.target.c_str());
          ++breaches;
        }
        if (ModuleOf(include.target) != ModuleOf(name))
          graph[ModuleOf(name)].insert(ModuleOf(include.target));
      }
    }
  }
  for (const auto& ring : Rings(graph)) {
    std::string members;
    for (const std::string& module : ring) members += " " + module;
    std::printf("modules that include each other round a ring:%s\n", members.c_str());
    ++breaches;
  }
  if (breaches == 0)
    std::printf(argc == 3 ? "layer rules kept, no include rings, link lines down the table\n"
                          : "layer rules kept, no include rings\n");
  return breaches == 0 ? 0 : 1;
}
