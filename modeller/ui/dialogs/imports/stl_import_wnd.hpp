// The modeless "Import STL Files" / "Import STEP Files" window over the main frame's import
// session: the toolbar of its rows with the units list, the tree of the parts under the assembly
// item, the part page (or the no-selection panel), the 3D preview and the status line. The
// window binds them to the session; closing it keeps the session's parts for the next opening.
#pragma once

#include <wx/dialog.h>
#include <wx/treebase.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modeller/app/step_conversion.hpp"
#include "modeller/document/app/update_listener.hpp"
#include "modeller/forms/imports/stl_import_legend.hpp"
#include "modeller/forms/imports/stl_import_session.hpp"
#include "modeller/ui/dialogs/imports/stl_tree_icons.hpp"
#include "platform/actions/action_table.hpp"

class wxChoice;
class wxStaticText;
class wxToolBar;

namespace common {
class CMultiTree;
class CUnitsTable;
class IUserPrompt;
}  // namespace common

namespace modeller::ui {

class C3DViewStl;
class CStlDummyInfoPage;
class CStlInfoPage;
class CStlImportLegend;
class CStepImportLegend;

// Converts a STEP file on a worker; the parts reach `onPart` on this thread, `idle` runs on it
// between looks at the worker; `why` gets what the converter said of a failure.
using StepConverter = std::function<StepConversionResult(const std::string& path, const std::atomic<bool>& cancel,
                                                         const std::function<void(std::unique_ptr<CStlObject>)>& onPart,
                                                         const std::function<void()>& idle, std::string& why)>;

inline constexpr int kStlImportHelpContext = 0x20266, kStepImportHelpContext = 0x2026B;
// The window's tool ids: its command numbers taken down below the toolkit's limit.
inline constexpr int kStlToolOffset = 30000;

// A listener of its document: a change of the view options reloads the preview's colours.
class CStlImportWnd : public wxDialog, public IUpdateListener {
 public:
  CStlImportWnd(wxWindow* parent, CStlImportSession& session, CKelviaDoc& doc, common::IUserPrompt& prompt,
                common::CUnitsTable& units);
  ~CStlImportWnd() override;

  // The document Import puts the parts into (the window is shown again for it).
  void SetDocument(CKelviaDoc& doc);
  void OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) override;
  // Title, Open and help follow the session's mode.
  void TakeMode();
  int HelpContext() const;
  // One of the window's rows by command number (what its toolbar button does).
  void RunCommand(int id);
  void UpdateToolbarChecks();
  // Tree, page and status again from the session.
  void Refill();
  void AddDroppedFiles(const std::vector<std::string>& paths);

  // Told when the window goes (its owner forgets it); F1.
  std::function<void()> closed;
  std::function<void()> showHelp;
  // The STEP conversion (none: Open in STEP mode converts nothing).
  StepConverter convertStep;

  // While a STEP file converts nothing may go under it: a close asks the conversion to stop and
  // runs `then` once it has ended (after the conversion's own code has returned).
  bool Converting() const { return converting_; }
  void CancelConversionThen(std::function<void()> then);
  // Its document goes: Import has nowhere to put the parts until the window is shown again.
  void ForgetDocument() { Detach(); }
  CStepImportLegend* WaitWindow() const { return wait_; }
  CStlImportLegend* Legend() const { return legend_; }

  const CStlImportSession& Session() const { return session_; }
  common::CMultiTree* Tree() const { return tree_; }
  C3DViewStl* Preview() const { return preview_; }
  CStlInfoPage* Page() const { return page_; }
  CStlDummyInfoPage* NoSelection() const { return no_selection_; }
  wxToolBar* Toolbar() const { return toolbar_; }
  wxChoice* Units() const { return units_list_; }
  wxStaticText* Status() const { return status_; }
  const actions::ActionTable& Rows() const { return rows_; }
  // The tree item of a part of the list (the assembly item for entry 0).
  wxTreeItemId ItemOf(const CStlObject* part) const;

 private:
  void BuildRows();
  void Detach();
  // The document's views hear that the window went out of sight (minimised or closed).
  void TellDisplayMode();
  void BuildToolbar();
  void FillTree();
  // Each item's icon shows its selection mark.
  void UpdateItemImages();
  void TakeTreeSelection();
  void SelectInTree();
  void UpdatePane();
  void UpdateStatus();
  bool StorePage();
  void ImportParts();
  void EditKindProps();
  void OnTreeClick(wxMouseEvent& e);
  void ConvertStep(const std::string& path);
  void ReadWithLegend(const std::function<void()>& read);

  CStlImportSession& session_;
  CKelviaDoc* doc_;
  common::IUserPrompt& prompt_;
  common::CUnitsTable& units_;
  actions::ActionTable rows_{"import window"};
  wxToolBar* toolbar_ = nullptr;
  wxChoice* units_list_ = nullptr;
  common::CMultiTree* tree_ = nullptr;
  C3DViewStl* preview_ = nullptr;
  CStlInfoPage* page_ = nullptr;
  CStlDummyInfoPage* no_selection_ = nullptr;
  wxStaticText* status_ = nullptr;
  std::vector<wxTreeItemId> items_;  // by list index
  CStlTreeIcons icons_;
  bool suppress_ = false;            // the window itself sets the tree's selection
  CStlImportLegendState legend_state_;
  CStlImportLegend* legend_ = nullptr;
  CStepImportLegend* wait_ = nullptr;
  std::atomic<bool> cancel_{false};
  bool converting_ = false;
  std::vector<std::function<void()>> after_conversion_;
};

}  // namespace modeller::ui
