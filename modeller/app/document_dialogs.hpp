// The document's modal dialogs as the rows reach them: the application object holds them, the
// dialogs' own code fills them at the program's start and the command rows are handed them; a
// row whose dialog is not there stays disabled.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/model-base/obj_base.hpp"
#include "common/text/user_prompt.hpp"

namespace modeller {

class CKelviaDoc;
class CNodeObj;
class CCompObj;
class CGroupObj;
class CPropertyPanel;
class CExportStlFileDialog;
class IDxfOutlineImportUi;
struct HvacTables;
struct PowerImportRow;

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

// The model's exporters, set by the exports' own code; none: the export does nothing.
struct ModelExporters {
  std::function<bool(CKelviaDoc& doc, const std::string& path, int unit, const std::string& author,
                     const std::string& company)>
      step;
  std::function<bool(CKelviaDoc& doc, const std::string& path, bool binary, int unit, bool single_file)> stl;
  // The "Imported Data" dialog over the power rows read and matched; true on OK (the matched
  // rows are applied then). None: the prompt's OK or Cancel.
  std::function<bool(CKelviaDoc& doc, std::vector<PowerImportRow>& rows)> confirmPowers;
};

// The windows' export dialog: the file (its title, filter, extension and proposed path from the
// request) and the options; the chosen path, none on Cancel. It asks before it replaces a file.
// None: the prompt's save chooser, the options as they start.
using ModelExportDialog =
    std::function<std::optional<std::string>(const common::OpenFileRequest& request, CExportStlFileDialog& options)>;

// The imports' dialogs, which come with their own windows; a row without its dialog is disabled.
struct ImportDialogHooks {
  // The DXF import's options dialog and the component-type dialog, for one import into `doc`.
  std::function<std::unique_ptr<IDxfOutlineImportUi>(CKelviaDoc& doc)> dxfOutlines;
  // The HVAC import dialog; false when cancelled.
  std::function<bool(CKelviaDoc& doc, HvacTables& tables)> hvacTables;
  // The IDF import wizard: the group of the board it built when it ended with Finish, else none.
  std::function<common::Ref<CGroupObj>(CKelviaDoc& doc)> idfWizard;
};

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
  ModelExporters exporters;
  ModelExportDialog exportDialog;
  ImportDialogHooks imports;
  // The STL and STEP import window of whoever shows it (the main frame, a scripted run): the
  // document Import puts the parts into and whether STL (else STEP) files are to be read. None:
  // File > Import > STL File... and STEP File... stay disabled.
  std::function<void(CKelviaDoc& doc, bool stl)> importWindow;
};

}  // namespace modeller
