// The import window's parts without the window: the assembly item (entry 0, no facets, the union
// of all bounds) and the parts read from STL files, the selection in the tree's order, the part
// page kept for the selection, the length unit the files are read in, and Import, which makes the
// chosen parts the objects of one group in the document. Everything here runs on the GUI thread;
// a worker hands its parts over through AddPart.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modeller/forms/frame/refusal.hpp"
#include "modeller/forms/imports/stl_import_legend.hpp"
#include "modeller/forms/imports/stl_info_page_state.hpp"
#include "modeller/imports/stl/stl_object.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace common {
class CUnitsTable;
class IUserPrompt;
struct OpenFileRequest;
}  // namespace common

namespace modeller {

class CKelviaDoc;

enum class StlImportMode : std::int32_t { kStl = 1, kStep = 2 };

inline constexpr const char* kStlAssemblyName = "Assembly Object";

// The open dialog of a mode: title, filter and extension.
common::OpenFileRequest StlOpenRequest(StlImportMode mode, const std::string& lastPath);

inline constexpr const char* kMsgStlFileUnreadable = "The STL file could not be read: %s";

struct StlImportResult {
  Check refused;          // the page would not store: nothing was made
  std::string failed;     // a body the project could not hold: told, nothing was made
  std::size_t made = 0;   // objects made
};

class CStlImportSession {
 public:
  explicit CStlImportSession(const common::CUnitsTable& units);
  ~CStlImportSession();
  CStlImportSession(const CStlImportSession&) = delete;
  CStlImportSession& operator=(const CStlImportSession&) = delete;

  void SetMode(StlImportMode mode) { mode_ = mode; }
  StlImportMode Mode() const { return mode_; }
  std::string Title() const;

  // Entry 0 is the assembly item.
  std::size_t Count() const { return parts_.size(); }
  CStlObject& Part(std::size_t index) { return *parts_[index]; }
  const CStlObject& Part(std::size_t index) const { return *parts_[index]; }
  CStlObject& Assembly() { return *parts_[0]; }
  const CStlObject& Assembly() const { return *parts_[0]; }
  bool IsAssembly(const CStlObject* part) const { return part == parts_[0].get(); }
  // The index of a part of the list; none for another.
  std::optional<std::size_t> IndexOf(const CStlObject* part) const;

  // STL mode: the files chosen (several; "Select STL File"), each read into a new part, a file
  // the reader refuses told with why and where (kMsgStlFileUnreadable) and skipped, the new
  // parts' kinds recognised. STEP mode: the one file
  // chosen, which the caller converts (the parts come through AddPart). The parts added, or for
  // STEP the path; nothing when cancelled.
  std::size_t Open(common::IUserPrompt& prompt);
  std::optional<std::string> ChooseStepFile(common::IUserPrompt& prompt);
  // Dropped files: read as STL whatever the mode, their kinds left as the reader gives them; a
  // refused file is told through `prompt` when one is given.
  std::size_t AddStlFiles(const std::vector<std::string>& paths, common::IUserPrompt* prompt = nullptr);
  // The kinds of the parts from `first` on recognised (a block, a cylinder, else as they are).
  void RecogniseFrom(std::size_t first);
  // A part made elsewhere (a converted STEP body), appended whole.
  CStlObject& AddPart(std::unique_ptr<CStlObject> part);
  // The progress window the reader reports each file to (reset before each); none: silent.
  void SetLegend(CStlImportLegendState* legend) { legend_ = legend; }
  const std::string& LastPath() const { return lastPath_; }
  void SetLastPath(std::string path) { lastPath_ = std::move(path); }

  // Selection, always in the list's order (the tree's), without repeats or strangers. Each
  // change first stores the page into the old selection (a refused page is dropped) and then
  // loads the new first part.
  void SetSelection(const std::vector<const CStlObject*>& parts);
  // A click in the preview: the part alone, or toggled among the selection; none clears it.
  void SelectPart(const CStlObject* part, bool toggle);
  // A rubber band: exactly these parts (never the assembly item).
  void SelectParts(const std::vector<const CStlObject*>& parts);
  const std::vector<CStlObject*>& Selection() const { return selection_; }
  bool IsSelected(const CStlObject* part) const;
  // The selected parts but the assembly item, and whether all have the first one's kind.
  std::vector<CStlObject*> SelectedParts(bool* sameKind = nullptr) const;

  // The part page is shown for a selection of parts without the assembly item.
  bool PageShown() const { return !selection_.empty() && !IsSelected(parts_[0].get()); }
  std::string NoSelectionText() const;
  CStlInfoPageState& Page() { return page_; }
  const CStlInfoPageState& Page() const { return page_; }
  // The page into every selected part; a refusal at the first part that does not take it.
  Check StorePage();

  // Delete: the selected parts leave (the assembly item stays). The number removed.
  std::size_t DeleteSelected();
  // New: every part goes, the assembly item is named anew and the next Import makes a new group.
  std::size_t NewAssembly();
  void UnhideAll();
  void SetVisible(CStlObject& part, bool visible) { part.visible = visible ? 1 : 0; }
  // The state icon: on the assembly item every part takes the opposite of its flag, on a part
  // its own flag flips.
  void ToggleVisibility(CStlObject& part);
  // A label edit; an empty text (a cancelled edit) changes nothing.
  bool Rename(CStlObject& part, const std::string& name);

  // The length unit of the file coordinates: an index of the length category.
  std::int32_t FileUnit() const { return fileUnit_; }
  void SetFileUnit(std::int32_t unit);
  // Back to the category's current unit (each time the window is made).
  void ResetFileUnit();
  // The assembly item's bounds as the union of all parts, and the status line
  // "Min{…} Max{…} Size {…} unit" in file coordinates (empty without a part).
  void UpdateBoundsAndStatus();
  const std::string& StatusText() const { return status_; }

  // Import: the chosen parts (every part when the assembly item is selected, hidden ones too;
  // else the selected parts) become objects of the assembly group at the model's top container;
  // the imported parts turn hidden.
  StlImportResult Import(CKelviaDoc& doc);
  const Ref<CGroupObj>& Group() const { return group_; }

 private:
  std::unique_ptr<CStlObject> ReadStlFile(const std::string& path, std::string& refusal) const;
  void LoadPage();
  void DropGroup();

  const common::CUnitsTable& units_;
  StlImportMode mode_ = StlImportMode::kStl;
  std::vector<std::unique_ptr<CStlObject>> parts_;
  std::vector<CStlObject*> selection_;
  CStlInfoPageState page_;
  std::int32_t fileUnit_ = 0;
  Ref<CGroupObj> group_;
  std::string lastPath_;
  std::string status_;
  CStlImportLegendState* legend_ = nullptr;
};

}  // namespace modeller
