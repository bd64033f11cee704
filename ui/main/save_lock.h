#pragma once
// The lock of a file the window saves (core::FileLock), taken without
// freezing the window: while another program (a --set) is saving the file,
// the window keeps painting and tries again, for prompts.busyPatience, then
// asks whether to try again.

#include "core/file_lock.h"

#include <string>

struct TTravinPrompts;

// Locks `path` for a save into `lock`. False when the user gave up while
// another program held it. True otherwise, also with nothing held where
// there is nothing to lock or the lock cannot be taken for another reason:
// the save itself then reports why it cannot write.
bool takeSaveLock(const std::string& path, core::FileLock& lock, const TTravinPrompts& prompts, int language);
