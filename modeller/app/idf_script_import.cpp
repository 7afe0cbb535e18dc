#include "modeller/app/idf_script_import.hpp"

#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>

#include "common/files/path_forms.hpp"
#include "modeller/app/interrupt.hpp"
#include "modeller/imports/idf-board/idf_conversion.hpp"
#include "modeller/model/tree/record_reopens.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "step-export/library/meshford.h"

namespace modeller {
namespace {

struct IdfLine {
  std::string board;
  std::vector<std::string> libraries;
  bool precise = false, vias = false;
  BoardDescriptionOptions description;
  double precision = 0.0;
};

// The precise outline's boolean cuts stop at an interrupt (SIGTERM, Ctrl-C) or past this long;
// the module asks between its steps and every 20 ms inside a cut.
constexpr int kOutlineSeconds = 120;
std::atomic<std::int64_t> outlineDeadline{0};  // steady-clock ticks
std::atomic<bool> outlineTimedOut{false};

int OutlineProgress(double) {
  if (InterruptRequested()) return 1;
  if (std::chrono::steady_clock::now().time_since_epoch().count() > outlineDeadline.load()) {
    outlineTimedOut = true;
    return 1;
  }
  return 0;
}

bool Length(const std::string& text, double& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0;
}

std::string Parse(const std::vector<std::string>& args, IdfLine& line) {
  std::vector<std::string> files;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "precise") line.precise = true;
    else if (a == "cutouts") line.description.cutouts = true;
    else if (a == "holes") line.description.holes = true;
    else if (a == "vias") line.vias = true;
    else if (a == "precision" || a == "holes-precision") {
      if (i + 1 >= args.size()) return a + " needs a length in metres";
      double& value = a == "precision" ? line.precision : line.description.holesPrecision;
      if (!Length(args[++i], value)) return "no length " + args[i];
    } else {
      files.push_back(a);
    }
  }
  if (files.size() < 2) return "import idf needs a board file and at least one library file";
  line.board = files[0];
  line.libraries.assign(files.begin() + 1, files.end());
  return {};
}

}  // namespace

ScriptImportResult RunIdfScriptImport(CAppObj& app, const std::vector<std::string>& args) {
  IdfLine line;
  if (std::string why = Parse(args, line); !why.empty()) return {false, why};
  std::string error;
  com::ComPtr<IIdfModelLoader> loader = app.IdfLoaderClass().CreateLoader(&error);
  if (!loader) {
    app.AppendLog(kMsgIdfModuleUnavailable);
    return {false, kMsgIdfModuleUnavailable + (" (" + error + ")")};
  }
  IdfLoadReport report = LoadIdfFiles(*loader, line.board, line.libraries, nullptr);
  for (const std::string& text : report.log) app.AppendLog(text);
  if (!report.files) return {false, report.log.empty() ? std::string() : report.log.back()};

  std::vector<std::string> dropped;
  const std::vector<IdfComponentRow> rows = BuildIdfRows(*report.files, &dropped);
  Ref<CNewPcbObj> pcb(new CNewPcbObj);
  try {
    pcb->SetName(IdfText(report.files->loadedBoard.Get(), &IIdfBoard::GetName));
  } catch (const IdfCallError&) {
    pcb->SetName("PCB");
  }
  pcb->SetFlags(0, 0x10);  // shown closed in the object tree

  CKelviaDoc& doc = app.Session().Document();
  const auto convert = app.Meshford().Find<ConvertBoardFn>("ConvertBoard");
  PreciseOutlineRequest outline{app.RunFolderPath(), line.description, {}};
  if (convert)
    outline.convert = [convert](const std::string& d, const std::string& s) {
      outlineTimedOut = false;
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kOutlineSeconds);
      outlineDeadline = until.time_since_epoch().count();
      return convert(d.c_str(), s.c_str(), OutlineProgress);
    };
  IdfConversionOptions options;
  options.importVias = line.vias;
  options.componentsPrecision = line.precision;
  options.preciseOutline = line.precise ? &outline : nullptr;
  const IdfConversionResult result = ConvertToLayeredPcb(*pcb, *report.files->loadedBoard, rows, options, &doc);
  const std::string file = line.board.substr(common::FindFileName(line.board));
  if (!result.refusal.empty()) {
    app.AppendLog(file + ": " + result.refusal);
    return {false, file + ": " + result.refusal};
  }
  if (!result.message.empty()) app.AppendLog(result.message);
  if (!result.finished) {
    if (outlineTimedOut)
      return {false, "the board outline took longer than " + std::to_string(kOutlineSeconds) + " s and was stopped"};
    return {false,
            InterruptRequested() ? "the board outline was stopped by an interrupt" : "the board outline was cancelled"};
  }
  dropped.insert(dropped.end(), result.dropped.begin(), result.dropped.end());
  for (const std::string& text : dropped) app.AppendLog(file + ": " + text);
  for (const std::string& text : result.overlaps) app.AppendLog(file + ": " + text);
  // A file with parts of which none could be made is no import of them.
  if (result.made == 0 && !dropped.empty())
    return {false,
            file + ": no part could be made (" + dropped.front().substr(dropped.front().find("left out: ") + 10) +
                (dropped.size() > 1 ? ", and " + std::to_string(dropped.size() - 1) + " more in the log)" : ")")};
  if (RefuseUnopenable(*pcb, line.board.substr(common::FindFileName(line.board)), app.Prompt()))
    return {false, "the board would not open again once saved: " + app.Prompt().LastShown()};
  if (!doc.AddToProjectObjects(pcb.get(), true)) return {false, "the board could not be added"};
  return {true, pcb->GetName() + ": " + std::to_string(pcb->GetChildCount() - 1) + " objects imported"};
}

}  // namespace modeller
