#include "platform/gui/documents.hpp"
#include "platform/gui/wx_text.hpp"

#include <wx/filename.h>

namespace gui {

namespace {
const char kRecentSection[] = "Recent File List";
}  // namespace

std::string MainFrameTitle(const std::string& program, const std::string& document) {
  return program + " - " + (document.empty() ? std::string(kUntitled) : document);
}

std::string DocumentFirstTitle(const std::string& document, const std::string& frame) {
  return (document.empty() ? std::string(kUntitled) : document) + " - " + frame;
}

DocManager::DocManager(Document& document, Prompt& prompt)
    : document_(document), prompt_(prompt), history_(std::make_unique<RecentFilesBlock>(kRecentFiles)) {
  Bind(wxEVT_MENU, &DocManager::OnNew, this, wxID_NEW);
  Bind(wxEVT_MENU, &DocManager::OnOpen, this, wxID_OPEN);
  Bind(wxEVT_MENU, &DocManager::OnRecent, this, wxID_FILE1, wxID_FILE1 + kRecentFiles - 1);
  Bind(wxEVT_UPDATE_UI, &DocManager::OnUpdateRecent, this, wxID_FILE1, wxID_FILE1 + kRecentFiles - 1);
  Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, wxID_OPEN);
}

DocManager::~DocManager() = default;

void DocManager::SetOpenDialog(std::string title, std::string filter) {
  open_title_ = std::move(title);
  open_filter_ = std::move(filter);
}

bool DocManager::OpenDocumentFile(const std::string& path, bool add_to_recent) {
  if (!document_.SaveModified()) return false;
  // The open file is read again, never merely brought forward.
  document_.MakeEmpty();
  bool ok = document_.Read(path);
  if (!ok) document_.MakeEmpty();
  if (ok && add_to_recent) {
    wxFileName name(ToWx(path));
    name.MakeAbsolute();
    history_->AddFileToHistory(name.GetFullPath());
  }
  if (after_open_) after_open_(ok);
  return ok;
}

bool DocManager::NewDocument() {
  if (!document_.SaveModified()) return false;
  document_.MakeEmpty();
  if (after_open_) after_open_(true);
  return true;
}

bool DocManager::PromptOpen() {
  FileRequest request;
  request.title = open_title_;
  request.filter = open_filter_;
  request.must_exist = true;
  std::optional<std::string> path = prompt_.ChooseFile(request);
  if (!path) return false;
  return OpenDocumentFile(*path);
}

void DocManager::LoadRecent(const Profile& profile) {
  while (history_->GetCount() > 0) history_->RemoveFileFromHistory(0);
  // The list is stored newest first; adding puts each file in front, so add oldest first.
  for (int i = kRecentFiles; i >= 1; --i) {
    auto path = profile.ReadText(kRecentSection, "File" + std::to_string(i));
    if (path && !path->empty()) history_->AddFileToHistory(ToWx(*path));
  }
}

void DocManager::SaveRecent(Profile& profile) const {
  for (int i = 1; i <= kRecentFiles; ++i) {
    std::string name = "File" + std::to_string(i);
    if (static_cast<size_t>(i) <= history_->GetCount()) {
      profile.WriteText(kRecentSection, name, FromWx(history_->GetHistoryFile(i - 1)));
    } else {
      profile.Remove(kRecentSection, name);
    }
  }
}

void DocManager::OnNew(wxCommandEvent&) { NewDocument(); }

void DocManager::OnOpen(wxCommandEvent&) { PromptOpen(); }

void DocManager::OnRecent(wxCommandEvent& event) {
  std::size_t index = static_cast<std::size_t>(event.GetId() - wxID_FILE1);
  if (index >= history_->GetCount()) return;
  OpenDocumentFile(FromWx(history_->GetHistoryFile(index)));
}

void DocManager::OnUpdateRecent(wxUpdateUIEvent& event) {
  event.Enable(static_cast<std::size_t>(event.GetId() - wxID_FILE1) < history_->GetCount());
}

}  // namespace gui
