#include "modeller/document/app/app_context.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "common/files/file_ops.hpp"
#include "modeller/document/app/model_services.hpp"

namespace modeller {

std::string FormatVersion(std::uint32_t version) {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%02d.%04d", static_cast<int>(version >> 24), static_cast<int>((version >> 16) & 0xFF),
                static_cast<int>(version & 0xFFFF));
  return text;
}

CAppContext::CAppContext() : services_(std::make_unique<ModelServices>()), prompt_(&default_prompt_) {
  units_.SetDefaults();
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/modeller-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("Cannot create the temporary folder " + pattern);
  temp_folder_ = pattern + "/";
}

CAppContext::~CAppContext() { common::DeleteFolderTree(temp_folder_.substr(0, temp_folder_.size() - 1)); }

void CAppContext::AppendLog(const std::string& text) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  log_ += stamp;
  log_ += '\t';
  log_ += text;
  log_ += '\n';
}

std::uint32_t CAppContext::TickCount() const {
  if (clock_) return clock_();
  using namespace std::chrono;
  return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace modeller
