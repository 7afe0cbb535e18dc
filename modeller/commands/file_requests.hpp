// The file each import and export row asks for: the chooser's title, filter, extension, proposed
// name and folder, from the project's own path ("/p/board.hcb" proposes "/p/board" to the model
// exports and "board" in "/p/" to the power export).
#pragma once

#include "common/text/user_prompt.hpp"
#include "modeller/command-ids/command_ids.hpp"

namespace modeller {

class CKelviaDoc;

struct FileRequest {
  common::OpenFileRequest chooser;
  bool save = false;  // a save chooser, which asks before it replaces a file
};

// The request of a row of the table (cmd::kImportIcp, cmd::kImportPcbl, cmd::kImportPowers to
// cmd::kExportSelectedPowers, cmd::kExportStep, cmd::kExportStl); an empty one for any other id.
FileRequest MakeFileRequest(int command, const CKelviaDoc& doc);

// True when `path` may be written: no such file, or the user says it may be replaced.
bool MayReplaceFile(common::IUserPrompt& prompt, const std::string& path);

// The chosen file, or none when cancelled: a save asks before it replaces a file that exists.
std::optional<std::string> ChooseFile(common::IUserPrompt& prompt, const FileRequest& request);

}  // namespace modeller
