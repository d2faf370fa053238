/*
 * Lists the live palettes of the user's library file, creating the file with its four ramps when
 * it is missing or empty. A palette is previewed by loading its colours into the display palette's
 * preview range. MontrerPremiere and MontrerChoix read the file again each time, so the preview
 * follows what the file holds now. TracerApercu paints that range as swatches.
 */
#include "palette/DialogBibliothequePalettes.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/ModificationSurPlace.h"
#include "commun/PaletteLumora.h"
#include "commun/Utilitaires.h"
#include "palette/BibliothequePalettes.h"
#include "palette/OutilsPalette.h"
#include "platform/DC.h"
#include "platform/DataExchange.h"
#include "platform/Fichier.h"
#include "resources/IdentifiantsPalette.h"

#include <cstring>
namespace {
// The preview swatches: 10 pixels on a 12-pixel pitch, 13 a row.
constexpr int kGaucheApercu = 240, kHautApercu = 46, kCoteApercu = 10, kPasApercu = 12, kParLigneApercu = 13;
}  // namespace

CDialogBibliothequePalettes::CDialogBibliothequePalettes(UINT modele, const char* repertoire, CWnd* parent)
    : CDialog(modele, parent) {
  CopierTronque(Repertoire, sizeof Repertoire, repertoire);
}

void CDialogBibliothequePalettes::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PALETTES_LISTE, Liste);
}

std::string CDialogBibliothequePalettes::Chemin() const { return bibliotheque::Chemin(Repertoire); }

void CDialogBibliothequePalettes::OuvrirBibliotheque() {
  const std::string chemin = Chemin();
  bibliotheque::Contenu contenu;
  // An empty file (a creation cut short) is made anew as a missing one.
  const bool existe = plateforme::TailleFichier(chemin.c_str()) != 0 && bibliotheque::Lire(chemin.c_str(), contenu);
  // A file that cannot be opened also goes to CreerInitial, which leaves as it is any library it
  // finds readable.
  if (!existe) {
    EchecSurPlace echec;
    if (!bibliotheque::CreerInitial(chemin.c_str(), &echec)) {
      echec.Dire();
      return;
    }
    // The file is read again after creation, so the list is built from the file as written.
    if (!bibliotheque::Lire(chemin.c_str(), contenu)) {
      AfficherErreurEcriture(chemin.c_str());
      return;
    }
  }
  // Deleted records keep their place in the file but are not listed, so list rows and record
  // indexes differ.
  for (const bibliotheque::PaletteStockee& p : contenu.Palettes)
    if (p.Vivante) Liste.AddString(p.Nom);
  if (existe) {
    MontrerPremiere(contenu);
    return;
  }
  // A new library shows its last ramp.
  int premiere = 0, nombre = 0;
  PlageApercu(premiere, nombre);
  // The ramp is loaded only if it is still live under that name.
  if (const bibliotheque::PaletteStockee* bleu = bibliotheque::ChercherVivante(contenu, "bleu"))
    bibliotheque::Charger(*bleu, premiere, nombre);
  PaletteEcran.AnimerPalette();
  // When "bleu" is absent, FindStringExact returns LB_ERR (-1) and the selection is cleared.
  Liste.SetCurSel(Liste.FindStringExact(-1, "bleu"));
}

void CDialogBibliothequePalettes::MontrerPremiere() {
  bibliotheque::Contenu contenu;
  if (bibliotheque::Lire(Chemin().c_str(), contenu)) MontrerPremiere(contenu);
}

void CDialogBibliothequePalettes::MontrerPremiere(const bibliotheque::Contenu& contenu) {
  // The first live record is loaded and list row 0 is selected; these match because only live
  // records are listed. The palette is animated even when no record is live.
  for (const bibliotheque::PaletteStockee& p : contenu.Palettes) {
    if (!p.Vivante) continue;
    int premiere = 0, nombre = 0;
    PlageApercu(premiere, nombre);
    bibliotheque::Charger(p, premiere, nombre);
    Liste.SetCurSel(0);
    Liste.SetTopIndex(0);
    break;
  }
  PaletteEcran.AnimerPalette();
}

void CDialogBibliothequePalettes::MontrerChoix() {
  // A palette of blanks only is listed with an empty name, and is shown too.
  if (Liste.GetCurSel() < 0) return;
  const CString nom = TexteChoisi();
  bibliotheque::Contenu contenu;
  // The file is read again rather than kept, so a palette deleted since the list was filled loads
  // nothing.
  if (!bibliotheque::Lire(Chemin().c_str(), contenu)) return;
  int premiere = 0, nombre = 0;
  PlageApercu(premiere, nombre);
  // Two palettes of one name (a file edited by hand): the last one stays.
  for (const bibliotheque::PaletteStockee& p : contenu.Palettes)
    if (p.Vivante && std::strcmp(p.Nom, nom.GetString()) == 0) bibliotheque::Charger(p, premiere, nombre);
  ApresApercu();
}

CString CDialogBibliothequePalettes::TexteChoisi() const {
  CString texte;
  const int choix = Liste.GetCurSel();
  if (choix >= 0) Liste.GetText(choix, texte);
  return texte;
}

void CDialogBibliothequePalettes::ApresApercu() { AnimerEtRepeindre(this); }

void CDialogBibliothequePalettes::TracerCases(CDC* dc, int premiere, int nombre, int x, int y, int cote, int pas,
                                              int parLigne) {
  // Entries past 255 are not drawn. Swatch k sits in row k/parLigne, column k%parLigne; with 13 a
  // row, swatch 14 is in row 1, column 1.
  for (int k = 0; k < nombre && premiere + k <= 255; ++k)
    dc->FillSolidRect(x + pas * (k % parLigne), y + pas * (k / parLigne), cote, cote, CouleurEntree(premiere + k));
}

void CDialogBibliothequePalettes::TracerApercu(CDC* dc) const {
  int premiere = 0, nombre = 0;
  PlageApercu(premiere, nombre);
  TracerCases(dc, premiere, nombre, kGaucheApercu, kHautApercu, kCoteApercu, kPasApercu, kParLigneApercu);
}
