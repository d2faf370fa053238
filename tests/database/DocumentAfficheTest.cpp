// Vector documents drawn as backgrounds straight from their files: what is
// drawn, what stops the drawing, and the labels.
#include "commun/Utilitaires.h"
#include "database/DocumentAffiche.h"
#include "platform/Fichier.h"
#include "platform/ObjetsGdi.h"
#include "tests/database/FondsEssai.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Document coordinates inside the window: longitude -600..600, colatitude
// 4800..5400.
struct Sommet {
  double x, y;
};

class Fichier {
 public:
  void Reel(double v) { Octets(&v, 8); }
  void Entier(std::int32_t v) { Octets(&v, 4); }
  void Cle(const std::string& cle, int largeur) {
    std::string c = cle;
    c.resize(static_cast<std::size_t>(largeur), '\0');
    s += c;
  }
  void Sommets(const std::vector<Sommet>& v) {
    for (const Sommet& p : v) Reel(p.x), Reel(p.y);
  }
  void Octets(const void* p, std::size_t n) { s.append(static_cast<const char*>(p), n); }
  std::string s;
};

class FondsDocuments : public test::EcranFonds {
 protected:
  // Writes the document "nom" (header and data file) and draws it.
  void Dessiner(const std::string& nom, int version, int type, int attribut, int tailleCle, const std::string& donnees,
                int etiquettes = 0) {
    const std::string dossier = test::Temporaire();
    std::string entete = ".Version " + std::to_string(version) + "\n.Type " + std::to_string(type) + "\n.Attribut " +
                         std::to_string(attribut) + "\n";
    if (tailleCle > 0) entete += ".TailleCle " + std::to_string(tailleCle) + "\n";
    test::EcrireOctets(dossier + "/" + nom + ".car", entete);
    const char* extension = type == 1 ? ".pt" : type == 3 ? ".lg" : ".arc";
    test::EcrireOctets(dossier + "/" + nom + extension, donnees);
    DocumentAffiche doc(&BaseOuverte);
    CopierTronque(doc.Nom, sizeof doc.Nom, nom.c_str());
    CopierTronque(doc.Repertoire, sizeof doc.Repertoire, dossier.c_str());
    doc.Couleur = RGB(200, 0, 0);
    doc.AfficherEtiquettes = etiquettes;
    doc.Tracer(&dc_);
  }
  // Lines document with values: each line a head (count, flag, value) and its vertices.
  static constexpr int kCompteDesSommets = -1000000;
  static void Ligne(Fichier& f, const std::vector<Sommet>& v, int compte = kCompteDesSommets) {
    f.Entier(compte == kCompteDesSommets ? static_cast<std::int32_t>(v.size()) : compte);
    f.Entier(1);
    f.Reel(7.0);
    f.Sommets(v);
  }
  // The reference text, 6 points Arial, centred 6 pixels below the point.
  void Texte(const Sommet& p, const char* texte) {
    CFont police;
    police.CreatePointFont(60, "Arial", &dc_);
    CFont* ancienne = dc_.SelectObject(&police);
    int x, y;
    BaseOuverte.ConvertirGeoVersEcran(p.x, p.y, x, y);
    const CSize t = dc_.GetTextExtent(texte, static_cast<int>(std::strlen(texte)));
    dc_.TextOut(x - t.cx / 2, y + 6, texte, static_cast<int>(std::strlen(texte)));
    dc_.SelectObject(ancienne);
  }
};

const std::vector<Sommet> kL1 = {{-300, 5300}, {300, 5300}, {300, 5000}};
const std::vector<Sommet> kL2 = {{-300, 4900}, {300, 4900}};

TEST_F(FondsDocuments, RienNEstDessine) {
  Fichier points;
  points.Reel(0), points.Reel(5100), points.Reel(1.0);
  Fichier fin;
  fin.Reel(50000.0), fin.Reel(50000.0), fin.Reel(1.0);
  fin.Reel(0), fin.Reel(5100), fin.Reel(1.0);
  struct Cas {
    const char* nom;
    int version, type;
    std::string donnees;
  } cas[] = {
      {"version 1", 1, 1, points.s},
      {"version 8", 8, 1, points.s},
      {"point de fin d'abord", 7, 1, fin.s},
      {"type inconnu", 7, 4, points.s},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Effacer();
    Dessiner("doc", c.version, c.type, 2, 0, c.donnees);
    EXPECT_EQ(PixelsNonBlancs(), 0);
  }
  // The same points in a version 7 document are drawn.
  Dessiner("doc", 7, 1, 2, 0, points.s);
  EXPECT_GT(PixelsNonBlancs(), 0);
  // A document whose files are missing draws nothing.
  Effacer();
  DocumentAffiche absent(&BaseOuverte);
  std::snprintf(absent.Nom, sizeof absent.Nom, "absent");
  CopierTronque(absent.Repertoire, sizeof absent.Repertoire, test::Temporaire().c_str());
  absent.Tracer(&dc_);
  EXPECT_EQ(PixelsNonBlancs(), 0);
}

TEST_F(FondsDocuments, LignesInterrompues) {
  // Each case against the image of the lines it must draw.
  Fichier l1;
  Ligne(l1, kL1);
  Fichier l1l2 = l1;
  Ligne(l1l2, kL2);
  Fichier coupe = l1;  // the second line stops after one of its two vertices
  Ligne(coupe, {kL2[0]}, 2);
  Fichier negatif = l1;
  Ligne(negatif, {}, -1);
  Ligne(negatif, kL2);
  // 1,001 vertices: passed over, the next line is drawn.
  std::vector<Sommet> long_;
  for (int i = 0; i < 1001; ++i) long_.push_back({-500.0 + i, 4850.0 + (i % 2) * 40});
  Fichier tropLong = l1;
  Ligne(tropLong, long_);
  Ligne(tropLong, kL2);
  struct Cas {
    const char* nom;
    const Fichier* donnees;
    const Fichier* reference;
  } cas[] = {
      {"coupee au milieu", &coupe, &l1},
      {"compte negatif", &negatif, &l1},
      {"1001 sommets", &tropLong, &l1l2},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Effacer();
    Dessiner("ref", 7, 3, 2, 0, c.reference->s);
    const std::string attendu = Image();
    Effacer();
    Dessiner("doc", 7, 3, 2, 0, c.donnees->s);
    EXPECT_TRUE(Image() == attendu);
  }
  Effacer();
  Dessiner("doc", 7, 3, 2, 0, tropLong.s);
  Enregistrer("lignes");
}

// A save of the document stopped between its renames (new lines beside the
// journal and the previous files' second names, the header's temporary not
// yet renamed): the background draws the previous version whole, and the
// files are that version again.
TEST_F(FondsDocuments, SauvegardeInterrompueDessineLaVersionPrecedente) {
  Fichier ancienne, nouvelle;
  Ligne(ancienne, kL1);
  Ligne(nouvelle, kL2);
  Effacer();
  Dessiner("doc", 7, 3, 2, 0, ancienne.s);
  const std::string attendu = Image();
  const std::string dossier = test::Temporaire();
  const std::string entete = ".Version 7\n.Type 3\n.Attribut 2\n";
  test::EcrireOctets(dossier + "/doc.car", entete);
  test::EcrireOctets(dossier + "/doc.car.vold", entete);
  test::EcrireOctets(dossier + "/doc.lg", nouvelle.s);
  test::EcrireOctets(dossier + "/doc.lg.vold", ancienne.s);
  test::EcrireOctets(dossier + "/doc.car.vtmp", entete);
  test::EcrireOctets(dossier + "/doc.car.vsav", "A doc.car\nA doc.lg\n");
  Effacer();
  DocumentAffiche doc(&BaseOuverte);
  CopierTronque(doc.Nom, sizeof doc.Nom, "doc");
  CopierTronque(doc.Repertoire, sizeof doc.Repertoire, dossier.c_str());
  doc.Couleur = RGB(200, 0, 0);
  doc.Tracer(&dc_);
  EXPECT_TRUE(Image() == attendu);
  EXPECT_EQ(test::LireOctets(dossier + "/doc.lg"), ancienne.s);
  for (const char* reste : {"/doc.car.vsav", "/doc.lg.vold", "/doc.car.vold", "/doc.car.vtmp"})
    EXPECT_FALSE(plateforme::ExisteChemin((dossier + reste).c_str())) << reste;
}

TEST_F(FondsDocuments, ZonesCommeLignes) {
  // Arcs: 16-byte heads (count, flag word, left zone, right zone), no labels.
  Fichier arcs;
  for (const auto* v : {&kL1, &kL2}) {
    arcs.Entier(static_cast<std::int32_t>(v->size()));
    arcs.Entier(1), arcs.Entier(20), arcs.Entier(2);
    arcs.Sommets(*v);
  }
  Fichier lignes;
  Ligne(lignes, kL1);
  Ligne(lignes, kL2);
  Dessiner("ref", 7, 3, 2, 0, lignes.s);
  const std::string attendu = Image();
  Effacer();
  Dessiner("zones", 7, 2, 2, 0, arcs.s, 1);
  EXPECT_GT(PixelsNonBlancs(), 0);
  EXPECT_TRUE(Image() == attendu);
}

TEST_F(FondsDocuments, Etiquettes) {
  const Sommet a{-200, 5100}, b{200, 5100};
  struct Cas {
    const char* nom;
    int attribut, tailleCle;
    std::string donnees;
    const char* textes[2];
  };
  Fichier valeurs;
  valeurs.Reel(a.x), valeurs.Reel(a.y), valeurs.Reel(12.5);
  valeurs.Reel(b.x), valeurs.Reel(b.y), valeurs.Reel(3.0);
  // Key width 20: 36-byte records; a key filling its width ends there.
  Fichier cles;
  cles.Reel(a.x), cles.Reel(a.y), cles.Cle("Nord", 20);
  cles.Reel(b.x), cles.Reel(b.y), cles.Cle("ABCDEFGHIJKLMNOPQRST", 20);
  Fichier deux;  // key and value: the value comes first, the key is shown
  deux.Reel(a.x), deux.Reel(a.y), deux.Reel(1.0), deux.Cle("Est", 40);
  deux.Reel(b.x), deux.Reel(b.y), deux.Reel(2.0), deux.Cle("Ouest", 40);
  Cas cas[] = {
      {"valeurs", 2, 0, valeurs.s, {"12.5", "3"}},
      {"cles de 20", 1, 20, cles.s, {"Nord", "ABCDEFGHIJKLMNOPQRST"}},
      {"cle et valeur", 3, 0, deux.s, {"Est", "Ouest"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Effacer();
    Dessiner("ref", 7, 1, c.attribut, c.tailleCle, c.donnees, 0);
    Texte(a, c.textes[0]);
    Texte(b, c.textes[1]);
    const std::string attendu = Image();
    Effacer();
    Dessiner("doc", 7, 1, c.attribut, c.tailleCle, c.donnees, 1);
    EXPECT_TRUE(Image() == attendu);
    Enregistrer(std::string("etiquettes-") + std::to_string(c.attribut));
  }
}

}  // namespace
