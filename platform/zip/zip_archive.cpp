#include "platform/zip/zip_archive.hpp"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

namespace platform::zip {
namespace {

constexpr std::size_t kBuffer = 65535;

struct UnzCloser {
  void operator()(void* z) const { unzClose(z); }
};
using Reader = std::unique_ptr<void, UnzCloser>;

Reader OpenReader(const std::string& archive) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(archive, ec)) return Reader(nullptr);
  return Reader(unzOpen64(archive.c_str()));
}

bool CurrentName(void* z, std::string& name, unz_file_info64& info) {
  char buffer[4096];
  if (unzGetCurrentFileInfo64(z, &info, buffer, sizeof buffer, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
  name.assign(buffer, std::min<std::size_t>(info.size_filename, sizeof buffer - 1));
  return true;
}

// Copies the current entry of `from` as stored (no recompression) into `to`.
bool CopyRawEntry(void* from, const std::string& name, const unz_file_info64& info, zipFile to) {
  int method = 0, level = 0;
  if (unzOpenCurrentFile2(from, &method, &level, 1) != UNZ_OK) return false;
  zip_fileinfo zi{};
  zi.dosDate = info.dosDate;
  zi.internal_fa = info.internal_fa;
  zi.external_fa = info.external_fa;
  bool ok = zipOpenNewFileInZip2_64(to, name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr, method, level, 1,
                                    info.uncompressed_size >= 0xFFFFFFFFu) == ZIP_OK;
  std::vector<char> buffer(kBuffer);
  int n = 0;
  while (ok && (n = unzReadCurrentFile(from, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0)
    ok = zipWriteInFileInZip(to, buffer.data(), static_cast<unsigned>(n)) == ZIP_OK;
  if (n < 0) ok = false;
  if (zipCloseFileInZipRaw64(to, info.uncompressed_size, info.crc) != ZIP_OK) ok = false;
  unzCloseCurrentFile(from);
  return ok;
}

bool AddFile(zipFile to, const NewEntry& entry) {
  std::FILE* in = std::fopen(entry.file.c_str(), "rb");
  if (!in) return false;
  zip_fileinfo zi{};
  // Stamped with the time it was added.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  zi.tmz_date = {static_cast<uInt>(local.tm_sec), static_cast<uInt>(local.tm_min), static_cast<uInt>(local.tm_hour),
                 static_cast<uInt>(local.tm_mday), static_cast<uInt>(local.tm_mon), static_cast<uInt>(local.tm_year + 1900)};
  bool ok = zipOpenNewFileInZip64(to, entry.name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION, 1) == ZIP_OK;
  std::vector<char> buffer(kBuffer);
  std::size_t n = 0;
  while (ok && (n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0)
    ok = zipWriteInFileInZip(to, buffer.data(), static_cast<unsigned>(n)) == ZIP_OK;
  if (std::ferror(in)) ok = false;
  std::fclose(in);
  if (zipCloseFileInZip(to) != ZIP_OK) ok = false;
  return ok;
}

}  // namespace

std::optional<std::vector<std::string>> ListEntries(const std::string& archive) {
  Reader z = OpenReader(archive);
  if (!z) return std::nullopt;
  std::vector<std::string> names;
  for (int r = unzGoToFirstFile(z.get()); r == UNZ_OK; r = unzGoToNextFile(z.get())) {
    std::string name;
    unz_file_info64 info{};
    if (!CurrentName(z.get(), name, info)) return std::nullopt;
    names.push_back(name);
  }
  return names;
}

bool ExtractEntry(const std::string& archive, const std::string& entry, const std::string& target) {
  Reader z = OpenReader(archive);
  if (!z || unzLocateFile(z.get(), entry.c_str(), 1) != UNZ_OK) return false;
  if (unzOpenCurrentFile(z.get()) != UNZ_OK) return false;
  const std::string part = target + ".part";
  std::FILE* out = std::fopen(part.c_str(), "wb");
  bool ok = out != nullptr;
  std::vector<char> buffer(kBuffer);
  int n = 0;
  while (ok && (n = unzReadCurrentFile(z.get(), buffer.data(), static_cast<unsigned>(buffer.size()))) > 0)
    ok = std::fwrite(buffer.data(), 1, static_cast<std::size_t>(n), out) == static_cast<std::size_t>(n);
  if (n < 0) ok = false;
  if (unzCloseCurrentFile(z.get()) != UNZ_OK) ok = false;  // a check sum that differs
  if (out && std::fclose(out) != 0) ok = false;
  std::error_code ec;
  if (ok) std::filesystem::rename(part, target, ec);
  if (!ok || ec) {
    std::filesystem::remove(part, ec);
    return false;
  }
  return true;
}

bool UpdateArchive(const std::string& archive, const std::vector<std::string>& remove, const std::vector<NewEntry>& add) {
  std::error_code ec;
  const bool exists = std::filesystem::exists(archive, ec);
  Reader old = exists ? OpenReader(archive) : Reader(nullptr);
  if (exists && !old) return false;  // not an archive we can read: left alone
  const std::string fresh = archive + ".new";
  zipFile to = zipOpen64(fresh.c_str(), APPEND_STATUS_CREATE);
  if (!to) return false;
  bool ok = true;
  if (old) {
    for (int r = unzGoToFirstFile(old.get()); ok && r == UNZ_OK; r = unzGoToNextFile(old.get())) {
      std::string name;
      unz_file_info64 info{};
      ok = CurrentName(old.get(), name, info);
      if (!ok || std::find(remove.begin(), remove.end(), name) != remove.end()) continue;
      ok = CopyRawEntry(old.get(), name, info, to);
    }
  }
  for (const NewEntry& e : add)
    if (ok) ok = AddFile(to, e);
  if (zipClose(to, nullptr) != ZIP_OK) ok = false;
  old.reset();
  if (ok) std::filesystem::rename(fresh, archive, ec);
  if (!ok || ec) {
    std::filesystem::remove(fresh, ec);
    return false;
  }
  return true;
}

}  // namespace platform::zip
