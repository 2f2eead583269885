// What built the program: its version, the commit, the compiler and the
// platform it was built for.
#include "cli/cli.h"

#include "commit.h"

namespace quorblet::cli {

namespace {

#if defined(__clang__)
constexpr const char* kCompiler = "clang " __clang_version__;
#elif defined(__GNUC__)
constexpr const char* kCompiler = "g++ " __VERSION__;
#else
constexpr const char* kCompiler = "an unknown compiler";
#endif

}  // namespace

std::string BuildIdentity() {
  return std::string(Version()) + ", commit " + QUORBLET_COMMIT + ", " + kCompiler + ", " + QUORBLET_PLATFORM;
}

}  // namespace quorblet::cli
