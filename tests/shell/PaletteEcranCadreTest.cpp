// Display > Palette through the real frame's menu: the working range and
// its check mark, the standard palettes, the palette library, the BMP
// palette, the editors, Modify with its pick on the map, and the redraw of
// the backgrounds after a change.
#include "tests/shell/VueEssai.h"

#include "commun/PaletteLumora.h"
#include "database/ListeAffichage.h"
#include "palette/LiensPalette.h"
#include "platform/Fichier.h"
#include "platform/FrameWnd.h"
#include "resources/IdentifiantsPalette.h"
#include "tests/common/BaseEssai.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

using plateforme::Pilote;
using testvue::Pixel;

namespace {

// Menu positions. Choisir puts Display (6) and its Palette submenu (16) in front of every path, so
// each test names only the items inside Palette.
constexpr int kAffichage = 6, kPalette = 16;
// Item positions inside Display > Palette. kOrbeth and kBmp are positions inside the Load submenu
// (kCharger). The eight standard palettes take positions kPremiereStandard to kPremiereStandard +
// 7, which is 12 to 19.
constexpr int kThematique = 0, kImagerie = 1, kCharger = 3, kOrbeth = 0, kBmp = 1, kSauver = 4, kModifier = 6,
              kPermuter = 7, kBenday = 8, kContraste = 9, kDegrade = 10, kPremiereStandard = 12;

// Keeps the entry's colour as three ints. The defaulted == lets ASSERT_EQ compare one palette
// entry at a time.
struct Rvb {
  int r, g, b;
  bool operator==(const Rvb&) const = default;
};
// Reads entry i of the screen palette as the tests see it after a command.
Rvb Entree(int i) { return {PaletteEcran.Rouge[i], PaletteEcran.Vert[i], PaletteEcran.Bleu[i]}; }

// Everything the palette commands may change, to compare and to restore.
struct EtatPalette {
  // Each copy uses the byte size of the palette's own arrays, so those arrays must hold no more
  // than 256 ints.
  std::array<int, 256> r{}, v{}, b{};
  int courante = 0, thematique = 0, imagerie = 0, premiere = 0, derniere = 0, plage = 0;
  EtatPalette() {
    const CPaletteLumora& p = PaletteEcran;
    std::memcpy(r.data(), p.Rouge, sizeof p.Rouge);
    std::memcpy(v.data(), p.Vert, sizeof p.Vert);
    std::memcpy(b.data(), p.Bleu, sizeof p.Bleu);
    courante = p.CouleurCourante, thematique = p.CouranteThematique, imagerie = p.CouranteImagerie;
    premiere = p.PremiereEntree, derniere = p.DerniereEntree, plage = p.PlageThematique;
  }
  // Writes back every snapshotted field and resets IndexEdition to -1. AnimerPalette is called
  // only after all the arrays are written.
  void Restaurer() const {
    CPaletteLumora& p = PaletteEcran;
    std::memcpy(p.Rouge, r.data(), sizeof p.Rouge);
    std::memcpy(p.Vert, v.data(), sizeof p.Vert);
    std::memcpy(p.Bleu, b.data(), sizeof p.Bleu);
    p.CouleurCourante = courante, p.CouranteThematique = thematique, p.CouranteImagerie = imagerie;
    p.PremiereEntree = premiere, p.DerniereEntree = derniere, p.PlageThematique = plage;
    p.IndexEdition = -1;
    p.AnimerPalette();
  }
  // Compares only the 256 colours, not the range bounds or current entries. A range switch can
  // therefore pass while it moves CouleurCourante.
  bool MemesCouleurs(const EtatPalette& autre) const { return r == autre.r && v == autre.v && b == autre.b; }
};

// The replacement hook in SetUp is a captureless lambda. It can reach the counter only through
// this function-local static, and the frame's own hook only through g_redessinerCadre.
int& Redessins() {
  static int n = 0;
  return n;
}
void (*g_redessinerCadre)() = nullptr;

class PaletteEcranCadre : public testvue::VueEssai {
 protected:
  // The wrapper counts each redraw and still calls the frame's own hook, so the view is really
  // repainted. TearDown puts the hook back before restoring the palette.
  void SetUp() override {
    VueEssai::SetUp();
    m.cadre->ActiverMenus();
    // The frame's own redraw, counted.
    g_redessinerCadre = LiensDialoguesPalette.RedessinerFonds;
    Redessins() = 0;
    LiensDialoguesPalette.RedessinerFonds = [] {
      ++Redessins();
      g_redessinerCadre();
    };
  }
  void TearDown() override {
    LiensDialoguesPalette.RedessinerFonds = g_redessinerCadre;
    depart.Restaurer();
    VueEssai::TearDown();
  }
  // One item gives a three-level path and two items a four-level one. For example, {kCharger,
  // kBmp} becomes {6, 16, 3, 1}. Any longer path would be cut to four levels by the default
  // branch.
  bool Choisir(std::initializer_list<int> chemin) {
    std::vector<int> complet{kAffichage, kPalette};
    complet.insert(complet.end(), chemin);
    switch (complet.size()) {
      case 3: return plateforme::ChoisirMenu(m.cadre, {complet[0], complet[1], complet[2]});
      default: return plateforme::ChoisirMenu(m.cadre, {complet[0], complet[1], complet[2], complet[3]});
    }
  }
  // Reads the check mark of one item in the Palette submenu.
  bool Coche(int item) { return plateforme::ApparenceMenu(m.cadre, {kAffichage, kPalette, item}).cochee; }
  // Taken when the fixture is built, before SetUp runs. It is the reference for "nothing changed"
  // and what TearDown restores.
  const EtatPalette depart;
};

// Each standard palette chosen from the menu must equal what its loader alone produces on a copy
// of the same palette, first in the thematic range and then in the imagery range.
TEST_F(PaletteEcranCadre, PalettesStandardParLeMenu) {
  const struct {
    int position;
    void (CPaletteLumora::*charger)();
  } cas[] = {
      {0, &CPaletteLumora::ChargerPaletteCube},          {1, &CPaletteLumora::ChargerPaletteGris},
      {2, &CPaletteLumora::ChargerPaletteNtsc},          {3, &CPaletteLumora::ChargerPaletteOZV},
      {4, &CPaletteLumora::ChargerPalettePseudoCouleurs}, {5, &CPaletteLumora::ChargerPaletteTelecouleur},
      {6, &CPaletteLumora::ChargerPaletteCompocouleur},  {7, &CPaletteLumora::ChargerPaletteGif},
  };
  for (bool imagerie : {false, true})
    for (const auto& c : cas) {
      // Restoring before each case keeps the previous loader's colours out of the next comparison.
      depart.Restaurer();
      if (imagerie) PaletteEcran.ChoisirPlageImagerie();
      // What the loader alone gives, on a copy of the same palette.
      auto copie = std::make_unique<CPaletteLumora>();
      std::memcpy(copie->Rouge, PaletteEcran.Rouge, sizeof copie->Rouge);
      std::memcpy(copie->Vert, PaletteEcran.Vert, sizeof copie->Vert);
      std::memcpy(copie->Bleu, PaletteEcran.Bleu, sizeof copie->Bleu);
      copie->PremiereEntree = PaletteEcran.PremiereEntree;
      copie->DerniereEntree = PaletteEcran.DerniereEntree;
      copie->PlageThematique = PaletteEcran.PlageThematique;
      ((*copie).*c.charger)();
      const int avant = Redessins();
      // kPremiereStandard + position matches the loader order of cas, so position 1 is the grey
      // palette.
      ASSERT_TRUE(Choisir({kPremiereStandard + c.position})) << c.position;
      for (int i = 0; i < 256; ++i)
        ASSERT_EQ(Entree(i), (Rvb{copie->Rouge[i], copie->Vert[i], copie->Bleu[i]})) << c.position << " " << i;
      // Exactly one background redraw for each palette loaded from the menu.
      EXPECT_EQ(Redessins(), avant + 1) << c.position;
    }
}

// The imagery range is entries 102 to 229. On its first visit, current entry 10 becomes 102. After
// that each range keeps its own current entry: 150 in imagery, 10 back in thematic. The check mark
// follows the range, no colour changes and nothing is redrawn.
TEST_F(PaletteEcranCadre, PlagesGardentLeurEntreeCouranteEtDeplacentLaCoche) {
  EXPECT_TRUE(Coche(kThematique));
  EXPECT_FALSE(Coche(kImagerie));
  PaletteEcran.CouleurCourante = 10;
  ASSERT_TRUE(Choisir({kImagerie}));
  EXPECT_EQ(PaletteEcran.PremiereEntree, 102);
  EXPECT_EQ(PaletteEcran.DerniereEntree, 229);
  EXPECT_EQ(PaletteEcran.CouleurCourante, 102);
  EXPECT_FALSE(Coche(kThematique));
  EXPECT_TRUE(Coche(kImagerie));
  PaletteEcran.CouleurCourante = 150;
  ASSERT_TRUE(Choisir({kThematique}));
  EXPECT_EQ(PaletteEcran.CouleurCourante, 10);
  EXPECT_TRUE(Coche(kThematique));
  ASSERT_TRUE(Choisir({kImagerie}));
  EXPECT_EQ(PaletteEcran.CouleurCourante, 150);
  EXPECT_TRUE(EtatPalette().MemesCouleurs(depart));
  EXPECT_EQ(Redessins(), 0);
}

// The library dialog lists four palettes. Browsing three and then Cancel must leave every entry as
// before, with no redraw. The library file fppal.col exists in the test folder afterwards.
TEST_F(PaletteEcranCadre, ChargerSortirRendLaPaletteChargerGardeSauverRendTout) {
  // Exit after looking at three palettes: every entry as before.
  test::Dialogues().Repondre(IDD_COULEUR_CHARGER, [](Pilote& p) {
    EXPECT_EQ(p.Elements(IDC_PALETTES_LISTE), (std::vector<std::string>{"gris", "rouge", "vert", "bleu"}));
    for (int i : {0, 1, 2}) EXPECT_TRUE(p.Choisir(IDC_PALETTES_LISTE, i));
    EXPECT_TRUE(p.Cliquer(IDCANCEL));
  });
  ASSERT_TRUE(Choisir({kCharger, kOrbeth}));
  EXPECT_TRUE(EtatPalette().MemesCouleurs(depart));
  EXPECT_EQ(Redessins(), 0);
  EXPECT_TRUE(plateforme::ExisteChemin((m.dossier + "/fppal.col").c_str()));

  // Load keeps "rouge" in the working range and redraws once.
  test::Dialogues().Repondre(IDD_COULEUR_CHARGER, [](Pilote& p) {
    EXPECT_TRUE(p.Choisir(IDC_PALETTES_LISTE, 1));
    EXPECT_TRUE(p.Cliquer(IDOK));
  });
  ASSERT_TRUE(Choisir({kCharger, kOrbeth}));
  // "rouge" fills the working range from entry 2: entry 2 + i gets red 2i for i from 0 to 99,
  // green and blue 0.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(Entree(2 + i), (Rvb{2 * i, 0, 0})) << i;
  EXPECT_EQ(Redessins(), 1);

  // Save, stored or cancelled, leaves all 256 entries as they were.
  const EtatPalette avantSauver;
  test::Dialogues().Repondre(IDD_COULEUR_SAUVER, [](Pilote& p) {
    EXPECT_TRUE(p.Choisir(IDC_PALETTES_LISTE, 2));
    EXPECT_TRUE(p.Taper(IDC_PALETTES_NOM, "ma palette"));
    EXPECT_TRUE(p.Cliquer(IDOK));
  });
  ASSERT_TRUE(Choisir({kSauver}));
  EXPECT_TRUE(EtatPalette().MemesCouleurs(avantSauver));
  test::Dialogues().Repondre(IDD_COULEUR_SAUVER, [](Pilote& p) {
    EXPECT_TRUE(p.Choisir(IDC_PALETTES_LISTE, 4));
    EXPECT_TRUE(p.Cliquer(IDCANCEL));
  });
  ASSERT_TRUE(Choisir({kSauver}));
  EXPECT_TRUE(EtatPalette().MemesCouleurs(avantSauver));
  // The library file's expected size, checked after the stored save and the cancelled one.
  EXPECT_EQ(plateforme::TailleFichier((m.dossier + "/fppal.col").c_str()), 7 + 5 * 1559);
}

// Drags the first entry of the range onto the second in the permute dialog. The swap shows at once
// while the dialog is open. Cancel undoes it, and OK keeps it with one redraw.
TEST_F(PaletteEcranCadre, PermuterAnnulerPuisOk) {
  const auto glisser = [](Pilote& p) {
    // The first entry of the range dragged onto the second.
    p.Souris(WM_LBUTTONDOWN, 30, 570);
    p.Souris(WM_MOUSEMOVE, 30, 560, MK_LBUTTON);
    p.Souris(WM_LBUTTONUP, 30, 552);
  };
  test::Dialogues().Repondre(IDD_COULEUR_PERMUTER, [&](Pilote& p) {
    glisser(p);
    // Checked inside the dialog: entry 2 already holds entry 3's old colour before any button is
    // pressed.
    EXPECT_EQ(Entree(2), (Rvb{depart.r[3], depart.v[3], depart.b[3]}));
    p.Cliquer(IDCANCEL);
  });
  ASSERT_TRUE(Choisir({kPermuter}));
  EXPECT_TRUE(EtatPalette().MemesCouleurs(depart));
  test::Dialogues().Repondre(IDD_COULEUR_PERMUTER, [&](Pilote& p) {
    glisser(p);
    p.Cliquer(IDOK);
  });
  ASSERT_TRUE(Choisir({kPermuter}));
  EXPECT_EQ(Entree(2), (Rvb{depart.r[3], depart.v[3], depart.b[3]}));
  EXPECT_EQ(Entree(3), (Rvb{depart.r[2], depart.v[2], depart.b[2]}));
  EXPECT_EQ(Redessins(), 1);
}

// Each editor opens twice from the menu. Cancel causes no redraw and OK causes exactly one.
TEST_F(PaletteEcranCadre, EditeursOuvertsParLeMenu) {
  const struct {
    int position;
    UINT modele;
  } cas[] = {{kBenday, IDD_COULEUR_BENDAY}, {kContraste, IDD_COULEUR_CONTRASTE}, {kDegrade, IDD_COULEUR_DEGRADE}};
  for (const auto& c : cas) {
    for (int bouton : {IDCANCEL, IDOK}) {
      const int avant = Redessins();
      test::Dialogues().Repondre(c.modele, [bouton](Pilote& p) { p.Cliquer(bouton); });
      ASSERT_TRUE(Choisir({c.position})) << c.modele;
      EXPECT_EQ(Redessins(), avant + (bouton == IDOK ? 1 : 0)) << c.modele;
    }
  }
  // Three editors opened twice each: 3 × 2 = 6 dialogs shown in this test.
  EXPECT_EQ(test::Dialogues().Montres().size(), 6u);
}

// Modify opens a modeless dialog (Modal 0), sets ModePalette and greys the Display menu. While it
// is open, a click on the map picks the palette entry under the cursor.
TEST_F(PaletteEcranCadre, ModifierGriseLesMenusEtPrendLaCouleurDeLaCarte) {
  ASSERT_TRUE(Choisir({kModifier}));
  CDialogCouleurCreer& fenetre = m.cadre->DialogueCouleurCreer;
  ASSERT_TRUE(fenetre.m_hWnd);
  EXPECT_TRUE(fenetre.IsWindowVisible());
  EXPECT_EQ(fenetre.Modal, 0);
  EXPECT_EQ(m.cadre->ModeOutil, ModePalette);
  EXPECT_EQ(m.cadre->MenusActifs, 0);
  EXPECT_TRUE(plateforme::ApparenceMenu(m.cadre, {kAffichage}).grisee);
  // A square of entry 40 on the map: a click on it edits entry 40.
  {
    // The DC is scoped to this block, so it is released before the click reads the view.
    CClientDC dc(m.vue);
    // PALETTEINDEX(40) paints with palette entry 40 itself, so the pick can resolve the pixel back
    // to that entry.
    dc.FillSolidRect(100, 100, 20, 20, PALETTEINDEX(40));
  }
  Clic(110, 110);
  EXPECT_EQ(PaletteEcran.IndexEdition, 40);
  // A colour outside the working range changes nothing.
  {
    CClientDC dc(m.vue);
    // A plain RGB colour that is not one of the working range's entries. The pick keeps entry 40.
    dc.FillSolidRect(100, 100, 20, 20, RGB(1, 254, 3));
  }
  Clic(110, 110);
  EXPECT_EQ(PaletteEcran.IndexEdition, 40);
  // The bars edit it; OK keeps it and ends the tool.
  Pilote p(fenetre);
  // A press on the dialog's bar sets the edited entry's red to 255 at once.
  p.Souris(WM_LBUTTONDOWN, 45, 161);
  EXPECT_EQ(Entree(40).r, 255);
  ASSERT_TRUE(p.Ok());
  EXPECT_FALSE(fenetre.IsWindowVisible());
  EXPECT_EQ(m.cadre->ModeOutil, ModeAucun);
  EXPECT_EQ(m.cadre->MenusActifs, 1);
  EXPECT_FALSE(plateforme::ApparenceMenu(m.cadre, {kAffichage}).grisee);
  EXPECT_EQ(Redessins(), 1);
  // Again, then Cancel: every entry back.
  const EtatPalette avant;
  ASSERT_TRUE(Choisir({kModifier}));
  // The same dialog object is reopened by the second Modify, so the Pilote built on it still
  // drives it.
  p.Souris(WM_LBUTTONDOWN, 95, 161);
  ASSERT_TRUE(p.Annuler());
  // Cancel must give back every colour as it was at the second Modify, including entry 40's red of
  // 255.
  EXPECT_TRUE(EtatPalette().MemesCouleurs(avant));
  EXPECT_EQ(m.cadre->ModeOutil, ModeAucun);
  EXPECT_EQ(m.cadre->MenusActifs, 1);
}

// A BMP made here: 8 bits a pixel with a colour table of n colours (colour
// i = (i, 255 - i, 2i mod 256)), or 24 bits without one.
std::string Bmp(int bits, DWORD tailleInformation, DWORD declarees, int nombre) {
  // The file is a 14-byte file header, then an info header of tailleInformation bytes (the first
  // 40 written field by field, the rest zeros), then the colour table and 4 bytes of pixels.
  // tailleInformation must be at least 40.
  std::string s;
  // Little-endian writers: mot16 emits the low byte first, and mot32 emits the low 16-bit half
  // first.
  const auto mot16 = [&s](unsigned v) { s += static_cast<char>(v & 0xFF), s += static_cast<char>(v >> 8 & 0xFF); };
  const auto mot32 = [&](DWORD v) { mot16(v & 0xFFFF), mot16(v >> 16); };
  const DWORD table = static_cast<DWORD>(nombre) * 4;
  // Offset of the pixels. For Bmp(8, 40, 0, 256) it is 14 + 40 + 1024 = 1078, and the file size
  // written is 1082.
  const DWORD debut = 14 + tailleInformation + table;
  s += "BM";
  mot32(debut + 4), mot32(0), mot32(debut);
  // Width 1, height 1, one plane, the given bit count, no compression, 4 bytes of image data.
  mot32(tailleInformation), mot32(1), mot32(1), mot16(1), mot16(static_cast<unsigned>(bits)), mot32(0), mot32(4);
  // Both resolution fields, then the declared colour count and an important-colour count of 0.
  mot32(2835), mot32(2835), mot32(declarees), mot32(0);
  s.append(tailleInformation - 40, '\0');
  for (int i = 0; i < nombre; ++i) {
    // Table entries are blue, green, red, reserved, so colour i reads back as red i, green 255 -
    // i, blue 2i mod 256.
    s += static_cast<char>((2 * i) & 0xFF), s += static_cast<char>(255 - i), s += static_cast<char>(i), s += '\0';
  }
  s.append(4, '\0');
  return s;
}

TEST_F(PaletteEcranCadre, PaletteBmp) {
  const std::string bmp = m.dossier + "/essai.bmp";
  // The colour Bmp writes at table index i, read back as red, green, blue.
  const auto couleur = [](int i) { return Rvb{i, 255 - i, (2 * i) & 0xFF}; };
  const std::string message = "Cette image ne contient pas de palette de couleur !";
  const struct {
    const char* quoi;
    std::string octets;
    int couleurs;  // colours taken, -1: the message
  } cas[] = {
      {"40-byte header, 256 colours", Bmp(8, 40, 0, 256), 256},
      {"124-byte header", Bmp(8, 124, 256, 256), 256},
      {"16 colours declared", Bmp(8, 40, 16, 16), 16},
      {"24 bits", Bmp(24, 40, 0, 0), -1},
      {"no BM mark", "XY" + Bmp(8, 40, 0, 256).substr(2), -1},
      {"table cut short", Bmp(8, 40, 0, 256).substr(0, 14 + 40 + 600), -1},
      {"headers cut short", Bmp(8, 40, 0, 256).substr(0, 30), -1},
      {"absurd header size", Bmp(8, 40, 0, 256).replace(14, 4, std::string("\xF0\xFF\xFF\x7F", 4)), -1},
  };
  for (const auto& c : cas) {
    depart.Restaurer();
    test::EcrireOctets(bmp, c.octets);
    test::Dialogues().RepondreFichier(bmp);
    // An OK answer is queued only where the message box is expected.
    if (c.couleurs < 0) test::Boites().Repondre(IDOK);
    const int avant = Redessins();
    const std::size_t boites = test::Boites().Boites().size();
    ASSERT_TRUE(Choisir({kCharger, kBmp})) << c.quoi;
    if (c.couleurs < 0) {
      ASSERT_EQ(test::Boites().Boites().size(), boites + 1) << c.quoi;
      EXPECT_EQ(test::Boites().Boites().back().texte, message);
      EXPECT_TRUE(EtatPalette().MemesCouleurs(depart)) << c.quoi;
      EXPECT_EQ(Redessins(), avant);
      continue;
    }
    // The thematic range is the working one: the imagery range receives
    // the colours all the same, entry 102 + k the colour 2k + 1.
    for (int k = 0; k < 128; ++k) {
      // The imagery range has 128 entries, and entry 102 + k takes table colour 2k + 1. With 16
      // colours, k = 7 takes colour 15. At k = 8, both 17 and 16 are past the table, so entry 110
      // keeps its depart colour.
      const int i = 2 * k + 1 < c.couleurs ? 2 * k + 1 : 2 * k;
      const Rvb attendu =
          i < c.couleurs ? couleur(i) : Rvb{depart.r[102 + k], depart.v[102 + k], depart.b[102 + k]};
      ASSERT_EQ(Entree(102 + k), attendu) << c.quoi << " " << k;
    }
    // Entries 0 to 101 are untouched whatever the file.
    for (int e = 0; e < 102; ++e) ASSERT_EQ(Entree(e), (Rvb{depart.r[e], depart.v[e], depart.b[e]})) << e;
    EXPECT_EQ(Redessins(), avant + 1);
  }
  // Every case opened the same file dialog. The first one recorded is checked.
  const auto& fichier = test::Dialogues().Fichiers().front();
  // The interface is English; the message above has no English text.
  EXPECT_EQ(fichier.titre, " Open an image file (bmp format)");
  EXPECT_EQ(fichier.filtre, "Fichier BMP (*.bmp)|*.bmp||");
  EXPECT_EQ(fichier.extension, "bmp");
  EXPECT_TRUE(fichier.ouvrir);
  // Cancelled: nothing.
  test::Dialogues().AnnulerFichier();
  ASSERT_TRUE(Choisir({kCharger, kBmp}));
}

}  // namespace

namespace {

// On the demonstration database: a drawing whose first entities have no
// colour of their own draws them through palette entry 7, so a standard
// palette of the thematic range redraws those pixels in the new colour;
// "Capitales" (colours of the drawing's own table) and the zones of the
// relation "Pays" (their own colours), drawn with it, keep every pixel.
TEST(PaletteEcranDemo, PaletteStandardRedessineLeFondDxf) {
  // The demonstration data is copied to a temporary folder, so the DXF written below never lands
  // in the source tree.
  const std::string racine = test::Temporaire() + "/demo";
  test::Executer("cp -r '" + test::Source("data/demo") + "' '" + racine + "'");
  test::RacineEssai dans(racine);
  testvue::Montage m;
  ASSERT_NE(m.cadre, nullptr);
  // The database is closed and the palette restored whatever happens.
  struct Fermeture {
    EtatPalette depart;
    ~Fermeture() {
      Fonds.LibererListe();
      BaseOuverte.Fermer();
      depart.Restaurer();
    }
  } fermeture;
  ASSERT_EQ(BaseOuverte.Ouvrir("demo", "base/demo", "tous", "Demo user", "users/demo"), 1);
  m.cadre->ActiverMenus();
  m.cadre->AfficherEchelleGraphique = 0;
  // The projected window covers x from -2e7 to 2e7 and y from -8e6 to 1.6e7, at the view's pixel
  // size.
  ASSERT_EQ(BaseOuverte.FenetreEtudeCourante->ChangerFenetreProjetee(BaseOuverte.ProjectionBase, -2.0e7, -8.0e6, 2.0e7,
                                                                      1.6e7, m.largeur, m.hauteur),
            1);
  // A line of the default colour across the map, in the database's metres.
  test::EcrireOctets(racine + "/base/demo/d_fgr/Ligne.dxf",
                     "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n-1.0e7\n20\n0.0\n30\n0.0\n11\n1.0e7\n21\n"
                     "6.0e6\n31\n0.0\n0\nENDSEC\n0\nEOF\n");
  // Ligne gets a copy of Capitales' .car file next to its DXF.
  test::Executer("cp '" + racine + "/base/demo/d_fgr/Capitales.car' '" + racine + "/base/demo/d_fgr/Ligne.car'");
  Fonds.CreerListe(&BaseOuverte);
  ASSERT_NE(Fonds.Liste, nullptr);
  Fonds.Liste->AjouterFondDxf("Ligne");
  Fonds.RedessinerFonds();
  const QImage seul = m.Peindre().copy();
  // Every pixel of entry 7's colour in the drawing painted alone. More than 20 are needed, so the
  // line really was drawn.
  const QRgb ancienne = qRgb(PaletteEcran.Rouge[7], PaletteEcran.Vert[7], PaletteEcran.Bleu[7]);
  std::vector<std::pair<int, int>> entree7;
  for (int y = 0; y < seul.height(); ++y)
    for (int x = 0; x < seul.width(); ++x)
      if (Pixel(seul, x, y) == ancienne) entree7.push_back({x, y});
  ASSERT_GT(entree7.size(), 20u);

  // The zones below, the drawings above.
  Fonds.LibererListe();
  Fonds.CreerListe(&BaseOuverte);
  ASSERT_GT(Fonds.Liste->AjouterRelation(BaseOuverte.ChercherRelation("Pays")), 0);
  Fonds.Liste->AjouterFondDxf("Capitales");
  Fonds.Liste->AjouterFondDxf("Ligne");
  Fonds.RedessinerFonds();
  const QImage avant = m.Peindre().copy();
  for (auto [x, y] : entree7) ASSERT_EQ(Pixel(avant, x, y), ancienne) << x << "," << y;

  ASSERT_TRUE(plateforme::ChoisirMenu(m.cadre, {kAffichage, kPalette, kPremiereStandard + 1}));  // Grey
  // Grey must change entry 7, or the check below could pass without any redraw.
  const QRgb nouvelle = qRgb(PaletteEcran.Rouge[7], PaletteEcran.Vert[7], PaletteEcran.Bleu[7]);
  ASSERT_NE(nouvelle, ancienne);
  const QImage apres = m.Peindre().copy();
  apres.save((test::Sortie() + "/gris.png").c_str());
  std::size_t autres = 0;
  // Row-major flags (index y × width + x) for the entry 7 pixels. Every unflagged pixel must be
  // identical before and after.
  std::vector<bool> marque(static_cast<std::size_t>(apres.width() * apres.height()), false);
  for (auto [x, y] : entree7) {
    marque[static_cast<std::size_t>(y * apres.width() + x)] = true;
    ASSERT_EQ(Pixel(apres, x, y), nouvelle) << x << "," << y;
  }
  for (int y = 0; y < apres.height(); ++y)
    for (int x = 0; x < apres.width(); ++x)
      if (!marque[static_cast<std::size_t>(y * apres.width() + x)] && Pixel(apres, x, y) != Pixel(avant, x, y)) ++autres;
  EXPECT_EQ(autres, 0u);
}

}  // namespace
