// The start-up check of what the run-file list names, before any file is read: an input that
// exists must be a regular file (a folder read as one gave an absurd size), and no output may be
// one of the run's inputs (the result file named like the grid replaced the grid with no word)
// nor, for the listing, stub and objective-function files, anything but a regular file; the
// monitor-data file, emptied at once after the check, may not be a file of text.
#pragma once

namespace solver {

// Each refusal: the label with code 1, " Error I/O:" with the reason (EISDIR for a folder,
// EEXIST otherwise), a line naming the file, and the stop with code 101. Inputs that are absent
// are left to their readers. The input and output field files may be one file: a restart
// updates its own fields.
void Check_RunFileKinds();

}  // namespace solver
