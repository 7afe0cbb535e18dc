// The document's notices that are not a commit of their own: each picks its hint here, so that
// no caller spells one.
#include "modeller/document/core/kelvia_doc.hpp"

namespace modeller {

void CKelviaDoc::Tell(Change change, CNodeObj* object, std::uint64_t state_hint) {
  const std::uint64_t hint = HintOf(change, object != nullptr && object == GetCurrentObject()) | state_hint;
  if (hint != 0) NotifyUpdate(nullptr, hint, object);
}

void CKelviaDoc::Tell(std::initializer_list<Change> changes, CNodeObj* object) {
  std::uint64_t hint = 0;
  for (Change change : changes) hint |= HintOf(change, object != nullptr && object == GetCurrentObject());
  if (hint != 0) NotifyUpdate(nullptr, hint, object);
}

void CKelviaDoc::NodeDestroyed(CNodeObj* node) { NotifyUpdate(nullptr, doc_hints::kNodeDestroyed, node); }

// The views draw the selection marks with the objects' own state.
void CKelviaDoc::TellSelectionMarks() { NotifyUpdate(nullptr, doc_hints::kObjectProps, nullptr); }

void CKelviaDoc::TellMeasuredPoints(const void* sender) { NotifyUpdate(sender, doc_hints::kRefPoints, nullptr); }

void CKelviaDoc::TellRefPointShown() { NotifyUpdate(nullptr, doc_hints::kRefPoints | doc_hints::kDisplayOptions, nullptr); }

void CKelviaDoc::TellDisplayMode(const void* sender) { NotifyUpdate(sender, doc_hints::kDisplayMode, nullptr); }

void CKelviaDoc::TellSunPreview() { NotifyUpdate(nullptr, doc_hints::kDisplayOptions, nullptr); }

// The views draw the cells with the edit mode's gadgets.
void CKelviaDoc::TellGridCellsShown() { NotifyUpdate(nullptr, doc_hints::kEditMode, nullptr); }

void CKelviaDoc::TellGridLinePicked() { NotifyUpdate(nullptr, doc_hints::kGridSelection, nullptr); }

// Sent by the monitor data: the probes' rows know it; the views draw the lit objects again.
void CKelviaDoc::TellMonitorHighlights(const CMonitorData* data) { NotifyUpdate(data, doc_hints::kObjectProps, nullptr); }

// Straight to the listeners, held notices or not: the views' cameras only.
void CKelviaDoc::TellResetViews() { listeners_.NotifyUpdate(nullptr, doc_hints::kResetViews, nullptr); }

void CKelviaDoc::TellSolverSettingsClosed() { NotifyUpdate(nullptr, doc_hints::kSolverSettingsClosed, nullptr); }

void CKelviaDoc::TellRadiationSettingsStored() { NotifyUpdate(nullptr, doc_hints::kElementSettings, nullptr); }

// The options draw with the display options; large-model rendering also with the edit mode's
// gadgets.
void CKelviaDoc::TellOptionsClosed(bool rendering_changed) {
  NotifyUpdate(nullptr, rendering_changed ? doc_hints::kDisplayOptions | doc_hints::kEditMode : doc_hints::kDisplayOptions,
               nullptr);
}

}  // namespace modeller
