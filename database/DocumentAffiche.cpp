#include "database/DocumentAffiche.h"

#include "commun/Utilitaires.h"
#include "database/SessionBase.h"
#include "document/Arc.h"
#include "document/FichiersDocumentOutils.h"
#include "platform/DC.h"
#include "platform/Fichier.h"
#include "platform/ObjetsGdi.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kTypePoints = 1;
constexpr int kTypeZones = 2;
constexpr int kTypeLignes = 3;
constexpr int kTailleCleDefaut = 40;
constexpr int kTailleCleMax = 100;
constexpr int kTailleSommet = 16;              // x, y doubles
constexpr double kFinPoints = 50000.0;         // a point at (50000, 50000) ends the point file
constexpr int kRayonPoint = 2;                 // pixels
constexpr int kDecalageEtiquette = 6;          // pixels below the point
constexpr int kTaillePolice = 60;              // tenths of a point
constexpr int kLongueurLigneEntete = 200;

struct Entete {
  int version = 1;
  int type = -1;
  int attribut = -1;
  int tailleCle = kTailleCleDefaut;
};

// The keyed lines of the header that tell how the data files are laid out.
bool LireEntete(const std::string& chemin, Entete& e) {
  std::FILE* f = plateforme::OuvrirFichier(chemin.c_str(), "rt");
  if (!f) return false;
  char ligne[kLongueurLigneEntete];
  while (std::fgets(ligne, sizeof ligne, f)) {
    const std::size_t n = std::strlen(ligne);
    if (n > 0 && ligne[n - 1] == '\n') ligne[n - 1] = '\0';
    if (std::strncmp(ligne, ".Version", 8) == 0) std::sscanf(ligne, "%*9c%d", &e.version);
    else if (std::strncmp(ligne, ".Type", 5) == 0) std::sscanf(ligne, "%*6c%d", &e.type);
    else if (std::strncmp(ligne, ".Attribut", 9) == 0) std::sscanf(ligne, "%*10c%d", &e.attribut);
    else if (std::strncmp(ligne, ".TailleCle", 10) == 0) std::sscanf(ligne, "%*11c%d", &e.tailleCle);
  }
  std::fclose(f);
  return true;
}

std::int32_t Entier(const unsigned char* p) {
  std::int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

double Reel(const unsigned char* p) {
  double v;
  std::memcpy(&v, p, 8);
  return v;
}

// The label of an object: its key (at most the key width, up to its first
// terminator) or its value without trailing zeros.
void Etiquette(const unsigned char* champs, bool valeur, int tailleCle, int typeAttribut, char* texte) {
  texte[0] = '\0';
  if (typeAttribut == 1 || typeAttribut == 3) {
    const unsigned char* c = champs + (valeur ? 8 : 0);
    int n = 0;
    while (n < tailleCle && c[n]) ++n;
    std::memcpy(texte, c, static_cast<std::size_t>(n));
    texte[n] = '\0';
  } else if (typeAttribut == 2 && valeur) {
    std::snprintf(texte, kTailleCleMax + 1, "%lf", Reel(champs));
    SupprimerZerosDecimaux(texte);
  }
}

void Ecrire(CDC* dc, int x, int y, const char* texte) {
  const int n = static_cast<int>(std::strlen(texte));
  const CSize taille = dc->GetTextExtent(texte, n);
  dc->TextOut(x - taille.cx / 2, y + kDecalageEtiquette, texte, n);
}

// Reads n vertices into the arc; false on a short read.
bool LireSommets(std::FILE* f, CArc& arc, int n) {
  if (std::fread(arc.Sommets.data(), kTailleSommet, static_cast<std::size_t>(n), f) != static_cast<std::size_t>(n))
    return false;
  arc.NombreSommets = n;
  arc.CalculerFenetre();
  return true;
}

}  // namespace

DocumentAffiche::DocumentAffiche(SessionBase* base) : Base(base) {}

void DocumentAffiche::Tracer(CDC* dc) {
  if (!dc || !Base || !Base->Ouverte) return;
  const std::string chemin = std::string(Repertoire) + "/" + Nom;
  // As at the document's own opening: a save of it stopped part way is
  // undone (or its previous version read where it lies), one going on in
  // another program waited for.
  const fichiers::LectureDocument lecture(chemin);
  // A document another program is saving (or that may not be read now:
  // something in the way of its lock, a journal it cannot follow) is drawn
  // at the next refresh, once it can be.
  if (lecture.Refusee()) return;
  Entete e;
  if (!LireEntete(lecture.Fichier(".car"), e) || e.version != kVersionDessinee) return;
  if (e.type != kTypePoints && e.type != kTypeLignes && e.type != kTypeZones) return;
  const bool valeur = e.attribut == 2 || e.attribut == 3;
  const bool cle = e.attribut == 1 || e.attribut == 3;
  // A key width outside what a document can hold would misplace every record.
  if (cle && (e.tailleCle < 1 || e.tailleCle > kTailleCleMax)) return;
  const int champs = (valeur ? 8 : 0) + (cle ? e.tailleCle : 0);

  const char* extension = e.type == kTypePoints ? ".pt" : e.type == kTypeLignes ? ".lg" : ".arc";
  std::FILE* f = plateforme::OuvrirFichier(lecture.Fichier(extension).c_str(), "rb");
  if (!f) return;

  CPen crayon(PS_SOLID, 1, Couleur);
  CFont police;
  police.CreatePointFont(kTaillePolice, "Arial", dc);
  CPen* ancienCrayon = dc->SelectObject(&crayon);
  CFont* anciennePolice = dc->SelectObject(&police);
  dc->SetROP2(R2_COPYPEN);

  unsigned char enregistrement[16 + 8 + kTailleCleMax];
  char texte[kTailleCleMax + 1];
  if (e.type == kTypePoints) {
    const std::size_t taille = static_cast<std::size_t>(16 + champs);
    while (std::fread(enregistrement, 1, taille, f) == taille) {
      const double x = Reel(enregistrement), y = Reel(enregistrement + 8);
      if (x == kFinPoints && y == kFinPoints) break;
      int px, py;
      Base->ConvertirGeoVersEcran(x, y, px, py);
      dc->Ellipse(px - kRayonPoint, py - kRayonPoint, px + kRayonPoint, py + kRayonPoint);
      if (AfficherEtiquettes) {
        Etiquette(enregistrement + 16, valeur, e.tailleCle, e.attribut, texte);
        Ecrire(dc, px, py, texte);
      }
    }
  } else {
    // Lines: count, flag word, then the attribute fields. Arcs: count, flag
    // word, left zone, right zone.
    const std::size_t tete = e.type == kTypeLignes ? static_cast<std::size_t>(8 + champs) : 16;
    CArc arc(CArc::MaxSommets);
    while (std::fread(enregistrement, 1, tete, f) == tete) {
      const int n = Entier(enregistrement);
      if (n < 0) break;  // no record has a negative count: the file is damaged from here
      if (n > CArc::MaxSommets) {
        // An object beyond an arc's capacity is passed over.
        if (std::fseek(f, static_cast<long>(n) * kTailleSommet, SEEK_CUR) != 0) break;
        continue;
      }
      if (!LireSommets(f, arc, n)) break;
      if (e.type == kTypeLignes) arc.Drapeau = Entier(enregistrement + 4);
      arc.Tracer(dc, 0, 0, 0);
      if (e.type == kTypeLignes && AfficherEtiquettes && n > 0) {
        double x, y;
        arc.CalculerMilieu(x, y);
        int px, py;
        Base->ConvertirGeoVersEcran(x, y, px, py);
        Etiquette(enregistrement + 8, valeur, e.tailleCle, e.attribut, texte);
        Ecrire(dc, px, py, texte);
      }
    }
  }
  std::fclose(f);
  dc->SelectObject(anciennePolice);
  dc->SelectObject(ancienCrayon);
}
