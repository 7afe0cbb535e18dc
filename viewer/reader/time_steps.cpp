#include "reader/time_steps.hpp"

#include "common/text/user_prompt.hpp"
#include "reader/plot_reader.hpp"
#include "resultfile/result_reader.hpp"

namespace viewer {
namespace {

void Show(CPlot3DDoc& doc, const char* text) {
  if (doc.prompt) common::ShowErrorMessage(*doc.prompt, text);
}

struct FileCloser {
  std::FILE* f;
  ~FileCloser() {
    if (f) std::fclose(f);
  }
};

// The file changed under the document: the frame on screen stays as its only frame.
void KeepShownFrameOnly(CPlot3DDoc& doc) {
  const FrameRecord* shown = doc.GetFrame(doc.current_frame);
  if (!shown) {
    doc.ClearResultData();
    return;
  }
  const FrameRecord kept = *shown;
  for (auto& c : doc.components) c->KeepOnlyFrame(static_cast<std::size_t>(doc.current_frame));
  for (auto& m : doc.monitors) {
    if (static_cast<std::size_t>(doc.current_frame) < m.samples.size()) {
      const MonitorSample s = m.samples[static_cast<std::size_t>(doc.current_frame)];
      m.samples.assign(1, s);
    }
  }
  doc.frames.assign(1, kept);
  doc.current_frame = 0;
  if (doc.header) doc.header->frame_index = 0;
}

}  // namespace

bool FileUnchanged(const CPlot3DDoc& doc) {
  FileStamp now;
  return TakeFileStamp(doc.path, now) && now == doc.stamp;
}

bool LoadTimeStep(CPlot3DDoc& doc, int step) {
  if (!doc.header || !doc.GetFrame(step)) return false;
  if (!FileUnchanged(doc)) {
    KeepShownFrameOnly(doc);
    Show(doc, kFileChangedMessage);
    return false;
  }
  FileCloser file{std::fopen(doc.path.c_str(), "rb")};
  if (!file.f) {
    Show(doc, kInvalidFileMessage);
    return false;
  }
  PlotInput in(file.f);
  doc.ready = 0;
  try {
    if (!in.Seek(doc.frames[static_cast<std::size_t>(step)].position)) throw PlotFileEnded{};
    doc.header->frame_index = step;
    ReadPltFrame(doc, in, false);
  } catch (...) {
    doc.current_frame = -1;
    doc.ClearResultData();
    Show(doc, kInvalidFileMessage);
    return false;
  }
  // The statistics, data-centre tables and node powers are those of the new frame.
  doc.current_frame = step;
  doc.ApplyTreeToFrame(step);
  doc.BeginUpdateBatch();
  doc.ComputeComponentExtremes(step);
  doc.BuildModelStatistics();
  // Sections, probes and streamlines held the fields of the frame before: they take the new ones.
  doc.BuildVelocityInterpolator();
  doc.UpdatePlotFields();
  doc.ready = 1;
  doc.EndUpdateBatch(false);
  doc.current_frame = step;
  return true;
}

bool CollectTimeHistory(CPlot3DDoc& doc, const TimeHistoryVisitor& visit, int first) {
  if (!doc.header) return false;
  FileCloser file{nullptr};
  std::unique_ptr<PlotInput> in;
  std::unique_ptr<CScalarFieldContainer> own;
  int last_read = -1;
  const int saved_index = doc.header->frame_index;
  for (int a = first; a >= 0 && a < doc.frame_count();) {
    const CScalarFieldContainer* fields = nullptr;
    if (a == doc.current_frame && doc.fields) {
      fields = doc.fields.get();
    } else if (a == last_read && own) {
      fields = own.get();
    } else {
      if (!in) {
        if (!FileUnchanged(doc)) {
          Show(doc, kFileChangedMessage);
          return false;
        }
        file.f = std::fopen(doc.path.c_str(), "rb");
        if (!file.f) {
          Show(doc, kInvalidFileMessage);
          return false;
        }
        in = std::make_unique<PlotInput>(file.f);
      }
      try {
        if (!in->Seek(doc.frames[static_cast<std::size_t>(a)].position)) throw PlotFileEnded{};
        doc.header->frame_index = a;
        in->Float();
        ReadPltModelParams(doc, *in, true);
        ReadPltScalarFields(doc, *in, own);
        doc.BuildMagnitudeFields(*own);
        own->Finish();
      } catch (...) {
        doc.header->frame_index = saved_index;
        Show(doc, kInvalidFileMessage);
        return false;
      }
      doc.header->frame_index = saved_index;
      last_read = a;
      fields = own.get();
    }
    a = visit(a, *fields);
  }
  return true;
}

ReportTexts BuildProjectReportTexts(CPlot3DDoc& doc) {
  ReportTexts texts;
  if (doc.frame_count() <= 1) {
    AppendFrameReportTexts(doc, false, texts);
    return texts;
  }
  if (!FileUnchanged(doc)) {
    AppendFrameReportTexts(doc, true, texts);
    return texts;
  }
  const int shown = doc.current_frame;
  // The prompt stays quiet while frames are visited: a frame that fails is passed over.
  common::IUserPrompt* prompt = doc.prompt;
  doc.prompt = nullptr;
  for (int f = 0; f < doc.frame_count(); ++f)
    if (LoadTimeStep(doc, f)) AppendFrameReportTexts(doc, true, texts);
  doc.prompt = prompt;
  if (doc.current_frame != shown && shown >= 0) LoadTimeStep(doc, shown);
  return texts;
}

}  // namespace viewer
