#include "modeller/imports/idf-board/idf_loaded_files.hpp"

#include <cstdio>

#include "platform/com/narrow_text.hpp"

namespace modeller {
namespace {

com::Bstr PathBstr(const std::string& path) { return com::Bstr(com::BstrFromUtf16(com::DecodeNarrowText(path))); }

std::string Formatted(const char* format, const std::string& value) {
  std::string out(format);
  const auto at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, value);
  return out;
}

void LoadLibraries(IIdfModelLoader& loader, const std::vector<std::string>& paths, IProgressListener* progress,
                   const std::function<void(IdfProgressRange)>& setRange, IdfProgressRange& range,
                   IdfLoadedFiles& files) {
  for (const std::string& path : paths) {
    range = {range.start + range.width, 0.5 / static_cast<double>(paths.size())};
    if (setRange) setRange(range);
    IIdfLibrary* raw = nullptr;
    const HRESULT hr = loader.LoadLibraryFile(PathBstr(path).Get(), progress, &raw);
    com::ComPtr<IIdfLibrary> library = NeedIdf(hr, raw);
    IEnumIdfComponent* rawEnum = nullptr;
    const HRESULT he = library->GetComponents(&rawEnum);
    for (auto& component : IdfList(he, rawEnum)) {
      const std::string key = MakeComponentKey(IdfText(component.Get(), &IIdfComponent::GetPartNumber),
                                               IdfText(component.Get(), &IIdfComponent::GetPackageName));
      files.componentsByKey.try_emplace(key, std::move(component));  // the first definition wins
    }
  }
}

void LoadBoard(IIdfModelLoader& loader, const std::string& path, IProgressListener* progress,
               const std::function<void(IdfProgressRange)>& setRange, IdfProgressRange& range, IdfLoadReport& report) {
  range = {range.start + range.width, 0.5};
  if (setRange) setRange(range);
  IIdfBoard* raw = nullptr;
  const HRESULT hr = loader.LoadBoardFile(PathBstr(path).Get(), progress, &raw);
  report.files->loadedBoard = NeedIdf(hr, raw);
  IEnumIdfInstance* rawEnum = nullptr;
  const HRESULT he = report.files->loadedBoard->GetInstances(&rawEnum);
  for (auto& instance : IdfList(he, rawEnum)) {
    if (report.files->MatchInstance(*instance)) continue;
    const std::string designator = IdfText(instance.Get(), &IIdfCompRef::GetRefDesignator);
    // An instance without a part number can match no library part: say so rather than call
    // it undefined.
    const bool noPartNumber = IdfText(instance.Get(), &IIdfCompRef::GetPartNumber).empty();
    report.log.push_back(Formatted(noPartNumber ? kMsgIdfNoPartNumber : kMsgIdfUndefinedComponent, designator));
    report.advance = false;
  }
}

}  // namespace

std::string MakeComponentKey(const std::string& partNumber, const std::string& packageName) {
  return partNumber + ";" + packageName;
}

com::ComPtr<IIdfComponent> IdfLoadedFiles::MatchInstance(IIdfCompRef& instance) const {
  const std::string key = MakeComponentKey(IdfText(&instance, &IIdfCompRef::GetPartNumber),
                                           IdfText(&instance, &IIdfCompRef::GetPackageName));
  const auto found = componentsByKey.find(key);
  if (found == componentsByKey.end()) return {};
  found->second->AddRef();
  return com::ComPtr<IIdfComponent>(found->second.Get());
}

IdfLoadReport LoadIdfFiles(IIdfModelLoader& loader, const std::string& boardPath,
                           const std::vector<std::string>& libraryPaths, IProgressListener* progress,
                           const std::function<void(IdfProgressRange)>& setRange) {
  IdfLoadReport report;
  report.files.emplace();
  report.advance = true;
  IdfProgressRange range;
  try {
    LoadLibraries(loader, libraryPaths, progress, setRange, range, *report.files);
  } catch (const IdfCallError& e) {
    report.log.push_back(e.result == IDF_E_FILE_CUT_SHORT ? std::string(kMsgIdfLibraryNotLoaded) + " " + kMsgIdfCutShort
                                                          : kMsgIdfLibraryNotLoaded);
    report.files.reset();
    report.advance = false;
    return report;
  }
  try {
    LoadBoard(loader, boardPath, progress, setRange, range, report);
  } catch (const IdfCallError& e) {
    report.log.push_back(e.result == IDF_E_FILE_CUT_SHORT ? std::string(kMsgIdfBoardNotLoaded) + " " + kMsgIdfCutShort
                                                          : kMsgIdfBoardNotLoaded);
    report.files.reset();
    report.advance = false;
    return report;
  }
  report.log.push_back(kMsgIdfFilesLoaded);
  return report;
}

}  // namespace modeller
