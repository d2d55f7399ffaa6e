// A fresh host directory that is the current DOS directory on C:.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/drives.h"
#include "platform/dos/paths.h"
#include "support/temp_dir.h"

class DosDirTest : public ::testing::Test {
 protected:
  void SetUp() override { dos::drives_init(dir.str()); }

  // Host path of a file below the directory.
  std::string host(const std::string& relative) const { return (dir.path() / relative).string(); }

  TempDir dir;
};
