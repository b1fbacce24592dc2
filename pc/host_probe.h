#pragma once
// What the installation check asks of the host, without creating, changing
// or locking a file: whether a DOS name is there (found as DOS finds it, in
// any case), what it is, and what the user running the check may do with it
// (the effective user and groups, as the door will run).
#include <string>
#include <string_view>

struct HostProbe {
  std::string path;  // absolute host path
  bool exists = false, isDirectory = false;
  bool readable = false, writable = false;
  // The folder the name is in: there, and whether new files can be made there.
  std::string folder;
  bool folderExists = false, folderWritable = false;
};

HostProbe HostProbeName(std::string_view dosName);
// The whole file, read-only; false when it cannot be read.
bool HostReadWholeFile(std::string_view dosName, std::string& bytes);
// Whether a host device path can be opened for reading and writing.
bool HostDeviceUsable(const std::string& path, std::string& reason);
// One line of a report on standard output.
void HostPrintLine(std::string_view line);
