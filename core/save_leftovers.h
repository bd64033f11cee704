#pragma once
// The new files of saves: their names beside the file they are for, and the
// removal of those a killed save left behind (see writeOutputFile). Part of
// the output writer (output_file.cpp), no interface of its own.

#include <string>

namespace core {

// A name for a new file of a save of `name`: ".NAME~HASH.RANDOM.tmp", hidden,
// short whatever the length of `name` (a name of 255 bytes must still be
// savable), with at most 24 bytes of the name, and recognisable as a
// leftover of a save of `name` by all but its random part.
std::string temporaryName(const std::string& name);

#if !defined(_WIN32)

class WalkedPath;

// Removes the leftovers of earlier saves of the walked file that were killed
// before they finished: regular files of the form of a new file of a save of
// its name, owned by this user, or (for root) by the file's owner, which a
// new file takes before its rename. A save still running holds a lock on its
// new file from its creation until after its rename, so its file is left
// alone. While a LeftoverSearchOnce lasts, each folder is read once. Best
// effort: nothing here fails a save.
void removeLeftovers(const WalkedPath& walked);

#endif

} // namespace core
