#include "platform/gui/profile.hpp"
#include "platform/gui/wx_text.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace gui {

namespace fs = std::filesystem;

fs::path UserConfigFolder() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr ? home : "/tmp") / ".config";
}

namespace profile_form {
namespace {
constexpr char kText[] = "text:";
constexpr char kInt[] = "int32:";
constexpr char kBytes[] = "bytes:";

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string EncodeText(const std::string& value) { return kText + value; }

std::string EncodeInt(std::int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(static_cast<std::uint32_t>(value)));
  return kInt + std::string(text);
}

std::string EncodeBytes(const std::vector<std::uint8_t>& value) {
  static const char digits[] = "0123456789abcdef";
  std::string s = kBytes;
  s.reserve(s.size() + 2 * value.size());
  for (std::uint8_t b : value) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

std::optional<std::string> DecodeText(const std::string& stored) {
  if (!StartsWith(stored, kText)) return std::nullopt;
  return stored.substr(sizeof kText - 1);
}

std::optional<std::int32_t> DecodeInt(const std::string& stored) {
  if (!StartsWith(stored, kInt) || stored.size() != sizeof kInt - 1 + 8) return std::nullopt;
  std::uint32_t v = 0;
  for (std::size_t i = sizeof kInt - 1; i < stored.size(); ++i) {
    int d = HexDigit(stored[i]);
    if (d < 0) return std::nullopt;
    v = v << 4 | static_cast<std::uint32_t>(d);
  }
  return static_cast<std::int32_t>(v);
}

std::optional<std::vector<std::uint8_t>> DecodeBytes(const std::string& stored) {
  if (!StartsWith(stored, kBytes)) return std::nullopt;
  std::size_t n = stored.size() - (sizeof kBytes - 1);
  if (n % 2 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes(n / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    int hi = HexDigit(stored[sizeof kBytes - 1 + 2 * i]);
    int lo = HexDigit(stored[sizeof kBytes - 1 + 2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i] = static_cast<std::uint8_t>(hi << 4 | lo);
  }
  return bytes;
}

std::optional<std::map<std::pair<std::string, std::string>, std::string>> ParseFile(
    const std::string& text) {
  // Text that is not UTF-8 is no profile of ours.
  wxString wide = wxString::FromUTF8(text.data(), text.size());
  if (wide.empty() && !text.empty()) return std::nullopt;
  wxLogNull quiet;  // a malformed line is skipped, not shown to the user
  wxStringInputStream in(wide);
  wxFileConfig config(in, wxConvUTF8);
  config.SetExpandEnvVars(false);
  std::map<std::pair<std::string, std::string>, std::string> values;
  wxString group;
  long gi = 0;
  for (bool more = config.GetFirstGroup(group, gi); more; more = config.GetNextGroup(group, gi)) {
    config.SetPath("/" + group);
    wxString entry;
    long ei = 0;
    for (bool e = config.GetFirstEntry(entry, ei); e; e = config.GetNextEntry(entry, ei)) {
      wxString value;
      config.Read(entry, &value);
      values[{FromWx(group), FromWx(entry)}] = FromWx(value);
    }
    config.SetPath("/");
  }
  return values;
}

}  // namespace profile_form

namespace {


// Reads the whole file: "" when it does not exist, nullopt when it cannot be read or is too long.
std::optional<std::string> ReadWhole(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return std::string();
  auto size = fs::file_size(file, ec);
  if (ec || size > Profile::kMaxFileBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) return std::nullopt;
  return text.str();
}

// An exclusive advisory lock on <file>.lock for the life of the object (the profile file itself
// is replaced by rename, so it cannot carry the lock).
class FileLock {
 public:
  explicit FileLock(const fs::path& file) {
    fd_ = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace

Profile::Profile(const std::string& name, fs::path folder) : file_(std::move(folder) / (name + ".conf")) {
  Reload();
}

void Profile::Reload() {
  changes_.clear();
  values_.clear();
  readable_ = true;
  std::optional<std::string> text = ReadWhole(file_);
  std::optional<std::map<Key, std::string>> parsed;
  if (text) parsed = profile_form::ParseFile(*text);
  if (!parsed) {
    readable_ = false;
    return;
  }
  values_ = std::move(*parsed);
}

std::optional<std::string> Profile::Stored(const Key& key) const {
  if (auto c = changes_.find(key); c != changes_.end()) return c->second;
  if (auto v = values_.find(key); v != values_.end()) return v->second;
  return std::nullopt;
}

std::optional<std::string> Profile::ReadText(const std::string& section, const std::string& name) const {
  auto s = Stored({section, name});
  return s ? profile_form::DecodeText(*s) : std::nullopt;
}

std::optional<std::int32_t> Profile::ReadInt(const std::string& section, const std::string& name) const {
  auto s = Stored({section, name});
  return s ? profile_form::DecodeInt(*s) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Profile::ReadBytes(const std::string& section,
                                                            const std::string& name) const {
  auto s = Stored({section, name});
  return s ? profile_form::DecodeBytes(*s) : std::nullopt;
}

namespace {
// Sections and names are single levels: a '/' would open a sub-group of the file.
bool PlainName(const std::string& section, const std::string& name) {
  return !section.empty() && !name.empty() && section.find('/') == std::string::npos &&
         name.find('/') == std::string::npos;
}
}  // namespace

void Profile::WriteText(const std::string& section, const std::string& name, const std::string& value) {
  if (PlainName(section, name)) changes_[{section, name}] = profile_form::EncodeText(value);
}

void Profile::WriteInt(const std::string& section, const std::string& name, std::int32_t value) {
  if (PlainName(section, name)) changes_[{section, name}] = profile_form::EncodeInt(value);
}

void Profile::WriteBytes(const std::string& section, const std::string& name,
                         const std::vector<std::uint8_t>& value) {
  if (PlainName(section, name)) changes_[{section, name}] = profile_form::EncodeBytes(value);
}

void Profile::Remove(const std::string& section, const std::string& name) {
  if (PlainName(section, name)) changes_[{section, name}] = std::nullopt;
}

bool Profile::Save() {
  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  if (ec) return false;
  FileLock lock(file_);
  if (!lock.Held()) return false;
  std::optional<std::string> text = ReadWhole(file_);
  if (!text) return false;
  wxString wide = wxString::FromUTF8(text->data(), text->size());
  if (wide.empty() && !text->empty()) return false;
  wxLogNull quiet;
  wxStringInputStream in(wide);
  wxFileConfig config(in, wxConvUTF8);
  config.SetExpandEnvVars(false);
  for (const auto& [key, value] : changes_) {
    wxString path = "/" + ToWx(key.first) + "/" + ToWx(key.second);
    if (value) {
      config.Write(path, ToWx(*value));
    } else {
      config.DeleteEntry(path, true);
    }
  }
  wxStringOutputStream out(nullptr, wxConvUTF8);
  if (!config.Save(out, wxConvUTF8)) return false;
  std::string result = FromWx(out.GetString());

  fs::path temp = file_;
  temp += ".XXXXXX";
  std::string pattern = temp.string();
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) return false;
  bool ok = true;
  for (std::size_t done = 0; ok && done < result.size();) {
    ssize_t n = ::write(fd, result.data() + done, result.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(pattern.c_str(), file_.c_str()) != 0) {
    ::unlink(pattern.c_str());
    return false;
  }
  changes_.clear();
  auto parsed = profile_form::ParseFile(result);
  if (parsed) values_ = std::move(*parsed);
  readable_ = true;
  return true;
}

}  // namespace gui
