/*
 * Walks one attribute over what lies in the study window and hands each value to a Recepteur as
 * defined or undefined. For a mosaic it reads the descriptor (resolution, tile width and height,
 * projection vector), then reads the tile index line by line. For each tile that overlaps the
 * window's projected extent, it seeks into the pixel file and decodes the tile row by row into one
 * shared buffer. For a vector relation, the object cursor delivers objects, and each one inside
 * the window is counted, then checked against the threshold and, when given, the condition
 * evaluated by a Calculatrice.
 */
#include "database/ParcoursAttribut.h"

#include "commun/EnvironnementAffichage.h"
#include "database/Calculatrice.h"
#include "database/ChercherMosaique.h"
#include "database/CurseurObjets.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "geodesy/Projection.h"
#include "geodesy/VecteurProjection.h"
#include "platform/Curseur.h"
#include "platform/Fichier.h"

#include <sys/types.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace parcours {

namespace {

constexpr int kTailleLigneTuile = 256;
constexpr float kManquanteFlottant = -1e30f;

// A pixel's value by attribute type; false when undefined.
bool Decoder(int type, const unsigned char* p, double& v) {
  // Type 7 is a 16-bit signed value with -32768 undefined. Type 8 is three colour bytes turned
  // into a luminance, undefined when any byte is zero: (100,200,50) gives 30+118+5.5 = 153.5. Type
  // 9 is a float. Any other type is one byte, undefined at 0.
  switch (type) {
    case 7: {
      std::int16_t s;
      // Copying into a local reads the value whatever the alignment of its offset i*taille in the
      // row buffer.
      std::memcpy(&s, p, 2);
      v = s;
      return s != -32768;
    }
    case 8:
      v = 0.30 * p[0] + 0.59 * p[1] + 0.11 * p[2];
      return p[0] && p[1] && p[2];
    case 9: {
      float f;
      std::memcpy(&f, p, 4);
      v = f;
      // A NaN fails the comparison, so it is undefined too.
      return f > kManquanteFlottant && std::isfinite(f);
    }
    default: v = p[0]; return p[0] != 0;
  }
}

// The widths must agree with Decoder's cases, or the pixels of a row would be read at the wrong
// offsets.
int TaillePixel(int type) { return type == 7 ? 2 : type == 8 ? 3 : type == 9 ? 4 : 1; }

// Closes whichever files opened on every return of the walk.
struct Fichiers {
  std::FILE* pixels = nullptr;
  std::FILE* index = nullptr;
  ~Fichiers() {
    if (pixels) std::fclose(pixels);
    if (index) std::fclose(index);
  }
};

}  // namespace

RelationDico* Relation(SessionBase* base, int relation) {
  // Entry 0 is never a relation; valid indexes run from 1 to NombreRelations.
  if (!base || relation < 1 || relation > base->NombreRelations) return nullptr;
  return base->Relations[relation];
}

const AttributDico* Attribut(const RelationDico& r, int attribut) {
  if (attribut < 1 || attribut > r.NombreAttributs) return nullptr;
  return r.Attributs[attribut];
}

// Only the last decimal digit of the type counts.
bool EstMosaique(const RelationDico& r) { return r.Type % 10 == kRelationPixels; }

Issue ParcourirMosaique(SessionBase& base, RelationDico& r, const AttributDico& a, TailleTuiles tailles,
                        Recepteur& recepteur) {
  std::string chemin = std::string(r.Fichier2) + "/" + r.Nom + "_d";
  std::FILE* d = ChercherMosaique(chemin, &r);
  // The directory question may have shown its own cursor.
  plateforme::RetablirAttente();
  if (!d) return kRien;
  double resolution = 0.0, inutile = 0.0;
  int largeur = 0, hauteur = 0;
  CVecteurProjection vecteur;
  const bool lu = std::fscanf(d, "%lf", &resolution) == 1 && std::fscanf(d, "%d", &largeur) == 1 &&
                  std::fscanf(d, "%d", &hauteur) == 1;
  // The fourth number is read and ignored. The projection vector is read only after it, and a
  // short vector stops at the first value it cannot read.
  if (lu && std::fscanf(d, "%lf", &inutile) == 1)
    for (int k = 0; k < CVecteurProjection::Taille; ++k)
      if (std::fscanf(d, "%lf", &vecteur[k]) != 1) break;
  std::fclose(d);
  // The negated test also rejects a NaN resolution.
  if (!lu || !(resolution > 0.0) || !std::isfinite(resolution) || largeur <= 0 || hauteur <= 0) return kRien;
  if (Environnement.AvertirMosaique && base.ProjectionBase) {
    CVecteurProjection courant;
    base.ProjectionBase->ExporterVecteur(courant);
    if (!ComparerProjections(courant, vecteur, 0)) return kProjectionDifferente;
  }
  const std::string donnees = std::string(r.Fichier2) + "/" + a.Nom;
  Fichiers f;
  f.index = plateforme::OuvrirFichier((donnees + "_f").c_str(), "rb");
  f.pixels = plateforme::OuvrirFichier(donnees.c_str(), "rb");
  if (!f.pixels || !f.index) return kRien;
  const int taille = TaillePixel(a.Type);
  const long long tailleFichier = plateforme::TailleFlux(f.pixels);
  // One row buffer for the whole walk, grown to the widest row met (every
  // row the walk reads lies inside the data file, so its size is bounded).
  std::unique_ptr<unsigned char[]> rangee;
  std::size_t octetsBuffer = 0;
  // The histogram reads every tile at the descriptor's width: a width no
  // row of the file can have is a buffer that cannot be made.
  if (tailles == kTailleDuDescripteur && !OctetsRangeeMosaique(f.pixels, largeur, taille)) return kMemoire;
  const CFenetreEtude& fenetre = *base.FenetreEtudeCourante;
  const double xmin = fenetre.FenetreProjetee[0], ymin = fenetre.FenetreProjetee[1];
  const double xmax = fenetre.FenetreProjetee[2], ymax = fenetre.FenetreProjetee[3];
  char ligne[kTailleLigneTuile];
  // The first index line is a header. An index holding nothing else is a walk that ran and found
  // nothing.
  if (!std::fgets(ligne, sizeof ligne, f.index)) return kLu;
  while (std::fgets(ligne, sizeof ligne, f.index)) {
    int present, c, l;
    double x0, y0, r1, r2;
    long long decalage;
    // Fixed-width fields of 2, 20, 20, 10, 10, 20, 20 and 20 characters. A malformed line ends the
    // whole walk, not just that tile.
    if (std::sscanf(ligne, "%2d%20lf%20lf%10d%10d%20lf%20lf%20lld", &present, &x0, &y0, &c, &l, &r1, &r2,
                    &decalage) != 8)
      break;
    if (!present) continue;
    // Tiles without pixels, or not wholly inside the data file (by their
    // own counts, and by the descriptor's when those are read), are skipped.
    auto dansLeFichier = [&](long long colonnes, long long rangees) {
      const long long octets = colonnes * taille;
      return colonnes > 0 && rangees > 0 && octets <= tailleFichier && rangees <= tailleFichier / octets &&
             PositionTuile(f.pixels, decalage, octets * rangees) >= 0;
    };
    if (!std::isfinite(x0) || !std::isfinite(y0) || !dansLeFichier(c, l)) continue;
    if (tailles == kTailleDuDescripteur) {
      // In descriptor mode the descriptor's counts replace the tile's own, and they must fit the
      // file as well.
      c = largeur, l = hauteur;
      if (!dansLeFichier(c, l)) continue;
    }
    const long long octetsRangee = static_cast<long long>(c) * taille;
    // A tile spans x0 to x0+c*resolution. With x0=1000, c=256 and resolution 10, it covers 1000 to
    // 3560 and is kept when that meets [xmin, xmax].
    if (!(x0 + c * resolution >= xmin && x0 <= xmax && y0 + l * resolution >= ymin && y0 <= ymax)) continue;
    const std::size_t octets = static_cast<std::size_t>(octetsRangee);
    // The buffer only ever grows, so one allocation serves every narrower tile.
    if (octets > octetsBuffer) {
      std::unique_ptr<unsigned char[]> plus(new (std::nothrow) unsigned char[octets]);
      if (!plus) return kMemoire;
      rangee = std::move(plus);
      octetsBuffer = octets;
    }
    // A failed seek skips only this tile.
    if (fseeko(f.pixels, static_cast<off_t>(decalage), SEEK_SET) != 0) continue;
    for (int j = 0; j < l; ++j) {
      if (std::fread(rangee.get(), 1, octets, f.pixels) != octets) break;
      const double y = y0 + j * resolution;
      // Rows outside the window are still read, so that the file position reaches the next row.
      if (y < ymin || y > ymax) continue;
      for (int i = 0; i < c; ++i) {
        const double x = x0 + i * resolution;
        if (x < xmin || x > xmax) continue;
        double v;
        if (Decoder(a.Type, rangee.get() + static_cast<std::size_t>(i) * taille, v))
          recepteur.Defini(v, nullptr);
        else
          recepteur.Indefini();
      }
    }
  }
  return kLu;
}

Issue ParcourirObjets(SessionBase& base, int relation, RelationDico& r, const AttributDico& a, bool seuilNominal,
                      int condition, const char* texteCondition, Recepteur& recepteur, double& lus) {
  // lus is reset even when the cursor cannot open.
  lus = 0.0;
  CurseurObjets curseur;
  if (!curseur.Ouvrir(&r)) return kRien;
  const bool avecCondition = condition && texteCondition && *texteCondition;
  std::unique_ptr<Calculatrice> calcul;
  if (avecCondition) calcul = std::make_unique<Calculatrice>(&base, relation);
  const int nombre = std::max(r.NombreValeursObjet, 0);
  // Values are indexed from 1, so slot 0 is unused and the vector has one extra slot.
  std::vector<float> valeurs(static_cast<std::size_t>(nombre) + 1);
  const int colonne = a.Numero;
  // With the nominal threshold, a value of 0 of type 1 or 5 is undefined.
  const float seuil = seuilNominal && (a.Type == 1 || a.Type == 5) ? 0.0f : kManquanteFlottant;
  for (int etat; (etat = curseur.LireObjetSuivant(valeurs.data())) != CurseurObjets::kFin;) {
    // Objects outside the window are neither counted nor reported.
    if (etat != CurseurObjets::kObjetDansFenetre) continue;
    lus += 1.0;
    const float v = colonne >= 1 && colonne <= nombre ? valeurs[static_cast<std::size_t>(colonne)] : kManquanteFlottant;
    // The negated comparison also sends a NaN to Indefini.
    if (!(v > seuil) || !std::isfinite(v)) {
      recepteur.Indefini();
      continue;
    }
    if (avecCondition) {
      const double resultat = calcul->Evaluer(texteCondition, valeurs.data());
      // A condition giving 0 or a missing result skips the object, which stays counted in lus.
      if (resultat == 0.0 || !(resultat > kManquante)) continue;
    }
    recepteur.Defini(v, valeurs.data());
  }
  curseur.Fermer();
  return kLu;
}

}  // namespace parcours
