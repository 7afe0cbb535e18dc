// The files an IDF import loads: the library files in the order they were added, then the board
// file; every library component filed under its key, the first definition of a key kept. Each
// placed instance is matched to a component by key, exactly (byte-wise, case-sensitive).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "modeller/imports/idf-board/idf_calls.hpp"

namespace modeller {

// The import's log lines, as they stand.
inline constexpr const char* kMsgIdfModuleUnavailable = "Unable to initialize IDF import module.";
inline constexpr const char* kMsgIdfFilesLoaded = "Files were successfully loaded.";
inline constexpr const char* kMsgIdfUndefinedComponent = "Undefined component: %s - ignored.";
inline constexpr const char* kMsgIdfNoPartNumber = "Component without a part number: %s - ignored.";
inline constexpr const char* kMsgIdfBoardNotLoaded = "Unable to load IDF board file.";
inline constexpr const char* kMsgIdfLibraryNotLoaded = "Unable to load IDF components library file.";
// Said after either when the file ends inside a section.
inline constexpr const char* kMsgIdfCutShort =
    "The file ends inside a section, before its end line: it was cut short.";

// "part number;package name".
std::string MakeComponentKey(const std::string& partNumber, const std::string& packageName);

struct IdfLoadedFiles {
  com::ComPtr<IIdfBoard> loadedBoard;
  std::map<std::string, com::ComPtr<IIdfComponent>> componentsByKey;

  // The library component of a placed instance, or none.
  com::ComPtr<IIdfComponent> MatchInstance(IIdfCompRef& instance) const;
};

// Where the bar stands while a file loads: the module's fraction x shows as start + x * width.
struct IdfProgressRange {
  double start = 0.0, width = 0.0;
};

struct IdfLoadReport {
  std::optional<IdfLoadedFiles> files;  // none when a file failed
  std::vector<std::string> log;
  bool advance = false;  // every instance matched: the wizard may go on by itself
};

// Loads through `loader`; `setRange` (may be empty) is told each file's share of the bar before
// the file is loaded: the libraries share the first half, the board the second.
IdfLoadReport LoadIdfFiles(IIdfModelLoader& loader, const std::string& boardPath,
                           const std::vector<std::string>& libraryPaths, IProgressListener* progress,
                           const std::function<void(IdfProgressRange)>& setRange = {});

}  // namespace modeller
