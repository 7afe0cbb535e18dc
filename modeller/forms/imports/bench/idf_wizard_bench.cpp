// Timings of the IDF import's headless work, run by hand: 5,000 placed resistor models over 500
// library parts (files the IDF writer made of a layered board, each placement repeated ten
// times): the load with its matching, the settings page's rows, Finish; and board outlines with
// drilled holes (2,000 unless counts are given) through the STEP and STL module's ConvertBoard.
// The module talks on standard output: the timings go to standard error.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/testing/temp_folder.hpp"
#include "loader/model_loader.hpp"
#include "modeller/forms/imports/idf_load_state.hpp"
#include "modeller/forms/imports/idf_settings_state.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/objects/boards/idf_writer.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/packages/register_packages.hpp"
#include "platform/com/module_loader.hpp"

namespace {

namespace fs = std::filesystem;
using namespace modeller;
using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

constexpr int kParts = 500, kCopies = 10, kRuns = 3;

com::ComPtr<IIdfModelLoader> NewLoader() {
  IIdfModelLoader* raw = nullptr;
  if (crestle::CModelLoader::Create(nullptr, IID_IIdfModelLoader, reinterpret_cast<void**>(&raw)) != S_OK) return {};
  return com::ComPtr<IIdfModelLoader>(raw);
}

// The writer's pair for a board of kParts resistors; the board file then places each part
// kCopies times.
void WriteFiles(const fs::path& board_path, const fs::path& library_path) {
  Ref<CNewPcbObj> pcb(new CNewPcbObj);
  const double thickness = pcb->GetBoardThickness();
  const double board_size[3] = {0.5, 0.5, thickness};
  pcb->GetBoardGroup()->SetSize(board_size);
  for (int n = 0; n < kParts; ++n) {
    Ref<CCompObj> r(CreateCompObj(kPropsRES, kGeomBox));
    r->Release();
    r->SetName("R" + std::to_string(n));
    const double size[3] = {0.004 + 1e-5 * (n % 50), 0.002, 0.001};
    r->SetSize(size);
    CTransform t;
    t.Trans = {0.01 + 0.019 * (n % 25), 0.01 + 0.019 * (n / 25), thickness};
    r->SetTransform(t);
    CDependentPropImpl* power = nullptr;
    if (r->GetProps()->GetPower(power)) power->SetValue(0.1);
    pcb->AddChild(r.get());
  }
  const IdfTexts texts = MakeIdf30Texts(*pcb, IdfUnits{}, IdfDateText());
  const std::size_t from = texts.board.find(".PLACEMENT\n") + 11, to = texts.board.find(".END_PLACEMENT\n");
  std::istringstream placements(texts.board.substr(from, to - from));
  std::string repeated, header, where;
  while (std::getline(placements, header) && std::getline(placements, where)) {
    std::istringstream at(where);
    double x = 0, y = 0;
    std::string rest;
    at >> x >> y;
    std::getline(at, rest);
    for (int k = 0; k < kCopies; ++k)
      repeated += header + "-" + std::to_string(k) + "\n" + std::to_string(x) + " " +
                  std::to_string(y + 0.5 * k) + rest + "\n";
  }
  std::ofstream(board_path) << texts.board.substr(0, from) << repeated << texts.board.substr(to);
  std::ofstream(library_path) << texts.library;
}

// A 400 by 200 mm board with `holes` drilled holes of 1.5 mm on a 5 mm grid.
void WriteHolesBoard(const fs::path& path, int holes) {
  std::ofstream out(path);
  out << ".HEADER\nBOARD_FILE 3.0 \"bench\" 2026/01/01.00:00:00 1\nholes MM\n.END_HEADER\n"
         ".BOARD_OUTLINE MCAD\n1.6\n0 0 0 0\n0 400 0 0\n0 400 200 0\n0 0 200 0\n0 0 0 0\n.END_BOARD_OUTLINE\n"
         ".DRILLED_HOLES\n";
  for (int i = 0; i < holes; ++i) out << "1.5 " << 5 + 5 * (i % 79) << " " << 5 + 5 * (i / 79) << " NPTH BOARD MTG MCAD\n";
  out << ".END_DRILLED_HOLES\n.PLACEMENT\n.END_PLACEMENT\n";
}

struct Span {
  double low = 1e300, high = 0;
  void Add(double ms) { low = std::min(low, ms), high = std::max(high, ms); }
};

}  // namespace

// Arguments: the hole counts of the outline boards (default 2000), each converted once.
int main(int argc, char** argv) {
  RegisterPackageKinds();
  std::vector<int> hole_counts;
  for (int i = 1; i < argc; ++i) hole_counts.push_back(std::max(1, std::atoi(argv[i])));
  if (hole_counts.empty()) hole_counts.push_back(2000);
  common::testing::TempFolder folder("idf-wizard-bench-");
  const fs::path board = folder / "board.emn", library = folder / "board.emp";
  WriteFiles(board, library);

  Span load, rows, finish;
  std::size_t row_count = 0, made = 0;
  for (int run = 0; run < kRuns; ++run) {
    const CIdfFilesState files({board.string(), library.string()}, [](const std::string&) { return true; });
    CIdfLoadState loading;
    auto t = Clock::now();
    loading.Start(NewLoader, files, nullptr, nullptr);
    load.Add(Ms(t));
    if (!loading.Files()) {
      std::fprintf(stderr, "not loaded: %s\n", loading.LogText().c_str());
      return 1;
    }
    CIdfSettingsState settings;
    t = Clock::now();
    settings.Refresh(*loading.Files());
    rows.Add(Ms(t));
    row_count = settings.Rows().size();
    std::string message;
    t = Clock::now();
    const Ref<CNewPcbObj> pcb = settings.Finish(*loading.Files(), "", {}, nullptr, message);
    finish.Add(Ms(t));
    made = pcb ? static_cast<std::size_t>(pcb->GetChildCount()) : 0;
  }
  std::fprintf(stderr, "%zu placements over %d parts: load and matching %.1f-%.1f ms, rows %.1f-%.1f ms (%zu), "
              "Finish %.1f-%.1f ms (%zu children)\n",
              row_count, kParts, load.low, load.high, rows.low, rows.high, row_count, finish.low, finish.high, made);

  std::string error;
  const auto module = com::LoadedModule::Open(fs::absolute(MESHFORD_PATH).string(), &error);
  if (!module) {
    std::fprintf(stderr, "no STEP and STL module: %s\n", error.c_str());
    return 1;
  }
  const auto convert = module->Function<int (*)(const char*, const char*, int (*)(double))>("ConvertBoard");
  const BoardConverter converter = [convert](const std::string& d, const std::string& s) {
    return convert(d.c_str(), s.c_str(), nullptr);
  };
  for (const int count : hole_counts) {
    const fs::path holes = folder / ("holes-" + std::to_string(count) + ".emn");
    WriteHolesBoard(holes, count);
    const CIdfFilesState files({holes.string(), library.string()}, [](const std::string&) { return true; });
    CIdfLoadState loading;
    loading.Start(NewLoader, files, nullptr, nullptr);
    if (!loading.Files()) {
      std::fprintf(stderr, "holes board not loaded: %s\n", loading.LogText().c_str());
      return 1;
    }
    CIdfSettingsState settings;
    settings.Refresh(*loading.Files());
    settings.preciseOutline = settings.importHoles = true;
    std::string message;
    const auto t = Clock::now();
    const Ref<CNewPcbObj> pcb = settings.Finish(*loading.Files(), folder.path(), converter, nullptr, message);
    const double ms = Ms(t);
    std::fprintf(stderr, "outline with %d holes (description, ConvertBoard, STL read): %.0f ms%s\n", count, ms,
                 pcb && message.empty() ? "" : " (not built)");
  }
  return 0;
}
