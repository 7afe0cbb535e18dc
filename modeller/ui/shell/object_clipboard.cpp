#include "modeller/ui/shell/object_clipboard.hpp"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <memory>

#include "platform/gui/open_request.hpp"

namespace modeller::ui {
namespace {

const wxDataFormat& Format() {
  static const wxDataFormat format(kObjectClipboardFormat);
  return format;
}

bool Put(const std::vector<std::uint8_t>& block) {
  wxClipboardLocker lock;
  if (!lock) return false;
  auto* data = new wxCustomDataObject(Format());
  data->SetData(block.size(), block.data());
  return wxTheClipboard->SetData(data);
}

std::optional<std::vector<std::uint8_t>> Take() {
  wxClipboardLocker lock;
  if (!lock || !wxTheClipboard->IsSupported(Format())) return std::nullopt;
  wxCustomDataObject data(Format());
  if (!wxTheClipboard->GetData(data) || data.GetSize() == 0 || data.GetSize() > kMaxClipboardBlock) return std::nullopt;
  const auto* bytes = static_cast<const std::uint8_t*>(data.GetData());
  return std::vector<std::uint8_t>(bytes, bytes + data.GetSize());
}

}  // namespace

void UseDesktopClipboard(ObjectClipboard& clipboard, wxEvtHandler& owner,
                         std::function<std::filesystem::path()> own_socket) {
  // The Paste rule asks at every update: the desktop is asked at most once a second, and a
  // block this modeller put there counts at once.
  struct Seen {
    std::chrono::steady_clock::time_point last{};
    bool held = false;
  };
  auto seen = std::make_shared<Seen>();
  clipboard.put = [seen](const std::vector<std::uint8_t>& block) {
    seen->held = Put(block);
    seen->last = std::chrono::steady_clock::now();
    return seen->held;
  };
  clipboard.take = Take;
  // Asked without waiting: the desktop's answer comes back as an event (a waiting question
  // inside an update pass would spin the toolkit's loop).
  owner.Bind(wxEVT_CLIPBOARD_CHANGED, [seen](wxClipboardEvent& e) { seen->held = e.SupportsFormat(Format()); });
  clipboard.holds = [seen, &owner] {
    const auto now = std::chrono::steady_clock::now();
    if (now - seen->last >= std::chrono::seconds(1)) {
      seen->last = now;
      wxTheClipboard->IsSupportedAsync(&owner);
    }
    return seen->held;
  };
  clipboard.announce = [&clipboard, &owner, own_socket = std::move(own_socket)] {
    const std::filesystem::path own = own_socket ? own_socket() : std::filesystem::path();
    for (const std::filesystem::path& socket : gui::FindRunning(kModellerService))
      if (socket != own) gui::SendCommand(socket, gui::kCopiedNotice);
    // This modeller hears its own notice too, after the copy recorded its source.
    owner.CallAfter([&clipboard] { clipboard.source = nullptr; });
  };
}

}  // namespace modeller::ui
