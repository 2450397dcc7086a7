// How fast the core is at the moment, told apart from the chase: a fixed arithmetic loop (the core's own speed)
// and a fixed chain of dependent loads over 4 MB, more than a core's L2 (the shared L3 and memory, which the
// machine's other cores contend for). The chase's frames follow the second when the machine is busy.
#pragma once
#include <string>

struct MachineProbe {
  double aluMs = 0;        // 100 million multiply-adds
  double loadNs = 0;       // one dependent load of the 4 MB chain, on average

  static MachineProbe Measure();
  std::string Json() const;
};
