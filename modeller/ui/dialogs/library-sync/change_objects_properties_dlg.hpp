// The objects library's synchronisation dialog (517) over its form: modeless, the library's
// entries on the left, the differing model copies of the selected one on the right with their
// ticks. It closes by OK or Cancel and then runs the library command that opened it; a project
// emptied under it closes it as cancelled without that command.
#pragma once

#include <functional>
#include <memory>

#include <wx/dialog.h>

#include "modeller/forms/library-sync/library_sync_form.hpp"

class wxListCtrl;
class wxListEvent;

namespace modeller {

class CAppObj;

inline constexpr int kSyncLibraryList = 11256, kSyncModelList = 11255, kSyncSelectAll = 10000,
                     kSyncUnselectAll = 10002, kSyncSizeOnly = 11257;

class CChangeObjectsPropertiesDlg : public wxDialog {
 public:
  // The dialog over a form with entries (the caller checked them).
  CChangeObjectsPropertiesDlg(wxWindow* parent, std::unique_ptr<CChangeObjectsPropertiesDlgForm> form,
                              std::function<void()> then);

  CChangeObjectsPropertiesDlgForm& Form() { return *form_; }
  wxListCtrl* LibraryList() const { return library_; }
  wxListCtrl* ModelList() const { return model_; }
  // The project is being emptied: closed as cancelled, the library command not run.
  void Abandon();

 private:
  void FillModelList();
  void StoreChecks();
  void Finish(bool ok);

  std::unique_ptr<CChangeObjectsPropertiesDlgForm> form_;
  std::function<void()> then_;
  wxListCtrl* library_ = nullptr;
  wxListCtrl* model_ = nullptr;
  bool finished_ = false;
};

// Makes the objects library's commands open the dialog (over the main window).
void RegisterSyncDialog(CAppObj& app);
void UnregisterSyncDialog();

}  // namespace modeller
