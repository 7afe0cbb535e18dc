#include "modeller/app/system_info.hpp"

#include <cpuid.h>
#include <netdb.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <arpa/inet.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

namespace modeller {
namespace {

struct Feature {
  int bit;
  const char* label;
};

constexpr Feature kLeaf1Ecx[] = {{0, "SSE3"}, {3, "MONITOR/MWAIT"}, {4, "CPL Qualified Debug Store"},
                                 {5, "Virtual Machine Extensions"}, {7, "Enhanced Intel SpeedStep Technology"},
                                 {8, "Thermal Monitor 2"}, {9, "Supplemental Streaming SIMD Extensions 3"},
                                 {10, "L1 Context ID"}, {13, "CMPXCHG16B Instruction"}, {14, "xTPR Update Control"},
                                 {15, "Perf\\Debug Capability MSR"}, {19, "SSE4.1 Extensions"}, {20, "SSE4.2 Extensions"},
                                 {23, "PPOPCNT Instruction"}};
constexpr const char* kLeaf1Edx[32] = {
    "x87 FPU On Chip", "Virtual-8086 Mode Enhancement", "Debugging Extensions", "Page Size Extensions",
    "Time Stamp Counter", "RDMSR and WRMSR Support", "Physical Address Extensions", "Machine Check Exception",
    "CMPXCHG8B Instruction", "APIC On Chip", "Unknown1", "SYSENTER and SYSEXIT", "Memory Type Range Registers",
    "PTE Global Bit", "Machine Check Architecture", "Conditional Move/Compare Instruction", "Page Attribute Table",
    "36-bit Page Size Extension", "Processor Serial Number", "CFLUSH Extension", "Unknown2", "Debug Store",
    "Thermal Monitor and Clock Ctrl", "MMX Technology", "FXSAVE/FXRSTOR", "SSE Extensions", "SSE2 Extensions",
    "Self Snoop", "Multithreading Technology", "Thermal Monitor", "Unknown4", "Pend. Brk. EN."};
constexpr Feature kExt1Ecx[] = {{0, "LAHF/SAHF in 64-bit mode"}, {1, "Core multi-processing legacy mode"},
                                {2, "Secure Virtual Machine"}, {3, "Extended APIC Register Space"}, {4, "AltMovCr8"},
                                {5, "LZCNT instruction"}, {6, "SSE4A (EXTRQ, INSERTQ, MOVNTSD, MOVNTSS)"},
                                {7, "Misaligned SSE mode"}, {8, "PREFETCH and PREFETCHW Instructions"},
                                {12, "SKINIT and DEV support"}};
constexpr Feature kExt1Edx[] = {{11, "SYSCALL/SYSRET in 64-bit mode"}, {20, "Execute Disable Bit"},
                                {22, "Extensions to MMX Instructions"}, {25, "FFXSR"}, {26, "1GB page support"},
                                {27, "RDTSCP instruction"}, {29, "64 bit Technology"}, {30, "3Dnow Ext"},
                                {31, "3Dnow! instructions"}};
constexpr Feature kExtAEdx[] = {{0, "Nested Paging"}, {1, "LBR Visualization"}};
constexpr Feature kExt1AEax[] = {{0, "FP128 optimization"}, {1, "MOVU Optimization"}};

struct Regs {
  unsigned a = 0, b = 0, c = 0, d = 0;
};
Regs Cpuid(unsigned leaf) {
  Regs r;
  __cpuid(leaf, r.a, r.b, r.c, r.d);
  return r;
}

std::string Number(unsigned v) { return std::to_string(v); }

// File systems that hold no data of their own.
const std::set<std::string>& LocalTypes() {
  static const std::set<std::string> types = {"ext2", "ext3", "ext4", "xfs", "btrfs", "zfs", "f2fs", "jfs",
                                              "reiserfs", "vfat", "exfat", "ntfs", "ntfs3", "fuseblk", "hfsplus"};
  return types;
}
const std::set<std::string>& NetworkTypes() {
  static const std::set<std::string> types = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "9p", "ceph",
                                              "glusterfs", "afs"};
  return types;
}

// A mount table field with its octal escapes ("\040" for a blank) undone.
std::string Unescape(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const auto octal = [&field](std::size_t k) { return field[k] >= '0' && field[k] <= '7'; };
    if (field[i] == '\\' && i + 3 < field.size() && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
      out += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

std::map<std::string, std::int64_t> MeminfoKB() {
  std::map<std::string, std::int64_t> values;
  std::ifstream in("/proc/meminfo");
  std::string key;
  std::int64_t kb = 0;
  std::string unit;
  while (in >> key >> kb) {
    std::getline(in, unit);
    if (!key.empty() && key.back() == ':') key.pop_back();
    values[key] = kb;
  }
  return values;
}

std::string OsDisplayName() {
  std::string pretty;
  std::ifstream in("/etc/os-release");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("PRETTY_NAME=", 0) == 0) {
      pretty = line.substr(12);
      if (pretty.size() >= 2 && pretty.front() == '"' && pretty.back() == '"') pretty = pretty.substr(1, pretty.size() - 2);
    }
  struct utsname u {};
  std::string kernel;
  if (::uname(&u) == 0) kernel = std::string(u.sysname) + " " + u.release + " " + u.machine;
  std::string text = pretty.empty() ? kernel : (kernel.empty() ? pretty : pretty + ", " + kernel);
  return text.substr(0, 255);
}

}  // namespace

std::string FormatByteSize(std::int64_t bytes, int decimals) {
  double x = static_cast<double>(bytes);
  int step = 0;
  while (x > 1000) {
    x /= 1024;
    ++step;
  }
  static const char* kUnits[] = {" bytes", " KB", " MB", " GB", " TB"};
  char text[64];
  std::snprintf(text, sizeof text, "%.*f%s", decimals, x, step <= 4 ? kUnits[step] : "");
  return text;
}

std::string DescribeProcessor() {
  std::string t;
  const Regs l0 = Cpuid(0);
  char vendor[13] = {};
  std::memcpy(vendor, &l0.b, 4);
  std::memcpy(vendor + 4, &l0.d, 4);
  std::memcpy(vendor + 8, &l0.c, 4);
  t += "\nCPU String:" + std::string(vendor) + "\n";
  const unsigned highest_ext = Cpuid(0x80000000u).a;
  const bool has_ext = (highest_ext & 0x80000000u) != 0;
  std::vector<std::string> features;
  if (l0.a != 0) {
    const Regs l1 = Cpuid(1);
    const auto line = [&t](const char* label, unsigned v) {
      if (v != 0) t += std::string(label) + Number(v) + "\n";
    };
    line("Stepping ID = ", l1.a & 0xF);
    line("Model = ", (l1.a >> 4) & 0xF);
    line("Family = ", (l1.a >> 8) & 0xF);
    line("Processor Type = ", (l1.a >> 12) & 0x3);
    line("Extended model = ", (l1.a >> 16) & 0xF);
    line("Extended family = ", (l1.a >> 20) & 0xFF);
    line("Brand Index = ", l1.b & 0xFF);
    line("CLFLUSH cache line size = ", ((l1.b >> 8) & 0xFF) * 8);
    if (l1.d & (1u << 28)) line("Logical Processor Count = ", (l1.b >> 16) & 0xFF);
    line("APIC Physical ID = ", (l1.b >> 24) & 0xFF);
    for (const Feature& f : kLeaf1Ecx)
      if (l1.c & (1u << f.bit)) features.push_back(f.label);
    for (int bit = 0; bit < 32; ++bit)
      if (l1.d & (1u << bit)) features.push_back(kLeaf1Edx[bit]);
    const auto ext = [&](unsigned leaf, unsigned Regs::*reg, std::span<const Feature> table) {
      if (!has_ext || highest_ext < leaf) return;
      const Regs r = Cpuid(leaf);
      for (const Feature& f : table)
        if (r.*reg & (1u << f.bit)) features.push_back(f.label);
    };
    ext(0x80000001u, &Regs::c, kExt1Ecx);
    ext(0x80000001u, &Regs::d, kExt1Edx);
    ext(0x8000000Au, &Regs::d, kExtAEdx);
    ext(0x8000001Au, &Regs::a, kExt1AEax);
    if (!features.empty()) {
      t += "\nThe following features are supported:\n";
      for (const std::string& f : features) t += "\t" + f + "\n";
    }
  }
  if (has_ext && highest_ext >= 0x80000004u) {
    char brand[49] = {};
    for (unsigned k = 0; k < 3; ++k) {
      const Regs r = Cpuid(0x80000002u + k);
      std::memcpy(brand + 16 * k, &r, 16);
    }
    t += "\nCPU Brand String: " + std::string(brand) + "\n";
  }
  if (has_ext && highest_ext >= 0x80000006u) {
    const Regs r = Cpuid(0x80000006u);
    t += "Cache Line Size = " + Number(r.c & 0xFF) + "\n";
    t += "L2 Associativity = " + Number((r.c >> 12) & 0xF) + "\n";
    t += "Cache Size = " + Number(r.c >> 16) + "K\n";
  }
  if (has_ext && highest_ext >= 0x80000008u) {
    const Regs r = Cpuid(0x80000008u);
    t += "Physical Address = " + Number(r.a & 0xFF) + "\n";
    t += "Virtual Address = " + Number((r.a >> 8) & 0xFF) + "\n";
  }
  return t;
}

std::vector<DriveStats> DrivesOfMountTable(const std::string& mounts) {
  std::vector<DriveStats> drives;
  std::istringstream lines(mounts);
  std::set<std::string> seen;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string device, point, type;
    if (!(fields >> device >> point >> type)) continue;
    const bool local = LocalTypes().count(type) != 0, network = NetworkTypes().count(type) != 0;
    if (!local && !network) continue;
    point = Unescape(point);
    if (!seen.insert(point).second) continue;
    DriveStats d;
    d.typeName = local ? "Fixed drive" : "Network drive";
    d.name = point;
    struct statvfs s {};
    if (::statvfs(point.c_str(), &s) == 0) {
      d.totalSpace = FormatByteSize(static_cast<std::int64_t>(s.f_blocks) * static_cast<std::int64_t>(s.f_frsize), 2);
      d.freeSpace = FormatByteSize(static_cast<std::int64_t>(s.f_bfree) * static_cast<std::int64_t>(s.f_frsize), 2);
    } else {
      d.totalSpace = d.freeSpace = "0";
    }
    drives.push_back(d);
  }
  return drives;
}

SysInfo SysInfo::Collect() {
  SysInfo s;
  s.processorCount = std::to_string(std::max(1u, std::thread::hardware_concurrency()));
  s.cpuDescription = DescribeProcessor();
  s.osDisplayName = OsDisplayName();
  struct sysinfo si {};
  const auto mem = MeminfoKB();
  if (::sysinfo(&si) == 0) {
    const std::int64_t unit = si.mem_unit;
    const auto kb = [&mem](const char* key) {
      const auto it = mem.find(key);
      return it == mem.end() ? std::int64_t{0} : it->second * 1024;
    };
    s.totalPhysical = FormatByteSize(static_cast<std::int64_t>(si.totalram) * unit, 0);
    s.availablePhysical = FormatByteSize(mem.count("MemAvailable") ? kb("MemAvailable") : static_cast<std::int64_t>(si.freeram) * unit, 2);
    s.totalPageFile = FormatByteSize(static_cast<std::int64_t>(si.totalswap) * unit, 2);
    s.availablePageFile = FormatByteSize(static_cast<std::int64_t>(si.freeswap) * unit, 2);
    s.totalVirtual = FormatByteSize(kb("CommitLimit"), 2);
    s.availableVirtual = FormatByteSize(std::max<std::int64_t>(0, kb("CommitLimit") - kb("Committed_AS")), 2);
  } else {
    for (std::string* t : {&s.totalPhysical, &s.availablePhysical, &s.totalPageFile, &s.availablePageFile,
                           &s.totalVirtual, &s.availableVirtual})
      *t = "Not available";
  }
  struct rlimit files {};
  s.maxSockets = ::getrlimit(RLIMIT_NOFILE, &files) == 0 ? std::to_string(files.rlim_cur) : "Unknown";
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) == 0) {
    s.hostName = host;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host, nullptr, &hints, &found) == 0) {
      for (addrinfo* a = found; a; a = a->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        const void* where = a->ai_family == AF_INET ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr)
                                                    : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr);
        if (::inet_ntop(a->ai_family, where, text, sizeof text)) {
          if (!s.ipAddresses.empty()) s.ipAddresses += ", ";
          s.ipAddresses += text;
        }
      }
      ::freeaddrinfo(found);
    }
  }
  if (s.ipAddresses.empty()) s.ipAddresses = "Unknown";
  if (s.hostName.empty()) s.hostName = "Unknown";
  std::ifstream mounts("/proc/self/mounts");
  std::stringstream all;
  all << mounts.rdbuf();
  s.drives = DrivesOfMountTable(all.str());
  return s;
}

}  // namespace modeller
