#include "shell/ActionsPalettes.h"

#include "document/DocumentVecteur.h"
#include "editing/AjoutObjets.h"
#include "editing/TamponSaisie.h"
#include "platform/DC.h"
#include "platform/Dialog.h"
#include "shell/MainFrame.h"
#include "shell/OutilsVue.h"

#include <algorithm>
#include <cstdlib>

namespace palettes {

namespace {

// The key and value typed into a palette.
void LireCleValeur(CDialog& palette, char* cle, int taille, double& valeur) {
  cle[0] = '\0';
  valeur = 0.0;
  if (!palette.m_hWnd) return;
  palette.GetDlgItemText(kCle, cle, taille);
  char texte[64] = "";
  palette.GetDlgItemText(kValeur, texte, sizeof texte);
  valeur = std::atof(texte);
}

void CleSuivante(CDialog& palette) {
  if (!palette.m_hWnd) return;
  char cle[CDocumentVecteur::MaxTailleCle + 64];
  DocumentCourant.CleAutomatique(cle, sizeof cle);
  palette.SetDlgItemText(kCle, cle);
}

// After Add: nothing to undo, close or add; a new arc may start at an end
// of the one just stored.
void ApresAjout(CDialog* palette) {
  Activer(palette, kAjouter, false);
  Activer(palette, kFermer, false);
  Activer(palette, kAnnuler, false);
  Activer(palette, kRetablir, false);
  Activer(palette, kDernierPoint, true);
  Activer(palette, kPremierPoint, true);
  AfficherNombrePoints(palette);
}

void EffacerElastique() {
  const TamponSaisie& t = TamponSaisieObjet;
  CWnd* vue = ObtenirVueActive();
  if (!vue || !vue->m_hWnd || t.ModeSaisieArcs != TamponSaisie::SaisieSimple || t.NombrePoints < 1) return;
  vue::DCVue dc(vue);
  vue::TracerSegmentSaisie(dc.Dc(), t.DernierPointEcran[0], t.DernierPointEcran[1], t.PointCourant[0],
                           t.PointCourant[1], R2_NOTXORPEN);
}

void Fermer() {
  TamponSaisie& t = TamponSaisieObjet;
  if (t.NombrePoints < 3) return;
  if (!t.AjouterPoint(t.Points[0][0], t.Points[0][1])) return;
  CWnd* vue = ObtenirVueActive();
  const CPoint premier = vue::GeoVersPixel(t.Points[0][0], t.Points[0][1]);
  if (vue && vue->m_hWnd) {
    vue::DCVue dc(vue);
    const bool simple = t.ModeSaisieArcs == TamponSaisie::SaisieSimple;
    if (simple)
      vue::TracerSegmentSaisie(dc.Dc(), t.DernierPointEcran[0], t.DernierPointEcran[1], t.PointCourant[0],
                               t.PointCourant[1], R2_NOTXORPEN);
    vue::TracerSegmentSaisie(dc.Dc(), t.DernierPointEcran[0], t.DernierPointEcran[1], premier.x, premier.y,
                             R2_COPYPEN);
  }
  t.DernierPointEcran[0] = t.PointCourant[0] = premier.x;
  t.DernierPointEcran[1] = t.PointCourant[1] = premier.y;
  t.DernierPointGeo[0] = t.Points[0][0];
  t.DernierPointGeo[1] = t.Points[0][1];
  CDialog* palette = PaletteSommets();
  AfficherNombrePoints(palette);
  Activer(palette, kFermer, false);
  Activer(palette, kAnnuler, true);
}

}  // namespace

CDialog* PaletteSommets() {
  CMainFrame* cadre = CadrePrincipal;
  if (!cadre) return nullptr;
  return DocumentCourant.TypeGraphique == 3 ? &cadre->BarreSaisieLigne : &cadre->BarreSaisieArc;
}

void Activer(CDialog* palette, int id, bool actif) {
  if (!palette || !palette->m_hWnd) return;
  if (CWnd* c = palette->GetDlgItem(id)) c->EnableWindow(actif ? TRUE : FALSE);
}

void AfficherNombrePoints(CDialog* palette) {
  if (palette && palette->m_hWnd)
    palette->SetDlgItemInt(kNombrePoints, static_cast<UINT>(TamponSaisieObjet.NombrePoints), FALSE);
}

void AjouterLigne() {
  CMainFrame* cadre = CadrePrincipal;
  if (!cadre || !DocumentCourant.Ouvert) return;
  char cle[CDocumentVecteur::MaxTailleCle + 1];
  double valeur;
  LireCleValeur(cadre->BarreSaisieLigne, cle, sizeof cle, valeur);
  EffacerElastique();
  DocumentCourant.AjouterObjet(0.0, 0.0, cle, valeur);
  TamponSaisieObjet.TerminerArc();
  ApresAjout(&cadre->BarreSaisieLigne);
  CleSuivante(cadre->BarreSaisieLigne);
}

void AjouterArc() {
  CMainFrame* cadre = CadrePrincipal;
  if (!cadre || !DocumentCourant.Ouvert) return;
  EffacerElastique();
  DocumentCourant.AjouterArcSaisi(0, 0);
  TamponSaisieObjet.TerminerArc();
  ApresAjout(&cadre->BarreSaisieArc);
}

void AjouterPoint() {
  CMainFrame* cadre = CadrePrincipal;
  if (!cadre || !DocumentCourant.Ouvert || TamponSaisieObjet.PointSaisi != 1) return;
  char cle[CDocumentVecteur::MaxTailleCle + 1];
  double valeur;
  LireCleValeur(cadre->BarreSaisiePoint, cle, sizeof cle, valeur);
  AjouterPointSaisi(cle, valeur);
  Activer(&cadre->BarreSaisiePoint, kAjouter, false);
  CleSuivante(cadre->BarreSaisiePoint);
}

void AjouterZone() {
  CMainFrame* cadre = CadrePrincipal;
  if (!cadre || !DocumentCourant.Ouvert) return;
  char cle[CDocumentVecteur::MaxTailleCle + 1];
  double valeur;
  LireCleValeur(cadre->BarreSaisieZone, cle, sizeof cle, valeur);
  CWnd* vue = ObtenirVueActive();
  int zone;
  if (vue && vue->m_hWnd) {
    vue::DCVue dc(vue);
    zone = AjouterZoneArcsSelectionnes(cle, valeur, dc.Dc());
  } else {
    zone = AjouterZoneArcsSelectionnes(cle, valeur, nullptr);
  }
  if (zone >= 0) CleSuivante(cadre->BarreSaisieZone);
}

void FermerLigne() { Fermer(); }
void FermerArc() { Fermer(); }

void AnnulerPoint() {
  TamponSaisie& t = TamponSaisieObjet;
  if (t.NombrePoints <= 0) return;
  CWnd* vue = ObtenirVueActive();
  const bool simple = t.ModeSaisieArcs == TamponSaisie::SaisieSimple;
  if (vue && vue->m_hWnd) {
    vue::DCVue dc(vue);
    if (simple)
      vue::TracerSegmentSaisie(dc.Dc(), t.DernierPointEcran[0], t.DernierPointEcran[1], t.PointCourant[0],
                               t.PointCourant[1], R2_NOTXORPEN);
    if (t.NombrePoints > 1) {
      // The repaint of the segment's box drops it.
      const CPoint a = vue::GeoVersPixel(t.Points[t.NombrePoints - 2][0], t.Points[t.NombrePoints - 2][1]);
      const CPoint b(t.DernierPointEcran[0], t.DernierPointEcran[1]);
      CRect boite(std::min(a.x, b.x) - 5, std::min(a.y, b.y) - 5, std::max(a.x, b.x) + 6, std::max(a.y, b.y) + 6);
      vue->InvalidateRect(&boite, TRUE);
      t.DernierPointGeo[0] = t.Points[t.NombrePoints - 2][0];
      t.DernierPointGeo[1] = t.Points[t.NombrePoints - 2][1];
      t.DernierPointEcran[0] = a.x;
      t.DernierPointEcran[1] = a.y;
      if (simple)
        vue::TracerSegmentSaisie(dc.Dc(), a.x, a.y, t.PointCourant[0], t.PointCourant[1], R2_NOTXORPEN);
    }
  }
  --t.NombrePoints;
  --t.IndexPoint;
  ++t.NombrePointsRetablissables;
  CDialog* palette = PaletteSommets();
  AfficherNombrePoints(palette);
  Activer(palette, kRetablir, true);
  Activer(palette, kAnnuler, t.NombrePoints > 0);
  Activer(palette, kDernierPoint, t.NombrePoints == 0);
  Activer(palette, kPremierPoint, t.NombrePoints == 0);
  Activer(palette, kAjouter, t.NombrePoints > 1);
  Activer(palette, kFermer, t.NombrePoints > 2);
}

bool SelectionZoneParRectangle() {
  CMainFrame* cadre = CadrePrincipal;
  return cadre && cadre->BarreSaisieZone.m_hWnd &&
         cadre->BarreSaisieZone.IsDlgButtonChecked(kSelectionRectangle) == BST_CHECKED;
}

void DefinirSegmentIncrement(double, double, double, double) {
  // The value-increment palette keeps the segment; until it exists the
  // segment drawn stays on screen only.
}

}  // namespace palettes
