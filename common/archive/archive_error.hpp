// Archive errors: every failure while reading or writing an archive is one exception that
// carries a cause number (stored in logs and shown by callers) and the archive's file name.
#pragma once

#include <stdexcept>
#include <string>

namespace common {

enum class ArchiveCause : int {
  Generic = 1,
  ReadOnly = 2,   // a write on a loading archive
  EndOfFile = 3,  // the data ended early
  WriteOnly = 4,  // a read on a storing archive
  BadIndex = 5,   // an object or class number past the map, or naming the wrong kind of entry
  BadClass = 6,   // unknown class, a class not derived from the expected one, or no factory
  BadSchema = 7,  // a stored schema the class cannot read
};

class ArchiveError : public std::runtime_error {
 public:
  ArchiveError(ArchiveCause cause, const std::string& file_name, const std::string& detail = {},
               const std::string& object = {});
  ArchiveCause cause() const { return cause_; }
  const std::string& fileName() const { return file_name_; }
  // What failed, without the cause's text or the file: the words a user is shown.
  const std::string& detail() const { return detail_; }
  // The named object whose record failed (the innermost that names itself), empty before one did.
  const std::string& object() const { return object_; }
  // The same failure told as that object's.
  ArchiveError WithObject(const std::string& name) const { return ArchiveError(cause_, file_name_, detail_, name); }

 private:
  ArchiveCause cause_;
  std::string file_name_;
  std::string detail_;
  std::string object_;
};

// The words of a failed read for a message: the object it names, then what failed.
std::string RefusalText(const ArchiveError& error);

// Runs the read of a named object's parts: a failure not yet told as an object's (the innermost
// that has a name) is told as `name`'s.
template <class Read>
decltype(auto) ReadAsObject(const std::string& name, Read&& read) {
  try {
    return read();
  } catch (const ArchiveError& e) {
    if (!e.object().empty()) throw;
    throw e.WithObject(name);
  }
}

[[noreturn]] void ThrowArchiveError(ArchiveCause cause, const std::string& file_name,
                                    const std::string& detail = {});

}  // namespace common
