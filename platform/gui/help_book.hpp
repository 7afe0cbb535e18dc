#pragma once
// The program's help: an HTML help book (".htb", beside the program) shown by the toolkit's help
// viewer, opened at the topic of a context id or at its contents.
#include <filesystem>
#include <memory>

class wxHtmlHelpController;

namespace gui {

// The folder of the running program file.
std::filesystem::path ProgramFolder();

class HelpBook {
 public:
  explicit HelpBook(std::filesystem::path book);
  ~HelpBook();
  HelpBook(const HelpBook&) = delete;
  HelpBook& operator=(const HelpBook&) = delete;

  const std::filesystem::path& Path() const { return book_; }
  // Opens the topic of `context` (the contents for 0, or when the book has no such topic);
  // false when the book cannot be read: the caller then shows its own message.
  bool Show(int context = 0);
  // Opens the topic of `context` only: false when the book cannot be read or has no such
  // topic, and the caller then shows its own message.
  bool ShowTopic(int context);
  // The viewer, once Show() made it; for tests.
  wxHtmlHelpController* Controller() { return controller_.get(); }

 private:
  bool Load();

  std::filesystem::path book_;
  std::unique_ptr<wxHtmlHelpController> controller_;
  bool loaded_ = false;
};

}  // namespace gui
