// Facts about the machine for the system report, each kept as ready text: processor (CPUID),
// operating system (os-release and the kernel), memory (physical, swap as the page file, the
// commit limit as virtual memory), the host's name and addresses, and the mounted local and
// network file systems with their sizes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace modeller {

// Divides by 1024 while above 1000: " bytes", " KB", " MB", " GB", " TB", then no unit.
std::string FormatByteSize(std::int64_t bytes, int decimals);

struct DriveStats {
  std::string typeName = "Unknown";  // "Fixed drive" or "Network drive"
  std::string name;                  // the mount point
  std::string totalSpace, freeSpace;
};

struct SysInfo {
  std::string cpuDescription;  // begins with a line end
  std::string processorCount;
  std::string osDisplayName;
  // Total and available physical memory, page file (swap), virtual memory (commit limit).
  std::string totalPhysical, availablePhysical, totalPageFile, availablePageFile, totalVirtual, availableVirtual;
  // The socket library's version texts have no counterpart here: "Unknown".
  std::string version = "Unknown", highestVersion = "Unknown", description = "Unknown", systemStatus = "Unknown";
  std::string maxSockets;  // the open-file limit
  std::string ipAddresses, hostName, maxUdpDatagram = "Unknown";
  std::vector<DriveStats> drives;

  static SysInfo Collect();
};

// The CPU description from CPUID leaves as the report lists them.
std::string DescribeProcessor();
// The local ("Fixed drive") and network ("Network drive") file systems of a mount table's text
// (the form of /proc/self/mounts), sizes by statvfs; pseudo file systems are left out.
std::vector<DriveStats> DrivesOfMountTable(const std::string& mounts);

}  // namespace modeller
