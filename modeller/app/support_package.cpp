#include "modeller/app/support_package.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/files/file_ops.hpp"
#include "modeller/app/kept_files.hpp"
#include "platform/zip/zip_archive.hpp"

namespace fs = std::filesystem;

namespace modeller {
namespace {

constexpr const char* kSupportSuffix = "-support.zip";
constexpr const char* kReportName = "support.csi";

std::string FileNameOf(const std::string& path) {
  const std::size_t s = path.find_last_of("\\/:");
  return s == std::string::npos ? path : path.substr(s + 1);
}

// "name-N.ext" for "name.ext" (the number before the last '.', or at the end).
std::string Numbered(const std::string& name, int n) {
  const std::size_t dot = name.find_last_of('.');
  const std::string number = "-" + std::to_string(n);
  return dot == std::string::npos ? name + number : name.substr(0, dot) + number + name.substr(dot);
}

}  // namespace

std::string SupportPackage::PackagePath(const CKelviaDoc& doc) const {
  if (doc.GetPathName().empty() || doc.GetProjectName() == CKelviaDoc::kUntitled) return {};
  const fs::path folder = fs::path(kept_folder_) / ProjectFolderKey(doc.GetPathName());
  std::error_code ec;
  fs::create_directories(folder, ec);
  return (folder / (doc.GetProjectName() + kSupportSuffix)).string();
}

namespace {
// Written under another name and renamed: a folder that takes no file keeps no half package.
bool CopyBeside(const fs::path& kept, const fs::path& beside) {
  const fs::path part = beside.string() + ".part";
  std::error_code ec;
  if (fs::copy_file(kept, part, fs::copy_options::overwrite_existing, ec)) {
    fs::rename(part, beside, ec);
    if (!ec) return true;
  }
  fs::remove(part, ec);
  return false;
}
}  // namespace

std::optional<std::string> SupportPackage::PlaceBesideProject(CKelviaDoc& doc) {
  const std::string kept = PackagePath(doc);
  if (kept.empty()) return std::nullopt;
  AddSupportReport(doc);
  if (!common::FileExists(kept)) return std::nullopt;
  const fs::path beside = fs::path(doc.GetPathName()).parent_path() / (doc.GetProjectName() + kSupportSuffix);
  return CopyBeside(kept, beside) ? beside.string() : kept;
}

std::vector<std::string> SupportPackage::PlaceAfterCrash(const std::string& folder) {
  std::vector<std::string> placed;
  if (folder.empty()) return placed;
  const std::string suffix = kSupportSuffix;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(kept_folder_) / FolderKey(folder), ec)) {
    const std::string name = e.path().filename().string();
    if (!e.is_regular_file(ec) || name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    if (CopyBeside(e.path(), fs::path(folder) / name)) placed.push_back((fs::path(folder) / name).string());
  }
  return placed;
}

void SupportPackage::PrepareSupportPackage(const std::string& file, bool keep_earlier) {
  CKelviaDoc* doc = project_ ? project_() : nullptr;
  if (!doc || PackagePath(*doc).empty()) return;
  ZipModelForSupport(*doc, file, keep_earlier);
  AddSupportReport(*doc);
}

void SupportPackage::ZipModelForSupport(CKelviaDoc& doc, const std::string& file, bool keep_earlier) {
  const std::string package = PackagePath(doc);
  if (package.empty()) return;
  const std::vector<std::string> entries = platform::zip::ListEntries(package).value_or(std::vector<std::string>{});
  const auto has = [&entries](const std::string& n) { return std::find(entries.begin(), entries.end(), n) != entries.end(); };
  const std::string name = FileNameOf(file);
  std::string entry = name, source = file;
  std::vector<std::string> remove;
  if (keep_earlier && has(name)) {
    // The first free number, however many runs came before: an entry is never overwritten.
    int n = 2;
    while (has(Numbered(name, n))) ++n;
    entry = Numbered(name, n);
    source = (fs::path(file).parent_path() / entry).string();
    std::error_code ec;
    if (!fs::copy_file(file, source, fs::copy_options::overwrite_existing, ec)) return;
  }
  if (has(entry)) remove.push_back(entry);
  platform::zip::UpdateArchive(package, remove, {{entry, source}});
}

void SupportPackage::AddSupportReport(CKelviaDoc& doc) {
  const std::string package = PackagePath(doc);
  // A project never saved has no package: its lines wait for the next one rather than being
  // written to a file that is deleted at once.
  if (package.empty()) return;
  const std::string& log = app_.Log();
  const std::string name = doc.GetProjectName() + ".log";
  const std::string file = temp_folder_ + name;
  std::error_code ec;
  fs::remove(file, ec);
  platform::zip::ExtractEntry(package, name, file);
  {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (logged_ < log.size()) out << log.substr(logged_);
    if (!out) return;  // the lines stay for a later addition
  }
  const auto entries = platform::zip::ListEntries(package).value_or(std::vector<std::string>{});
  std::vector<std::string> remove;
  if (std::find(entries.begin(), entries.end(), name) != entries.end()) remove.push_back(name);
  if (std::find(entries.begin(), entries.end(), kReportName) != entries.end()) remove.push_back(kReportName);
  std::vector<platform::zip::NewEntry> add{{name, file}};
  const std::string report = temp_folder_ + kReportName;
  if (!common::FileExists(report) && write_report_) write_report_(report);
  if (common::FileExists(report)) add.push_back({kReportName, report});
  if (platform::zip::UpdateArchive(package, remove, add)) logged_ = log.size();
  fs::remove(file, ec);
}

}  // namespace modeller
