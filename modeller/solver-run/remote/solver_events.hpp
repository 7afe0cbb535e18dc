// The event sink of a remote task: the server's end event becomes the application's end-of-run
// message (32879) with the task's index (the batch item's or the study case's) and the event,
// posted to the window's thread; everything that follows runs there.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "platform/com/unknown.hpp"

namespace modeller::remote {

inline constexpr IID IID_ISolverEvents = {0x5C636BB3, 0x0D60, 0x4DBE, {0xBE, 0x87, 0x90, 0x00, 0x36, 0x7E, 0x5B, 0xC1}};

class ISolverEvents : public IUnknown {
 public:
  virtual HRESULT OnEvent(std::int32_t event) = 0;  // slot 3

 protected:
  ~ISolverEvents() = default;
};

// Posts (message, wparam, lparam) to the window's thread; called from any thread.
using PostMessageFn = std::function<void(int message, std::int32_t wparam, std::int32_t lparam)>;

class CSolverEventsHandler final : public ISolverEvents {
 public:
  // Made with one reference, which the caller owns.
  static CSolverEventsHandler* Create(std::int32_t task_index, PostMessageFn post) {
    return new CSolverEventsHandler(task_index, std::move(post));
  }
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  std::uint32_t AddRef() override { return static_cast<std::uint32_t>(++count_); }
  std::uint32_t Release() override;
  HRESULT OnEvent(std::int32_t event) override;
  std::int32_t TaskIndex() const { return task_index_; }

 private:
  CSolverEventsHandler(std::int32_t task_index, PostMessageFn post) : task_index_(task_index), post_(std::move(post)) {}
  ~CSolverEventsHandler() = default;
  std::atomic<std::int32_t> count_{1};
  std::int32_t task_index_;
  PostMessageFn post_;
};

}  // namespace modeller::remote
