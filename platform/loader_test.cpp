/*
 * A library found in no searched folder, the build's solver folder included, raises LoadError.
 */
#include "platform/loader.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Loader, MissingLibraryOrRoutineIsALoadError) {
  add_library_folder(SOLVER_DIR);
  EXPECT_THROW(bind_routine("NOSUCH.DLL", "_NOSUCH@0"), LoadError);
}

}  // namespace
}  // namespace platform
