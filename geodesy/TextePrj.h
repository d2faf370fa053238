// ESRI well-known text of ".prj" files: the readers of the projection, its
// parameters and its spheroid, and the writer of a GEOGCS or PROJCS text.
// Only the first line of a file is read, by plain keyword search.
#pragma once

#include <cstdio>
#include <string>

class CDatum;
class CEllipsoide;
class CProjection;

namespace prj {
// The first line of the file (at most 1999 characters); false when the file
// cannot be opened.
bool LirePremiereLigne(const char* chemin, std::string& ligne);
// The text after cle and the double quote that follows it, up to the next
// double quote (at most 100 characters); empty when cle is absent.
std::string TexteEntreGuillemets(const std::string& ligne, const char* cle);
}  // namespace prj

// The projection of the file: type, parameters and spheroid; true when read
// and the record finalised.
bool LirePrj(CProjection& projection, const char* chemin);
// One parameter each; true when found, scanned and applied.
bool LirePrjMeridienCentral(CProjection& projection, const char* chemin);
bool LirePrjFacteurEchelle(CProjection& projection, const char* chemin);
bool LirePrjLatitudeOrigine(CProjection& projection, const char* chemin);
bool LirePrjParallele1(CProjection& projection, const char* chemin);
bool LirePrjParallele2(CProjection& projection, const char* chemin);
bool LirePrjFausseOrigine(CProjection& projection, const char* chemin);
// The SPHEROID clause recognised in the ellipsoid catalogue.
bool LirePrjEllipsoide(CEllipsoide& ellipsoide, const char* chemin);

// Writes the text of the datum and projection on one line (types 2, 5, 31
// and 100); false and nothing written for the other types.
bool EcrirePrj(std::FILE* fichier, const CDatum& datum, CProjection& projection);
