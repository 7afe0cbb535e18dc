#include "modeller/app/library_ui.hpp"

#include "modeller/document/app/update_hints.hpp"
#include "modeller/model/libraries/materials_lib.hpp"
#include "modeller/model/libraries/obj_lib.hpp"
#include "modeller/objects/boards/pcb_lib.hpp"

namespace modeller {

LibraryUiKind ObjectsLibraryKind(const std::string& temp_folder, std::int32_t undo_depth) {
  LibraryUiKind k;
  k.openFailed = "Unable to open library file";
  k.saveFailed = "Unable to save library file";
  k.notSaved = "Objects Library is not saved. Would you like to save it?";
  k.openTitle = "Open Objects Library";
  k.saveTitle = "Save Objects Library";
  k.filter = "Kelvia PCB Library Files (*.hdp)|*.hdp|All Files (*.*)|*.*|";
  k.changedHint = doc_hints::kObjectsLibrary;
  k.closingHint = doc_hints::kObjectsLibraryClosing;
  k.savedAsHint = doc_hints::kTree;
  k.create = [temp_folder, undo_depth] { return std::make_unique<CObjLib>(temp_folder, undo_depth); };
  return k;
}

LibraryUiKind MaterialsLibraryKind() {
  LibraryUiKind k;
  k.openFailed = "Unable to open materials library file";
  k.saveFailed = "Unable to save materials library file";
  k.notSaved = "Materials Library is not saved. Would you like to save it?";
  k.openTitle = "Open Materials Library";
  k.saveTitle = "Save Materials Library";
  k.filter = "Kelvia Materials Library Files (*.mtq)|*.mtq|All Files (*.*)|*.*|";
  k.changedHint = doc_hints::kMaterialsLibrary;
  k.savedAsHint = doc_hints::kMaterialsLibrary;
  k.create = [] { return std::make_unique<CMaterialsLib>(); };
  return k;
}

LibraryUiKind PcbComponentsLibraryKind() {
  LibraryUiKind k;
  k.openFailed = "Unable to open PCB components library file";
  k.saveFailed = "Unable to save PCB components library file";
  k.notSaved = "PCB Components Library is not saved. Would you like to save it?";
  k.openTitle = "Open PCB Components Library";
  k.saveTitle = "Save PCB Components Library";
  k.filter = "Kelvia PCB Components Library Files (*.pcblib)|*.pcblib|All Files (*.*)|*.*|";
  k.changedHint = doc_hints::kPcbComponentsLibrary;
  k.closingHint = doc_hints::kPcbComponentsLibraryClosing;
  k.create = [] { return std::make_unique<CPcbLib>(); };
  return k;
}

CKelviaLibUi::CKelviaLibUi(LibraryUiKind kind, std::string& stored_path, std::function<common::IUserPrompt&()> prompt,
                           std::function<void(std::uint64_t)> broadcast)
    : kind_(std::move(kind)), path_(stored_path), prompt_(std::move(prompt)), broadcast_(std::move(broadcast)) {}

std::string CKelviaLibUi::ExtensionOf(const std::string& filter) {
  const std::size_t at = filter.find("|*.");
  if (at == std::string::npos) return "";
  const std::size_t from = at + 3;
  const std::size_t end = filter.find_first_of("|;", from);
  return filter.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

std::optional<std::string> CKelviaLibUi::AskFileName(bool save) {
  common::OpenFileRequest request;
  request.title = save ? kind_.saveTitle : kind_.openTitle;
  request.filter = kind_.filter;
  request.extension = ExtensionOf(kind_.filter);
  if (!save) return Prompt().ChooseOpenFile(request);
  // The save chooser asks before it replaces a file.
  return Prompt().ChooseSaveFile(kind_.filter);
}

void CKelviaLibUi::CloseOpen() {
  if (library_) {
    if (library_->modified != 0 && common::AskYesNo(Prompt(), kind_.notSaved)) OnSaveLibrary();
    if (kind_.closingHint != 0) broadcast_(kind_.closingHint);
    library_.reset();
    broadcast_(kind_.changedHint);
  }
  path_.clear();
}

void CKelviaLibUi::OnNewLibrary() {
  CloseOpen();
  library_ = kind_.create();
  library_->New();
  path_.clear();
  broadcast_(kind_.changedHint);
}

void CKelviaLibUi::OnOpenLibrary() {
  const std::optional<std::string> path = AskFileName(false);
  if (!path) return;
  CloseOpen();
  std::unique_ptr<CKelviaLib> opened = kind_.create();
  if (opened->Load(*path)) {
    library_ = std::move(opened);
    path_ = *path;
    broadcast_(kind_.changedHint);
    return;
  }
  broadcast_(kind_.changedHint);
  ShowOpenFailed(*opened);
}

void CKelviaLibUi::ShowOpenFailed(const CKelviaLib& refused) {
  const std::string& why = refused.LoadRefusal();
  common::ShowErrorMessage(Prompt(), why.empty() ? kind_.openFailed : kind_.openFailed + "\n" + why);
}

void CKelviaLibUi::OnCloseLibrary() {
  CloseOpen();
  OnNewLibrary();
}

void CKelviaLibUi::OnSaveLibrary() {
  if (!IsModified()) return;
  if (library_->untitled != 0 || path_.empty()) {
    OnSaveLibraryAs();
    return;
  }
  if (!library_->Save(path_)) common::ShowErrorMessage(Prompt(), kind_.saveFailed);
}

void CKelviaLibUi::OnSaveLibraryAs() {
  if (!library_) return;
  const std::optional<std::string> path = AskFileName(true);
  if (!path) return;
  if (!library_->Save(*path)) {
    common::ShowErrorMessage(Prompt(), kind_.saveFailed);
    return;
  }
  path_ = *path;
  if (kind_.savedAsHint != 0) broadcast_(kind_.savedAsHint);
}

bool CKelviaLibUi::QuerySaveLibrary() {
  if (!IsModified()) return true;
  const common::PromptAnswer a = Prompt().Ask(kind_.notSaved, common::PromptButtons::YesNoCancel, common::PromptIcon::Question);
  if (a == common::PromptAnswer::Cancel) return false;
  if (a != common::PromptAnswer::Yes) return true;
  OnSaveLibrary();
  // Not saved after all (unwritable, or no name given): the program stays open, nothing is lost.
  return !IsModified();
}

void CKelviaLibUi::ReopenLibrary() {
  if (path_.empty()) return;
  std::unique_ptr<CKelviaLib> opened = kind_.create();
  if (opened->Load(path_)) {
    library_ = std::move(opened);
    return;
  }
  ShowOpenFailed(*opened);
  path_.clear();
}

}  // namespace modeller
