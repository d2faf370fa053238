// Conversions between red-green-blue bytes and the program's hue,
// saturation and value bytes (each 0-255; a hue of 255 is a whole turn).
#pragma once

#include "platform/TypesWindows.h"

void ConvertirRvbVersTsl(BYTE rouge, BYTE vert, BYTE bleu, BYTE& teinte, BYTE& saturation, BYTE& valeur);
void ConvertirTslVersRvb(BYTE teinte, BYTE saturation, BYTE valeur, BYTE& rouge, BYTE& vert, BYTE& bleu);
