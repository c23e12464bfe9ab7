#pragma once
// The port every in-process server of one test program listens on.
//
// The request classes keep the first base address they use for the whole program, so the
// second server a program starts must answer where the first one did, whichever fixture
// starts it. Zero until the first server found a free port.

namespace test_support {

inline int& SharedServerPort() {
  static int port = 0;
  return port;
}

}  // namespace test_support
