// The one way a step fails: a Result holds its value (or, for a step with
// none, just that it worked), or the Failure that says why not: one line for
// the user and the status a program ends with. Every reader, check and
// output opener returns one, so a failure cannot be dropped unseen.
//
//   Result<double> r = ReadRate(text);
//   if (!r) return r.failure();          // pass it up as it is
//   Use(*r);
//
//   Result<> Check(...) { if (bad) return Refused("ticks must be ..."); return {}; }
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace quorblet {

// How a program ends, as its exit status.
enum class Status : int {
  done = 0,           // it did what was asked (also after --help or --version)
  failed = 1,         // an output could not be written, or a file read back was torn
  refused = 2,        // a bad option, value, file or combination: nothing was run
  interrupted = 130,  // stopped by SIGINT with its results whole so far (143 after SIGTERM)
};

// The status as a program returns it from main.
[[nodiscard]] constexpr int ExitCode(Status s) { return static_cast<int>(s); }

// Why a step did not work: the one line that says so (without a newline;
// empty when it was said already, as after --help), and the status.
struct [[nodiscard]] Failure {
  std::string line;
  Status status = Status::refused;
};

// A refusal of what the user gave: status 2.
[[nodiscard]] inline Failure Refused(std::string line) { return {std::move(line), Status::refused}; }
// An output that could not be written, or an input torn: status 1.
[[nodiscard]] inline Failure Failed(std::string line) { return {std::move(line), Status::failed}; }

// A value of T, or the Failure that says why there is none.
template <class T = void>
class [[nodiscard]] Result {
 public:
  Result(T value) : held_(std::move(value)) {}
  Result(Failure f) : held_(std::move(f)) {}

  bool ok() const { return held_.index() == 0; }
  explicit operator bool() const { return ok(); }
  // The value, of a Result that is ok(); the failure, of one that is not.
  // Unchecked (no exception), so that builds without exceptions (the page's
  // file reader) take them too.
  T& operator*() { return *std::get_if<0>(&held_); }
  const T& operator*() const { return *std::get_if<0>(&held_); }
  T* operator->() { return std::get_if<0>(&held_); }
  const T* operator->() const { return std::get_if<0>(&held_); }
  const Failure& failure() const { return *std::get_if<1>(&held_); }

 private:
  std::variant<T, Failure> held_;
};

// A step with no value: it worked ({}), or its Failure.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure f) : failure_(std::move(f)), ok_(false) {}

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const Failure& failure() const { return failure_; }

 private:
  Failure failure_{};
  bool ok_ = true;
};

}  // namespace quorblet
