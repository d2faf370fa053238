/*
 * Draws a DXF drawing on a device context: the file is read as pairs of a group-code line and a
 * value line, values are kept by code until a code 0 or 9 line announces the next entity, and then
 * the pending entity is executed. Layers and text styles are gathered into tables as they come,
 * and later entities take their colour and font from them. Ouvrir must run before Tracer: it sets
 * the drawing's and description's paths, notes whether the description's datum or projection
 * differ from the base's, and resets the tables. Each position goes through those differences into
 * the base's projection, then to the screen.
 */
#include "database/LecteurDxf.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "platform/Fichier.h"
#include "platform/Telechargement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The colour of the layer that Ouvrir makes, which entities of unknown layers fall back to.
constexpr int kCouleurDefaut = 7;        // the default layer's colour
constexpr int kCouleurHorsTable = 8;     // by block, by layer, a layer that is off
constexpr int kEntreeTexte = 236;        // palette entry of the texts until a TEXT has a colour
constexpr int kStyleCrayon = PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_SOLID;
constexpr int kRayonPoint = 2;
constexpr int kTailleTexteMin = 10;      // tenths of a point: smaller texts are not drawn
// 72 points per inch over 254 tenths of a millimetre per inch.
constexpr double kPointsParDixiemeMm = 72.0 / 254.0;
constexpr int kLongueurLigneDescription = 1001;

// Group codes.
constexpr int kCodeEntite = 0;
constexpr int kCodeVariable = 9;
constexpr int kCodeTexte = 1;
constexpr int kCodeNom = 2;
constexpr int kCodePolice = 3;
constexpr int kCodeStyle = 7;
constexpr int kCodeCalque = 8;
constexpr int kCodeX = 10, kCodeY = 20, kCodeX2 = 11, kCodeY2 = 21;
constexpr int kCodeHauteur = 40;  // text height, circle and arc radius
constexpr int kCodeFacteurLargeur = 41;
constexpr int kCodeAngle1 = 50, kCodeAngle2 = 51;
constexpr int kCodeCouleur = 62;
constexpr int kCodeDrapeaux = 70;
constexpr int kCodeFacette1 = 71;  // 71-74: the vertices of a polyface face

// Vertex flags.
constexpr int kSommetMaillage = 128;
constexpr int kSommetFacette3d = 64;
constexpr int kPolyligneFermee = 1;

struct Triplet {
  double r, v, b;
};

// The 255 colours of the colour numbers (index 0 unused).
struct TableAci {
  Triplet c[256];
  // Entry 0 is black; 1 to 9 are set by hand, 10 to 249 computed, 250 to 255 greys.
  TableAci() {
    c[0] = {0, 0, 0};
    const Triplet base[10] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1},
                              {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0.5, 0.5, 0.5}, {0.75, 0.75, 0.75}};
    // base[0] is not copied; entries 1 to 9 are the nine plain colours.
    for (int i = 1; i <= 9; ++i) c[i] = base[i];
    const double eclat[10] = {1, 1, 0.65, 0.65, 0.5, 0.5, 0.3, 0.3, 0.15, 0.15};
    // Entries come in groups of ten: n / 10 - 1 picks one of 24 hues, n % 10 the shade. Example: n
    // 11 gives hue (1, 0, 0) and odd shade 1, which mixes each level towards a half, 1 × (0.5 +
    // 0.5 × v), giving (1, 0.5, 0.5); n 10, an even shade, keeps (1, 0, 0).
    for (int n = 10; n <= 249; ++n) {
      const int h = n / 10 - 1, r = n % 10;
      const double q = (h % 4) * 0.25;
      Triplet t{};
      // h / 4 picks one of six sides of the hue circle and q, from h % 4, the step along it.
      switch (h / 4) {
        case 0: t = {1, q, 0}; break;
        case 1: t = {1 - q, 1, 0}; break;
        case 2: t = {0, 1, q}; break;
        case 3: t = {0, 1 - q, 1}; break;
        case 4: t = {q, 0, 1}; break;
        default: t = {1, 0, 1 - q}; break;
      }
      auto niveau = [&](double v) {
        const double w = r % 2 == 0 ? eclat[r] * v : eclat[r] * (0.5 + 0.5 * v);
        // Levels are rounded to four decimals.
        return std::round(w * 10000.0) / 10000.0;
      };
      c[n] = {niveau(t.r), niveau(t.v), niveau(t.b)};
    }
    const double gris[6] = {0.33, 0.464, 0.598, 0.732, 0.866, 1.0};
    // Entries 250 to 255 are greys, from 0.33 up to 1.
    for (int i = 0; i < 6; ++i) c[250 + i] = {gris[i], gris[i], gris[i]};
  }
};

// Built once, on first use.
const TableAci& Aci() {
  static const TableAci table;
  return table;
}

// Two converted corners may come in either order whatever way the map is turned, so the box is
// rebuilt from their minima and maxima.
RECT Normaliser(POINT a, POINT b) {
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

// The name is cut to the field's size and loses its trailing spaces, so lookups by name match.
CDxfLayer::CDxfLayer(const char* nom, int couleur, int drapeaux) : Couleur(couleur), Drapeaux(drapeaux) {
  CopierTronque(Nom, sizeof Nom, nom);
  SupprimerEspacesFin(Nom);
}

COLORREF LecteurDxf::CouleurAci(int numero) {
  // Any number outside 1 to 255 takes entry 8; e.g. 0 or 256 gives (127, 127, 127), since levels
  // are truncated when scaled to 255.
  if (numero < 1 || numero > 255) numero = kCouleurHorsTable;
  const Triplet& t = Aci().c[numero];
  return RGB(static_cast<int>(t.r * 255), static_cast<int>(t.v * 255), static_cast<int>(t.b * 255));
}

// One value buffer per group code; the face vertex table is used from index 1, hence one extra
// entry.
LecteurDxf::LecteurDxf()
    : m_valeurs(new char[kCodesGroupe][kTailleLigne]), m_sommetsFacettes(new POINT[kSommetsFacettes + 1]) {
  ViderValeurs();
}

LecteurDxf::~LecteurDxf() {
  for (int i = 0; i < NombreCalques; ++i) delete Calques[i];
  for (int i = 0; i < NombreStyles; ++i) delete Styles[i];
}

void LecteurDxf::ViderValeurs() {
  for (int i = 0; i < kCodesGroupe; ++i) m_valeurs[i][0] = '\0';
}

// At end of file the buffer is left empty and false is returned; a carriage return still at the
// end after trimming is removed, so CR LF files compare as plain ones.
bool LecteurDxf::LireLigne(char* texte, std::FILE* f) {
  if (!std::fgets(texte, kTailleLigne, f)) {
    texte[0] = '\0';
    return false;
  }
  SupprimerEspacesFin(texte);
  const std::size_t n = std::strlen(texte);
  if (n > 0 && texte[n - 1] == '\r') texte[n - 1] = '\0';
  return true;
}

bool LecteurDxf::LirePaire(std::FILE* f, int& code, char* valeur) {
  char ligne[kTailleLigne];
  if (!LireLigne(ligne, f) || !LireLigne(valeur, f)) return false;
  // A code line that is not a number counts as code 0, an entity marker.
  if (std::sscanf(ligne, "%d", &code) != 1) code = 0;
  return true;
}

bool LecteurDxf::PolyligneFermee(int drapeaux) {
  // Meshes (16, 64) are not closed polylines.
  return (drapeaux & kPolyligneFermee) && !(drapeaux & (16 | 64));
}

bool LecteurDxf::Ouvrir(SessionBase* base, const char* nom) {
  Base = base;
  const std::string n = nom ? nom : "";
  // A remote base keeps a copy of each file in the session's temporary directory; a local base
  // reads from its d_fgr folder.
  if (base && base->Distante) {
    // A remote drawing is fetched once; later passes read the copy.
    const std::string dessin = std::string(base->RepertoireTemporaire) + "/" + n + ".dxf";
    const std::string description = std::string(base->RepertoireTemporaire) + "/" + n + ".car";
    if (!TesterFichierExiste(dessin.c_str()))
      URLDownloadToFileA(nullptr, (std::string(base->CheminBase) + "/d_fgr/" + n + ".dxf").c_str(), dessin.c_str(),
                         0, nullptr);
    if (!TesterFichierExiste(description.c_str()))
      URLDownloadToFileA(nullptr, (std::string(base->CheminBase) + "/d_fgr/" + n + ".car").c_str(),
                         description.c_str(), 0, nullptr);
    CopierTronque(CheminDessin, sizeof CheminDessin, dessin.c_str());
    CopierTronque(CheminDescription, sizeof CheminDescription, description.c_str());
  } else if (base) {
    CopierTronque(CheminDessin, sizeof CheminDessin, (std::string(base->CheminBase) + "/d_fgr/" + n + ".dxf").c_str());
    CopierTronque(CheminDescription, sizeof CheminDescription,
                  (std::string(base->CheminBase) + "/d_fgr/" + n + ".car").c_str());
  }

  // Reset before reading, so a reader reopened on another drawing keeps no difference from the
  // last one.
  DatumDifferent = ProjectionDifferente = 0;
  if (base && base->ProjectionBase) {
    if (std::FILE* f = plateforme::OuvrirFichier(CheminDescription, "rt")) {
      char ligne[kLongueurLigneDescription];
      while (std::fgets(ligne, sizeof ligne, f)) {
        // A datum is compared only when the base's datum is recognised with its offsets and the
        // named one has offsets too.
        if (base->DatumReconnu && base->DatumBase.DecalagesDonnes && std::strncmp(ligne, ".Datum", 6) == 0) {
          char nomDatum[kLongueurLigneDescription];
          // The name starts after the key and one separator character.
          CopierTronque(nomDatum, sizeof nomDatum, std::strlen(ligne) > 7 ? ligne + 7 : "");
          SupprimerEspacesFin(nomDatum);
          if (Datum.DefinirParNom(CString(nomDatum)) && Datum.DecalagesDonnes && !Datum.EstEgal(base->DatumBase))
            DatumDifferent = 1;
        } else if (std::strncmp(ligne, ".Projection", 11) == 0) {
          CVecteurProjection v;
          // The Taille lines after the key are the projection's values, one per line; an
          // unreadable line leaves that value as constructed.
          for (int k = 0; k < CVecteurProjection::Taille && std::fgets(ligne, sizeof ligne, f); ++k)
            std::sscanf(ligne, "%lf", &v[k]);
          Projection.ImporterVecteur(v);
          if (!Projection.EstEgale(*base->ProjectionBase)) ProjectionDifferente = 1;
        }
      }
      std::fclose(f);
    }
  }
  if (DatumDifferent) {
    const CEllipsoide& e = Datum.Ellipsoide;
    const CDatum& d = base->DatumBase;
    // The shifts are the drawing datum's minus the base's, so Convertir moves positions from the
    // drawing's datum to the base's.
    m_molodensky.Initialiser(e.DemiGrandAxe, e.E2, Datum.Dx - d.Dx, Datum.Dy - d.Dy, Datum.Dz - d.Dz,
                             e.DeltaA - d.Ellipsoide.DeltaA, e.DeltaF - d.Ellipsoide.DeltaF);
  }

  Sorte = kAutre;
  ViderValeurs();
  // Layers and styles of an earlier drawing are freed; entry 0 of each table is the fallback that
  // lookups return.
  for (int i = 0; i < NombreCalques; ++i) delete Calques[i];
  for (int i = 0; i < NombreStyles; ++i) delete Styles[i];
  Calques[0] = new CDxfLayer("Default", kCouleurDefaut, 1);
  NombreCalques = 1;
  Styles[0] = new StyleTexteDxf;
  CopierTronque(Styles[0]->Nom, sizeof Styles[0]->Nom, "STANDARD");
  NombreStyles = 1;
  return true;
}

const CDxfLayer* LecteurDxf::ChercherCalque(const char* nom) const {
  // Searching from 1 leaves entry 0 as the answer for unknown names; with duplicate names the
  // first one wins.
  for (int i = 1; i < NombreCalques; ++i)
    if (Calques[i] && std::strcmp(Calques[i]->Nom, nom) == 0) return Calques[i];
  return Calques[0];
}

const StyleTexteDxf* LecteurDxf::ChercherStyle(const char* nom) const {
  for (int i = 1; i < NombreStyles; ++i)
    if (Styles[i] && std::strcmp(Styles[i]->Nom, nom) == 0) return Styles[i];
  return Styles[0];
}

bool LecteurDxf::Present(int code) const { return m_valeurs[code][0] != '\0'; }
double LecteurDxf::Reel(int code) const { return std::atof(m_valeurs[code]); }
int LecteurDxf::Entier(int code) const { return std::atoi(m_valeurs[code]); }

int LecteurDxf::NumeroCouleur() const {
  // An entity's own colour wins; otherwise its layer's, the default layer's for an unknown name.
  if (Present(kCodeCouleur)) return Entier(kCodeCouleur);
  const CDxfLayer* c = ChercherCalque(m_valeurs[kCodeCalque]);
  return c ? c->Couleur : kCouleurDefaut;
}

POINT LecteurDxf::Convertir(double x, double y) {
  // Drawing projection to longitude and latitude, datum shift at height 0, then base projection;
  // with no difference the coordinates are already the base's.
  if (DatumDifferent || ProjectionDifferente) {
    double l, c, h;
    Projection.ConvertirProjectionVersGeo(x, y, l, c);
    if (DatumDifferent) m_molodensky.Transformer(l, c, 0.0, l, c, h);
    Base->ProjectionBase->ConvertirGeoVersProjection(l, c, x, y);
  }
  int px, py;
  Base->ConvertirTerrainVersEcran(x, y, px, py);
  return POINT{px, py};
}

void LecteurDxf::ChoisirCouleur(CDC* dc, int numero, bool brosse) {
  // The pen is remade only when the colour number changes; the brush is remade only when asked for
  // along with a new colour.
  if (numero == m_couleurLigne) return;
  const COLORREF rgb = CouleurAci(numero);
  // The previous pen is put back before this one is deleted, since a GDI object still selected
  // into a device context must not be deleted.
  dc->SelectObject(m_ancienCrayon);
  m_crayon.DeleteObject();
  LOGBRUSH lb{BS_SOLID, rgb, 0};
  m_crayon.CreatePen(kStyleCrayon, 1, &lb);
  dc->SelectObject(&m_crayon);
  if (brosse) {
    dc->SelectObject(m_ancienneBrosse);
    m_brosse.DeleteObject();
    m_brosse.CreateSolidBrush(rgb);
    dc->SelectObject(&m_brosse);
  }
  m_couleurLigne = numero;
}

void LecteurDxf::AjouterCalque() {
  // Layers beyond kCalquesMax are dropped; their entities then take the default layer's colour.
  if (NombreCalques >= kCalquesMax) return;
  Calques[NombreCalques++] = new CDxfLayer(m_valeurs[kCodeNom], Entier(kCodeCouleur), Entier(kCodeDrapeaux));
}

void LecteurDxf::AjouterStyle() {
  if (NombreStyles >= kStylesMax) return;
  auto* s = new StyleTexteDxf;
  CopierTronque(s->Nom, sizeof s->Nom, m_valeurs[kCodeNom]);
  if (Present(kCodePolice)) {
    // The font file's name without its extension is the face to ask for.
    CopierTronque(s->Police, sizeof s->Police, m_valeurs[kCodePolice]);
    // E.g. "txt.shx" gives "txt"; a name that is only an extension gives Arial.
    if (char* point = std::strrchr(s->Police, '.')) *point = '\0';
    if (!s->Police[0]) CopierTronque(s->Police, sizeof s->Police, "Arial");
  }
  if (Present(kCodeFacteurLargeur)) s->FacteurLargeur = Reel(kCodeFacteurLargeur);
  if (Present(kCodeAngle1)) s->AngleOblique = Reel(kCodeAngle1);
  Styles[NombreStyles++] = s;
}

void LecteurDxf::TracerSommet(CDC* dc) {
  const int drapeaux = Entier(kCodeDrapeaux);
  if (drapeaux & kSommetMaillage) {
    if (drapeaux & kSommetFacette3d) {
      // Mesh vertices are kept numbered from 1, as faces refer to them; those beyond
      // kSommetsFacettes are counted but not kept.
      const int n = ++m_nombreSommets;
      if (n <= kSommetsFacettes) m_sommetsFacettes[n] = Convertir(Reel(kCodeX), Reel(kCodeY));
      return;
    }
    // A face: a negative vertex number hides the edge that starts there.
    const int v[4] = {Entier(kCodeFacette1), Entier(kCodeFacette1 + 1), Entier(kCodeFacette1 + 2),
                      Entier(kCodeFacette1 + 3)};
    // A face needs its first two vertices.
    if (v[0] == 0 || v[1] == 0) return;
    auto arete = [&](int a, int b) {
      const int i = std::abs(a), j = std::abs(b);
      if (i < 1 || i > kSommetsFacettes || j < 1 || j > kSommetsFacettes) return;
      if (i > m_nombreSommets || j > m_nombreSommets) return;  // a vertex not read yet has no position
      dc->MoveTo(m_sommetsFacettes[i]);
      dc->LineTo(m_sommetsFacettes[j]);
      ++Dessine.Aretes;
    };
    // Example: vertices 1, -2, 3, 0 draw 1 to 2, skip 2 to 3 as hidden, and close with 3 to 1.
    if (v[0] > 0) arete(v[0], v[1]);
    if (v[2] != 0) {
      if (v[1] > 0) arete(v[1], v[2]);
      if (v[3] != 0) {
        if (v[2] > 0) arete(v[2], v[3]);
        if (v[3] > 0) arete(v[3], v[0]);
      } else if (v[2] > 0) {
        arete(v[2], v[0]);
      }
    }
    return;
  }
  const POINT p = Convertir(Reel(kCodeX), Reel(kCodeY));
  // Each POLYLINE resets the count, so its first plain vertex only moves the pen.
  if (m_nombreSommets == 0) {
    dc->MoveTo(p);
    m_premierSommet = p;
  } else {
    dc->LineTo(p);
    ++Dessine.Segments;
  }
  ++m_nombreSommets;
}

void LecteurDxf::FinirPolyligne(CDC* dc) {
  // A closed polyline goes back to its first vertex.
  if (m_polyligneFermee && m_nombreSommets > 2) {
    dc->LineTo(m_premierSommet);
    ++Dessine.Segments;
  }
  m_polyligneFermee = false;
}

void LecteurDxf::TracerTexte(CDC* dc) {
  const double pixelsParUnite = Base->FenetreEtudeCourante->Echelle;
  // Example: height 5 ground units at 10 pixels per unit gives 50 × 72 / 254, truncated to 14
  // tenths of a point, drawn; height 3 gives 8, not above kTailleTexteMin, skipped.
  const double taille = std::trunc(Reel(kCodeHauteur) * pixelsParUnite * kPointsParDixiemeMm);
  if (!(taille > kTailleTexteMin) || taille > 1e6) return;
  const int numero = NumeroCouleur();
  if (numero != m_couleurTexte) {
    dc->SetTextColor(CouleurAci(numero));
    m_couleurTexte = numero;
  }
  LOGFONT lf{};
  lf.lfHeight = static_cast<LONG>(taille);
  lf.lfCharSet = 1;
  double facteur = 1.0;
  const StyleTexteDxf* style = Present(kCodeStyle) ? ChercherStyle(m_valeurs[kCodeStyle]) : nullptr;
  if (style) {
    CopierTronque(lf.lfFaceName, sizeof lf.lfFaceName, style->Police);
    facteur = style->FacteurLargeur;
    // The style's oblique angle stands as orientation unless the text gives code 51; angles become
    // tenths of a degree, as LOGFONT takes them.
    lf.lfOrientation = static_cast<LONG>(std::trunc(style->AngleOblique * 10));
  } else {
    CopierTronque(lf.lfFaceName, sizeof lf.lfFaceName, "Arial");
  }
  if (Present(kCodeAngle1)) lf.lfEscapement = static_cast<LONG>(std::trunc(Reel(kCodeAngle1) * 10));
  if (Present(kCodeAngle2)) lf.lfOrientation = static_cast<LONG>(std::trunc(Reel(kCodeAngle2) * 10));
  // A width factor of 1 leaves the width to the font.
  lf.lfWidth = facteur != 1.0 ? static_cast<LONG>(std::trunc(facteur * taille)) : 0;
  const POINT p = Convertir(Reel(kCodeX), Reel(kCodeY));
  CFont police;
  // CreatePointFontIndirect takes the height in tenths of a point.
  police.CreatePointFontIndirect(&lf, dc);
  CFont* ancienne = dc->SelectObject(&police);
  const char* texte = m_valeurs[kCodeTexte];
  dc->TextOut(p.x, p.y, texte, static_cast<int>(std::strlen(texte)));
  dc->SelectObject(ancienne);
  ++Dessine.Textes;
}

// Executes the entity whose values were gathered, called when the next entity's marker is read.
void LecteurDxf::ExecuterSorte(CDC* dc) {
  switch (Sorte) {
    case kCalque: AjouterCalque(); break;
    case kStyle: AjouterStyle(); break;
    case kPoint: {
      ChoisirCouleur(dc, NumeroCouleur(), true);
      const POINT p = Convertir(Reel(kCodeX), Reel(kCodeY));
      // Points outside the client area are not drawn.
      if (p.x >= 0 && p.y >= 0 && p.x < Environnement.LargeurClient && p.y < Environnement.HauteurClient) {
        dc->Ellipse(p.x - kRayonPoint, p.y - kRayonPoint, p.x + kRayonPoint, p.y + kRayonPoint);
        ++Dessine.Points;
      }
      break;
    }
    case kLigne: {
      ChoisirCouleur(dc, NumeroCouleur(), false);
      dc->MoveTo(Convertir(Reel(kCodeX), Reel(kCodeY)));
      dc->LineTo(Convertir(Reel(kCodeX2), Reel(kCodeY2)));
      ++Dessine.Lignes;
      break;
    }
    case kPolyligne:
      // A POLYLINE draws nothing itself: it resets the vertex count and notes whether its vertices
      // will close.
      m_nombreSommets = 0;
      // Meshes (16, 64) are not closed polylines.
      m_polyligneFermee = PolyligneFermee(Entier(kCodeDrapeaux));
      ChoisirCouleur(dc, NumeroCouleur(), false);
      ++Dessine.Polylignes;
      break;
    case kSommet:
      ChoisirCouleur(dc, NumeroCouleur(), false);
      TracerSommet(dc);
      break;
    case kCercle:
    case kArc: {
      ChoisirCouleur(dc, NumeroCouleur(), Sorte == kCercle);
      const double x = Reel(kCodeX), y = Reel(kCodeY), r = Reel(kCodeHauteur);
      // The circle's box is made of the two converted corners of its square on the ground.
      const RECT b = Normaliser(Convertir(x - r, y - r), Convertir(x + r, y + r));
      if (Sorte == kCercle) {
        dc->Ellipse(b.left, b.top, b.right, b.bottom);
        ++Dessine.Cercles;
      } else {
        // From the start angle to the end angle, anticlockwise on the ground
        // as on the screen (north up, or the map turned half a turn).
        const double pi = std::acos(-1.0);
        const double a1 = Reel(kCodeAngle1) * pi / 180.0, a2 = Reel(kCodeAngle2) * pi / 180.0;
        const POINT d = Convertir(x + r * std::cos(a1), y + r * std::sin(a1));
        const POINT f = Convertir(x + r * std::cos(a2), y + r * std::sin(a2));
        dc->Arc(b.left, b.top, b.right, b.bottom, d.x, d.y, f.x, f.y);
        ++Dessine.Arcs;
      }
      break;
    }
    case kTexte: TracerTexte(dc); break;
    default: break;
  }
}

bool LecteurDxf::Tracer(CDC* dc) {
  // Needs Ouvrir first, a study window and the base's projection.
  if (!dc || !Base || !Base->FenetreEtudeCourante || !Base->ProjectionBase || NombreCalques < 1) return false;
  std::FILE* f = plateforme::OuvrirFichier(CheminDessin, "rt");
  if (!f) return false;
  Dessine = Bilan{};
  // The starting pen and brush use the palette entry of the default layer's colour; the colour
  // caches start at kCouleurDefaut, so an entity of that number keeps them.
  const COLORREF depart = PALETTEINDEX(Calques[0]->Couleur);
  m_crayon.CreatePen(PS_SOLID, 1, depart);
  m_brosse.CreateSolidBrush(depart);
  m_ancienCrayon = dc->SelectObject(&m_crayon);
  m_ancienneBrosse = dc->SelectObject(&m_brosse);
  dc->SetTextColor(PALETTEINDEX(kEntreeTexte));
  m_couleurLigne = m_couleurTexte = kCouleurDefaut;
  m_nombreSommets = 0;
  m_polyligneFermee = false;

  static const struct {
    const char* nom;
    int sorte;
  } kNoms[] = {{"LAYER", kCalque}, {"STYLE", kStyle},  {"POINT", kPoint}, {"LINE", kLigne},  {"POLYLINE", kPolyligne},
               {"VERTEX", kSommet}, {"ARC", kArc},     {"CIRCLE", kCercle}, {"TEXT", kTexte}};
  char valeur[kTailleLigne];
  int c = 0;
  while (LirePaire(f, c, valeur)) {
    if (c != kCodeEntite && c != kCodeVariable) {
      // Any other code stores its value in its own slot; codes outside the table are dropped, and
      // a repeated code keeps its last value.
      if (c >= 0 && c < kCodesGroupe) CopierTronque(m_valeurs[c], kTailleLigne, valeur);
      continue;
    }
    // Codes 0 and 9 end the pending entity, which is executed with the values gathered so far.
    ExecuterSorte(dc);
    // A polyline ends at SEQEND, or when a vertex is followed by anything but another VERTEX.
    if (std::strcmp(valeur, "SEQEND") == 0 || (Sorte == kSommet && std::strcmp(valeur, "VERTEX") != 0))
      FinirPolyligne(dc);
    Sorte = kAutre;
    ViderValeurs();
    // A name not in the list leaves kAutre, which draws nothing but still collects values until
    // the next marker.
    for (const auto& n : kNoms)
      if (std::strcmp(valeur, n.nom) == 0) Sorte = n.sorte;
  }
  // An entity still pending at end of file is not executed.
  std::fclose(f);
  // The old brush and pen are put back before this reader's are deleted.
  dc->SelectObject(m_ancienneBrosse);
  dc->SelectObject(m_ancienCrayon);
  m_crayon.DeleteObject();
  m_brosse.DeleteObject();
  return true;
}
