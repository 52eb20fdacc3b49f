#pragma once

// Lowers the calling thread's scheduling weight by `steps` nice steps (Linux keeps a nice value
// per thread; child processes started from the thread inherit it). Background work called this
// way leaves the interface thread its share of a busy machine. Failures are ignored: the work
// then runs at the normal priority.
void LowerCurrentThreadPriority(int steps);
