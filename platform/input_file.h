// Opening a file beside the program to read it. Only a regular file is
// read: a pipe in its place would block the open or the read for good, a
// device such as /dev/zero would never end, and a folder fails at the first
// read. Each is refused at once with a reason that a report can show.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace kestravo {

class InputFile {
 public:
  explicit InputFile(const std::string& path);

  // The open file, or null when it cannot be read.
  std::FILE* get() const { return file_.get(); }
  explicit operator bool() const { return file_ != nullptr; }
  // When the open itself failed, its errno (ENOENT: there is no such file);
  // 0 when the file was opened, or when something other than a regular file
  // stands at the path.
  int OpenError() const { return openError_; }
  // When the file cannot be read, what is wrong, for a report: the system's
  // words for the open's error, "Is a directory", or that it is a pipe or
  // a device.
  const std::string& Fault() const { return fault_; }
  // The size of the open file in bytes.
  uint64_t Size() const { return size_; }

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
  int openError_ = 0;
  std::string fault_;
  uint64_t size_ = 0;
};

}  // namespace kestravo
