// The program's string table (one language, English, as its resources).
// Kept sorted by id: the lookup is a binary search.
#include "platform/Ressources.h"

namespace plateforme {

// A new string must go at its sorted place: an id of 61238, for example, belongs between 61237 and
// 61240, and appending it at the end would break the binary search. Entry 128 packs several fields
// split by newline characters, some of them empty.
const EntreeChaine TableChaines[] = {
    {128, "Vantrel\n\nVantrel\n\n\nVantrel.Document\nVantrel Document"},
    {57344, "Vantrel"},
    {57345, "Ready"},
    {61211, "english"},
    {61212, "Orbeth configuration file not found !\nIf you are using Orbeth for the first time, please run Kelvadi first..."},
    {61217, "Vous devez être en 256 couleurs minimum pour utiliser Orbeth !"},
    {61218, "Screen resolution must be 800 by 600 minimum to use Orbeth !"},
    {61236, " Geographical projection (equirectangular)"},
    {61237, " UTM or TM Projection "},
    {61240, " Conical tangential Lambert projection"},
    {61241, " Lambert conical secant projection"},
    {61242, " Mercator projection (cylindrical conformal)"},
    {61243, " Azimuthal stereographic projection"},
    {61244, " Azimuthal orthographic projection"},
    {61245, " Albert projection"},
    {61246, " Bonne pseudo-conical projection"},
    {61247, " Miller projection (cylindrical)"},
    {61248, " Azimuthal Lambert Equal Area projection"},
};

// NombreChaines is taken by sizeof, so it bounds the search without a hand-kept count.
const int NombreChaines = sizeof TableChaines / sizeof TableChaines[0];

}  // namespace plateforme
