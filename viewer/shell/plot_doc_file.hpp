// The viewer's document as the document manager sees it: one result file read into a
// CPlot3DDoc, its messages shown through the program's message boxes.
#pragma once

#include <functional>
#include <string>

#include "document/plot_document.hpp"
#include "platform/gui/documents.hpp"

namespace viewer::shell {

class CPlotDocFile : public gui::Document {
 public:
  explicit CPlotDocFile(CPlot3DDoc& doc) : doc_(doc) {}
  bool Read(const std::string& path) override;
  void MakeEmpty() override;
  std::string Path() const override { return doc_.path; }
  std::string Title() const override;
  CPlot3DDoc& Doc() { return doc_; }
  // Called before the document's data goes (a read or an emptying): whoever points into it lets go.
  std::function<void()> before_change;
  // Runs the read (which gives the reader's result) with the program's progress shown; none:
  // the read runs bare.
  std::function<int(const std::function<int()>& read)> with_progress;

 private:
  CPlot3DDoc& doc_;
};

}  // namespace viewer::shell
