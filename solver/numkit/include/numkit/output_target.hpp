// Checks a writer makes before it replaces an output file: a new file is written under a
// temporary name and renamed over the old one, and the rename removes whatever the name held.
// Only a regular file may be replaced that way; a device, a pipe, a folder or a link is refused,
// and an output that is one of the run's own inputs (the same file, under any path) too.
#pragma once

#include <string>

namespace numkit {

enum class OutputTarget {
  kAbsent,   // nothing of that name: the file will be created
  kRegular,  // a regular file (not a link to one): may be replaced
  kOther,    // a device, pipe, socket, folder or symbolic link: must be left alone
};

// What the name holds now (the name itself, a link is not followed).
OutputTarget Output_Target(const std::string& path);

// Whether the name may be replaced by a rename or removed: absent or a regular file.
inline bool May_Replace(const std::string& path) { return Output_Target(path) != OutputTarget::kOther; }

// Whether both names reach one existing file (same device and inode, links followed).
bool Same_File(const std::string& a, const std::string& b);

// 0 when a file of that name can be written now. A writer that writes the file in place needs
// an existing file to be open for writing (and no folder), or else a folder that takes new files.
// A writer that writes a temporary and renames it over the name (`by_rename`) needs the folder to
// take new files and the name to be absent or a regular file. Otherwise the
// errno-style reason (ENOENT, ENOTDIR, EACCES, EISDIR; EEXIST for a name a rename must not
// replace). Nothing is created or changed.
int Output_Writable(const std::string& path, bool by_rename);

}  // namespace numkit
