#include "platform/com/class_registry.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>

namespace com {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

// Reads a quoted text starting at `pos`; moves `pos` past the closing quote.
bool Unquote(std::string_view line, std::size_t& pos, std::string& out) {
  if (pos >= line.size() || line[pos] != '"') return false;
  out.clear();
  for (++pos; pos < line.size(); ++pos) {
    char c = line[pos];
    if (c == '"') {
      ++pos;
      return true;
    }
    if (c == '\\') {
      if (++pos >= line.size()) return false;
      c = line[pos];
    }
    out.push_back(c);
  }
  return false;
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
  return ".";
}

}  // namespace

std::string ClassRegistryPath() {
  if (const char* path = std::getenv(kClassRegistryVariable); path && *path) return path;
  std::string config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    config = xdg;
  } else {
    config = HomeFolder() + "/.config";
  }
  return config + "/thermal-suite/class-registry.txt";
}

bool ClassRegistry::Load(const std::string& path, std::string* error) {
  keys_.clear();
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return true;
  if (status.type() != std::filesystem::file_type::regular) {
    if (error) *error = path + ": not a readable registry file";
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (error) *error = path + ": " + std::strerror(errno);
    return false;
  }
  std::string line;
  std::string current;
  int number = 0;
  const auto fail = [&](const char* what) {
    if (error) *error = path + ":" + std::to_string(number) + ": " + what;
    keys_.clear();
    return false;
  };
  while (std::getline(file, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      if (line.size() < 3 || line.back() != ']') return fail("bad key line");
      current = line.substr(1, line.size() - 2);
      CreateKey(current);
      continue;
    }
    if (current.empty()) return fail("value outside a key");
    std::string name;
    std::size_t pos = 0;
    if (line[0] == '@') {
      pos = 1;
    } else if (!Unquote(line, pos, name)) {
      return fail("bad value name");
    }
    std::string value;
    if (pos >= line.size() || line[pos] != '=') return fail("missing '='");
    ++pos;
    if (!Unquote(line, pos, value) || pos != line.size()) return fail("bad value text");
    SetValue(current, name, value);
  }
  if (file.bad()) return fail("read error");
  return true;
}

bool ClassRegistry::Save(const std::string& path, std::string* error) const {
  std::ostringstream text;
  text << "; Class registry of the thermal suite, written by its modules' registration.\n";
  for (const auto& [lower, key] : keys_) {
    text << '[' << key.spelling << "]\n";
    for (const auto& [name, value] : key.values) {
      if (name.empty()) {
        text << '@';
      } else {
        text << Quote(key.valueSpelling.at(name));
      }
      text << '=' << Quote(value) << '\n';
    }
  }
  const std::filesystem::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  const std::string temporary = path + ".new";
  // The rename removes whatever held either name: only a regular file (or nothing) may go.
  for (const std::string& name : {path, temporary}) {
    const auto kind = std::filesystem::symlink_status(name, ec).type();
    if (kind != std::filesystem::file_type::not_found && kind != std::filesystem::file_type::regular) {
      if (error) *error = name + ": not a regular file";
      return false;
    }
  }
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text.str();
    out.flush();
    if (!out) {
      if (error) *error = temporary + ": cannot write";
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    if (error) *error = path + ": " + ec.message();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

bool ClassRegistry::KeyExists(std::string_view key) const { return keys_.count(Lower(key)) > 0; }

void ClassRegistry::CreateKey(std::string_view key) {
  // Every parent exists as a key of its own, as in the platform's registry.
  for (std::size_t end = key.find('\\'); ; end = key.find('\\', end + 1)) {
    const std::string_view part = key.substr(0, end);
    const std::string lower = Lower(part);
    if (!keys_.count(lower)) keys_[lower].spelling = std::string(part);
    if (end == std::string_view::npos) break;
  }
}

void ClassRegistry::SetValue(std::string_view key, std::string_view name, std::string_view value) {
  CreateKey(key);
  Key& entry = keys_[Lower(key)];
  const std::string lowerName = Lower(name);
  entry.values[lowerName] = std::string(value);
  entry.valueSpelling[lowerName] = std::string(name);
}

std::optional<std::string> ClassRegistry::GetValue(std::string_view key,
                                                   std::string_view name) const {
  const auto found = keys_.find(Lower(key));
  if (found == keys_.end()) return std::nullopt;
  const auto value = found->second.values.find(Lower(name));
  if (value == found->second.values.end()) return std::nullopt;
  return value->second;
}

void ClassRegistry::DeleteTree(std::string_view key) {
  const std::string lower = Lower(key);
  const std::string prefix = lower + "\\";
  for (auto it = keys_.begin(); it != keys_.end();) {
    if (it->first == lower || it->first.compare(0, prefix.size(), prefix) == 0) {
      it = keys_.erase(it);
    } else {
      ++it;
    }
  }
}

std::vector<std::string> ClassRegistry::Keys() const {
  std::vector<std::string> out;
  for (const auto& [lower, key] : keys_) out.push_back(key.spelling);
  return out;
}

namespace {

// An exclusive lock on "<registry>.lock" for the life of the object.
class RegistryLock {
 public:
  explicit RegistryLock(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    fd_ = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  RegistryLock(const RegistryLock&) = delete;
  RegistryLock& operator=(const RegistryLock&) = delete;
  ~RegistryLock() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
  }
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace

HRESULT UpdateClassRegistry(const std::string& path,
                            const std::function<void(ClassRegistry&)>& edit, std::string* error) {
  try {
    RegistryLock lock(path);
    if (!lock.Held()) {
      if (error) *error = path + ".lock: " + std::strerror(errno);
      return STG_E_CANTSAVE;
    }
    ClassRegistry registry;
    if (!registry.Load(path, error)) return STG_E_CANTSAVE;
    edit(registry);
    if (!registry.Save(path, error)) return STG_E_CANTSAVE;
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace com
