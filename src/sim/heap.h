// Creation of the simulation's records without exceptions. A creation that
// runs out of memory yields a null pointer; tests can make any chosen
// creation fail to show each out-of-memory stop.
#pragma once

#include <cstdint>
#include <new>
#include <utility>

namespace quorblet {

class Heap {
 public:
  template <class T, class... Args>
  T* make(Args&&... args) {
    if (creations_++ == fail_at_) return nullptr;
    return new (std::nothrow) T(std::forward<Args>(args)...);
  }

  // Makes creation number n (counted from 0 over the whole run) fail.
  void fail_creation(std::int64_t n) { fail_at_ = n; }
  std::int64_t creations() const { return creations_; }

 private:
  std::int64_t creations_ = 0;
  std::int64_t fail_at_ = -1;
};

}  // namespace quorblet
