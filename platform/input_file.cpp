#include "platform/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kestravo {

InputFile::InputFile(const std::string& path) {
  // Not waiting for a writer: a pipe opens at once and is then refused.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    openError_ = errno;
    fault_ = std::strerror(openError_);
    return;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    fault_ = std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    fault_ = std::strerror(EISDIR);
  } else if (!S_ISREG(st.st_mode)) {
    fault_ = "it is not a regular file but a pipe, socket or device";
  }
  if (!fault_.empty()) {
    ::close(fd);
    return;
  }
  // A regular file never blocks; the reads go through the C library's buffer.
  (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file_.reset(::fdopen(fd, "rb"));
  if (!file_) {
    fault_ = std::strerror(errno);
    ::close(fd);
    return;
  }
  size_ = static_cast<uint64_t>(st.st_size);
}

}  // namespace kestravo
