// SIGTERM, SIGHUP and SIGINT as a flag and a readable pipe, so that a live
// front end can end the run cleanly from its next wait.
#pragma once

namespace frontend {

class SignalWatch {
 public:
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // A signal has arrived since the watch began.
  bool raised() const;
  // Readable once a signal has arrived (for poll()).
  int fd() const;
};

}  // namespace frontend
