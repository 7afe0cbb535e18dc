#include "modeller/forms/imports/idf_load_state.hpp"

namespace modeller {

void CIdfLoadState::Start(const LoaderFactory& makeLoader, const CIdfFilesState& files, IProgressBar* bar,
                          IYieldControlListener* yield) {
  log_.clear();
  files_.reset();
  advance_ = false;
  if (bar) bar->SetPosition(0);
  com::ComPtr<IIdfModelLoader> loader = makeLoader ? makeLoader() : com::ComPtr<IIdfModelLoader>();
  if (!loader) {
    log_ = std::string(kMsgIdfModuleUnavailable) + "\r\n";
    return;
  }
  CProgressBarAdaptor adaptor(bar, yield);
  adaptor.offset = adaptor.scale = 0.0f;
  IdfLoadReport report = LoadIdfFiles(*loader, files.boardPath, files.LoadOrder(), &adaptor, [&](IdfProgressRange r) {
    adaptor.offset = static_cast<float>(r.start);
    adaptor.scale = static_cast<float>(r.width);
  });
  for (const std::string& line : report.log) log_ += line + "\r\n";
  advance_ = report.advance;
  files_ = std::move(report.files);
}

}  // namespace modeller
