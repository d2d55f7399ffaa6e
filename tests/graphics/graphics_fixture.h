// A fresh machine with the graphics set up, for every graphics test.
#pragma once

#include <gtest/gtest.h>

#include "graphics/lio.h"
#include "platform/machine.h"

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc98::reset_machine();
    ASSERT_EQ(graphics_init(1), 1);
  }
  void TearDown() override { graphics_term(); }

  static pc98::GraphicScreen& screen() { return pc98::machine().graphics; }
  static int dot(int x, int y) { return screen().dot(x, y); }
  static void fill_screen(int colour) { lio_line(0, 0, 639, 399, colour, kFilledBox); }
};
