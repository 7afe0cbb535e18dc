// A solver server as the modeller holds it: `ISolverServer` (an IUnknown whose calls return
// HRESULTs) over one proved connection. Beside the task's calls (RunTask, IsBusy, EndTask,
// GetName) it moves the task folder's files and writes the stop request, which a network share
// did for the platform's servers. An accepted RunTask is followed on a thread of its own until
// the server's end event (or the connection's loss), which goes to the sink once: every event
// of a sink ends its task.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "modeller/solver-run/remote/solver_events.hpp"
#include "platform/com/bstr.hpp"
#include "platform/remote/client.hpp"

namespace modeller::remote {

inline constexpr IID IID_ISolverServer = {0x5D4D0660, 0xD47A, 0x46CA, {0x8E, 0x3C, 0xDE, 0x26, 0xCB, 0x70, 0x84, 0xEE}};

// The event a sink hears when the server went away before the task's end.
inline constexpr std::int32_t kEventServerLost = -1;

class ISolverServer : public IUnknown {
 public:
  // S_OK when the task started and will report through the sink.
  virtual HRESULT RunTask(BSTR program, BSTR input, BSTR output, std::int32_t mode, ISolverEvents* sink) = 0;
  virtual HRESULT IsBusy(std::int32_t* busy) = 0;
  virtual HRESULT EndTask() = 0;
  virtual HRESULT GetName(BSTR* name) = 0;
  // Reserves the server for this connection (others then see it busy).
  virtual HRESULT Acquire() = 0;
  virtual HRESULT PutFile(const std::string& local_path, const std::string& name) = 0;
  // S_OK with `exists` false when the task folder has no such file.
  virtual HRESULT GetFile(const std::string& name, const std::string& local_path, bool* exists) = 0;
  // Stop at the end of this pass: the server writes "TFT" or "TFF" into the task's "stop.dat",
  // the heat equation kept as the solver last reported it.
  virtual HRESULT Stop() = 0;
  // From any thread, waiting for nothing: the connection broken, so that a transfer in flight
  // fails at once; the server then ends the task and frees itself. Every later call fails.
  virtual void Cancel() = 0;

 protected:
  ~ISolverServer() = default;
};

// The server object over a proved client; one reference owned by the caller.
ISolverServer* CreateRemoteSolverServer(std::unique_ptr<platform::remote::Client> client);

}  // namespace modeller::remote
