// Precompiled for the tests.
#define GTEST_HAS_PTHREAD 1  // as GoogleTest's own CMake target defines it
#include <gmock/gmock.h>
#include <gtest/gtest.h>
