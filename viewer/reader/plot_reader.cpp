#include "reader/plot_reader.hpp"

#include "common/text/user_prompt.hpp"
#include "reader/component_block.hpp"

namespace viewer {
namespace {

void ShowMessage(CPlot3DDoc& doc, const std::string& text) {
  if (doc.prompt && !text.empty()) common::ShowErrorMessage(*doc.prompt, text.c_str());
}

}  // namespace

ResultReadOptions ReadOptionsOf(const CPlot3DDoc& doc) {
  ResultReadOptions options;
  options.progress = doc.progress;
  options.temporary_folder = doc.temporary_folder;
  return options;
}

int OpenResult(CPlot3DDoc& doc, ResultRead read) {
  if (read.code != 0 || !read.data) {
    doc.ClearResultData();
    ShowMessage(doc, read.message);
    return read.code != 0 ? read.code : kLoadFileError;
  }
  doc.AdoptResult(std::move(*read.data));
  LoadJexBlock(doc);
  // With a tree, every component must have its node in it.
  if (doc.component_root)
    for (const auto& c : doc.components)
      if (!c->node) {
        doc.ClearResultData();
        ShowMessage(doc, kInvalidFileMessage);
        return kPltComponentBlock;
      }
  doc.ApplyComponentTree();
  doc.FinishLoad();
  // What opened with a remark (a file cut short) is said once, as the file opens.
  if (doc.prompt && !read.message.empty()) common::ShowWarningMessage(*doc.prompt, read.message);
  return 0;
}

int LoadPlotStream(CPlot3DDoc& doc, std::FILE* file) {
  doc.ClearResultData();
  return OpenResult(doc, ReadResultStream(file, ReadOptionsOf(doc)));
}

int LoadPlotFile(CPlot3DDoc& doc, const std::string& path) {
  doc.ClearResultData();
  return OpenResult(doc, ReadResultFile(path, ReadOptionsOf(doc)));
}

}  // namespace viewer
