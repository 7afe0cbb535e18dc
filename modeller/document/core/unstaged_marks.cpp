#include "modeller/document/core/unstaged_marks.hpp"

#include "modeller/document/core/kelvia_doc.hpp"

namespace modeller {

void BeginTreeDragStep(CKelviaDoc& doc) {
  doc.BeginHistoryStep(true);
  if (CObjLib* library = doc.GetEditedLibrary()) library->BeginChange();
}

void CancelTreeDragStep(CKelviaDoc& doc) {
  if (CObjLib* library = doc.GetEditedLibrary()) library->EndChange(false);
  doc.EndHistoryStep(false);
}

void EndTreeDragStep(CKelviaDoc& doc, bool library_received, bool project_changed) {
  CObjLib* library = doc.GetEditedLibrary();
  if (library_received) {
    doc.SetLibraryModified(true);
    if (library != nullptr) library->EndChange(true);
  } else if (library != nullptr) {
    library->EndChange(false);
  }
  if (project_changed) doc.SetModifiedFlag(true);
  doc.EndHistoryStep(project_changed);
}

void MarkRunResults(CKelviaDoc& doc) { doc.SetModifiedFlag(); }

void MarkStudyChanged(CKelviaDoc& doc) { doc.SetModifiedFlag(); }

}  // namespace modeller
