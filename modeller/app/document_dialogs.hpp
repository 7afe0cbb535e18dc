// The document's modal dialogs as the rows reach them: the application object holds them, the
// dialogs' own code fills them at the program's start and the command rows are handed them; a
// row whose dialog is not there stays disabled.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace modeller {

class CKelviaDoc;
class CNodeObj;
class CCompObj;
class CGroupObj;
class CPropertyPanel;

struct ReportFileChoice {
  std::string path;
  int format = 0;
};
// The window's report file chooser, started at `initial_path` with the filter of `format`; none
// on Cancel.
using ReportFileChooser = std::function<std::optional<ReportFileChoice>(const std::string& initial_path, int format)>;
// The modeless constructor dialog of a composite object row (cmd::kConstructBlockWithHole to
// cmd::kConstructInclinedBlock) for its new group; null when it could not be created.
using ConstructorDialogHook = std::function<CPropertyPanel*(CGroupObj& group, CKelviaDoc& doc)>;

struct DocumentDialogHooks {
  // The look editor of a component; its changes go to the document's paint list. True on OK.
  std::function<bool(CKelviaDoc& doc, CCompObj& representative)> editLook;
  // The dialogs over a list of objects; true when they changed the model (OK, or an edit that
  // took effect at once before a Cancel): the command's undo step is kept then.
  std::function<bool(CKelviaDoc& doc, const std::vector<CNodeObj*>& list)> selectedProperties, selectedSize,
      selectedLocalAxes;
  // The displacement of Selected Move, in the active container's frame; none: cancelled.
  std::function<std::optional<std::array<double, 3>>(CKelviaDoc& doc)> moveBy;
  // Write Report File's chooser.
  ReportFileChooser reportFile;
  // The constructors' dialogs by row (see SetConstructorDialogHook); a row without one is disabled.
  std::map<int, ConstructorDialogHook> constructors;
};

}  // namespace modeller
