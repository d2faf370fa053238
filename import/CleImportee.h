// Keys of imported objects written from their value, when a document holds
// keys only and the file gives a value but no key.
#pragma once

#include <cstdio>

// The value as "%.15g" (15 significant digits, no trailing zeros) into a key
// buffer of at least 101 characters.
inline void EcrireValeurEnCle(double valeur, char* cle) { std::snprintf(cle, 101, "%.15g", valeur); }
