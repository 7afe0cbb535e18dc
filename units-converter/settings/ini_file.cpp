#include "settings/ini_file.hpp"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "table/number_text.hpp"

namespace unitra {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string ReadWhole(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return {};
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxIniFileBytes) return {};
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A line without its blanks and carriage returns at either end: a return left at a line's end
// (one followed by a blank, or a lone one) would become part of the last value, and the text
// written from it would read back without it.
std::string_view TrimLine(std::string_view line) {
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

IniFile IniFile::Parse(std::string_view text) {
  IniFile file;
  Section* current = nullptr;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    line = TrimLine(line);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      if (close == std::string_view::npos) continue;
      const std::string_view name = TrimBlanks(line.substr(1, close - 1));
      current = file.Find(name);
      if (!current) current = &file.sections_.emplace_back(Section{std::string(name), {}});
      continue;
    }
    const std::size_t equals = line.find('=');
    if (current == nullptr || equals == std::string_view::npos) continue;
    const std::string_view key = TrimBlanks(line.substr(0, equals));
    if (key.empty()) continue;
    // The first of repeated keys counts, as the platform's readers take it.
    bool known = false;
    for (const auto& [k, v] : current->keys) known = known || SameName(k, key);
    if (!known) current->keys.emplace_back(std::string(key), std::string(TrimBlanks(line.substr(equals + 1))));
  }
  return file;
}

IniFile::Section* IniFile::Find(std::string_view section) {
  for (Section& s : sections_) {
    if (SameName(s.name, section)) return &s;
  }
  return nullptr;
}

const IniFile::Section* IniFile::Find(std::string_view section) const {
  return const_cast<IniFile*>(this)->Find(section);
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
  const Section* s = Find(section);
  if (!s) return std::nullopt;
  for (const auto& [k, v] : s->keys) {
    if (SameName(k, key)) return v;
  }
  return std::nullopt;
}

bool IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  if (section.empty() || key.empty() || HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) ||
      section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos) {
    return false;
  }
  Section* s = Find(section);
  if (!s) s = &sections_.emplace_back(Section{std::string(section), {}});
  for (auto& [k, v] : s->keys) {
    if (SameName(k, key)) {
      v = value;
      return true;
    }
  }
  s->keys.emplace_back(std::string(key), std::string(value));
  return true;
}

std::string IniFile::Text() const {
  std::string text;
  for (const Section& s : sections_) {
    text += "[" + s.name + "]\n";
    for (const auto& [k, v] : s.keys) text += k + "=" + v + "\n";
  }
  return text;
}

std::string EncodeIniStruct(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(2 * bytes.size() + 2);
  unsigned sum = 0;
  auto put = [&](std::uint8_t b) {
    text += kDigits[b >> 4];
    text += kDigits[b & 0xF];
  };
  for (std::uint8_t b : bytes) {
    put(b);
    sum += b;
  }
  put(static_cast<std::uint8_t>(sum & 0xFF));
  return text;
}

std::optional<std::vector<std::uint8_t>> DecodeIniStruct(std::string_view text) {
  if (text.size() < 2 || text.size() % 2 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigit(text[i]);
    const int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  const std::uint8_t checksum = bytes.back();
  bytes.pop_back();
  unsigned sum = 0;
  for (std::uint8_t b : bytes) sum += b;
  if ((sum & 0xFF) != checksum) return std::nullopt;
  return bytes;
}

IniSettingsStore::IniSettingsStore(std::filesystem::path path)
    : path_(std::move(path)), file_(IniFile::Parse(ReadWhole(path_))) {}

std::optional<std::string> IniSettingsStore::ReadText(std::string_view section, std::string_view name) const {
  return file_.Get(section, name);
}

std::optional<std::uint32_t> IniSettingsStore::ReadNumber(std::string_view section, std::string_view name) const {
  const std::optional<std::string> text = file_.Get(section, name);
  if (!text) return std::nullopt;
  const std::optional<long long> value = ParseInteger(*text);
  // "%d" of a signed value, or an unsigned one beyond the signed range.
  if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
      *value > std::numeric_limits<std::uint32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(*value);
}

std::optional<std::vector<std::uint8_t>> IniSettingsStore::ReadBytes(std::string_view section,
                                                                      std::string_view name) const {
  const std::optional<std::string> text = file_.Get(section, name);
  if (!text) return std::nullopt;
  return DecodeIniStruct(*text);
}

void IniSettingsStore::WriteText(std::string_view section, std::string_view name, std::string_view text) {
  file_.Set(section, name, text);
}

void IniSettingsStore::WriteNumber(std::string_view section, std::string_view name, std::uint32_t value) {
  file_.Set(section, name, std::to_string(static_cast<std::int32_t>(value)));
}

void IniSettingsStore::WriteBytes(std::string_view section, std::string_view name,
                                  std::span<const std::uint8_t> bytes) {
  file_.Set(section, name, EncodeIniStruct(bytes));
}

std::optional<ScreenSize> IniSettingsStore::ReadScreenSize(std::string_view section, std::string_view name) const {
  const std::optional<std::vector<std::uint8_t>> bytes = ReadBytes(section, name);
  if (!bytes || bytes->size() != 8) return std::nullopt;
  return ScreenSize{Int32At(*bytes, 0), Int32At(*bytes, 4)};
}

void IniSettingsStore::WriteScreenSize(std::string_view section, std::string_view name, ScreenSize size) {
  std::vector<std::uint8_t> bytes;
  PutInt32(bytes, size.width);
  PutInt32(bytes, size.height);
  WriteBytes(section, name, bytes);
}

bool IniSettingsStore::Save() const {
  const std::filesystem::path temporary = path_.string() + ".new-" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << file_.Text();
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path_, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  return true;
}

}  // namespace unitra
