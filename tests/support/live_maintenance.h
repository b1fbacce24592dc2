#pragma once
// Another node's monthly maintenance, as it looks from this node: the data
// files' lock held on a handle of its own and the maintenance lock file
// "QUIZALMA" present, until End removes the file and drops the lock.
//
//   LiveMaintenance other;   // another node has begun
//   ... run this node; it waits ...
//   other.End();             // the other node is done
class LiveMaintenance {
 public:
  LiveMaintenance();
  ~LiveMaintenance();
  LiveMaintenance(const LiveMaintenance&) = delete;
  LiveMaintenance& operator=(const LiveMaintenance&) = delete;
  void End();
  bool Running() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};
