// The project file's preview header and the document's body in it, read and written over the
// document's parts for one archive pass (the document hands itself over: the body is all of it).
#pragma once

#include "common/archive/archive.hpp"
#include "modeller/document/core/project_studies.hpp"

namespace modeller {

class CKelviaDoc;

class ProjectFileBody {
 public:
  explicit ProjectFileBody(CKelviaDoc& doc) : d_(doc) {}

  // The file tag, the preview picture and the four property texts (read: skipped).
  void SerializeFileHeader(common::Archive& ar);
  void StoreArchive(common::Archive& ar);
  // A project newer than the program is refused (said unless quiet): ProjectLoadCancelled.
  void LoadArchive(common::Archive& ar);
  void ReadStudy(common::Archive& ar, StudySlot slot);
  void ReadMates(common::Archive& ar);

 private:
  void ReadBody(common::Archive& ar);

  CKelviaDoc& d_;
};

}  // namespace modeller
