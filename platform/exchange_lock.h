// An exclusive hold on the exchange files of the current folder. A calculation
// takes it before it writes a solver's input file and keeps it until it has
// read the results, so that two instances of a program in one folder never
// read each other's results. The hold is flock(2) on "exchange.lock", created
// when missing; where that file cannot be opened (a folder the user cannot
// write) the calculation goes on without the hold.
#pragma once

namespace platform {

class ExchangeLock {
 public:
  // Waits until no other process holds the folder's lock.
  ExchangeLock();
  ~ExchangeLock();
  ExchangeLock(const ExchangeLock&) = delete;
  ExchangeLock& operator=(const ExchangeLock&) = delete;

  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace platform
