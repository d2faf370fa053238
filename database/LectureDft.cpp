#include "database/LectureDft.h"

#include "commun/PaletteLumora.h"
#include "database/RepresentationLigne.h"
#include "database/RepresentationPixel.h"
#include "database/RepresentationSymbole.h"
#include "database/RepresentationZone.h"
#include "platform/Fichier.h"
#include "platform/ObjetsGdi.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace dft {

void LireTexte(std::FILE* f, char* texte, int taille) {
  int n = 0;
  int c;
  while ((c = std::fgetc(f)) != EOF && c != '\n')
    if (n < taille - 2) texte[n++] = static_cast<char>(c);
  if (c == EOF && n == 0) return;  // nothing read: the field keeps its value
  texte[n] = '\0';
}

void LireValeurLibelle(std::FILE* f, char* valeur, char* libelle) {
  char tampon[100];
  tampon[0] = '\0';
  LireTexte(f, tampon, sizeof tampon);
  tampon[kLongueurValeur] = '\0';
  std::strcpy(valeur, tampon);
  LireTexte(f, libelle, 101);
  if (std::strcmp(libelle, kAucun) == 0) libelle[0] = '\0';
}

int LireEntier(std::FILE* f) {
  int v = 0;
  if (std::fscanf(f, "%d%*c", &v) != 1) return 0;
  return v;
}

void SauterReserves(std::FILE* f, int n) {
  for (int i = 0; i < n; ++i) LireEntier(f);
}

int Borner(int n, int max) { return std::clamp(n, 0, max); }

int BornerTaillePolice(int taille) { return std::clamp(taille, -kTaillePoliceMax, kTaillePoliceMax); }

int LireLegendeCouleurTrame(std::FILE* f, char (*valeurs)[33], char (*libelles)[101], COLORREF* couleurs,
                            int* trames) {
  const int n = std::max(LireEntier(f), 0);
  for (int i = 0; i < n && !std::feof(f); ++i) {
    char valeur[33], libelle[101];
    unsigned couleur = 0;
    int trame = 0;
    LireValeurLibelle(f, valeur, libelle);
    std::fscanf(f, "%X %d%*c", &couleur, &trame);
    if (i >= kEntreesLegende) continue;
    std::strcpy(valeurs[i], valeur);
    std::strcpy(libelles[i], libelle);
    couleurs[i] = couleur;
    trames[i] = trame;
  }
  return Borner(n, kEntreesLegende);
}

int LireListeCouleurs(std::FILE* f, COLORREF* couleurs) {
  // The list ends at its count, at the end of the file or at a line that is
  // no colour (which a scan would never get past).
  const int m = std::max(LireEntier(f), 0);
  int lues = 0;
  for (unsigned couleur = 0; lues < m && std::fscanf(f, "%X%*c", &couleur) == 1; ++lues)
    if (lues < kCouleurs) couleurs[lues] = couleur;
  return Borner(lues, kCouleurs);
}

COLORREF PaletteCouleur(int k) {
  return RGB(PaletteEcran.Rouge[k] & 0xFF, PaletteEcran.Vert[k] & 0xFF, PaletteEcran.Bleu[k] & 0xFF);
}

void PoliceParDefaut(LOGFONT& police) {
  CFont fonte;
  fonte.CreatePointFont(60, "Arial");
  fonte.GetLogFont(&police);
}

}  // namespace dft

int LireFichierDft(const char* chemin, SessionBase* base, RepresentationPixel* pixel, RepresentationZone* zone,
                   RepresentationLigne* ligne, RepresentationSymbole* symbole) {
  // A pipe or a device at the name (another user's, in a shared database) is
  // refused as a file that cannot be read, never waited on in the open.
  std::FILE* f = chemin ? plateforme::OuvrirFichier(chemin, "rb") : nullptr;
  if (!f) return 0;
  // A block present in the file is read even when its record is not wanted.
  if (dft::LireEntier(f) == 1) {
    std::unique_ptr<RepresentationPixel> jetable;
    if (!pixel) pixel = (jetable = std::make_unique<RepresentationPixel>(base)).get();
    pixel->LireDft(f);
  }
  if (dft::LireEntier(f) == 1) {
    std::unique_ptr<RepresentationZone> jetable;
    if (!zone) zone = (jetable = std::make_unique<RepresentationZone>(base)).get();
    zone->LireDft(f);
  }
  if (dft::LireEntier(f) == 1) {
    std::unique_ptr<RepresentationLigne> jetable;
    if (!ligne) ligne = (jetable = std::make_unique<RepresentationLigne>(base)).get();
    ligne->LireDft(f);
  }
  if (dft::LireEntier(f) == 1) {
    std::unique_ptr<RepresentationSymbole> jetable;
    if (!symbole) symbole = (jetable = std::make_unique<RepresentationSymbole>(base)).get();
    symbole->LireDft(f);
  }
  std::fclose(f);
  return 1;
}
