// The byte codes the keyboard delivers, as the console reads them.
#pragma once

enum KeyCode : int {
  kKeyLeft = 0x08,  // also the BS key
  kKeyBackspace = 0x08,
  kKeyDown = 0x0A,
  kKeyUp = 0x0B,
  kKeyRight = 0x0C,
  kKeyReturn = 0x0D,
  kKeyEsc = 0x1B,
  kKeySpace = 0x20,
  // ROLL UP and ROLL DOWN, once the program has given them their texts.
  kKeyRollDown = 0x64,  // 'd'
  kKeyRollUp = 0x75,    // 'u'
  // F1, the call for the keys of the screen in use. Above every byte code,
  // so no key the console delivers can be taken for it.
  kKeyHelp = 0x100,
};
