// Timings of the batch queue's form on a long queue: 10,000 items with 200-character paths
// fitted into a narrow list (every row shortened), a state change's refresh during a run, Add of
// 1,000 files and a drop from the top to the bottom. Run by hand; prints milliseconds.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/text/user_prompt.hpp"
#include "modeller/profile/batch_list.hpp"
#include "modeller/forms/batch/batch_proc_dlg_form.hpp"
#include "modeller/forms/batch/batch_queue_commands.hpp"

namespace {

template <class F>
double Millis(const F& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

std::string PathOf(int k) {
  std::string path = "/projects/" + std::to_string(k) + "/";
  while (path.size() < 196) path += "cabinet-";
  path.resize(196);
  return path + ".hcb";
}

}  // namespace

int main() {
  using namespace modeller;
  CBatchList list;
  for (int k = 0; k < 10000; ++k) {
    auto item = std::make_unique<CBatchItem>();
    item->modelFile = PathOf(k);
    list.InsertItem(list.Count(), std::move(item));
  }
  common::ScriptedPrompt prompt;
  const TextMeasure seven = [](std::string_view t) { return static_cast<int>(t.size()) * 7; };
  CBatchProcDlgForm form(list, prompt, seven, seven);
  form.SetWidths(400, 400, 400);
  std::printf("open (fit 10,000 rows): %.1f ms\n", Millis([&] { form.RefreshAll(-1); }));
  list.Item(5000).state = CBatchItem::kRunning;
  list.SetCurrentIndex(5000);
  std::printf("state change refresh: %.1f ms\n", Millis([&] { form.OnUpdate(batch_hints::kStates); }));
  std::vector<std::string> files;
  for (int k = 0; k < 1000; ++k) files.push_back(PathOf(20000 + k));
  prompt.ThenFiles(files);
  std::printf("add 1,000 files: %.1f ms\n", Millis([&] { form.Add(); }));
  list.Item(5000).state = CBatchItem::kWaiting;
  std::printf("drop top to bottom: %.1f ms\n", Millis([&] { form.Drop(0, list.Count()); }));
  return 0;
}
