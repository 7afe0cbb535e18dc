// What every model library (IC packages, data-centre units) shares: a file holding one archive
// of the library's root and nothing else, read whole and checked as it is read, written under a
// temporary name and renamed; and the manager of the open libraries with its questions.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/archive/archive.hpp"
#include "common/text/user_prompt.hpp"

namespace modeller {

// The largest library file read (a library of a thousand packages is a few megabytes).
inline constexpr std::uint64_t kLibraryFileLimit = 256ull << 20;

// Reads `path` into `root` by its serialize; false when the file cannot be read or holds
// something else (a partly read root is the caller's to drop). `refusal`, when given, gets the
// object and the value out of its range in a user's words when that was what failed.
bool LoadLibraryArchive(common::Persistent& root, const std::string& path, std::string* refusal = nullptr);
// The same from bytes in memory (`name` for the archive's messages).
bool LoadLibraryBytes(common::Persistent& root, std::span<const std::uint8_t> bytes, const std::string& name,
                      std::string* refusal = nullptr);
// Writes "<path>.tmp" and renames it over `path`: a failed save leaves the old file.
bool SaveLibraryArchive(common::Persistent& root, const std::string& path);
// Two paths of one file (same device and inode), also through links and ".."; for paths
// that name no file, the same text.
bool SameFile(const std::string& a, const std::string& b);
// The file name without folder and extension.
std::string LibraryTitle(const std::string& path);

// One open library: its root and the state the file does not hold.
class ILibrary {
 public:
  virtual ~ILibrary() = default;
  virtual common::Persistent& Root() = 0;
  // A new library's name and path (the kinds keep the name in their root too).
  virtual void Name(const std::string& text) { path = text; }
  std::string path;  // a title in place of a path until first saved
  bool neverSaved = true;
  bool modified = true;
  bool readOnly = false;
};

// The texts a kind of library asks and tells with ("%s": the path).
struct LibraryTexts {
  const char* cannotOpen;   // at start-up and on Open, before what the reader said
  const char* notSaved;     // Yes/No/Cancel
  const char* alreadyOpen;  // another open library has the path
  const char* cannotSave;
  const char* filter;
  const char* extension;
};

class CLibraryManagerBase {
 public:
  // `prompt` gives the application's prompt at the time of each question (the windows put
  // theirs in after start-up).
  using PromptSource = std::function<common::IUserPrompt&()>;
  CLibraryManagerBase(PromptSource prompt, const LibraryTexts& texts) : prompt_(std::move(prompt)), texts_(texts) {}
  virtual ~CLibraryManagerBase() = default;

  std::int32_t GetCount() const { return static_cast<std::int32_t>(libraries_.size()); }
  ILibrary* GetLibrary(std::int32_t i) const;
  // The first open library of that path (exact text), or null.
  ILibrary* FindLibrary(const std::string& path) const;
  // Whether a library other than `except` is open on that file.
  bool IsLibraryOpen(const std::string& path, const ILibrary* except) const;
  void CloseLibraryByPath(const std::string& path);

  // Reopens the listed libraries (last first, so that they come back in their order); a file
  // that does not load is told and dropped.
  void LoadLibraries(const std::vector<std::string>& paths);
  // Offers to save every modified library and rebuilds the list to reopen; 0 when the user
  // cancels or a save failed (the program then stays open with nothing lost).
  std::int32_t SaveModified(std::vector<std::string>& paths);
  ILibrary* NewLibrary(const std::string& path);
  ILibrary* OpenLibrary();
  bool SaveLibrary(const std::string& path);
  bool SaveLibraryAs(const std::string& path);
  std::int32_t CloseLibrary(const std::string& path);
  // The list to reopen as it stands: every library with a file of its own, in the order
  // LoadLibraries takes them.
  std::vector<std::string> FilePaths() const;
  // Told that list whenever the user opens, saves under a new name or closes a library, so a
  // program that ends without its closing questions still reopens what was open.
  using FilesListener = std::function<void(const std::vector<std::string>& paths)>;
  void OnFilesChanged(FilesListener listener) { files_changed_ = std::move(listener); }

 protected:
  virtual std::unique_ptr<ILibrary> MakeLibrary() = 0;
  void Append(std::unique_ptr<ILibrary> library) { libraries_.push_back(std::move(library)); }
  bool Load(ILibrary& library, const std::string& path);
  // What the last refused Load said of its file (see LoadLibraryArchive), for its message.
  std::string load_refusal_;
  bool Write(ILibrary& library, const std::string& path);
  // Tells the user that the file did not open, with what its reader said of it.
  void TellRefusal(const std::string& path);
  // Yes, No or Cancel for a modified library.
  common::PromptAnswer AskToSave(const std::string& path);

  common::IUserPrompt& Prompt() const { return prompt_(); }

  PromptSource prompt_;
  LibraryTexts texts_;
  std::vector<std::unique_ptr<ILibrary>> libraries_;

 private:
  void TellFiles() const;
  FilesListener files_changed_;
};

}  // namespace modeller
