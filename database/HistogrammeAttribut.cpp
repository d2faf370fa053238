#include "database/HistogrammeAttribut.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/ChercherMosaique.h"
#include "database/CurseurObjets.h"
#include "database/Dictionnaire.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "geodesy/Projection.h"
#include "geodesy/VecteurProjection.h"
#include "platform/Curseur.h"
#include "platform/Fichier.h"

#include <sys/types.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr double kManquante = -1e30;
constexpr int kTailleLigneTuile = 256;

struct Echelle {
  int transformation;
  double bas, haut, facteur;
  int classes;
  double T(double x) const {
    switch (transformation) {
      case 1: return std::log(x + 1.0);
      case 2: return std::sqrt(x);
      default: return x;
    }
  }
  // The class of a value within the bounds.
  int Classe(double v) const {
    const double k = (T(v) - T(bas)) * facteur;
    return !(k > 0.0) ? 0 : k >= classes - 1 ? classes - 1 : static_cast<int>(k);
  }
};

// A pixel's value by attribute type; false when undefined.
bool Decoder(int type, const unsigned char* p, double& v) {
  switch (type) {
    case 7: {
      std::int16_t s;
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
      return v > kManquante;
    }
    default: v = p[0]; return p[0] != 0;
  }
}

int TaillePixel(int type) { return type == 7 ? 2 : type == 8 ? 3 : type == 9 ? 4 : 1; }

// The mosaic walk: the pixels inside the window's projected extent.
template <typename Accumuler>
bool ParcourirMosaique(SessionBase& base, RelationDico& r, const AttributDico& a, Accumuler accumuler) {
  std::string chemin = std::string(r.Fichier2) + "/" + r.Nom + "_d";
  std::FILE* d = ChercherMosaique(chemin, &r);
  CWaitCursor attente;
  if (!d) return false;
  double resolution = 0.0, inutile = 0.0;
  int largeur = 0, hauteur = 0;
  CVecteurProjection vecteur;
  const bool lu = std::fscanf(d, "%lf", &resolution) == 1 && std::fscanf(d, "%d", &largeur) == 1 &&
                  std::fscanf(d, "%d", &hauteur) == 1;
  std::fscanf(d, "%lf", &inutile);
  for (int k = 0; k < CVecteurProjection::Taille; ++k) std::fscanf(d, "%lf", &vecteur[k]);
  std::fclose(d);
  if (!lu || !(resolution > 0.0) || largeur <= 0 || hauteur <= 0) return false;
  if (Environnement.AvertirMosaique && base.ProjectionBase) {
    CVecteurProjection courant;
    base.ProjectionBase->ExporterVecteur(courant);
    if (!ComparerProjections(courant, vecteur, 0)) return false;
  }
  const std::string donnees = std::string(r.Fichier2) + "/" + a.Nom;
  std::FILE* pixels = plateforme::OuvrirFichier(donnees.c_str(), "rb");
  std::FILE* index = plateforme::OuvrirFichier((donnees + "_f").c_str(), "rb");
  bool ok = pixels && index;
  const int taille = TaillePixel(a.Type);
  const std::size_t octets = ok ? OctetsRangeeMosaique(pixels, largeur, taille) : 0;
  std::unique_ptr<unsigned char[]> rangee(octets ? new (std::nothrow) unsigned char[octets] : nullptr);
  if (ok && !rangee) {
    AfficherMemoireInsuffisante();
    ok = false;
  }
  if (ok) {
    const CFenetreEtude& f = *base.FenetreEtudeCourante;
    const double xmin = f.FenetreProjetee[0], ymin = f.FenetreProjetee[1];
    const double xmax = f.FenetreProjetee[2], ymax = f.FenetreProjetee[3];
    char ligne[kTailleLigneTuile];
    if (std::fgets(ligne, sizeof ligne, index)) {
      while (std::fgets(ligne, sizeof ligne, index)) {
        int present, c, l;
        double x0, y0, r1, r2;
        long long decalage;
        if (std::sscanf(ligne, "%2d%20lf%20lf%10d%10d%20lf%20lf%20lld", &present, &x0, &y0, &c, &l, &r1, &r2,
                        &decalage) != 8)
          break;
        if (!present) continue;
        // Every tile has the descriptor's size.
        if (!(x0 + largeur * resolution >= xmin && x0 <= xmax && y0 + hauteur * resolution >= ymin && y0 <= ymax))
          continue;
        if (PositionTuile(pixels, decalage, 0) < 0 || fseeko(pixels, static_cast<off_t>(decalage), SEEK_SET) != 0)
          continue;
        for (int j = 0; j < hauteur; ++j) {
          std::memset(rangee.get(), 0, octets);
          if (std::fread(rangee.get(), 1, octets, pixels) != octets) break;
          const double y = y0 + j * resolution;
          if (y < ymin || y > ymax) continue;
          for (int i = 0; i < largeur; ++i) {
            const double x = x0 + i * resolution;
            if (x < xmin || x > xmax) continue;
            double v;
            if (Decoder(a.Type, rangee.get() + static_cast<std::size_t>(i) * taille, v)) accumuler(v, 1.0);
          }
        }
      }
    }
  }
  if (pixels) std::fclose(pixels);
  if (index) std::fclose(index);
  return ok;
}

}  // namespace

int CalculerHistogrammeAttribut(SessionBase* base, int relation, int attribut, int ponderation, double minimum,
                                double maximum, int, int, int classes, double* histogramme, int transformation, int,
                                const char*) {
  CWaitCursor attente;
  if (classes < 1) classes = 1;
  for (int k = 0; k < classes; ++k) histogramme[k] = 0.0;
  if (!base || relation < 1 || relation > base->NombreRelations || !base->Relations[relation]) return 0;
  RelationDico& r = *base->Relations[relation];
  if (attribut < 1 || attribut > r.NombreAttributs || !r.Attributs[attribut]) return 0;
  const AttributDico& a = *r.Attributs[attribut];
  if (!(minimum > 0.0) || transformation < 0 || transformation > 2) transformation = 0;
  if (maximum == minimum) maximum = minimum + 1.0;
  Echelle e{transformation, minimum, maximum, 0.0, classes};
  e.facteur = (classes - 1) / (e.T(maximum) - e.T(minimum));
  double compte = 0.0;
  auto accumuler = [&](double v, double poids) {
    if (v < minimum || v > maximum) return;
    compte += 1.0;
    histogramme[e.Classe(v)] += poids;
  };
  if (r.Type % 10 == kRelationPixels) {
    if (!ParcourirMosaique(*base, r, a, accumuler)) return 0;
    return compte > 1.5 ? 1 : 0;
  }
  CurseurObjets curseur;
  if (!curseur.Ouvrir(&r)) return 0;
  std::vector<float> valeurs(static_cast<std::size_t>(std::max(r.NombreValeursObjet, 0)) + 1);
  const int colonne = a.Numero;
  const AttributDico* p =
      ponderation >= 1 && ponderation <= r.NombreAttributs ? r.Attributs[ponderation] : nullptr;
  const int v = r.NombreValeursObjet;
  int lu;
  while ((lu = curseur.LireObjetSuivant(valeurs.data())) != CurseurObjets::kFin) {
    if (lu != CurseurObjets::kObjetDansFenetre || colonne < 1 || colonne > v) continue;
    const double x = valeurs[static_cast<std::size_t>(colonne)];
    if (!(x > kManquante) || x < minimum || x > maximum) continue;
    compte += 1.0;
    if (!p) {
      histogramme[e.Classe(x)] += 1.0;
    } else if (p->Numero >= 1 && p->Numero <= v) {
      const double w = valeurs[static_cast<std::size_t>(p->Numero)];
      if (w > kManquante) histogramme[e.Classe(x)] += w;
    }
  }
  return compte > 1.5 ? 1 : 0;
}
