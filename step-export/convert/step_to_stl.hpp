// STEP to STL: every distinct shell of a STEP file's shapes is meshed and written, one at a time,
// as a binary STL file that the caller reads when told.
#pragma once

#include <cstdint>
#include <string>

namespace meshford {

using PartWritten = void (*)(void* context);
using CancelAsked = bool (*)(void* context);

enum StepToStlResult : int {
  kStepPartsWritten = 1,  // every part was written and announced
  kStepPartFailed = 3,    // a part could not be meshed or written (the others were), or the file failed
  kStepCancelled = 4,     // the cancel callback asked to stop
};

// Reads the STEP file; when the read is not done, returns the reader's status (0 nothing read,
// 2 error, 3 failure) with the part count 0 and no callback. Otherwise counts the distinct shells
// (same shape, same location; orientation does not count) into `part_count` before the first
// part, then writes each at `stl_path` (replacing the previous part's file) and calls `written`
// after each part whose file was written. `cancel` is asked before every shell met.
// A file whose shapes hold no shell fails as unread (status 3), with its reason.
int ConvertStepToStl(const std::string& step_path, const std::string& stl_path, PartWritten written,
                     CancelAsked cancel, void* context, std::int32_t* part_count);

// Why the calling thread's last conversion read nothing ("" when it read the file): what and
// where, as the reader found it.
const std::string& LastStepFailure();
// While `written` runs: the product name of the part just written ("" when the file gives none).
const std::string& CurrentPartName();

}  // namespace meshford
