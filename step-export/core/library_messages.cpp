#include "core/library_messages.hpp"

#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>

namespace meshford {

void quiet_library_messages() noexcept {
  try {
    Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream));
  } catch (...) {
    // Keeping the printer only costs noise on standard output.
  }
}

}  // namespace meshford
