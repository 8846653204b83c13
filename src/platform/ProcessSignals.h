#pragma once
// How the program's process meets the signals the system sends it.

// A write past the file-size limit (ulimit -f) would end the program with SIGXFSZ; ignored,
// the write fails with EFBIG instead and is handled as a full disk: the message is shown,
// the half-written file removed, and the program goes on. Called once at start-up.
void IgnoreFileSizeSignal();
