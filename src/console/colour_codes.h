// The colour codes screens name their text colours by: bits 0-2 the colour
// number, bit 4 blink, bit 5 reverse, bit 6 underline, bit 7 vertical line.
#pragma once

enum ColourCode : int {
  kColourBlack = 0x00,
  kColourBlue = 0x01,
  kColourRed = 0x02,
  kColourGreen = 0x04,
  kColourCyan = 0x05,
  kColourYellow = 0x06,
  kColourWhite = 0x07,
  kColourBlink = 0x10,
  kColourReverse = 0x20,

  kColourNormal = kColourWhite,    // normal text, set again after every dialog
  kColourMessage = kColourYellow,  // errors and warnings
  kColourHeading = kColourCyan,    // directory lines and headings
  kColourWarning = kColourBlink | kColourYellow,  // the duplicate-haiku warning
  kColourWait = kColourBlink | kColourWhite,      // "please wait" messages
  kColourBand = kColourReverse | kColourRed,      // window frame bands
  kColourTitleGreen = kColourReverse | kColourGreen,  // heading lines
  kColourTitleCyan = kColourReverse | kColourCyan,
  kColourBar = kColourReverse | kColourYellow,     // selection bars
  kColourWindow = kColourReverse | kColourWhite,   // window bodies
};
