// Exports of the vector document as ASCII (text or raw binary numbers) and
// as a grid of map sheets, each a document of its own.
#include "document/DocumentVecteur.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "document/FichiersDocumentOutils.h"
#include "document/LiensDocument.h"
#include "platform/Fichier.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <string>
#include <vector>

using namespace fichiers;

int CDocumentVecteur::ExporterAscii(const char* chemin, int binaire, int projete, int utmNord, int gmt) {
  if (!chemin || !*chemin) return 0;
  Flux flux(chemin, "wb");
  if (!flux.Ouvert()) return 0;
  std::FILE* f = flux.Fichier();
  const ConversionExport convertir(projete, utmNord);
  const std::size_t taille = static_cast<std::size_t>(TailleCle);
  std::vector<char> champCle(taille), texteCle(taille + 1);
  // The key as a fixed field (up to its first zero byte, zeros after) and as trimmed text.
  auto preparerCle = [&](int i) {
    std::fill(champCle.begin(), champCle.end(), '\0');
    if (Cles && i < NombreObjets) {
      const char* source = Cles + static_cast<std::size_t>(i) * taille;
      const std::size_t n = strnlen(source, taille);
      std::memcpy(champCle.data(), source, n);
    }
    std::memcpy(texteCle.data(), champCle.data(), taille);
    texteCle[taille] = '\0';
    SupprimerEspacesFin(texteCle.data());
  };
  auto valeur = [&](int i) { return Valeurs && i < NombreObjets ? Valeurs[i] : 0.0; };
  auto reel = [&](double v) { std::fwrite(&v, 8, 1, f); };
  auto entier = [&](int v) { std::fwrite(&v, 4, 1, f); };
  const bool v = AvecValeur(TypeAttribut);

  if (TypeGraphique == 1) {
    for (int i = 0; i < NombreObjets; ++i) {
      double X, Y;
      convertir(Coordonnees[2 * static_cast<std::size_t>(i)], Coordonnees[2 * static_cast<std::size_t>(i) + 1], X, Y);
      preparerCle(i);
      if (binaire) {
        reel(X);
        reel(Y);
        if (TypeAttribut == 1)
          std::fwrite(champCle.data(), 1, taille, f);
        else if (v)
          reel(valeur(i));
      } else {
        std::fprintf(f, "%.4f %.4f ", X, Y);
        if (TypeAttribut == 1)
          std::fputs(texteCle.data(), f);
        else if (v)
          std::fprintf(f, "%16.5f", valeur(i));
        std::fputc('\n', f);
      }
    }
  } else if (TypeGraphique == 3) {
    for (int i = 0; i < NombreArcs; ++i) {
      const CArc* arc = Arcs[i];
      if (!arc) continue;
      preparerCle(i);
      if (!gmt) {
        if (binaire) {
          if (TypeAttribut == 1)
            std::fwrite(champCle.data(), 1, taille, f);
          else if (v)
            reel(valeur(i));
          entier(arc->NombreSommets);
        } else {
          std::fprintf(f, "%d\n", arc->NombreSommets);
          if (AvecCle(TypeAttribut)) std::fprintf(f, "%s\n", texteCle.data());
          if (v) std::fprintf(f, "%16.5f\n", valeur(i));
        }
      }
      for (int s = 0; s < arc->NombreSommets; ++s) {
        double X, Y;
        convertir(arc->Sommets[static_cast<std::size_t>(s)].x, arc->Sommets[static_cast<std::size_t>(s)].y, X, Y);
        if (binaire) {
          reel(X);
          reel(Y);
          if (gmt) {
            if (TypeAttribut == 1)
              std::fwrite(champCle.data(), 1, taille, f);
            else if (v)
              reel(valeur(i));
          }
        } else if (!gmt) {
          std::fprintf(f, "%.4f %.4f\n", X, Y);
        } else if (TypeAttribut == 1) {
          std::fprintf(f, "%.4f %.4f %s\n", X, Y, texteCle.data());
        } else {
          std::fprintf(f, "%.4f %.4f %f\n", X, Y, valeur(i));
        }
      }
    }
  } else if (TypeGraphique == 2) {
    for (int i = 0; i < NombreArcs; ++i) {
      const CArc* arc = Arcs[i];
      if (!arc) continue;
      if (!gmt) {
        if (binaire)
          entier(arc->NombreSommets);
        else
          std::fprintf(f, "%d\n", arc->NombreSommets);
      }
      for (int s = 0; s < arc->NombreSommets; ++s) {
        double X, Y;
        convertir(arc->Sommets[static_cast<std::size_t>(s)].x, arc->Sommets[static_cast<std::size_t>(s)].y, X, Y);
        if (binaire) {
          reel(X);
          reel(Y);
        } else {
          std::fprintf(f, "%.2f %.2f\n", X, Y);
        }
      }
    }
  }
  if (!flux.Fermer()) {
    AfficherDisquePlein();
    return 0;
  }
  return 1;
}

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
  // Longitudes east of the 180th meridian continue the extent eastwards.
  const double seuilTraverse = (X1 + X2 - 21600.0) / 2.0;

  const ChampsAttributs attributs(TypeAttribut, TailleCle);
  const std::size_t tailleCle = static_cast<std::size_t>(TailleCle);
  auto cleObjet = [&](int i) -> const char* { return Cles ? Cles + static_cast<std::size_t>(i) * tailleCle : nullptr; };
  auto valeurObjet = [&](int i) { return Valeurs ? Valeurs[i] : 0.0; };
  // Zones of the sheet: (document number, sheet number), sorted by document
  // number once the sheet's zones are written; numbers are never reused, so
  // they are looked up rather than used as indexes.
  std::vector<std::pair<int, int>> renumerotation;

  for (int c = 0; c < n; ++c)
    for (int r = 0; r < n; ++r) {
      const double x1 = X1 + c * dx, x2 = X1 + (c + 1) * dx;
      const double y1 = Y2 + r * dy, y2 = Y2 + (r + 1) * dy;
      // The outer sheets take their outer edge, and whatever the round trip
      // of the extent left just outside it, so that every object has a sheet.
      auto dans = [&](double x, double y) {
        if (traverse && x < seuilTraverse) x += 21600.0;
        const bool dansX = (c == 0 || x > x1) && (c == n - 1 || x <= x2);
        const bool dansY = (r == 0 || y > y1) && (r == n - 1 || y <= y2);
        return dansX && dansY;
      };
      char chiffres[8];
      std::snprintf(chiffres, sizeof chiffres, "%1d%1d", c, r);
      const std::string feuille = base + chiffres;
      char nomFeuille[100];
      std::snprintf(nomFeuille, sizeof nomFeuille, "%.92s%s", Nom, chiffres);
      const bool existait = TesterFichierExiste((feuille + ".car").c_str());
      if (existait) {
        const int reponse =
            AfxMessageBox(Environnement.Texte("Ce document existe déjà.\nVoulez-vous le remplacer ?",
                                              "Este documento ya existe.\nDesea remplazarlo ?",
                                              "This document already exists.\nDo you want to overwrite it ?"),
                          MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
        if (reponse == IDCANCEL) return 0;
        if (reponse != IDYES) continue;
      }
      int ecrits = 0;
      if (TypeGraphique == 1) {
        const std::string nom = feuille + ".pt";
        Flux f(nom, "wb");
        if (!f.Ouvert()) {
          AfficherErreurEcriture(nom.c_str());
          return 0;
        }
        Enregistrement e(TaillePoint + attributs.Taille());
        for (int i = 0; i < NombreObjets; ++i) {
          const double x = Coordonnees[2 * static_cast<std::size_t>(i)],
                       y = Coordonnees[2 * static_cast<std::size_t>(i) + 1];
          if (!dans(x, y)) continue;
          RemplirPoint(e, attributs, x, y, valeurObjet(i), cleObjet(i));
          if (!f.Ecrire(e)) {
            AfficherDisquePlein();
            f.Fermer();
            return 0;
          }
          ++ecrits;
        }
        if (!f.Fermer()) {
          AfficherDisquePlein();
          return 0;
        }
        if (!ecrits) plateforme::SupprimerFichier(nom.c_str());
      } else if (TypeGraphique == 3) {
        const std::string nom = feuille + ".lg";
        Flux f(nom, "wb");
        if (!f.Ouvert()) {
          AfficherErreurEcriture(nom.c_str());
          return 0;
        }
        Enregistrement e(TailleEnteteLigne + attributs.Taille());
        for (int i = 0; i < NombreArcs; ++i) {
          const CArc* arc = Arcs[i];
          if (!arc || arc->NombreSommets < 2 || !dans(arc->Sommets[0].x, arc->Sommets[0].y)) continue;
          RemplirEnteteLigne(e, attributs, arc->NombreSommets, arc->Drapeau, i < NombreObjets ? valeurObjet(i) : 0.0,
                             i < NombreObjets ? cleObjet(i) : nullptr);
          if (!f.Ecrire(e) || !f.Ecrire(arc->Sommets.data(), 16 * static_cast<std::size_t>(arc->NombreSommets))) {
            AfficherDisquePlein();
            f.Fermer();
            return 0;
          }
          ++ecrits;
        }
        if (!f.Fermer()) {
          AfficherDisquePlein();
          return 0;
        }
      } else if (TypeGraphique == 2) {
        const std::string nomZon = feuille + ".zon", nomArc = feuille + ".arc";
        renumerotation.clear();
        // The sheet number of a document zone, 0 when the zone is not in the sheet;
        // of two zones bearing one number, the later one counts.
        auto entree = [&](int z) {
          auto fin = std::upper_bound(renumerotation.begin(), renumerotation.end(), z,
                                      [](int a, const std::pair<int, int>& b) { return a < b.first; });
          return fin != renumerotation.begin() && (fin - 1)->first == z ? (fin - 1)->second : 0;
        };
        {
          Flux f(nomZon, "wb");
          if (!f.Ouvert()) {
            AfficherErreurEcriture(nomZon.c_str());
            return 0;
          }
          Enregistrement e(TailleZone + attributs.Taille());
          int prochain = 20;
          bool ok = true;
          for (int i = 0; i < NombreObjets && ok; ++i) {
            const double x = Coordonnees[2 * static_cast<std::size_t>(i)],
                         y = Coordonnees[2 * static_cast<std::size_t>(i) + 1];
            if (!dans(x, y)) continue;
            const int numero = prochain++;
            if (NumerosZones[i] >= 0) renumerotation.emplace_back(NumerosZones[i], numero);
            RemplirZone(e, attributs, numero, x, y, valeurObjet(i), cleObjet(i));
            ok = f.Ecrire(e);
            ++ecrits;
          }
          if (!f.Fermer() || !ok) {
            AfficherDisquePlein();
            plateforme::SupprimerFichier(nomZon.c_str());
            return 0;
          }
        }
        std::stable_sort(renumerotation.begin(), renumerotation.end(),
                         [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });
        Flux f(nomArc, "wb");
        if (!f.Ouvert()) {
          AfficherErreurEcriture(nomArc.c_str());
          plateforme::SupprimerFichier(nomZon.c_str());
          return 0;
        }
        auto exterieur = [](int cote) { return cote == 0 ? 2 : cote < 20 && cote > 0 ? cote : 19; };
        Enregistrement e(TailleEnteteArc);
        bool ok = true;
        for (int i = 0; i < NombreArcs && ok; ++i) {
          CArc* arc = Arcs[i];
          if (!arc) continue;
          const int gauche = entree(arc->ZoneGauche), droite = entree(arc->ZoneDroite);
          int g, d;
          if (gauche >= 20) {
            g = gauche;
            d = droite >= 20 ? droite : exterieur(arc->ZoneDroite);
          } else if (droite >= 20) {
            // Only the right zone lies in the sheet: the arc still closes it.
            g = exterieur(arc->ZoneGauche);
            d = droite;
          } else {
            continue;
          }
          arc->CalculerFenetre();
          if (arc->NombreSommets < 2) continue;
          RemplirEnteteArc(e, arc->NombreSommets, arc->Drapeau, g, d);
          ok = f.Ecrire(e) && f.Ecrire(arc->Sommets.data(), 16 * static_cast<std::size_t>(arc->NombreSommets));
        }
        if (!f.Fermer() || !ok) {
          AfficherDisquePlein();
          plateforme::SupprimerFichier(nomZon.c_str());
          plateforme::SupprimerFichier(nomArc.c_str());
          return 0;
        }
      }
      if (!ecrits) {
        // An empty sheet has no header; an old one would describe data just replaced.
        if (existait) plateforme::SupprimerFichier((feuille + ".car").c_str());
        continue;
      }
      const std::string nomCar = feuille + ".car";
      Flux f(nomCar, "wt");
      if (!f.Ouvert()) {
        AfficherErreurEcriture(nomCar.c_str());
        return 0;
      }
      const double fenetre[4] = {x1, y2, x2, y1};
      const int ecrit = EcrireLignesEntete(f.Fichier(), nomFeuille, 0, fenetre);
      if (!f.Fermer() || !ecrit) {
        AfficherDisquePlein();
        return 0;
      }
    }
  return 1;
}
