#include "modeller/commands/report_actions.hpp"

#include "common/text/text_helpers.hpp"
#include "modeller/app/app_obj.hpp"
#include "modeller/commands/command_ids.hpp"
#include "modeller/document/settings/project_settings.hpp"
#include "modeller/forms/reports/write_report_form.hpp"
#include "modeller/reports/project_report.hpp"

namespace modeller {

namespace {

constexpr const char* kReportNotWritten = "Unable to write the project report file.";

void WriteChosen(CAppObj& app, const ReportFileChoice& choice) {
  if (!app.Reports().WriteUsersReport(choice.path, choice.format))
    app.Session().Document().App().Prompt().Ask(kReportNotWritten, common::PromptButtons::Ok, common::PromptIcon::Error);
}

void WriteReportFile(CAppObj& app, const ToolFormRunner& run_form) {
  CKelviaDoc& doc = app.Session().Document();
  const CReportFileSettings* settings =
      doc.GetProjectSettings() != nullptr ? &doc.GetProjectSettings()->ReportFile() : nullptr;
  const std::string path = settings != nullptr ? settings->GetFullPath() : std::string();
  const int format = settings != nullptr ? settings->kind : 0;
  if (run_form) {
    // The script's chooser: the report is written when its OK closes it.
    FormHost host;
    host.units = &app.Context().Units();
    host.prompt = &app.Prompt();
    run_form(std::make_unique<CWriteReportForm>(host, path, format, [&app](const ReportFileChosen& chosen) {
      WriteChosen(app, ReportFileChoice{chosen.path, chosen.format});
    }));
    return;
  }
  if (const ReportFileChooser& chooser = app.DocumentDialogs().reportFile) {
    if (const std::optional<ReportFileChoice> choice = chooser(path, format)) WriteChosen(app, *choice);
    return;
  }
  if (const std::optional<ReportFileChoice> choice = ChooseReportFile(doc.App().Prompt())) WriteChosen(app, *choice);
}

}  // namespace

std::optional<ReportFileChoice> ChooseReportFile(common::IUserPrompt& prompt) {
  const std::optional<std::string> path = prompt.ChooseSaveFile(kReportFileFilter);
  if (!path || path->empty()) return std::nullopt;
  const std::string lower = common::LowerAscii(*path);
  const bool xml = lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".xml") == 0;
  return ReportFileChoice{*path, xml ? kReportXml : kReportHtml};
}

void AddReportActions(actions::ActionTable& t, CAppObj& app, ToolFormRunner run_form) {
  using actions::Action;
  const auto open = [&app] { return app.HasSession() && app.Session().OpenDocument() != nullptr; };
  t.Add(Action(cmd::kWriteReportFile, "Write &Report File...").Tip("Write Report File").EnabledWhen(open).Does([&app, open, run_form] {
    if (open()) WriteReportFile(app, run_form);
  }));
}

}  // namespace modeller
