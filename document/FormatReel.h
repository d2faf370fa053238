// The text "%f" gives for a real (six decimals, rounded to nearest with
// halfway cases to even on the exact binary value), written straight into
// memory: the ".txt" of a document holds one per object.
#pragma once

namespace fichiers {

// Longest text written: a sign, the 309 digits of the largest double, the
// point and six decimals.
inline constexpr int TailleMaxReelFixe = 1 + 309 + 1 + 6;

// Writes "%f" of v at p (room for TailleMaxReelFixe characters); the end of
// the text. Bytes of that room past the end may be overwritten.
char* FormaterReelFixe(char* p, double v);

}  // namespace fichiers
