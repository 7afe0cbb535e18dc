#include "modeller/objects/packages/library_files.hpp"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "common/archive/archive_error.hpp"
#include "common/archive/byte_stream.hpp"

namespace modeller {

bool LoadLibraryArchive(common::Persistent& root, const std::string& path, std::string* refusal) {
  std::error_code ec;
  const std::uint64_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kLibraryFileLimit) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return false;
  return LoadLibraryBytes(root, bytes, path, refusal);
}

bool LoadLibraryBytes(common::Persistent& root, std::span<const std::uint8_t> bytes, const std::string& name,
                      std::string* refusal) {
  try {
    common::MemorySource source(bytes);
    common::Archive ar(source, name);
    ar.setObjectSchema(0);  // the root is stored without a class tag, in its first form
    root.serialize(ar);
    return true;
  } catch (const common::ArchiveError& e) {
    if (refusal != nullptr && !e.object().empty()) *refusal = common::RefusalText(e);
    return false;
  }
}

bool SaveLibraryArchive(common::Persistent& root, const std::string& path) {
  common::MemorySink sink;
  try {
    common::Archive ar(sink, path);
    root.serialize(ar);
  } catch (const common::ArchiveError&) {
    return false;
  }
  const std::vector<std::uint8_t> bytes = sink.take();
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  return a == b;
}

std::string LibraryTitle(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/:");
  const std::size_t begin = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  const std::size_t end = dot != std::string::npos && dot >= begin ? dot : path.size();
  return path.substr(begin, end - begin);
}

ILibrary* CLibraryManagerBase::GetLibrary(std::int32_t i) const {
  return i >= 0 && i < GetCount() ? libraries_[static_cast<std::size_t>(i)].get() : nullptr;
}

ILibrary* CLibraryManagerBase::FindLibrary(const std::string& path) const {
  for (const auto& library : libraries_)
    if (library->path == path) return library.get();
  return nullptr;
}

bool CLibraryManagerBase::IsLibraryOpen(const std::string& path, const ILibrary* except) const {
  for (const auto& library : libraries_)
    if (library.get() != except && !library->readOnly && SameFile(library->path, path)) return true;
  return false;
}

void CLibraryManagerBase::CloseLibraryByPath(const std::string& path) {
  for (auto it = libraries_.begin(); it != libraries_.end(); ++it)
    if ((*it)->path == path) {
      libraries_.erase(it);
      return;
    }
}

bool CLibraryManagerBase::Load(ILibrary& library, const std::string& path) {
  load_refusal_.clear();
  if (!LoadLibraryArchive(library.Root(), path, &load_refusal_)) return false;
  library.path = path;
  library.neverSaved = library.modified = false;
  return true;
}

bool CLibraryManagerBase::Write(ILibrary& library, const std::string& path) {
  if (!SaveLibraryArchive(library.Root(), path)) {
    // The old file stays; the library stays modified and the user knows it was not saved.
    common::ShowErrorMessage(Prompt(), common::FormatMessage(texts_.cannotSave, path));
    return false;
  }
  library.path = path;
  library.neverSaved = library.modified = false;
  return true;
}

void CLibraryManagerBase::LoadLibraries(const std::vector<std::string>& paths) {
  for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
    const std::string& path = *it;
    if (path.empty() || IsLibraryOpen(path, nullptr)) continue;
    ILibrary* library = NewLibrary(path);
    if (library != nullptr && !Load(*library, path)) {
      CloseLibraryByPath(path);
      TellRefusal(path);
    }
  }
}

void CLibraryManagerBase::TellRefusal(const std::string& path) {
  const std::string told = common::FormatMessage(texts_.cannotOpen, path);
  Prompt().Ask(load_refusal_.empty() ? told : told + "\n" + load_refusal_, common::PromptButtons::Ok,
               common::PromptIcon::Error);
}

common::PromptAnswer CLibraryManagerBase::AskToSave(const std::string& path) {
  return Prompt().Ask(common::FormatMessage(texts_.notSaved, path), common::PromptButtons::YesNoCancel,
                     common::PromptIcon::Warning);
}

std::int32_t CLibraryManagerBase::SaveModified(std::vector<std::string>& result) {
  // Built apart: a save on the way tells the files listener, which may own `result`.
  std::vector<std::string> paths;
  for (auto it = libraries_.rbegin(); it != libraries_.rend(); ++it) {
    ILibrary& library = **it;
    if (library.readOnly) continue;
    if (library.modified) {
      const common::PromptAnswer answer = AskToSave(library.path);
      if (answer == common::PromptAnswer::Cancel) return 0;
      if (answer == common::PromptAnswer::No) continue;
      const bool saved = library.neverSaved ? SaveLibraryAs(library.path) : Write(library, library.path);
      // A library that could not be saved keeps the program open: nothing is lost.
      if (!saved) return 0;
    }
    paths.push_back(library.path);
  }
  result = std::move(paths);
  return 1;
}

ILibrary* CLibraryManagerBase::NewLibrary(const std::string& path) {
  if (FindLibrary(path) != nullptr) return nullptr;
  std::unique_ptr<ILibrary> library = MakeLibrary();
  library->Name(path);
  library->neverSaved = library->modified = true;
  libraries_.push_back(std::move(library));
  return libraries_.back().get();
}

ILibrary* CLibraryManagerBase::OpenLibrary() {
  common::OpenFileRequest request;
  request.filter = texts_.filter;
  request.extension = texts_.extension;
  for (;;) {
    const std::optional<std::string> chosen = Prompt().ChooseOpenFile(request);
    if (!chosen || chosen->empty()) return nullptr;
    if (IsLibraryOpen(*chosen, nullptr)) {
      Prompt().Ask(common::FormatMessage(texts_.alreadyOpen, *chosen), common::PromptButtons::Ok,
                  common::PromptIcon::Warning);
      continue;
    }
    ILibrary* library = NewLibrary(*chosen);
    if (library == nullptr) return nullptr;
    if (Load(*library, *chosen)) {
      TellFiles();
      return library;
    }
    CloseLibraryByPath(*chosen);
    TellRefusal(*chosen);
    return nullptr;
  }
}

bool CLibraryManagerBase::SaveLibrary(const std::string& path) {
  ILibrary* library = FindLibrary(path);
  if (library == nullptr || library->readOnly) return false;
  return library->neverSaved ? SaveLibraryAs(path) : Write(*library, library->path);
}

bool CLibraryManagerBase::SaveLibraryAs(const std::string& path) {
  ILibrary* library = FindLibrary(path);
  if (library == nullptr || library->readOnly) return false;
  for (;;) {
    const std::optional<std::string> chosen = Prompt().ChooseSaveFile(texts_.filter);
    if (!chosen || chosen->empty()) return false;
    if (IsLibraryOpen(*chosen, library)) {
      Prompt().Ask(common::FormatMessage(texts_.alreadyOpen, *chosen), common::PromptButtons::Ok,
                  common::PromptIcon::Warning);
      continue;
    }
    if (!Write(*library, *chosen)) return false;
    TellFiles();
    return true;
  }
}

std::int32_t CLibraryManagerBase::CloseLibrary(const std::string& path) {
  ILibrary* library = FindLibrary(path);
  if (library == nullptr || library->readOnly) return 1;
  if (library->modified) {
    const common::PromptAnswer answer = AskToSave(path);
    if (answer == common::PromptAnswer::Cancel) return 0;
    if (answer == common::PromptAnswer::Yes && !SaveLibrary(path)) return 0;
  }
  CloseLibraryByPath(library->path);
  TellFiles();
  return 1;
}

std::vector<std::string> CLibraryManagerBase::FilePaths() const {
  std::vector<std::string> paths;
  for (auto it = libraries_.rbegin(); it != libraries_.rend(); ++it)
    if (!(*it)->readOnly && !(*it)->neverSaved) paths.push_back((*it)->path);
  return paths;
}

void CLibraryManagerBase::TellFiles() const {
  if (files_changed_) files_changed_(FilePaths());
}

}  // namespace modeller
