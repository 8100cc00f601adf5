/*
 * Turns a fenced block of a document into an order of folders and lists where a source tree's
 * quoted includes break it. Read fills two tables, the place of a named folder in its chain and
 * the list of top folders; the const methods then only read them. Check gathers the sources
 * beneath the top folders, maps both ends of an include to a named folder, and lets the index
 * difference of those folders decide. Folders and files are compared as text with forward slashes,
 * relative to the tree's root.
 */
#include "tests/layering/IncludeLayers.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace tests {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBlockStart = "```layers";
constexpr const char* kBlockEnd = "```";
constexpr const char* kArrow = "→";

const std::set<std::string> kSourceExtensions = {".h", ".hpp", ".cpp", ".cc"};

// The end also drops "\r", so names still match in a document with CRLF line ends. For a lone "\r"
// first is 0 and last is npos, the length wraps to 0, and the blank line still comes out empty.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// A line without an arrow gives itself as the one entry, so the result is never empty. The arrow
// takes several bytes in UTF-8, hence the step by its string length.
std::vector<std::string> SplitChain(const std::string& line) {
    std::vector<std::string> folders;
    std::size_t from = 0;
    for (std::size_t at; (at = line.find(kArrow, from)) != std::string::npos;
         from = at + std::string(kArrow).size()) {
        folders.push_back(Trim(line.substr(from, at - from)));
    }
    folders.push_back(Trim(line.substr(from)));
    return folders;
}

// "game/ui" gives "game" and "game" gives "", which is both the parent shared by the top folders
// and the end of the upward walks in Compare.
std::string ParentOf(const std::string& folder) {
    const auto slash = folder.rfind('/');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

// The slash test keeps "engine2/A.h" out of "engine"; the size test comes first so that the
// character after the prefix exists.
bool IsUnder(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

}  // namespace

std::optional<IncludeLayers> IncludeLayers::Read(const fs::path& document, std::string* error) {
    std::ifstream in(document);
    if (!in) {
        *error = document.string() + ": cannot be read";
        return std::nullopt;
    }
    IncludeLayers layers;
    bool inBlock = false;
    bool found = false;
    for (std::string line; std::getline(in, line);) {
        if (!inBlock) {
            inBlock = Trim(line) == kBlockStart;
            found = found || inBlock;
            continue;
        }
        if (Trim(line) == kBlockEnd) {
            break;
        }
        if (Trim(line).empty()) {
            continue;
        }
        const std::vector<std::string> chain = SplitChain(line);
        for (std::size_t i = 0; i < chain.size(); ++i) {
            const std::string& folder = chain[i];
            if (layers.places_.contains(folder)) {
                *error = document.string() + ": " + folder + " is named twice in the order";
                return std::nullopt;
            }
            // The index starts at 0 on each line and Compare subtracts indexes wherever the
            // parents match, so folders with one parent belong on one line. "game/top →
            // game/ground" gives {"game", 0} and {"game", 1}.
            layers.places_[folder] = {ParentOf(folder), static_cast<int>(i)};
            if (ParentOf(folder).empty()) {
                layers.roots_.push_back(folder);
            }
        }
    }
    if (!found || layers.places_.empty()) {
        *error = document.string() + ": no " + kBlockStart + " block names the order of folders";
        return std::nullopt;
    }
    return layers;
}

std::string IncludeLayers::FolderOf(const std::string& path) const {
    std::string best;
    for (const auto& [folder, place] : places_) {
        if (IsUnder(path, folder) && folder.size() > best.size()) {
            best = folder;
        }
    }
    return best;
}

// With "app → game → engine", Compare("engine", "game/top") finds no shared parent at first,
// climbs to "game", and returns 2 - 1 = 1: engine stands below. A folder and its own subfolder
// meet at the same name and give 0.
int IncludeLayers::Compare(const std::string& a, const std::string& b) const {
    // Walk both up to the chain they share: the folders there decide.
    for (std::string x = a; !x.empty(); x = ParentOf(x)) {
        for (std::string y = b; !y.empty(); y = ParentOf(y)) {
            if (x == y) {
                return 0;
            }
            const auto px = places_.find(x);
            const auto py = places_.find(y);
            if (px != places_.end() && py != places_.end() &&
                px->second.parent == py->second.parent) {
                return px->second.index - py->second.index;
            }
        }
    }
    return 0;
}

// Works on lines of text: an include on its own line inside a block comment or a disabled #if
// counts too, while one in angle brackets or behind // does not.
std::vector<IncludeLayers::Include> IncludeLayers::IncludesOf(const fs::path& root,
                                                              const std::string& file) {
    static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> includes;
    std::ifstream in(root / file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::smatch match;
        if (!std::regex_search(line, match, quoted)) {
            continue;
        }
        std::string target = match[1];
        // A name without a folder of the tree is the includer's neighbour.
        if (target.find('/') == std::string::npos) {
            target = (fs::path(file).parent_path() / target).generic_string();
        }
        includes.push_back({file, number, target});
    }
    return includes;
}

std::vector<std::string> IncludeLayers::Check(const fs::path& root) const {
    std::vector<std::string> faults;
    std::map<std::pair<std::string, std::string>, std::string> firstIncludeOf;
    std::set<std::string> unnamed;
    std::vector<std::string> files;
    for (const std::string& top : roots_) {
        if (!fs::is_directory(root / top)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (entry.is_regular_file() && kSourceExtensions.contains(entry.path().extension())) {
                files.push_back(fs::relative(entry.path(), root).generic_string());
            }
        }
    }
    // Directory iteration has no set order; sorting makes the faults of these files come out in a
    // repeatable order and decides which include is recorded as the first.
    std::sort(files.begin(), files.end());
    for (const auto& entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && fs::exists(entry.path() / "CMakeLists.txt") &&
            !places_.contains(name)) {
            faults.push_back(name + ": a folder of sources the order does not name");
        }
    }
    for (const std::string& file : files) {
        // A file inside a folder whose rooms are ordered belongs to one of them.
        const std::string from = FolderOf(file);
        const auto rooms = std::find_if(places_.begin(), places_.end(), [&](const auto& place) {
            return place.second.parent == from;
        });
        // Files come from beneath the top folders, which the order names, so from is not empty
        // here and the + 1 skips the slash. "game/side/Side.h" leaves "side/Side.h".
        const std::string rest = file.substr(from.size() + 1);
        if (rooms != places_.end() && rest.find('/') != std::string::npos &&
            unnamed.insert(from + "/" + rest.substr(0, rest.find('/'))).second) {
            faults.push_back(from + "/" + rest.substr(0, rest.find('/')) +
                             ": a folder of sources the order does not name");
        }
    }
    for (const std::string& file : files) {
        const std::string from = FolderOf(file);
        for (const Include& include : IncludesOf(root, file)) {
            const std::string to = FolderOf(include.target);
            if (to.empty() || to == from) {
                continue;
            }
            const std::string where = include.file + ":" + std::to_string(include.line) +
                                      ": includes \"" + include.target + "\": ";
            firstIncludeOf.try_emplace({from, to},
                                       include.file + ":" + std::to_string(include.line));
            if (Compare(from, to) > 0) {
                const bool foundation = from == "engine" || from == "tarnivo";
                faults.push_back(where + from + " stands below " + to +
                                 (foundation ? " and never includes what stands above it"
                                             : " in the order of docs/architecture.md"));
            }
        }
    }
    // Both directions are in the map, so the name comparison reports a pair once. This also
    // catches a folder and its own subfolder including each other, which Compare lets through with
    // 0.
    for (const auto& [pair, at] : firstIncludeOf) {
        const auto back = firstIncludeOf.find({pair.second, pair.first});
        if (pair.first < pair.second && back != firstIncludeOf.end()) {
            faults.push_back(pair.first + " and " + pair.second + " include each other (" + at +
                             ", " + back->second + ")");
        }
    }
    return faults;
}

}  // namespace tests
