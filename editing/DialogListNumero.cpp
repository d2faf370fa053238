/*
 * Lists each object of the current document by its zone number, every item keeping its object
 * index as data, and zooms the view onto the chosen zone. The zoom starts from a box at the
 * object's coordinates, grows it over the extent of every arc with that zone on its left or right,
 * then widens it by a margin on each side. A box without width or height only recentres the
 * current window.
 */
#include "editing/DialogListNumero.h"

#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "editing/DialogListCle.h"
#include "editing/LiensEdition.h"
#include "editing/TamponSaisie.h"
#include "platform/Controles.h"
#include "resources/IdentifiantsEdition.h"

#include <algorithm>
#include <cstdio>

namespace {
// The zone's extent is widened by this part of its size on each side.
constexpr double MargeZoom = 0.1;
}  // namespace

BEGIN_MESSAGE_MAP(CDialogListNumero, CDialog)
  ON_BN_CLICKED(IDC_ZOOM_OBJET, &CDialogListNumero::Zoomer)
END_MESSAGE_MAP()

CDialogListNumero::CDialogListNumero(CWnd* pParent) : CDialog(IDD_LISTE_NUMEROS, pParent) {}

BOOL CDialogListNumero::OnInitDialog() {
  CDialog::OnInitDialog();
  m_IconeZoom.Poser(this);
  auto* liste = static_cast<CListBox*>(GetDlgItem(IDC_LISTE_OBJETS));
  const CDocumentVecteur& doc = DocumentCourant;
  for (int i = 0; i < doc.NombreObjets; ++i) {
    char texte[16];
    // Sixteen characters hold the decimal text of any int.
    std::snprintf(texte, sizeof texte, "%d", doc.LireNumeroZone(i));
    liste->SetItemData(liste->AddString(texte), static_cast<DWORD_PTR>(i));
  }
  ViderSelectionsPourListe();
  return TRUE;
}

void CDialogListNumero::Zoomer() {
  auto* liste = static_cast<CListBox*>(GetDlgItem(IDC_LISTE_OBJETS));
  const int choisi = liste->GetCurSel();
  double fenetre[4];
  // The zoom uses the current selection, and does nothing with no selection or when the study
  // window can't be read.
  if (choisi < 0 || !LiensVue.LireFenetreEtude(fenetre)) return;
  const CDocumentVecteur& doc = DocumentCourant;
  const int objet = static_cast<int>(liste->GetItemData(choisi));
  const int zone = doc.LireNumeroZone(objet);
  double x, y, u, v;
  doc.LireCoordonnees(objet, x, y);
  Liens.DocumentVersFenetre(x, y, u, v);
  double e[4] = {u, v, u, v};
  for (int a = 0; a < doc.NombreArcs; ++a) {
    const CArc* arc = doc.Arcs[a];
    // Empty arc slots are skipped.
    if (!arc || (arc->ZoneGauche != zone && arc->ZoneDroite != zone)) continue;
    double f[4];
    arc->LireEtendue(f);
    e[0] = std::min(e[0], f[0]);
    e[1] = std::min(e[1], f[1]);
    e[2] = std::max(e[2], f[2]);
    e[3] = std::max(e[3], f[3]);
  }
  const double largeur = e[2] - e[0], hauteur = e[3] - e[1];
  // A 1000 by 500 extent gets 100 more on the left and right and 50 more below and above. A zero
  // width or height, as for a zone with no arcs, falls to the recentring branch.
  if (largeur > 0.0 && hauteur > 0.0) {
    LiensVue.ChangerFenetreEtude(e[0] - MargeZoom * largeur, e[1] - MargeZoom * hauteur, e[2] + MargeZoom * largeur,
                                 e[3] + MargeZoom * hauteur);
  } else {
    // Nothing to frame: the current size, centred on the centroid.
    const double demiLargeur = (fenetre[2] - fenetre[0]) / 2.0, demiHauteur = (fenetre[3] - fenetre[1]) / 2.0;
    LiensVue.ChangerFenetreEtude(u - demiLargeur, v - demiHauteur, u + demiLargeur, v + demiHauteur);
  }
  RecalculerPointsEcran();
  DocumentCourant.ARedessiner = 1;
}
