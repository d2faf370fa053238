// Exports of the vector document as ASCII (text or raw binary numbers) and
// as a grid of map sheets, each a document of its own.
#include "document/DocumentVecteur.h"

#include "commun/EcritureRemplacement.h"
#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "document/FichiersDocumentOutils.h"
#include "document/LiensDocument.h"
#include "document/RemplacementFichiers.h"
#include "platform/EcritureFichier.h"
#include "platform/Fichier.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace fichiers;

namespace {

// The ASCII export of one document into one file: each position converted,
// numbers as text lines or as raw little-endian values.
class ExportAscii {
 public:
  ExportAscii(const CDocumentVecteur& d, std::FILE* f, int binaire, int projete, int utmNord, int gmt)
      : m_d(d),
        m_f(f),
        m_binaire(binaire != 0),
        m_gmt(gmt != 0),
        m_convertir(projete, utmNord),
        m_taille(static_cast<std::size_t>(d.TailleCle)),
        m_champCle(m_taille),
        m_texteCle(m_taille + 1) {}

  void Points() {
    for (int i = 0; i < m_d.NombreObjets; ++i) {
      double X, Y;
      m_convertir(m_d.Coordonnees[2 * static_cast<std::size_t>(i)],
                  m_d.Coordonnees[2 * static_cast<std::size_t>(i) + 1], X, Y);
      PreparerCle(i);
      if (m_binaire) {
        Reel(X);
        Reel(Y);
        AttributBinaire(i);
        continue;
      }
      std::fprintf(m_f, "%.4f %.4f ", X, Y);
      if (m_d.TypeAttribut == 1)
        std::fputs(m_texteCle.data(), m_f);
      else if (AvecValeur(m_d.TypeAttribut))
        std::fprintf(m_f, "%16.5f", Valeur(i));
      std::fputc('\n', m_f);
    }
  }

  // One record per line (all of them, whatever their vertex count); in the
  // GMT layout one per vertex, the line's attribute repeated on each.
  void Lignes() {
    for (int i = 0; i < m_d.NombreArcs; ++i) {
      const CArc* arc = m_d.Arcs[i];
      if (!arc) continue;
      PreparerCle(i);
      if (!m_gmt) TeteLigne(i, *arc);
      for (int s = 0; s < arc->NombreSommets; ++s) {
        double X, Y;
        Sommet(*arc, s, X, Y);
        if (m_binaire) {
          Reel(X);
          Reel(Y);
          if (m_gmt) AttributBinaire(i);
        } else if (!m_gmt) {
          std::fprintf(m_f, "%.4f %.4f\n", X, Y);
        } else if (m_d.TypeAttribut == 1) {
          std::fprintf(m_f, "%.4f %.4f %s\n", X, Y, m_texteCle.data());
        } else {
          std::fprintf(m_f, "%.4f %.4f %f\n", X, Y, Valeur(i));
        }
      }
    }
  }

  // The arcs only, without zone numbers, centroids or attributes.
  void Zones() {
    for (int i = 0; i < m_d.NombreArcs; ++i) {
      const CArc* arc = m_d.Arcs[i];
      if (!arc) continue;
      if (!m_gmt) {
        if (m_binaire)
          Entier(arc->NombreSommets);
        else
          std::fprintf(m_f, "%d\n", arc->NombreSommets);
      }
      for (int s = 0; s < arc->NombreSommets; ++s) {
        double X, Y;
        Sommet(*arc, s, X, Y);
        if (m_binaire) {
          Reel(X);
          Reel(Y);
        } else {
          std::fprintf(m_f, "%.2f %.2f\n", X, Y);
        }
      }
    }
  }

 private:
  // The key as a fixed field (up to its first zero byte, zeros after) and as trimmed text.
  void PreparerCle(int i) {
    std::fill(m_champCle.begin(), m_champCle.end(), '\0');
    if (const char* source = CleObjet(m_d, i)) std::memcpy(m_champCle.data(), source, strnlen(source, m_taille));
    std::memcpy(m_texteCle.data(), m_champCle.data(), m_taille);
    m_texteCle[m_taille] = '\0';
    SupprimerEspacesFin(m_texteCle.data());
  }
  double Valeur(int i) const { return ValeurObjet(m_d, i); }
  void Reel(double v) { std::fwrite(&v, 8, 1, m_f); }
  void Entier(int v) { std::fwrite(&v, 4, 1, m_f); }
  // Binary records carry the key field for attribute type 1, else the value.
  void AttributBinaire(int i) {
    if (m_d.TypeAttribut == 1)
      std::fwrite(m_champCle.data(), 1, m_taille, m_f);
    else if (AvecValeur(m_d.TypeAttribut))
      Reel(Valeur(i));
  }
  // What precedes the vertices of a line outside the GMT layout.
  void TeteLigne(int i, const CArc& arc) {
    if (m_binaire) {
      AttributBinaire(i);
      Entier(arc.NombreSommets);
      return;
    }
    std::fprintf(m_f, "%d\n", arc.NombreSommets);
    if (AvecCle(m_d.TypeAttribut)) std::fprintf(m_f, "%s\n", m_texteCle.data());
    if (AvecValeur(m_d.TypeAttribut)) std::fprintf(m_f, "%16.5f\n", Valeur(i));
  }
  void Sommet(const CArc& arc, int s, double& X, double& Y) const {
    m_convertir(arc.Sommets[static_cast<std::size_t>(s)].x, arc.Sommets[static_cast<std::size_t>(s)].y, X, Y);
  }

  const CDocumentVecteur& m_d;
  std::FILE* m_f;
  bool m_binaire, m_gmt;
  ConversionExport m_convertir;
  std::size_t m_taille;
  std::vector<char> m_champCle, m_texteCle;
};

}  // namespace

int CDocumentVecteur::ExporterAscii(const char* chemin, int binaire, int projete, int utmNord, int gmt) {
  if (!chemin || !*chemin) return 0;
  // Written whole through the platform's door: what stands in the way of
  // the file (another user's link, a device) is said, as is the cause of a
  // place that refuses it (a missing folder, a name the program cannot
  // hold, a folder the user may not write).
  plateforme::FichierRemplace sortie;
  std::FILE* f = sortie.Ouvrir(chemin, "wb");
  if (!f) {
    DireEchecEcriture(sortie.Echec());
    return 0;
  }
  ExportAscii exportation(*this, f, binaire, projete, utmNord, gmt);
  if (TypeGraphique == 1)
    exportation.Points();
  else if (TypeGraphique == 3)
    exportation.Lignes();
  else if (TypeGraphique == 2)
    exportation.Zones();
  if (sortie.Valider()) {
    DireNonConfirme(sortie.Echec());
    return 1;
  }
  if (!DireObstacle(sortie.Echec())) AfficherEchecDisque(sortie.Echec().erreur);
  return 0;
}

namespace {

// One sheet (c, r) of the n x n grid over the document's extent: column c
// from the west, row r from the north.
struct Feuille {
  int c, r, n;
  double x1, x2, y1, y2;  // west, east, north (smaller colatitude), south
  bool traverse;          // the extent crosses longitude 10800
  double seuilTraverse;   // longitudes below it continue the extent eastwards

  // The outer sheets take their outer edge, and whatever the round trip of
  // the extent left just outside it, so that every object has a sheet.
  bool Contient(double x, double y) const {
    if (traverse && x < seuilTraverse) x += 21600.0;
    const bool dansX = (c == 0 || x > x1) && (c == n - 1 || x <= x2);
    const bool dansY = (r == 0 || y > y1) && (r == n - 1 || y <= y2);
    return dansX && dansY;
  }
};

// A data file of a sheet, written into its temporary of the sheet's set;
// false (its message shown) when it could not be written.
template <class F>
bool EcrireDonneesFeuille(RemplacementFichiers& feuille, const std::string& nom, F contenu) {
  return EcrireFichier(feuille, nom, contenu);
}

// The sheet's ".pt": the points it contains. The count written, or -1
// after a failure (message shown).
int EcrirePointsFeuille(const CDocumentVecteur& d, const Feuille& feuille, RemplacementFichiers& ensemble,
                        const std::string& nom) {
  int ecrits = 0;
  const bool ecrit = EcrireDonneesFeuille(ensemble, nom, [&](Flux& f) {
    TamponEcriture t(f);
    const ChampsAttributs a(d.TypeAttribut, d.TailleCle);
    const std::size_t taille = TailleEnregistrement<EnregistrementPoint>(a);
    for (int i = 0; i < d.NombreObjets; ++i) {
      const double x = d.Coordonnees[2 * static_cast<std::size_t>(i)], y = d.Coordonnees[2 * static_cast<std::size_t>(i) + 1];
      if (!feuille.Contient(x, y)) continue;
      EcrireEnregistrement(t, EnregistrementPoint{x, y, ValeurObjet(d, i), CleObjet(d, i)}, a, taille);
      ++ecrits;
    }
    return t.Vider();
  });
  return ecrit ? ecrits : -1;
}

// The sheet's ".lg": the lines whose first vertex it contains, whole.
int EcrireLignesFeuille(const CDocumentVecteur& d, const Feuille& feuille, RemplacementFichiers& ensemble,
                        const std::string& nom) {
  int ecrits = 0;
  const bool ecrit = EcrireDonneesFeuille(ensemble, nom, [&](Flux& f) {
    TamponEcriture t(f);
    const ChampsAttributs a(d.TypeAttribut, d.TailleCle);
    const std::size_t taille = TailleEnregistrement<EnteteLigne>(a);
    for (int i = 0; i < d.NombreArcs; ++i) {
      const CArc* arc = d.Arcs[i];
      if (!arc || arc->NombreSommets < 2 || !feuille.Contient(arc->Sommets[0].x, arc->Sommets[0].y)) continue;
      EcrireEnregistrement(t, EnteteLigne{arc->NombreSommets, arc->Drapeau, ValeurObjet(d, i), CleObjet(d, i)}, a,
                           taille);
      t.AjouterSurPlace(arc->Sommets.data(), TailleSommet * static_cast<std::size_t>(arc->NombreSommets));
      ++ecrits;
    }
    return t.Vider();
  });
  return ecrit ? ecrits : -1;
}

// The sheet's ".zon" and ".arc": its zones renumbered 20, 21, ... in object
// order, and the arcs that bound them with their sides renumbered.
int EcrireZonesFeuille(CDocumentVecteur& d, const Feuille& feuille, RemplacementFichiers& ensemble,
                       const std::string& nomZon, const std::string& nomArc) {
  // Zones of the sheet: (document number, sheet number), sorted by document
  // number once written; numbers are never reused, so they are looked up
  // rather than used as indexes.
  std::vector<std::pair<int, int>> renumerotation;
  int ecrits = 0;
  const bool zones = EcrireDonneesFeuille(ensemble, nomZon, [&](Flux& f) {
    TamponEcriture t(f);
    const ChampsAttributs a(d.TypeAttribut, d.TailleCle);
    const std::size_t taille = TailleEnregistrement<EnregistrementZone>(a);
    for (int i = 0; i < d.NombreObjets; ++i) {
      const double x = d.Coordonnees[2 * static_cast<std::size_t>(i)], y = d.Coordonnees[2 * static_cast<std::size_t>(i) + 1];
      if (!feuille.Contient(x, y)) continue;
      const int numero = 20 + ecrits++;
      if (d.NumerosZones[i] >= 0) renumerotation.emplace_back(d.NumerosZones[i], numero);
      EcrireEnregistrement(t, EnregistrementZone{numero, x, y, ValeurObjet(d, i), CleObjet(d, i)}, a, taille);
    }
    return t.Vider();
  });
  if (!zones) return -1;
  std::stable_sort(renumerotation.begin(), renumerotation.end(),
                   [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });
  // The sheet number of a document zone, 0 when the zone is not in the sheet;
  // of two zones bearing one number, the later one counts.
  auto entree = [&](int z) {
    auto fin = std::upper_bound(renumerotation.begin(), renumerotation.end(), z,
                                [](int a, const std::pair<int, int>& b) { return a < b.first; });
    return fin != renumerotation.begin() && (fin - 1)->first == z ? (fin - 1)->second : 0;
  };
  // A side outside the sheet: 2 for no zone, an outside number as it is, 19
  // for a zone of another sheet.
  auto exterieur = [](int cote) { return cote == 0 ? 2 : cote < 20 && cote > 0 ? cote : 19; };
  const bool arcs = EcrireDonneesFeuille(ensemble, nomArc, [&](Flux& f) {
    TamponEcriture t(f);
    const ChampsAttributs a(d.TypeAttribut, d.TailleCle);
    const std::size_t taille = TailleEnregistrement<EnteteArc>(a);
    for (int i = 0; i < d.NombreArcs; ++i) {
      CArc* arc = d.Arcs[i];
      if (!arc) continue;
      const int gauche = entree(arc->ZoneGauche), droite = entree(arc->ZoneDroite);
      int g, dr;
      if (gauche >= 20) {
        g = gauche;
        dr = droite >= 20 ? droite : exterieur(arc->ZoneDroite);
      } else if (droite >= 20) {
        // Only the right zone lies in the sheet: the arc still closes it.
        g = exterieur(arc->ZoneGauche);
        dr = droite;
      } else {
        continue;
      }
      arc->CalculerFenetre();
      if (arc->NombreSommets < 2) continue;
      EcrireEnregistrement(t, EnteteArc{arc->NombreSommets, arc->Drapeau, g, dr}, a, taille);
      t.AjouterSurPlace(arc->Sommets.data(), TailleSommet * static_cast<std::size_t>(arc->NombreSommets));
    }
    return t.Vider();
  });
  return arcs ? ecrits : -1;
}

// Writes one sheet: 1 when done (or skipped at the user's word), 0 to stop
// the export. A sheet is a document: its header and data files replace an
// earlier sheet's as one set (RemplacementFichiers), so that an export
// stopped part way leaves each sheet whole, the previous or the new, and
// one that fails leaves the previous sheet as it was. A sheet that receives
// no object has no files: an earlier sheet there goes, its header first (it
// would describe data that are not the sheet's).
int ExporterFeuille(CDocumentVecteur& d, const Feuille& feuille, const std::string& base) {
  char chiffres[24];
  std::snprintf(chiffres, sizeof chiffres, "%1d%1d", feuille.c, feuille.r);
  const std::string chemin = base + chiffres, nomCar = chemin + ".car";
  if (TesterFichierExiste(nomCar.c_str())) {
    const int reponse = AfxMessageBox(Environnement.Texte("Ce document existe déjà.\nVoulez-vous le remplacer ?",
                                                          "Este documento ya existe.\nDesea remplazarlo ?",
                                                          "This document already exists.\nDo you want to overwrite it ?"),
                                      MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
    if (reponse == IDCANCEL) return 0;
    if (reponse != IDYES) return 1;
  }
  // A failure is said once the sheet is free again (BoitesRetenues).
  plateforme::BoitesRetenues messages;
  TenueSauvegarde tenue;
  if (!PreparerRemplacement(tenue, nomCar, chemin, ExtensionsDocument)) return 0;
  RemplacementFichiers ensemble(nomCar);
  // The header is registered first, so that its rename comes last.
  const std::string provisoireCar = ensemble.Provisoire(nomCar);
  Flux car(provisoireCar, ModeProvisoireTexte);
  if (!car.Ouvert()) {
    AfficherEchecCreation(provisoireCar, nomCar);
    return 0;
  }
  int ecrits = 0;
  std::vector<std::string> donnees;
  if (d.TypeGraphique == 1) {
    donnees = {chemin + ".pt"};
    ecrits = EcrirePointsFeuille(d, feuille, ensemble, donnees[0]);
  } else if (d.TypeGraphique == 3) {
    donnees = {chemin + ".lg"};
    ecrits = EcrireLignesFeuille(d, feuille, ensemble, donnees[0]);
  } else if (d.TypeGraphique == 2) {
    donnees = {chemin + ".zon", chemin + ".arc"};
    ecrits = EcrireZonesFeuille(d, feuille, ensemble, donnees[0], donnees[1]);
  }
  if (ecrits < 0) return 0;
  if (!ecrits) {
    // The temporaries go with the set, never replaced.
    plateforme::SupprimerFichier(nomCar.c_str());
    for (const std::string& nom : donnees) plateforme::SupprimerFichier(nom.c_str());
    return 1;
  }
  char nomFeuille[128];
  std::snprintf(nomFeuille, sizeof nomFeuille, "%.92s%s", d.Nom, chiffres);
  const double fenetre[4] = {feuille.x1, feuille.y2, feuille.x2, feuille.y1};
  const bool entete = d.EcrireLignesEntete(car.Fichier(), nomFeuille, 0, fenetre) != 0;
  if (!car.Fermer() || !entete) {
    AfficherEchecDisque(car.Erreur());
    return 0;
  }
  if (!ensemble.Valider()) {
    ensemble.DireEchec();
    return 0;
  }
  return 1;
}

}  // namespace

int CDocumentVecteur::ExporterFeuilles(const char* chemin, int n) {
  if (!chemin || !*chemin) return 0;
  std::string base = chemin;
  if (base.size() >= 5 && base[base.size() - 4] == '.') base.resize(base.size() - 4);
  DateCourante(Date, sizeof Date);
  double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
  CalculerEtendueFenetre(xmin, ymin, xmax, ymax);
  double X1, Y1, X2, Y2;
  Liens.FenetreVersDocument(xmin, ymin, X1, Y1);
  Liens.FenetreVersDocument(xmax, ymax, X2, Y2);
  const bool traverse = X1 > X2;
  if (traverse) X2 += 21600.0;
  if (n < 1) return 1;
  const double dx = (X2 - X1) / n, dy = (Y1 - Y2) / n;
  for (int c = 0; c < n; ++c)
    for (int r = 0; r < n; ++r) {
      const Feuille feuille{c, r, n, X1 + c * dx, X1 + (c + 1) * dx, Y2 + r * dy, Y2 + (r + 1) * dy, traverse,
                            (X1 + X2 - 21600.0) / 2.0};
      if (!ExporterFeuille(*this, feuille, base)) return 0;
    }
  return 1;
}
