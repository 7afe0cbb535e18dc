#include "modeller/solver-run/remote/solver_server.hpp"

#include <atomic>
#include <mutex>
#include <thread>

#include "modeller/solver-run/remote/remote_results.hpp"
#include "platform/com/narrow_text.hpp"

namespace modeller::remote {

namespace {

using namespace std::chrono_literals;

class CRemoteSolverServer final : public ISolverServer {
 public:
  explicit CRemoteSolverServer(std::unique_ptr<platform::remote::Client> client) : client_(std::move(client)) {}

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_ISolverServer) {
      *ppv = static_cast<ISolverServer*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  std::uint32_t AddRef() override { return static_cast<std::uint32_t>(++count_); }
  std::uint32_t Release() override {
    const std::int32_t left = --count_;
    if (left == 0) delete this;
    return static_cast<std::uint32_t>(left);
  }

  HRESULT RunTask(BSTR program, BSTR input, BSTR output, std::int32_t mode, ISolverEvents* sink) override {
    if (sink == nullptr) return E_POINTER;
    // The server runs only its own solver on the fixed files: anything else is not asked for.
    if (com::Utf8FromBstr(program) != platform::remote::kTaskProgram ||
        com::Utf8FromBstr(input) != platform::remote::kTaskInput ||
        com::Utf8FromBstr(output) != platform::remote::kTaskOutput || mode != 1)
      return E_INVALIDARG;
    if (follower_.joinable()) return HresultOfRefusal(platform::remote::Refusal::kBusy);
    std::lock_guard lock(mutex_);
    if (!client_->RunTask()) return Failure();
    sink->AddRef();
    stop_following_ = false;
    follower_ = std::thread([this, sink] { Follow(sink); });
    return S_OK;
  }

  HRESULT IsBusy(std::int32_t* busy) override {
    if (busy == nullptr) return E_POINTER;
    std::lock_guard lock(mutex_);
    bool state = false;
    if (!client_->IsBusy(state)) return Failure();
    *busy = state ? 1 : 0;
    return S_OK;
  }

  HRESULT EndTask() override {
    StopFollowing();
    std::lock_guard lock(mutex_);
    return client_->EndTask() ? S_OK : Failure();
  }

  HRESULT GetName(BSTR* name) override {
    if (name == nullptr) return E_POINTER;
    std::lock_guard lock(mutex_);
    std::string text;
    if (!client_->GetName(text)) return Failure();
    *name = com::BstrFromNarrow(text);
    return S_OK;
  }

  HRESULT Acquire() override {
    std::lock_guard lock(mutex_);
    return client_->Acquire() ? S_OK : Failure();
  }

  HRESULT PutFile(const std::string& local_path, const std::string& name) override {
    std::lock_guard lock(mutex_);
    return client_->PutFile(name, local_path) ? S_OK : Failure();
  }

  HRESULT GetFile(const std::string& name, const std::string& local_path, bool* exists) override {
    if (exists == nullptr) return E_POINTER;
    std::lock_guard lock(mutex_);
    return client_->GetFile(name, local_path, *exists) ? S_OK : Failure();
  }

  HRESULT Stop() override {
    std::lock_guard lock(mutex_);
    return client_->Stop() ? S_OK : Failure();
  }

  void Cancel() override {
    // Not under the lock: the call in flight holds it.
    stop_following_ = true;
    client_->Cancel();
  }

 private:
  ~CRemoteSolverServer() { StopFollowing(); }

  // The result of the client's last failure.
  HRESULT Failure() const {
    for (const platform::remote::RefusalRow& row : platform::remote::kRefusals)
      if (client_->Error() == row.text) return HresultOfRefusal(row.code);
    return RG_E_NOT_A_SERVER;
  }

  void Follow(ISolverEvents* sink) {
    std::optional<std::int32_t> event;
    while (!stop_following_ && !event) {
      {
        std::lock_guard lock(mutex_);
        if (const auto got = client_->WaitEvent(50ms)) {
          event = static_cast<std::int32_t>(*got);
        } else if (!client_->Open()) {
          event = kEventServerLost;
        }
      }
      // Between the waits the window's thread may ask (Stop, a file).
      if (!event) std::this_thread::sleep_for(2ms);
    }
    if (event) sink->OnEvent(*event);
    sink->Release();
  }

  void StopFollowing() {
    stop_following_ = true;
    if (follower_.joinable() && follower_.get_id() != std::this_thread::get_id()) follower_.join();
  }

  std::atomic<std::int32_t> count_{1};
  std::unique_ptr<platform::remote::Client> client_;
  std::mutex mutex_;
  std::thread follower_;
  std::atomic<bool> stop_following_{false};
};

}  // namespace

ISolverServer* CreateRemoteSolverServer(std::unique_ptr<platform::remote::Client> client) {
  return new CRemoteSolverServer(std::move(client));
}

}  // namespace modeller::remote
