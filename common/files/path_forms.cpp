#include "common/files/path_forms.hpp"

#include <algorithm>
#include <vector>

namespace common {

namespace {
enum Kind { kUnc = 0, kDrive = 1, kDriveRoot = 2, kRoot = 3, kFolder = 4, kCurrent = 5, kParent = 6, kName = 7 };
struct Element {
  Kind kind;
  std::string_view text;
};
constexpr std::size_t kMaxElements = 32;

bool IsSep(char c) { return c == '/' || c == '\\'; }
bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsRootKind(Kind k) { return k <= kRoot; }

std::optional<std::vector<Element>> Parse(std::string_view p) {
  std::vector<Element> out;
  std::size_t i = 0;
  if (p.size() >= 2 && IsAlpha(p[0]) && p[1] == ':') {
    const bool root = p.size() > 2 && IsSep(p[2]);
    out.push_back({root ? kDriveRoot : kDrive, p.substr(0, 1)});
    i = root ? 3 : 2;
  } else if (p.size() >= 2 && IsSep(p[0]) && IsSep(p[1])) {
    std::size_t j = 2;
    while (j < p.size() && !IsSep(p[j])) ++j;
    if (j == 2 || j == p.size()) return std::nullopt;
    out.push_back({kUnc, p.substr(2, j - 2)});
    i = j + 1;
  } else if (!p.empty() && IsSep(p[0])) {
    out.push_back({kRoot, {}});
    i = 1;
  }
  while (i < p.size()) {
    std::size_t j = i;
    while (j < p.size() && !IsSep(p[j])) ++j;
    const std::string_view text = p.substr(i, j - i);
    if (j == p.size()) {
      out.push_back({kName, text});
    } else if (text.empty()) {
      return std::nullopt;
    } else {
      out.push_back({text == "." ? kCurrent : text == ".." ? kParent : kFolder, text});
    }
    if (out.size() > kMaxElements) return std::nullopt;
    i = j + 1;
  }
  return out;
}

std::string Compose(const std::vector<Element>& elements, std::size_t from = 0) {
  std::string s;
  for (std::size_t k = from; k < elements.size(); ++k) {
    const Element& e = elements[k];
    switch (e.kind) {
      case kUnc: s += "\\\\" + std::string(e.text) + "\\"; break;
      case kDrive: s += std::string(e.text) + ":"; break;
      case kDriveRoot: s += std::string(e.text) + ":\\"; break;
      case kRoot: s += "\\"; break;
      case kFolder: s += std::string(e.text) + "\\"; break;
      case kCurrent: s += ".\\"; break;
      case kParent: s += "..\\"; break;
      case kName: s += e.text; break;
    }
  }
  return s;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Equal without case over the first n characters (a shorter text differs past its end).
bool SamePrefix(std::string_view a, std::string_view b, std::size_t n) {
  if (a.size() < n || b.size() < n) return false;
  return SameText(a.substr(0, n), b.substr(0, n));
}

bool SameElement(const Element& a, const Element& b) {
  return a.kind == b.kind && SameText(a.text, b.text);
}
}  // namespace

std::size_t FindExtension(std::string_view path) {
  for (std::size_t i = path.size(); i-- > 0;) {
    const char c = path[i];
    if (c == '.') return i;
    if (c == '/' || c == '\\' || c == ':') break;
  }
  return path.size();
}

std::size_t FindFileName(std::string_view path) {
  const std::size_t at = path.find_last_of("/\\:");
  return at == std::string_view::npos ? 0 : at + 1;
}

std::optional<std::string> MakeAbsolutePath(std::string_view path, std::string_view base) {
  auto p = Parse(path);
  if (!p) return std::nullopt;
  if (p->empty() || IsRootKind(p->front().kind)) return Compose(*p);
  auto b = Parse(base);
  if (!b) return std::nullopt;
  if (!b->empty() && b->back().kind == kName) b->pop_back();
  for (const Element& e : *p) {
    if (e.kind == kParent) {
      if (!b->empty() && !IsRootKind(b->back().kind)) b->pop_back();  // never above the root
    } else if (e.kind != kCurrent) {
      if (b->size() >= kMaxElements) return std::nullopt;
      b->push_back(e);
    }
  }
  return Compose(*b);
}

std::optional<std::string> MakeRelativePath(std::string_view path, std::string_view base) {
  auto p = Parse(path);
  auto b = Parse(base);
  if (!p || !b) return std::nullopt;
  std::size_t i = 0;
  while (i < p->size() && i < b->size() && SameElement((*p)[i], (*b)[i])) ++i;
  if (i == b->size()) return Compose(*p, i);
  if (b->back().kind == kName) b->pop_back();
  if (i == 0) return Compose(*p);
  std::string s;
  for (std::size_t k = i; k < b->size(); ++k) s += "..\\";
  return s + Compose(*p, i);
}

std::size_t UncRootLength(std::string_view path) {
  if (path.size() < 3 || !IsSep(path[0]) || !IsSep(path[1])) return 0;
  std::size_t j = 2;
  while (j < path.size() && !IsSep(path[j])) ++j;
  return (j == 2 || j == path.size()) ? 0 : j + 1;
}

bool GetPathRoot(std::string_view path, std::string& root) {
  if (path.size() >= 2 && IsAlpha(path[0]) && path[1] == ':') {
    root = std::string(path.substr(0, 2)) + "\\";
    return true;
  }
  if (const std::size_t unc = UncRootLength(path)) {
    std::size_t j = unc;
    while (j < path.size() && !IsSep(path[j])) ++j;
    root = "\\\\" + std::string(path.substr(2, j - 2)) + "\\";
    for (char& c : root)
      if (c == '/') c = '\\';
    return true;
  }
  if (!path.empty() && IsSep(path[0])) root = "\\";
  return false;
}

std::string ChangeExtension(std::string_view path, std::string_view extension) {
  return std::string(path.substr(0, FindExtension(path))) + "." + std::string(extension);
}

std::string_view SkipCommonFolder(std::string_view path, std::string_view base) {
  if (SameText(path, base)) return path.substr(path.size());
  const std::size_t ext = FindExtension(path);
  // Only a path that has an extension may shrink to it: an empty form would name the base.
  if (ext != 0 && ext < path.size() && SamePrefix(path, base, std::max(ext, FindExtension(base))))
    return path.substr(ext);
  const std::size_t name = FindFileName(path);
  if (name == 0 || SamePrefix(path, base, std::max(name, FindFileName(base)))) return path.substr(name);
  return path;
}

std::string ExpandPathAgainst(std::string_view stored, std::string_view base) {
  if (stored.empty()) return std::string(base);
  if (FindExtension(stored) == 0) return std::string(base.substr(0, FindExtension(base))) + std::string(stored);
  if (FindFileName(stored) == 0) return std::string(base.substr(0, FindFileName(base))) + std::string(stored);
  return std::string(stored);
}

std::string ToNativePath(std::string_view stored) {
  std::string s(stored);
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

}  // namespace common
