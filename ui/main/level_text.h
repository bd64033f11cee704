#pragma once
// The text form of a level (dB attenuation), as the level fields show it:
// "-12dB", "0dB". Defined with the level fields (travinbox_source.cpp).

#include <QString>

QString makeDB(int value);
