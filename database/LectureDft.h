// The line readers of the default representation files (".dft"): lines end
// with a line feed alone (a carriage return stays in the data); counts
// beyond the records' arrays are read whole and the surplus dropped, so the
// file stays in step; a count beyond what the file holds stops at its end.
#pragma once

#include "platform/Couleur.h"

#include <cstdio>

struct LOGFONT;
class SessionBase;

namespace dft {

constexpr int kEntreesLegende = 100;
constexpr int kCouleurs = 256;
constexpr int kAttributsDiagramme = 300;
constexpr int kLongueurValeur = 32;
constexpr char kAucun[] = "aucun";

// A text line into a buffer of taille bytes: at most taille - 2 characters
// are kept (what a buffer of that size held before its line feed); the rest
// of a longer line is skipped. The line feed is not kept.
void LireTexte(std::FILE* f, char* texte, int taille);
// A legend value (cut to 32 characters) and its label ("aucun" stored empty).
void LireValeurLibelle(std::FILE* f, char* valeur, char* libelle);
int LireEntier(std::FILE* f);
// A font size (tenths of a point) read from the file, its magnitude bounded
// by what a font can be drawn at.
constexpr int kTaillePoliceMax = 10000;
int BornerTaillePolice(int taille);
// Skips n lines of reserved integers.
void SauterReserves(std::FILE* f, int n);
// A count read from the file, at least 0; the entries beyond max are read
// into a scratch place by the caller.
int Borner(int n, int max);
COLORREF PaletteCouleur(int k);
// A count followed by that many legend entries of value, label, colour and
// pattern; the count kept is the bounded one.
int LireLegendeCouleurTrame(std::FILE* f, char (*valeurs)[33], char (*libelles)[101], COLORREF* couleurs,
                            int* trames);
// A count followed by that many colours, one a line; the count kept is the
// bounded one.
int LireListeCouleurs(std::FILE* f, COLORREF* couleurs);
void PoliceParDefaut(LOGFONT& police);

}  // namespace dft

// Reads the four blocks of a ".dft" file (each behind its flag line "1")
// into the records given (a null record's block is read and dropped). 1
// when the file was opened.
class RepresentationPixel;
class RepresentationZone;
class RepresentationLigne;
class RepresentationSymbole;
int LireFichierDft(const char* chemin, SessionBase* base, RepresentationPixel* pixel, RepresentationZone* zone,
                   RepresentationLigne* ligne, RepresentationSymbole* symbole);
