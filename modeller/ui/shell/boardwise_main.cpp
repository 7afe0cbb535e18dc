// boardwise: the modeller. `boardwise c [SCRIPT]` (also /c, -c, any case) runs without a
// display: the fixed self-test without a script, else the script's commands; the exit status
// is 0 when all passed, 1 when a command failed, 2 for an unreadable script or a bad line.
// `boardwise [PROJECT]` opens the main window (with the project); it ends with status 0.
#include <cstdio>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/command_line.hpp"
#include "modeller/app/interrupt.hpp"
#include "modeller/app/script_run.hpp"
#include "modeller/commands/script_commands.hpp"
#if BOARDWISE_PROFILE_FILE
#include <wx/app.h>

#include "modeller/ui/shell/boardwise_app.hpp"
#include "modeller/ui/shell/crash_reports.hpp"
#include "modeller/ui/shell/profile_file.hpp"
#include "platform/gui/start_checks.hpp"
#endif

int main(int argc, char** argv) {
  const std::vector<std::string> parameters(argv + 1, argv + argc);
  const modeller::CommandLine line = modeller::ParseCommandLine(parameters);
#if BOARDWISE_PROFILE_FILE
  // A scripted run needs no display.
  const gui::ProgramStart program{
      "boardwise",
      "boardwise [PROJECT]     open PROJECT in the main window\n"
      "       boardwise c [SCRIPT]    run the script's commands without a window (no script: the self-test);\n"
      "                               exit status 0 all passed, 1 a command failed, 2 a bad script or a\n"
      "                               value refused where it was typed (the run went on)"};
  if (const auto status = gui::CheckProgramStart(program, argc, argv, !line.scripted)) return *status;
#endif
  try {
#if BOARDWISE_PROFILE_FILE
    auto profile = std::make_unique<modeller::ui::ProfileFile>();
#else
    std::unique_ptr<modeller::MemoryProfileStore> profile;
#endif
    int status = 1;
    {
      // Made before anything else: the programs beside it, the private run folder, the profile.
      modeller::CAppObj app(modeller::ProgramPaths::Find(modeller::RunningProgramFile(argv[0])), profile.get());
      if (line.scripted) {
        modeller::InstallInterruptHandlers();
        modeller::ScriptCommandTable commands(app);
        std::function<void()> follow_project;
#if BOARDWISE_PROFILE_FILE
        // A crash in a scripted run leaves its report as the window's does; the next run logs
        // where the last one went.
        const gui::CrashReportSettings crash = modeller::ui::SetUpCrashReports();
        if (const std::optional<std::string> text = modeller::ui::TakeCrashMessage(crash, &app.Support()))
          app.Prompt().Ask(*text, common::PromptButtons::Ok, common::PromptIcon::Error);
        follow_project = [&app] {
          modeller::ui::FollowProjectFolder(app.HasSession() ? app.Session().Document().GetPathName() : std::string());
        };
#endif
        status = modeller::RunScriptedTest(app, line.script, follow_project, &std::cerr);
      } else {
#if BOARDWISE_PROFILE_FILE
        // SIGTERM and SIGINT end the windows as they end a script: the run folder goes.
        modeller::InstallInterruptHandlers();
        // The toolkit deletes its application object when it ends.
        auto* gui_app = new modeller::ui::BoardwiseApp(app, *profile, line.projectFile);
        gui_app->showStartWindows = true;
        wxApp::SetInstance(gui_app);
        status = wxEntry(argc, argv);
#else
        std::fprintf(stderr, "boardwise: this build has no main window; run \"boardwise c SCRIPT\"\n");
#endif
      }
      app.SaveProfile();
    }
#if BOARDWISE_PROFILE_FILE
    if (!profile->Save()) std::fprintf(stderr, "boardwise: the profile %s was not written\n", "Vornholt/Boardwise");
#endif
    return status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "boardwise: %s\n", e.what());
    return 2;
  }
}
