#include "modeller/commands/report_actions.hpp"

#include "common/text/text_helpers.hpp"
#include "modeller/app/app_obj.hpp"
#include "modeller/commands/command_ids.hpp"
#include "modeller/document/settings/project_settings.hpp"
#include "modeller/reports/project_report.hpp"

namespace modeller {

namespace {

constexpr const char* kReportNotWritten = "Unable to write the project report file.";

ReportFileChooser& Chooser() {
  static ReportFileChooser chooser;
  return chooser;
}

void WriteReportFile(CAppObj& app) {
  CKelviaDoc& doc = app.Session().Document();
  const CReportFileSettings* settings =
      doc.GetProjectSettings() != nullptr ? &doc.GetProjectSettings()->ReportFile() : nullptr;
  std::optional<ReportFileChoice> choice;
  if (Chooser())
    choice = Chooser()(settings != nullptr ? settings->GetFullPath() : std::string(), settings != nullptr ? settings->kind : 0);
  else
    choice = ChooseReportFile(doc.App().Prompt());
  if (!choice) return;
  if (!app.Reports().WriteProjectReport(choice->path, choice->format, false))
    doc.App().Prompt().Ask(kReportNotWritten, common::PromptButtons::Ok, common::PromptIcon::Error);
}

}  // namespace

void RegisterReportFileChooser(ReportFileChooser chooser) { Chooser() = std::move(chooser); }

std::optional<ReportFileChoice> ChooseReportFile(common::IUserPrompt& prompt) {
  const std::optional<std::string> path = prompt.ChooseSaveFile(kReportFileFilter);
  if (!path || path->empty()) return std::nullopt;
  const std::string lower = common::LowerAscii(*path);
  const bool xml = lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".xml") == 0;
  return ReportFileChoice{*path, xml ? kReportXml : kReportHtml};
}

void AddReportActions(actions::ActionTable& t, CAppObj& app) {
  using actions::Action;
  const auto open = [&app] { return app.HasSession() && app.Session().OpenDocument() != nullptr; };
  t.Add(Action(cmd::kWriteReportFile, "Write &Report File...").Tip("Write Report File").EnabledWhen(open).Does([&app, open] {
    if (open()) WriteReportFile(app);
  }));
}

}  // namespace modeller
