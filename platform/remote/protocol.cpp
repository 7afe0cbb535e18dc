#include "platform/remote/protocol.hpp"

#include <cctype>

namespace platform::remote {

std::optional<RefusalRow> RefusalOf(std::uint32_t code) {
  for (const RefusalRow& row : kRefusals)
    if (static_cast<std::uint32_t>(row.code) == code) return row;
  return std::nullopt;
}

std::string_view RefusalText(Refusal code) { return RefusalOf(static_cast<std::uint32_t>(code))->text; }

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > kMaxFileNameLength || name.front() == '.') return false;
  for (char c : name) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                         c == '.' || c == '_' || c == '-';
    if (!allowed) return false;
  }
  return true;
}

std::optional<ServerAddress> ParseServerName(std::string_view name, int default_port) {
  if (name.substr(0, 2) != "\\\\") return std::nullopt;
  name.remove_prefix(2);
  ServerAddress address;
  address.port = default_port;
  const auto colon = name.find(':');
  std::string_view host = name.substr(0, colon);
  if (colon != std::string_view::npos) {
    const std::string_view digits = name.substr(colon + 1);
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    int port = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) return std::nullopt;
    address.port = port;
  }
  if (host.empty() || host.size() > 253) return std::nullopt;
  for (char c : host)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')) return std::nullopt;
  address.host = std::string(host);
  return address;
}

}  // namespace platform::remote
