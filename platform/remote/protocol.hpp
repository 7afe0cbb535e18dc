// What the modeller and the solver server say to each other: the kinds of frame, the refusals
// with their texts, the plain file names a task folder may hold, and the limits both sides keep.
// One connection: the server greets (version and nonce), the client proves the key, the server
// proves it back; only then are requests answered, each with one answer (a file with several).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::remote {

inline constexpr std::string_view kMagic = "RGAT";
inline constexpr std::uint32_t kProtocolVersion = 1;
inline constexpr int kDefaultPort = 47010;
inline constexpr std::size_t kMaxFileNameLength = 64;
inline constexpr std::size_t kMaxTextLength = 4096;  // a name, a refusal's text

enum class Kind : std::uint8_t {
  // server to client
  kGreeting = 1,     // magic, version u32, nonce (32 bytes)
  kServerProof = 3,  // mac (32 bytes)
  kOk = 4,           // (empty)
  kRefusal = 5,      // code u32, text
  kName = 6,         // text
  kBusyState = 7,    // u32: non-zero when a task runs or the server is reserved
  kFileStart = 8,    // u32 exists, u64 size; then kFileData pieces of that many bytes in all
  kEvent = 10,       // u32: the task's end (0 the program ended with status 0)
  // both ways
  kFileData = 9,  // raw bytes
  // client to server
  kProof = 2,       // magic, version u32, nonce (32 bytes), mac (32 bytes)
  kGetName = 20,    //
  kIsBusy = 21,     //
  kAcquire = 22,    // reserve the server for this connection: kOk or "busy"
  kPutFile = 23,    // name, u64 size; then kFileData pieces; kOk once written
  kRunTask = 24,    // program, input, output, u32 mode: kOk, and a kEvent at the end
  kStop = 25,       // "TFF" into the task's "stop.dat": kOk
  kGetFile = 26,    // name: kFileStart and pieces
  kEndTask = 27,    // the task ended or given up; its folder removed; the server free: kOk
};

enum class Refusal : std::uint32_t {
  kNotAuthenticated = 1,
  kUnsupportedVersion = 2,
  kFrameTooLarge = 3,
  kBadFileName = 4,
  kNoRoom = 5,
  kProgramNotAllowed = 6,
  kBusy = 7,
  kUnknownRequest = 8,
  kTaskNotStarted = 9,
  kBadRunFileList = 10,
};

struct RefusalRow {
  Refusal code;
  std::string_view text;
  bool closes;  // a protocol fault: the connection closes after the refusal
};

inline constexpr RefusalRow kRefusals[] = {
    {Refusal::kNotAuthenticated, "not authenticated", true},
    {Refusal::kUnsupportedVersion, "unsupported protocol version", true},
    {Refusal::kFrameTooLarge, "frame too large", true},
    {Refusal::kBadFileName, "bad file name", true},
    {Refusal::kNoRoom, "no room for the file", false},
    {Refusal::kProgramNotAllowed, "program not allowed", true},
    {Refusal::kBusy, "busy", false},
    {Refusal::kUnknownRequest, "unknown request", true},
    {Refusal::kTaskNotStarted, "the task could not start", false},
    {Refusal::kBadRunFileList, "the run-file list names a file outside the task folder", false},
};

// The row of a code; nothing for a code no server sends.
std::optional<RefusalRow> RefusalOf(std::uint32_t code);
std::string_view RefusalText(Refusal code);

// A plain name inside a task folder: 1 to 64 letters, digits, ".", "_", "-", not starting with a
// dot (no "..", no hidden names, nothing that leaves the folder).
bool IsPlainFileName(std::string_view name);

// The only task a server runs: the solver under its fixed name, the fixed input and output.
inline constexpr std::string_view kTaskProgram = "solver.exe";
inline constexpr std::string_view kTaskInput = "batch.dat";
inline constexpr std::string_view kTaskOutput = "output.dat";
inline constexpr std::uint32_t kTaskMode = 1;

// "\\host" or "\\host:port" as the user's lists hold a server; nothing for any other text.
struct ServerAddress {
  std::string host;
  int port = kDefaultPort;
};
std::optional<ServerAddress> ParseServerName(std::string_view name, int default_port = kDefaultPort);

}  // namespace platform::remote
