#include "tests/support/live_maintenance.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "tests/support/scratch_dir.h"

// An open-file-description lock, which conflicts with the door's lock on the
// same file even inside one process.
LiveMaintenance::LiveMaintenance() {
  fd_ = open("QUIZALMA.RLK", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  struct flock region = {};
  region.l_type = F_WRLCK;
  region.l_whence = SEEK_SET;
  region.l_start = 0;
  region.l_len = 1;
  if (fd_ < 0 || fcntl(fd_, F_OFD_SETLK, &region) != 0) throw std::runtime_error("data files' lock");
  WriteFile("QUIZALMA", "");
}

LiveMaintenance::~LiveMaintenance() { End(); }

void LiveMaintenance::End() {
  if (fd_ < 0) return;
  std::remove("QUIZALMA");
  close(fd_);
  fd_ = -1;
}
