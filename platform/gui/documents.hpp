#pragma once
// Our own small document manager of a single-document program: one document, an open dialog,
// the list of the 8 files opened last, and the rule that opening the file that is already open
// reads it again. Commands: wxID_NEW, wxID_OPEN and wxID_FILE1.. (the recent files), handled
// when the manager is on the event-handler chain (App::SetNextHandler, or a frame's PushEventHandler).
#include <wx/event.h>
#include <wx/filehistory.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/gui/profile.hpp"
#include "platform/gui/prompt.hpp"
#include "platform/gui/recent_files_block.hpp"

namespace gui {

class Document {
 public:
  virtual ~Document() = default;
  // Reads the file; false when it could not (the document then stays empty, its messages shown).
  virtual bool Read(const std::string& path) = 0;
  // Drops whatever the document holds.
  virtual void MakeEmpty() = 0;
  // Offers to save changes; false cancels the open or new that asked.
  virtual bool SaveModified() { return true; }
  // The path of the open file; empty when the document is empty.
  virtual std::string Path() const = 0;
  // The title (file name without folder); empty when the document is empty.
  virtual std::string Title() const = 0;
};

// The name an empty title shows as.
inline const char* kUntitled = "Untitled";
// "Program - Document" for a main frame; "Document - Frame" for a frame that puts the
// document first. An empty document title shows as kUntitled.
std::string MainFrameTitle(const std::string& program, const std::string& document);
std::string DocumentFirstTitle(const std::string& document, const std::string& frame);

class DocManager : public wxEvtHandler {
 public:
  static constexpr int kRecentFiles = 8;

  DocManager(Document& document, Prompt& prompt);
  ~DocManager() override;

  // The open dialog: its title and its filter ("Name|pattern|...").
  void SetOpenDialog(std::string title, std::string filter);
  // Called after every open or new with the document's title (empty when the open failed)
  // and whether it succeeded: frames retitle themselves, views activate.
  void SetAfterOpen(std::function<void(bool ok)> after) { after_open_ = std::move(after); }

  // Opens the file (again when it is the open one); false when the read failed or the
  // document refused to give up its changes.
  bool OpenDocumentFile(const std::string& path, bool add_to_recent = true);
  // An empty document; false when the document refused.
  bool NewDocument();
  // The open dialog, then the chosen file; false on Cancel or a failed read.
  bool PromptOpen();

  RecentFilesBlock& History() { return *history_; }
  // The recent files kept in the profile: section "Recent File List", "File1".."File8".
  void LoadRecent(const Profile& profile);
  void SaveRecent(Profile& profile) const;

 private:
  void OnNew(wxCommandEvent&);
  void OnOpen(wxCommandEvent&);
  void OnRecent(wxCommandEvent& event);
  void OnUpdateRecent(wxUpdateUIEvent& event);

  Document& document_;
  Prompt& prompt_;
  std::string open_title_ = "Open";
  std::string open_filter_ = "All files (*.*)|*|";
  std::unique_ptr<RecentFilesBlock> history_;
  std::function<void(bool)> after_open_;
};

}  // namespace gui
