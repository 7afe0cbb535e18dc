// The document's commands as the menus, bars and keys send them, with their enable and check
// rules: sections (create, normals), the palette ranges, the components' display modes,
// unhiding, undo and redo. Each change is followed by `changed` (the frames show it).
#pragma once

#include <wx/event.h>

#include <functional>

#include "document/plot_document.hpp"

namespace viewer::shell {

class CDocCommands : public wxEvtHandler {
 public:
  // `palette_variable`: the variable the palette view shows (none: it shows none).
  CDocCommands(CPlot3DDoc& doc, std::function<CSVarDescriptor*()> palette_variable, std::function<void()> changed);

 private:
  CPlotSection* CurrentKindSection() const;
  void Changed() {
    if (changed_) changed_();
  }

  CPlot3DDoc& doc_;
  std::function<CSVarDescriptor*()> palette_variable_;
  std::function<void()> changed_;
};

}  // namespace viewer::shell
