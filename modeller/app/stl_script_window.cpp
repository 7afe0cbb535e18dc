#include "modeller/app/stl_script_window.hpp"

#include <atomic>
#include <charconv>
#include <cmath>

#include "common/units/units_table.hpp"
#include "modeller/app/app_obj.hpp"
#include "modeller/app/step_conversion.hpp"

namespace modeller {
namespace {

std::optional<std::size_t> Index(const std::string& text) {
  std::size_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<double> StlNumber(const std::string& text) {
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::pair<bool, std::string> Refused(const Refusal& refusal) { return {false, refusal.text}; }

}  // namespace

CStlScriptWindow::CStlScriptWindow(CAppObj& app) : app_(app) {}
CStlScriptWindow::~CStlScriptWindow() = default;

void CStlScriptWindow::Show(CKelviaDoc& doc, bool stl) {
  doc_ = &doc;
  if (!session_) session_ = std::make_unique<CStlImportSession>(app_.Context().Units());
  session_->SetMode(stl ? StlImportMode::kStl : StlImportMode::kStep);
  session_->ResetFileUnit();
  if (session_->LastPath().empty()) session_->SetLastPath(app_.Profile().lastStlImportFile);
}

std::pair<bool, std::string> CStlScriptWindow::Shown() const {
  std::string text = session_->Title() + ": " + std::to_string(session_->Count() - 1) + " parts";
  if (!session_->StatusText().empty()) text += "; " + session_->StatusText();
  return {true, text};
}

std::pair<bool, std::string> CStlScriptWindow::RunLine(const std::vector<std::string>& args) {
  if (!session_ || doc_ == nullptr) return {false, "no import window: open it with command 32925 or 33002"};
  if (app_.Session().OpenDocument() != doc_) return {false, "the import window's project is closed"};
  CStlImportSession& s = *session_;
  const std::string& what = args[0];
  const auto part = [&](const std::string& text) -> CStlObject* {
    const std::optional<std::size_t> i = Index(text);
    return i && *i < s.Count() ? &s.Part(*i) : nullptr;
  };
  if (what == "open" && args.size() == 1) {
    if (s.Mode() == StlImportMode::kStl) {
      s.Open(app_.Prompt());
    } else if (const std::optional<std::string> path = s.ChooseStepFile(app_.Prompt())) {
      const std::size_t first = s.Count();
      std::atomic<bool> cancel{false};
      std::string why;
      const StepConversionResult result =
          ConvertStepFile(app_.Meshford(), *path, app_.RunFolderPath(), cancel,
                          [&s](std::unique_ptr<CStlObject> body) { s.AddPart(std::move(body)); }, {}, &why);
      if (result == StepConversionResult::kNoModule) return {false, "the STEP and STL module has no conversion"};
      if (result == StepConversionResult::kUnreadable) common::ShowErrorMessage(app_.Prompt(), StepUnreadableText(*path, why));
      s.RecogniseFrom(first);
      s.UpdateBoundsAndStatus();
    }
  } else if (what == "drop" && args.size() >= 2) {
    s.AddStlFiles({args.begin() + 1, args.end()}, &app_.Prompt());
  } else if (what == "select" && args.size() >= 2) {
    std::vector<const CStlObject*> chosen;
    if (args[1] == "all" && args.size() == 2) {
      for (std::size_t i = 1; i < s.Count(); ++i) chosen.push_back(&s.Part(i));
    } else if (args[1] != "none" || args.size() != 2) {
      for (std::size_t i = 1; i < args.size(); ++i) {
        const CStlObject* p = part(args[i]);
        if (p == nullptr) return {false, "no part " + args[i]};
        chosen.push_back(p);
      }
    }
    s.SetSelection(chosen);
  } else if (what == "unit" && args.size() == 2) {
    const common::CUnitsCategory& length = app_.Context().Units().Category(kStlLengthCategory);
    std::int32_t unit = -1;
    for (std::size_t i = 0; i < length.units.size(); ++i)
      if (length.units[i].name == args[1]) unit = static_cast<std::int32_t>(i);
    if (unit < 0) return {false, "no length unit " + args[1]};
    s.SetFileUnit(unit);
  } else if (what == "kind" && args.size() == 2) {
    const std::optional<std::size_t> k = Index(args[1]);
    if (!s.PageShown()) return {false, "no part selected"};
    if (!k || *k >= static_cast<std::size_t>(kStlImportKindCount)) return {false, "no import kind " + args[1]};
    s.Page().SetKind(static_cast<std::int32_t>(*k));
    if (Check refused = s.StorePage()) return Refused(*refused);
  } else if (what == "step" && args.size() == 3) {
    const std::optional<std::size_t> axis = Index(args[1]);
    if (!s.PageShown()) return {false, "no part selected"};
    if (!axis || *axis > 2) return {false, "no axis " + args[1]};
    const int a = static_cast<int>(*axis);
    if (args[2] == "auto") {
      s.Page().SetAutomatic(a, true);
    } else {
      const std::optional<double> metres = StlNumber(args[2]);
      if (!metres) return {false, "no step " + args[2]};
      s.Page().SetAutomatic(a, false);
      s.Page().SetStep(a, *metres);
    }
    if (Check refused = s.StorePage()) return Refused(*refused);
  } else if (what == "rename" && args.size() == 3) {
    CStlObject* p = part(args[1]);
    if (p == nullptr) return {false, "no part " + args[1]};
    if (!s.Rename(*p, args[2])) return {false, "an empty name"};
  } else if (what == "visible" && args.size() == 3 && (args[2] == "0" || args[2] == "1")) {
    CStlObject* p = part(args[1]);
    if (p == nullptr) return {false, "no part " + args[1]};
    if ((p->visible != 0) != (args[2] == "1")) s.ToggleVisibility(*p);
  } else if (what == "unhide" && args.size() == 1) {
    s.UnhideAll();
  } else if (what == "delete" && args.size() == 1) {
    s.DeleteSelected();
  } else if (what == "new" && args.size() == 1) {
    s.NewAssembly();
  } else if (what == "import" && args.size() == 1) {
    const StlImportResult result = s.Import(*doc_);
    if (result.refused) return Refused(*result.refused);
    if (!result.failed.empty()) return {false, result.failed};
    app_.Profile().lastStlImportFile = s.LastPath();
    auto shown = Shown();
    shown.second = std::to_string(result.made) + " objects imported; " + shown.second;
    return shown;
  } else {
    return {false, "no such import window line"};
  }
  return Shown();
}

}  // namespace modeller
