// The suite's other programs started from the modeller: the viewer with a result file (handed to
// a viewer already running when there is one) and the units converter. Neither is waited for.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/text/user_prompt.hpp"
#include "modeller/app/app_obj.hpp"
#include "platform/actions/action_table.hpp"

namespace modeller::ui {

inline constexpr const char* kMsgUnableToStartViewer =
    "Unable to start Vistrane.\nMake sure that Vistrane.exe is in the same directory as Kelvia";  // 468
inline constexpr const char* kMsgUnableToStartUnitra = "Unable to start Unitra";              // 467
// The name the viewer serves its open requests under.
inline constexpr const char* kViewerService = "Vistrane";

// Starts `argv` (argv[0] the program) without a shell and without waiting for it; false when it
// could not be started.
bool StartProgram(const std::vector<std::string>& argv);

// The first running viewer found gets the file; without one, `viewer` is started with it. False,
// with 468 shown, when no viewer took it. `requests` is the folder the viewers serve in (the
// user's private runtime folder when none).
bool OpenInViewer(const std::string& viewer, const std::string& file, common::IUserPrompt& prompt,
                  std::optional<std::filesystem::path> requests = std::nullopt);

// False, with 467 shown, when the units converter could not be started.
bool StartUnitra(const std::string& unitra, common::IUserPrompt& prompt);

// Tools -> Start Vistrane (the project's plot file in the viewer) and Start Unitra.
void AddProgramRows(actions::ActionTable& table, CAppObj& app);

}  // namespace modeller::ui
