#include "modeller/app/step_conversion.hpp"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <algorithm>
#include <cctype>
#include <set>
#include <thread>
#include <vector>

#include "modeller/imports/stl/stl_import_data.hpp"
#include "step-export/library/meshford.h"

namespace modeller {
namespace {

// What the worker shares with the caller's thread: the queue of finished bodies and the end.
struct Conversion {
  std::string stlPath, baseName;
  const std::atomic<bool>* cancel = nullptr;
  std::int32_t counter = 0;  // the worker's only
  MeshfordTextFn partName = nullptr;  // null for a module that names no part
  std::set<std::string> names;        // the worker's only
  std::mutex lock;
  std::condition_variable ready;
  std::deque<std::unique_ptr<CStlObject>> queue;
  bool finished = false;
};

void OnPartWritten(void* context) {
  auto* c = static_cast<Conversion*>(context);
  CStlImportData data;
  if (data.ReadFile(c->stlPath)) {
    auto body = std::make_unique<CStlObject>();
    data.CopyToObject(*body);
    // The part's product name, as the file gives it; "<file>-<n>" without one, or for the next
    // part of a product already named.
    std::string product;
    if (c->partName != nullptr) {
      std::vector<char> text(256);
      const std::int32_t length = c->partName(text.data(), static_cast<std::int32_t>(text.size()));
      product.assign(text.data(), static_cast<std::size_t>(std::clamp<std::int32_t>(length, 0, 255)));
    }
    body->name =
        !product.empty() && c->names.insert(product).second ? product : c->baseName + "-" + std::to_string(c->counter);
    body->farthest.file = c->baseName;  // a refusal names the STEP file, not the part's scratch copy
    std::lock_guard<std::mutex> guard(c->lock);
    c->queue.push_back(std::move(body));
    c->ready.notify_one();
  }
  ++c->counter;
}

bool OnCancelAsked(void* context) { return static_cast<Conversion*>(context)->cancel->load(); }


}  // namespace

std::string StepUnreadableText(const std::string& stepPath, const std::string& why) {
  std::string text = kStepUnreadableFormat;
  text.replace(text.find("%s"), 2, std::filesystem::path(stepPath).filename().string());
  if (!why.empty()) {
    std::string said = why;
    said[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(said[0])));
    text += " " + said + (said.back() == '.' ? "" : ".");
  }
  return text;
}

StepConversionResult ConvertStepFile(const CMeshfordModule& module, const std::string& stepPath,
                                     const std::string& tempFolder, const std::atomic<bool>& cancel,
                                     const std::function<void(std::unique_ptr<CStlObject>)>& onPart,
                                     const std::function<void()>& idle, std::string* why) {
  const auto meshford = module.Find<MeshfordFn>("Meshford");
  if (meshford == nullptr) return StepConversionResult::kNoModule;
  Conversion c;
  c.stlPath = (std::filesystem::path(tempFolder) / "STLTEMP.STL").string();
  c.baseName = std::filesystem::path(stepPath).filename().string();
  c.cancel = &cancel;
  c.partName = module.Find<MeshfordTextFn>("MeshfordPartName");
  const auto lastFailure = module.Find<MeshfordTextFn>("MeshfordLastFailure");
  int result = 0;
  std::string failure;
  std::thread worker([&] {
    std::int32_t parts = 0;
    result = meshford(stepPath.c_str(), c.stlPath.c_str(), OnPartWritten, OnCancelAsked, &c, &parts);
    if (lastFailure != nullptr) {
      std::vector<char> text(1024);
      const std::int32_t length = lastFailure(text.data(), static_cast<std::int32_t>(text.size()));
      failure.assign(text.data(), static_cast<std::size_t>(std::clamp<std::int32_t>(length, 0, 1023)));
    }
    std::lock_guard<std::mutex> guard(c.lock);
    c.finished = true;
    c.ready.notify_one();
  });
  for (;;) {
    std::unique_ptr<CStlObject> body;
    bool done = false;
    {
      std::unique_lock<std::mutex> guard(c.lock);
      c.ready.wait_for(guard, std::chrono::milliseconds(50), [&] { return c.finished || !c.queue.empty(); });
      if (!c.queue.empty()) {
        body = std::move(c.queue.front());
        c.queue.pop_front();
      } else {
        done = c.finished;
      }
    }
    if (body) {
      onPart(std::move(body));
      continue;
    }
    if (done) break;
    if (idle) idle();
  }
  worker.join();
  std::error_code ignored;
  std::filesystem::remove(c.stlPath, ignored);
  if (why != nullptr) *why = failure;
  if (result == 0 || result == 2 || result == 3) return StepConversionResult::kUnreadable;
  return result == 4 ? StepConversionResult::kCancelled : StepConversionResult::kConverted;
}

}  // namespace modeller
