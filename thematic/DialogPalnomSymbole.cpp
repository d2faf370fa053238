/*
 * Specialises the shared legend editor CDialogPalnom for point symbols. It supplies the entries
 * used as default, freed, cut and initial copy, draws each row's symbol sample, and adds the
 * symbol chooser and the initialisation menu. LireRepresentation copies the record's legend arrays
 * into Entrees and runs before the dialog is shown. OK writes Entrees back through EcrireLegende.
 * Apply writes them into the record only while the preview is drawn, then restores a saved copy.
 */
#include "thematic/DialogPalnomSymbole.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "commun/Utilitaires.h"
#include "database/RepresentationSymbole.h"
#include "database/SessionBase.h"
#include "database/TracerSymbole.h"
#include "palette/DialogCouleurModifier.h"
#include "palette/DialogTeinte.h"
#include "palette/OutilsPalette.h"
#include "platform/DC.h"
#include "resources/IdentifiantsThematique.h"
#include "thematic/DessinApercu.h"
#include "thematic/DialogSymboleChoisir.h"

#include <algorithm>
#include <cstdio>

namespace {

// Palette entries of the default fill and outline colours; CopieInitiale uses them the other way
// round.
constexpr int kEntreeRemplissage = 245;
constexpr int kEntreeContour = 252;
constexpr int kFormeDefaut = 2;
constexpr int kFormeLiberee = 1;
constexpr double kEpaisseurContourDefaut = 25.0;
constexpr double kTailleDefaut = 200.0;
constexpr double kEpaisseurContourCopie = 0.1;
constexpr int kXChoix = 30;
constexpr int kTailleEchantillon = 9;
constexpr int kModeParAttributs = 2;
constexpr int kModeChooser = 1;

}  // namespace

// Pixel layout given to CDialogPalnom; OnRButtonDown takes its xFinLignes as the right end of the
// rows.
const GeometrieEditeur CDialogPalnomSymbole::kGeometrie = {
    70,       // list top
    60, 180,  // edit fields and texts
    65, 185,  // captions
    200,      // rows
    30, 100,  // row drag on the symbol
    16, 24, 20,
    30, 100,  // row drops
    10, 50,   // colour drops
    205,
};

BEGIN_MESSAGE_MAP(CDialogPalnomSymbole, CDialogPalnom)
  ON_WM_RBUTTONDOWN()
  ON_BN_CLICKED(IDC_PALNOM_INITIALISER, &CDialogPalnomSymbole::AfficherMenuInitialisation)
  ON_COMMAND(ID_SYMBOLES_COULEUR, &CDialogPalnomSymbole::InitialiserCouleurs)
  ON_COMMAND(ID_SYMBOLES_FORME, &CDialogPalnomSymbole::InitialiserFormes)
  ON_COMMAND(ID_SYMBOLES_LARGEUR, &CDialogPalnomSymbole::InitialiserTailles)
END_MESSAGE_MAP()

CDialogPalnomSymbole::CDialogPalnomSymbole(CWnd* parent)
    : CDialogPalnom(IDD_PALNOM_SYMBOLE, fppalv::kLegendeSymboles, kGeometrie, parent) {
  // The menu lives as long as the dialog and is destroyed in the destructor; Initialiser runs once
  // it is loaded.
  MenuInitialisation.LoadMenu(IDR_MENU_INITIALISATION_SYMBOLES);
  Initialiser();
}

CDialogPalnomSymbole::~CDialogPalnomSymbole() { MenuInitialisation.DestroyMenu(); }

EntreeLegende CDialogPalnomSymbole::EntreeDefaut() const {
  EntreeLegende e;
  e.Forme = kFormeDefaut;
  e.Couleur = CouleurPalette(kEntreeRemplissage);
  e.CouleurContour = CouleurPalette(kEntreeContour);
  e.Remplissage = 1;
  e.EpaisseurContour = kEpaisseurContourDefaut;
  e.Taille = kTailleDefaut;
  return e;
}

EntreeLegende CDialogPalnomSymbole::EntreeLiberee() const {
  EntreeLegende e = EntreeDefaut();
  e.Forme = kFormeLiberee;
  return e;
}

// A cut entry has an empty value and the unknown label, with the freed entry's shape and colours.
EntreeLegende CDialogPalnomSymbole::EntreeSeuleCoupee() const {
  EntreeLegende e = EntreeLiberee();
  e.DefinirTextes("", legende::kValeurInconnue);
  return e;
}

EntreeLegende CDialogPalnomSymbole::CopieInitiale() const {
  // Kept as the program has it: the colours the other way round and a thin
  // outline.
  EntreeLegende e = EntreeDefaut();
  e.DefinirTextes(legende::kValeurInconnue, legende::kValeurInconnue);
  e.Couleur = CouleurPalette(kEntreeContour);
  e.CouleurContour = CouleurPalette(kEntreeRemplissage);
  e.EpaisseurContour = kEpaisseurContourCopie;
  return e;
}

void CDialogPalnomSymbole::LireRepresentation(RepresentationSymbole* r) {
  Symbole = r;
  if (!r) return;
  Base = r->Base;
  // A missing base gives relation 0.
  Relation = Base ? Base->ChercherRelation(r->NomRelation) : 0;
  Attribut = r->AttributForme;
  // The count is clamped to 0..kEntrees so the copy stays within Entrees.
  NombreValeurs = std::clamp(r->NombreValeurs, 0, kEntrees);
  for (int i = 0; i < NombreValeurs; ++i) {
    EntreeLegende& e = Entrees[i];
    e.DefinirTextes(r->Valeurs[i], r->Libelles[i]);
    e.Forme = r->FormesLegende[i];
    e.Couleur = r->CouleursRemplissageLegende[i];
    e.CouleurContour = r->CouleursContourLegende[i];
    e.Remplissage = r->TypesRemplissageLegende[i];
    e.EpaisseurContour = r->EpaisseursContourLegende[i];
    e.Taille = r->TaillesLegende[i];
  }
  SensTri = 1;
  // An empty legend keeps the clipboard of construction.
  ApresLecture(false);
}

void CDialogPalnomSymbole::TracerEchantillon(CDC* dc, const EntreeLegende& e, int y) {
  CPen plume(PS_SOLID, 1, e.CouleurContour);
  CBrush brosse(e.Couleur);
  CPen* ancienCrayon = dc->SelectObject(&plume);
  // Without fill, the stock null brush is selected so that only the outline is drawn; the previous
  // brush is kept either way so it can be restored.
  CGdiObject* ancienneBrosse = e.Remplissage >= 1 ? dc->SelectObject(&brosse) : dc->SelectStockObject(NULL_BRUSH);
  // The sample is drawn at x 20, 9 pixels below the row top, at size 9.
  TracerSymbole(nullptr, dc, e.Forme, 20, y + 9, kTailleEchantillon, e.Remplissage >= 1 ? &brosse : nullptr);
  dc->SelectObject(static_cast<CBrush*>(ancienneBrosse));
  dc->SelectObject(ancienCrayon);
}

void CDialogPalnomSymbole::TracerInformation(CDC* dc) {
  // Shows the thematic number of the fill colour, or blanks when NumeroThematique gives a negative
  // number.
  const int numero = NumeroThematique(Entrees[EntreeCourante].Couleur);
  char texte[16];
  if (numero >= 0)
    std::snprintf(texte, sizeof texte, "%3d", numero);
  else
    std::snprintf(texte, sizeof texte, "     ");
  TracerTexteInformation(dc, 390, texte);
}

bool CDialogPalnomSymbole::Choisir(EntreeLegende& e) {
  CDialogSymboleChoisir choix(kModeChooser, e.Forme, e.Couleur, e.CouleurContour, e.Remplissage, e.EpaisseurContour,
                              e.Taille, this);
  if (choix.DoModal() != IDOK) return false;
  e.Forme = choix.Forme;
  e.Couleur = choix.CouleurRemplissage;
  e.CouleurContour = choix.CouleurContour;
  e.Remplissage = choix.TypeRemplissage;
  e.EpaisseurContour = choix.EpaisseurContourCentiemes;
  e.Taille = choix.TailleCentiemes;
  return true;
}

bool CDialogPalnomSymbole::ClicPropre(CPoint p, bool) {
  // Only a press at x 30 or less on the current row opens the chooser; false leaves every other
  // press to the caller.
  if (p.x > kXChoix || LigneSousPoint(p) != EntreeCourante || EntreeCourante < 0) return false;
  // Repaints only when the chooser was confirmed.
  if (Choisir(Entrees[EntreeCourante])) Invalidate(TRUE);
  return true;
}

void CDialogPalnomSymbole::OnRButtonDown(UINT, CPoint p) {
  // Pending typed text is validated first; a refused field stops the colour edit.
  if (!ValiderSaisie()) return;
  if (p.x <= 10 || p.x >= kGeometrie.xFinLignes || LigneSousPoint(p) != EntreeCourante) return;
  EntreeLegende& e = Entrees[EntreeCourante];
  // On a palette screen, the palette entry holding the fill colour is edited, so every drawing
  // that uses that entry changes with it; an entry found below kPremiereCouleurTheme is left
  // alone. Otherwise only this entry's colour changes.
  if (Environnement.EcranAPalette) {
    const int entree = PaletteEcran.ChercherCouleur(kPremiereCouleurTheme, CouleurAbsolue(e.Couleur));
    if (entree < kPremiereCouleurTheme) return;
    CDialogCouleurModifier modification(CouleurEntreeRelative(entree), this);
    if (modification.DoModal() == IDOK) {
      EcrireEntree(entree, modification.RougeChoisi, modification.VertChoisi, modification.BleuChoisi);
      PaletteEcran.AnimerPalette();
    }
  } else {
    CDialogTeinte teinte(e.Couleur, this);
    if (teinte.DoModal() == IDOK) {
      e.Couleur = teinte.Couleur;
      Invalidate(TRUE);
    }
  }
}

void CDialogPalnomSymbole::AfficherMenuInitialisation() {
  if (!ValiderSaisie()) return;
  CWnd* b = GetDlgItem(IDC_PALNOM_INITIALISER);
  CMenu* popup = MenuInitialisation.GetSubMenu(0);
  if (!b || !popup) return;
  CRect r;
  b->GetWindowRect(&r);
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, r.left, r.bottom, this);
}

void CDialogPalnomSymbole::InitialiserCouleurs() {
  // The current entry seeds the chooser on a copy, so Cancel changes nothing. Only the chosen
  // colours and fill flag go to entries 0..NombreValeurs-1.
  EntreeLegende choix = Entrees[EntreeCourante];
  if (!Choisir(choix)) return;
  for (int i = 0; i < NombreValeurs; ++i) {
    Entrees[i].Couleur = choix.Couleur;
    Entrees[i].CouleurContour = choix.CouleurContour;
    Entrees[i].Remplissage = choix.Remplissage;
  }
  Invalidate(TRUE);
}

void CDialogPalnomSymbole::InitialiserFormes() {
  // Shape and outline width spread to every entry; the colours and sizes stay per entry.
  EntreeLegende choix = Entrees[EntreeCourante];
  if (!Choisir(choix)) return;
  for (int i = 0; i < NombreValeurs; ++i) {
    Entrees[i].Forme = choix.Forme;
    Entrees[i].EpaisseurContour = choix.EpaisseurContour;
  }
  Invalidate(TRUE);
}

void CDialogPalnomSymbole::InitialiserTailles() {
  EntreeLegende choix = Entrees[EntreeCourante];
  if (!Choisir(choix)) return;
  for (int i = 0; i < NombreValeurs; ++i) Entrees[i].Taille = choix.Taille;
  Invalidate(TRUE);
}

namespace {
// Text fields are copied truncated to the size of the record's buffers.
void EcrireLegende(RepresentationSymbole& r, const EntreeLegende* entrees, int n) {
  r.NombreValeurs = n;
  for (int i = 0; i < n; ++i) {
    const EntreeLegende& e = entrees[i];
    CopierTronque(r.Valeurs[i], sizeof r.Valeurs[i], e.Valeur);
    CopierTronque(r.Libelles[i], sizeof r.Libelles[i], e.Libelle);
    r.FormesLegende[i] = e.Forme;
    r.CouleursContourLegende[i] = e.CouleurContour;
    r.TypesRemplissageLegende[i] = e.Remplissage;
    r.EpaisseursContourLegende[i] = e.EpaisseurContour;
    r.TaillesLegende[i] = e.Taille;
    // A transparent entry keeps the fill colour the record had.
    if (e.Remplissage > 0) r.CouleursRemplissageLegende[i] = e.Couleur;
  }
}
}  // namespace

void CDialogPalnomSymbole::OnOK() {
  if (!ValiderSaisie()) return;
  // Without a record, OK still closes the dialog and writes nothing.
  if (Symbole) EcrireLegende(*Symbole, Entrees, NombreValeurs);
  CDialog::OnOK();
}

void CDialogPalnomSymbole::Appliquer() {
  if (!Symbole) {
    TracerApercu(nullptr);
    return;
  }
  // The whole record is saved, switched to per-attribute symbols with no diagram and no active
  // values, and given the edited legend for the preview. It is then restored, so Apply leaves the
  // record as it was read.
  const RepresentationSymbole sauve = *Symbole;
  Symbole->TypeDiagramme = 0;
  Symbole->ValeursActives = 0;
  Symbole->ModeSymboles = kModeParAttributs;
  EcrireLegende(*Symbole, Entrees, NombreValeurs);
  TracerApercu([this](CDC* dc) { Symbole->Tracer(dc); }, Environnement.LargeurClient - 1,
               Environnement.HauteurClient);
  *Symbole = sauve;
}

// True only on a screen without a palette.
bool CDialogPalnomSymbole::RepeindreApresBenday() const { return !Environnement.EcranAPalette; }
