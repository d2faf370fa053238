// Export of the vector document as an ESRI Shapefile: ".shp" geometry with
// its ".shx" index, the ".dbf" attribute table and the ".prj" text.
#include "document/DocumentVecteur.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "document/FichiersDocumentOutils.h"
#include "document/LiensDocument.h"
#include "document/ShapePolygon.h"
#include "platform/Fichier.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

using namespace fichiers;

namespace {

void GrosBoutiste(unsigned char* p, int v) {
  InverserOctets(&v);
  std::memcpy(p, &v, 4);
}

// A record or header being assembled, then written in one piece.
struct Tampon {
  std::vector<unsigned char> octets;
  void Gros(int v) {
    unsigned char p[4];
    GrosBoutiste(p, v);
    octets.insert(octets.end(), p, p + 4);
  }
  void Entier(int v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    octets.insert(octets.end(), p, p + 4);
  }
  void Reel(double v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    octets.insert(octets.end(), p, p + 8);
  }
};

struct Boite {
  bool vide = true;
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  void Ajouter(double x, double y) {
    if (vide) {
      xmin = xmax = x;
      ymin = ymax = y;
      vide = false;
      return;
    }
    if (x < xmin)
      xmin = x;
    else if (x > xmax)
      xmax = x;
    if (y < ymin)
      ymin = y;
    else if (y > ymax)
      ymax = y;
  }
  void Etendre(const Boite& b) {
    if (b.vide) return;
    if (vide) {
      *this = b;
      return;
    }
    xmin = std::min(xmin, b.xmin);
    ymin = std::min(ymin, b.ymin);
    xmax = std::max(xmax, b.xmax);
    ymax = std::max(ymax, b.ymax);
  }
};

void AfficherShapefileTropGrand() {
  AfxMessageBox(Environnement.Texte("Le fichier Shapefile dépasserait la taille maximale du format (4 Go) !",
                                    "El archivo Shapefile superaría el tamaño máximo del formato (4 GB) !",
                                    "The Shapefile would exceed the format's maximum size (4 GB) !"),
                MB_OK | MB_ICONEXCLAMATION);
}

void EnteteShape(Tampon& t, int longueurMots, int type, const Boite& b) {
  t.octets.clear();
  t.Gros(9994);
  for (int i = 0; i < 5; ++i) t.Gros(0);
  t.Gros(longueurMots);
  t.Entier(1000);
  t.Entier(type);
  t.Reel(b.xmin);
  t.Reel(b.ymin);
  t.Reel(b.xmax);
  t.Reel(b.ymax);
  for (int i = 0; i < 8; ++i) t.Entier(0);
}

// "%16.5f", with fewer decimals (then the exponent form) when it does not fit.
std::string ValeurDbf(double v) {
  char texte[64];
  for (int decimales = 5; decimales >= 0; --decimales) {
    std::snprintf(texte, sizeof texte, "%16.*f", decimales, v);
    if (std::strlen(texte) <= 16) return texte;
  }
  std::snprintf(texte, sizeof texte, "%16.9e", v);
  if (std::strlen(texte) > 16) std::snprintf(texte, sizeof texte, "%16.8e", v);
  return texte;
}

}  // namespace

std::int64_t fichiers::MotsMaxShapefile = INT32_MAX;

int CDocumentVecteur::ExporterShapefile(const char* chemin, int genre, int projete, int utmNord) {
  if (!chemin || !*chemin) return 0;
  std::string base = chemin;
  if (base.size() > 4 && base[base.size() - 4] == '.') base.resize(base.size() - 4);
  const std::string nomShp = base + ".shp", nomShx = base + ".shx", nomDbf = base + ".dbf", nomPrj = base + ".prj";

  // The attribute table.
  {
    Flux dbf(nomDbf, "wb");
    if (!dbf.Ouvert()) {
      AfficherErreurEcriture(nomDbf.c_str());
      return 0;
    }
    struct Champ {
      const char* nom;
      char type;
      int longueur;
    };
    std::vector<Champ> champs;
    const bool arcsDeZones = genre == 1 && TypeGraphique == 2;
    int lignes;
    if (arcsDeZones) {
      champs.push_back({"Id", 'C', 16});
      lignes = NombreArcs;
    } else {
      if (TypeAttribut == 1 || TypeAttribut == 3) champs.push_back({"Id", 'C', TailleCle});
      if (TypeAttribut == 2 || TypeAttribut == 3) champs.push_back({"Valeur", 'N', 16});
      lignes = NombreObjets;
    }
    int longueurLigne = 1;
    for (const Champ& c : champs) longueurLigne += c.longueur;
    const int longueurEntete = 33 + 32 * static_cast<int>(champs.size());
    unsigned char entete[32] = {};
    entete[0] = 3;
    std::time_t maintenant = std::time(nullptr);
    if (const std::tm* t = std::localtime(&maintenant)) {
      // The year byte counts years from 1900, as the format defines it.
      entete[1] = static_cast<unsigned char>(std::clamp(t->tm_year, 0, 255));
      entete[2] = static_cast<unsigned char>(t->tm_mon + 1);
      entete[3] = static_cast<unsigned char>(t->tm_mday);
    }
    std::memcpy(entete + 4, &lignes, 4);
    const auto lh = static_cast<unsigned short>(longueurEntete), ll = static_cast<unsigned short>(longueurLigne);
    std::memcpy(entete + 8, &lh, 2);
    std::memcpy(entete + 10, &ll, 2);
    bool ok = dbf.Ecrire(entete, 32);
    for (const Champ& c : champs) {
      unsigned char d[32] = {};
      std::memset(d, ' ', 11);
      std::memcpy(d, c.nom, std::strlen(c.nom));
      d[11] = static_cast<unsigned char>(c.type);
      d[16] = static_cast<unsigned char>(c.longueur);
      d[17] = 5;
      ok = ok && dbf.Ecrire(d, 32);
    }
    const unsigned char fin = 0x0D;
    ok = ok && dbf.Ecrire(&fin, 1);
    std::vector<char> ligne(static_cast<std::size_t>(longueurLigne));
    std::vector<char> cle(static_cast<std::size_t>(TailleCle));
    for (int i = 0; i < lignes && ok; ++i) {
      std::size_t p = 0;
      ligne[p++] = ' ';
      if (arcsDeZones) {
        char texte[32];
        std::snprintf(texte, sizeof texte, "%8d        ", i + 1);
        std::memcpy(ligne.data() + p, texte, 16);
      } else {
        double valeur = 0.0;
        LireCleValeurFixe(i, cle.data(), valeur);
        if (TypeAttribut == 1 || TypeAttribut == 3) {
          std::memcpy(ligne.data() + p, cle.data(), cle.size());
          p += cle.size();
        }
        if (TypeAttribut == 2 || TypeAttribut == 3) std::memcpy(ligne.data() + p, ValeurDbf(valeur).data(), 16);
      }
      ok = dbf.Ecrire(ligne.data(), ligne.size());
    }
    const unsigned char eof = 0x1A;
    ok = ok && dbf.Ecrire(&eof, 1);
    if (!dbf.Fermer() || !ok) {
      AfficherDisquePlein();
      return 0;
    }
  }

  // Geometry and index.
  Flux shp(nomShp, "wb"), shx(nomShx, "wb");
  if (!shp.Ouvert() || !shx.Ouvert()) {
    if (!shp.Ouvert()) AfficherErreurEcriture(nomShp.c_str());
    if (!shx.Ouvert()) AfficherErreurEcriture(nomShx.c_str());
    return 0;
  }
  int type = 0;
  if (genre == 1 && (TypeGraphique == 2 || TypeGraphique == 3))
    type = 3;
  else if (genre == 2 && (TypeGraphique == 1 || TypeGraphique == 2))
    type = 1;
  else if (genre == 0 && TypeGraphique == 2)
    type = 5;
  Tampon t;
  Boite boiteFichier;
  EnteteShape(t, 50, type, boiteFichier);
  bool ok = shp.Ecrire(t.octets.data(), 100) && shx.Ecrire(t.octets.data(), 100);
  // Lengths in 16-bit words; the format counts them in 32 bits.
  std::int64_t longueurShp = 50;
  int numero = 0;
  bool tropGrand = false;

  const ConversionExport convertir(projete, utmNord);
  // Content (without its 8-byte header) in t; writes the record and its index entry.
  auto ecrireEnregistrement = [&](const Boite& boite) {
    const std::int64_t mots = static_cast<std::int64_t>(t.octets.size() / 2);
    if (longueurShp + 4 + mots > MotsMaxShapefile) {
      tropGrand = true;
      ok = false;
      return;
    }
    unsigned char tete[8], index[8];
    GrosBoutiste(tete, ++numero);
    GrosBoutiste(tete + 4, static_cast<int>(mots));
    GrosBoutiste(index, static_cast<int>(longueurShp));
    GrosBoutiste(index + 4, static_cast<int>(mots));
    ok = ok && shp.Ecrire(tete, 8) && shp.Ecrire(t.octets.data(), t.octets.size()) && shx.Ecrire(index, 8);
    longueurShp += 4 + mots;
    boiteFichier.Etendre(boite);
  };
  auto enregistrementNul = [&]() {
    t.octets.clear();
    t.Entier(0);
    ecrireEnregistrement(Boite{});
  };

  if (type == 1) {
    for (int i = 0; i < NombreObjets && ok; ++i) {
      double X, Y;
      convertir(Coordonnees[2 * static_cast<std::size_t>(i)], Coordonnees[2 * static_cast<std::size_t>(i) + 1], X, Y);
      Boite b;
      b.Ajouter(X, Y);
      t.octets.clear();
      t.Entier(1);
      t.Reel(X);
      t.Reel(Y);
      ecrireEnregistrement(b);
    }
  } else if (type == 3) {
    std::vector<CPointQuiral> points;
    for (int i = 0; i < NombreArcs && ok; ++i) {
      const CArc* arc = Arcs[i];
      if (!arc || arc->NombreSommets <= 0) {
        enregistrementNul();  // keeps the table's rows in step with the shapes
        continue;
      }
      const int n = arc->NombreSommets;
      points.resize(static_cast<std::size_t>(n));
      Boite b;
      for (int s = 0; s < n; ++s) {
        convertir(arc->Sommets[static_cast<std::size_t>(s)].x, arc->Sommets[static_cast<std::size_t>(s)].y,
                  points[static_cast<std::size_t>(s)].x, points[static_cast<std::size_t>(s)].y);
        b.Ajouter(points[static_cast<std::size_t>(s)].x, points[static_cast<std::size_t>(s)].y);
      }
      t.octets.clear();
      t.Entier(3);
      t.Reel(b.xmin);
      t.Reel(b.ymin);
      t.Reel(b.xmax);
      t.Reel(b.ymax);
      t.Entier(1);
      t.Entier(n);
      t.Entier(0);
      for (const CPointQuiral& p : points) {
        t.Reel(p.x);
        t.Reel(p.y);
      }
      ecrireEnregistrement(b);
    }
  } else if (type == 5) {
    // The arcs of each zone, gathered in one pass over the arc table. Zone
    // numbers are never reused and may exceed any table size: the index runs
    // over the sorted numbers of the document's zones.
    std::vector<int> numeros(NumerosZones, NumerosZones + NombreObjets);
    std::sort(numeros.begin(), numeros.end());
    numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
    auto rang = [&](int z) {
      const auto it = std::lower_bound(numeros.begin(), numeros.end(), z);
      return it != numeros.end() && *it == z ? static_cast<int>(it - numeros.begin()) : -1;
    };
    std::vector<int> debuts(numeros.size() + 1, 0), listes;
    for (int a = 0; a < NombreArcs; ++a) {
      if (!Arcs[a]) continue;
      const int g = rang(Arcs[a]->ZoneGauche), d = rang(Arcs[a]->ZoneDroite);
      if (g >= 0) ++debuts[static_cast<std::size_t>(g) + 1];
      if (d >= 0 && d != g) ++debuts[static_cast<std::size_t>(d) + 1];
    }
    for (std::size_t z = 1; z < debuts.size(); ++z) debuts[z] += debuts[z - 1];
    listes.resize(static_cast<std::size_t>(debuts.back()));
    {
      std::vector<int> position(debuts.begin(), debuts.end() - 1);
      for (int a = 0; a < NombreArcs; ++a) {
        if (!Arcs[a]) continue;
        const int g = rang(Arcs[a]->ZoneGauche), d = rang(Arcs[a]->ZoneDroite);
        if (g >= 0) listes[static_cast<std::size_t>(position[static_cast<std::size_t>(g)]++)] = a;
        if (d >= 0 && d != g) listes[static_cast<std::size_t>(position[static_cast<std::size_t>(d)]++)] = a;
      }
    }
    auto polygone = std::make_unique<ShapePolygon>();
    for (int i = 0; i < NombreObjets && ok; ++i) {
      polygone->Initialiser(NumerosZones[i], projete);
      polygone->Document = this;
      polygone->IndexDebuts = debuts.data();
      polygone->IndexArcs = listes.data();
      polygone->IndexTaille = static_cast<int>(numeros.size());
      polygone->IndexZone = rang(NumerosZones[i]);
      if (!polygone->ChargerArcs() || !polygone->ConstruireAnneaux()) {
        // A zone without a polygon still has its row in the table.
        enregistrementNul();
        polygone->Detruire();
        continue;
      }
      Boite b;
      polygone->CalculerFenetre(b.xmin, b.ymin, b.xmax, b.ymax);
      b.vide = false;
      const int r = polygone->NombreAnneaux, m = polygone->CompterPoints();
      t.octets.clear();
      t.Entier(5);
      t.Reel(b.xmin);
      t.Reel(b.ymin);
      t.Reel(b.xmax);
      t.Reel(b.ymax);
      t.Entier(r);
      t.Entier(m);
      for (int a = 0; a < r; ++a) t.Entier(polygone->Anneaux[a]->PremierPoint);
      for (int p = 0; p < m; ++p) {
        t.Reel(polygone->Points[p].x);
        t.Reel(polygone->Points[p].y);
      }
      ecrireEnregistrement(b);
      polygone->Vider();
    }
  }
  // The headers again with the final lengths and box.
  if (tropGrand) {
    // No partial export is left behind: its files would not agree.
    shp.Fermer();
    shx.Fermer();
    for (const std::string& nom : {nomShp, nomShx, nomDbf}) plateforme::SupprimerFichier(nom.c_str());
    AfficherShapefileTropGrand();
    return 0;
  }
  EnteteShape(t, static_cast<int>(longueurShp), type, boiteFichier);
  ok = ok && std::fseek(shp.Fichier(), 0, SEEK_SET) == 0 && shp.Ecrire(t.octets.data(), 68);
  EnteteShape(t, 50 + 4 * numero, type, boiteFichier);
  ok = ok && std::fseek(shx.Fichier(), 0, SEEK_SET) == 0 && shx.Ecrire(t.octets.data(), 68);
  const bool fermeShp = shp.Fermer(), fermeShx = shx.Fermer();
  if (!ok || !fermeShp || !fermeShx) {
    AfficherDisquePlein();
    return 0;
  }

  Flux prj(nomPrj, "wb");
  if (!prj.Ouvert()) {
    AfficherErreurEcriture(nomPrj.c_str());
    return 0;
  }
  // A projection the text cannot express leaves the file empty; only a
  // failed write is an error.
  Liens.EcrirePrj(prj.Fichier(), projete, utmNord);
  if (!prj.Fermer()) {
    AfficherDisquePlein();
    return 0;
  }
  return 1;
}
