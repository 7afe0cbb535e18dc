#include "modeller/solver-run/remote/task_results.hpp"

#include <filesystem>
#include <system_error>

#include "modeller/solver-run/remote/remote_results.hpp"

namespace modeller::remote {

namespace fs = std::filesystem;

TaskResults DownloadTaskResults(ISolverServer& server, const std::string& folder, const std::vector<ResultFile>& wanted) {
  TaskResults results;
  for (const ResultFile& file : wanted) {
    const std::string local = folder + file.name;
    bool exists = false;
    const HRESULT hr = server.GetFile(file.name, local, &exists);
    if (hr != S_OK) {
      results.failure = HresultText(hr);
      results.moves.clear();
      return results;
    }
    if (exists && !file.to.empty() && file.to != local) results.moves.emplace_back(local, file.to);
  }
  return results;
}

std::string MoveTaskResults(const std::vector<std::pair<std::string, std::string>>& moves) {
  for (const auto& [from, to] : moves) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) continue;
    // Another file system: a copy beside the place renamed into it, then the download goes.
    if (ec == std::errc::cross_device_link) {
      ec.clear();
      const std::string beside = to + ".part";
      fs::copy_file(from, beside, fs::copy_options::overwrite_existing, ec);
      if (!ec) fs::rename(beside, to, ec);
      if (!ec) {
        fs::remove(from, ec);
        continue;
      }
      std::error_code ignored;
      fs::remove(beside, ignored);
    }
    return "cannot move " + from + " to " + to + ": " + ec.message();
  }
  return {};
}

}  // namespace modeller::remote
