// The support package of a saved project ("<title>-support.zip"): the project copy a run
// starts from, the run's "output.dat" (numbered copies kept side by side after restarts) and
// the application log, which grows from one program run to the next. It is kept in the
// profile's folder, one folder a project, and put beside the project only when the user asks
// for it (the Support command): nothing is written beside a project that was only opened. The
// log is put together in the application's temporary folder.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/solver-run/control/run_services.hpp"

namespace modeller {

class SupportPackage : public ISupportPackage {
 public:
  // `project`: the open project, or none; `temp_folder` and `kept_folder` (where the packages
  // are kept between program runs) end with a separator; `write_report` writes the system
  // report to the path given (once a program run).
  SupportPackage(CAppContext& app, std::function<CKelviaDoc*()> project, std::string temp_folder,
                 std::function<bool(const std::string&)> write_report = nullptr, std::string kept_folder = {})
      : app_(app),
        project_(std::move(project)),
        temp_folder_(std::move(temp_folder)),
        kept_folder_(kept_folder.empty() ? temp_folder_ + "support/" : std::move(kept_folder)),
        write_report_(std::move(write_report)) {}

  // For the open project: the file, then the log.
  void PrepareSupportPackage(const std::string& file, bool keep_earlier) override;
  // Adds the log (the package's earlier log with the lines logged since) and the system report
  // "support.csi"; also when a project closes.
  void AddSupportReport(CKelviaDoc& doc);
  // One file into the package: replacing its entry, or beside it under "-2", "-3", ... before
  // its extension (the numbered copy stays on disk beside the file).
  void ZipModelForSupport(CKelviaDoc& doc, const std::string& file, bool keep_earlier);

  // Where the project's package is kept: "<kept folder>/<a folder for the project's
  // folder>/<title>-support.zip"; empty for a project never saved.
  std::string PackagePath(const CKelviaDoc& doc) const;
  // The Support command: the log and the system report added, then the package copied beside
  // the project ("<folder>/<title>-support.zip"); where that folder takes no file, the kept
  // package itself. The path the user finds it at; none for a project never saved or when no
  // package could be written.
  std::optional<std::string> PlaceBesideProject(CKelviaDoc& doc);
  // After a crash (at the next start): the packages kept for the projects of `folder`, where
  // the crash report's copy went, put beside them. The paths written.
  std::vector<std::string> PlaceAfterCrash(const std::string& folder);

 private:
  CAppContext& app_;
  std::function<CKelviaDoc*()> project_;
  std::string temp_folder_;
  std::string kept_folder_;
  std::function<bool(const std::string&)> write_report_;
  std::size_t logged_ = 0;  // the application log's length at the last addition
};

}  // namespace modeller
