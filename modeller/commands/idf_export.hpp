// The model's layered boards as IDF board and library files in one folder: "<board>.brd" and
// "<board>.lib" for every board that carries at least one enabled object of the model.
#pragma once

#include <string>
#include <vector>

namespace modeller {

class CKelviaDoc;
class CPreprocModelData;
struct IdfUnits;

struct IdfExportFile {
  std::string boardName;  // the board's node name
  std::string boardPath, libraryPath;
  bool written = false;   // both files
};

// The boards in the order of their first object in `data`. A second board of the same name gets
// "-2", "-3", ... so that it does not replace the first one's files; a name's "/" becomes "_" so
// that every file stays inside `folder`.
std::vector<IdfExportFile> ExportIdf(const CPreprocModelData& data, const std::string& folder, const IdfUnits& units);

// The row's work: the folder question in the project's folder, then the files of the whole
// model in the current length unit; files not written are told. False when cancelled.
bool ExportIdfFiles(CKelviaDoc& doc);

}  // namespace modeller
