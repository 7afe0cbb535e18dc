// File > Write Report File...: the project report into a chosen file, HTML or XML by the
// chooser's filter.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "modeller/commands/document_actions.hpp"
#include "platform/actions/action_table.hpp"
#include "common/text/user_prompt.hpp"

namespace modeller {

class CAppObj;

// The chooser's filters: HTML first (format 0), XML second (1).
inline constexpr const char* kReportFileFilter = "HTML Files (*.htm;*.html)|*.htm;*.html|XML Files (*.xml)|*.xml|";

// Without a window's chooser: the prompt's save chooser, the format by the name chosen (".xml"
// is XML, any other HTML).
std::optional<ReportFileChoice> ChooseReportFile(common::IUserPrompt& prompt);

// The chooser starts at the report settings' path and format; a report not written shows 548.
// With `run_form` (a script's) the chooser is the report file's form, driven by the script's
// lines; else the window's (the application object's document dialogs), else the prompt's.
void AddReportActions(actions::ActionTable& table, CAppObj& app, ToolFormRunner run_form = {});

}  // namespace modeller
