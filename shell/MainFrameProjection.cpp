// The Projection menu: the current projection of the open database changed
// by type, from a mosaic relation or from a georeferenced image description;
// the two calculators; and the menu's check marks, which follow the record.
#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "editing/TamponSaisie.h"
#include "geodesy/DialogMapCalcul.h"
#include "geodesy/DialogMapDatum.h"
#include "geodesy/EditerProjection.h"
#include "geodesy/Projection.h"
#include "platform/FileDialog.h"
#include "platform/Fichier.h"
#include "platform/Menu.h"
#include "resources/IdentifiantsCadre.h"
#include "shell/MainFrame.h"
#include "shell/ProjectionFichiers.h"

#include <cstdio>
#include <cstring>

namespace {

// Positions in the Projection popup and in its Conics popup.
constexpr int kMenuProjection = 2;
// Zero-based positions used with GetSubMenu and MF_BYPOSITION. They must match the popup's layout,
// or GetSubMenu returns another submenu or null, and the wrong popup is cleared or marked.
constexpr int kPositionLambert = 1;
constexpr int kPositionCylindriques = 6;
constexpr int kPositionPseudoCylindriques = 7;
constexpr int kPositionConiques = 8;
constexpr int kPositionAzimutales = 9;
constexpr int kPositionAutres = 10;
constexpr int kPositionConiquesLambert = 0;

// The platform's filter format is pairs of "description|pattern" joined by bars, and the double
// bar ends the list.
constexpr const char* kFiltreImagesRecalees = "Images géoréférencées (*.car)|*.car||";

// Command -> the code that EditerProjection takes.
struct CommandeProjection {
  // The menu command that picks a projection type.
  UINT id;
  // The code passed to EditerProjection. Codes 9 to 30 double as the preset numbers that
  // EntreeLambert maps back to entries.
  int code;
};
// ChoisirTypeProjection scans this table linearly, and an id missing from it does nothing. The
// CC42 rows assume the nine zone commands have consecutive ids, e.g. ID_PROJECTION_LAMBERT_CC42 +
// 3 gives code 25; EntreeLambert relies on the same layout.
constexpr CommandeProjection kCommandesProjection[] = {
    {ID_PROJECTION_GEOGRAPHIQUE, 1},   {ID_PROJECTION_LAMBERT_TANGENTE, 3}, {ID_PROJECTION_LAMBERT_SECANTE, 4},
    {ID_PROJECTION_LAMBERT_I, 9},      {ID_PROJECTION_LAMBERT_II, 10},      {ID_PROJECTION_LAMBERT_III, 11},
    {ID_PROJECTION_LAMBERT_IV, 12},    {ID_PROJECTION_LAMBERT93, 20},       {ID_PROJECTION_EUROLAMBERT, 13},
    {ID_PROJECTION_LAMBERT_ETENDU, 14}, {ID_PROJECTION_LAMBERT_GRAND_CHAMP, 15}, {ID_PROJECTION_LAMBERT_MEXIQUE, 16},
    {ID_PROJECTION_LAMBERT_NORD_TUNISIE, 18}, {ID_PROJECTION_LAMBERT_SUD_TUNISIE, 19},
    {ID_PROJECTION_LAMBERT_CC42, 22},  {ID_PROJECTION_LAMBERT_CC42 + 1, 23}, {ID_PROJECTION_LAMBERT_CC42 + 2, 24},
    {ID_PROJECTION_LAMBERT_CC42 + 3, 25}, {ID_PROJECTION_LAMBERT_CC42 + 4, 26}, {ID_PROJECTION_LAMBERT_CC42 + 5, 27},
    {ID_PROJECTION_LAMBERT_CC42 + 6, 28}, {ID_PROJECTION_LAMBERT_CC42 + 7, 29}, {ID_PROJECTION_LAMBERT_CC42 + 8, 30},
    {ID_PROJECTION_UTM, 2},            {ID_PROJECTION_MERCATOR, 5},         {ID_PROJECTION_WEB_MERCATOR, 31},
    {ID_PROJECTION_GAUSS, 17},         {ID_PROJECTION_ALBERS, 8},           {ID_PROJECTION_BONNE, 21},
    {ID_PROJECTION_STEREOGRAPHIQUE, 6}, {ID_PROJECTION_ORTHOGRAPHIQUE, 7},  {ID_PROJECTION_LAMBERT_AZIMUTALE, 34},
};

// The Lambert entry of a recognised preset (type 3 or 4); the tangential or
// secant entry for a Lambert of no preset.
UINT EntreeLambert(int type, int variante) {
  // The preset numbers are the codes the table gives EditerProjection, so a recognised preset
  // marks the entry that produced it, e.g. variant 20 gives ID_PROJECTION_LAMBERT93.
  switch (variante) {
    case 9: return ID_PROJECTION_LAMBERT_I;
    case 10: return ID_PROJECTION_LAMBERT_II;
    case 11: return ID_PROJECTION_LAMBERT_III;
    case 12: return ID_PROJECTION_LAMBERT_IV;
    case 13: return ID_PROJECTION_EUROLAMBERT;
    case 14: return ID_PROJECTION_LAMBERT_ETENDU;
    case 18: return ID_PROJECTION_LAMBERT_NORD_TUNISIE;
    case 19: return ID_PROJECTION_LAMBERT_SUD_TUNISIE;
    case 15: return ID_PROJECTION_LAMBERT_GRAND_CHAMP;
    case 16: return ID_PROJECTION_LAMBERT_MEXIQUE;
    case 20: return ID_PROJECTION_LAMBERT93;
    default: break;
  }
  // The CC zones 22 to 30 count only for a secant Lambert: variant 25 gives
  // ID_PROJECTION_LAMBERT_CC42 + 3, while a tangential projection with variant 25 falls through to
  // the tangential entry.
  if (type == CProjection::TypeLambertSecante && variante >= 22 && variante <= 30)
    return ID_PROJECTION_LAMBERT_CC42 + static_cast<UINT>(variante - 22);
  return type == CProjection::TypeLambertTangente ? ID_PROJECTION_LAMBERT_TANGENTE : ID_PROJECTION_LAMBERT_SECANTE;
}

// A null menu is skipped because GetSubMenu gives null for a position that holds no popup. The
// mode is MF_BYCOMMAND for an id or MF_BYPOSITION for a popup's place.
void Cocher(CMenu* menu, UINT idOuPosition, UINT mode) {
  if (menu) menu->CheckMenuItem(idOuPosition, mode | MF_CHECKED);
}

void Decocher(CMenu* menu) {
  if (!menu) return;
  // Clears every item by position, so the popup entries marked by position are cleared along with
  // the commands.
  for (int i = 0, n = menu->GetMenuItemCount(); i < n; ++i) menu->CheckMenuItem(i, MF_BYPOSITION | MF_UNCHECKED);
}

}  // namespace

// No projection loaded, or a false result from EditerProjection, leaves the study window, the
// points and the marks untouched.
void CMainFrame::ChoisirTypeProjection(UINT id) {
  for (const CommandeProjection& c : kCommandesProjection) {
    if (c.id != id) continue;
    if (!BaseOuverte.ProjectionBase) return;
    if (!EditerProjection(c.code, *BaseOuverte.ProjectionBase, BaseOuverte.DatumBase)) return;
    MettreAJourApresProjection();
    return;
  }
}

// The order matters: the study window is recomputed for the client size first, then the screen
// points from it, and only then are the window redrawn and the marks reset.
void CMainFrame::MettreAJourApresProjection() {
  if (BaseOuverte.FenetreEtudeCourante)
    BaseOuverte.FenetreEtudeCourante->RecalculerProjection(BaseOuverte.ProjectionBase, Environnement.LargeurClient,
                                                          Environnement.HauteurClient);
  if (BaseOuverte.Ouverte) RecalculerPointsEcran();
  // A projection change is a change of the document's coordinates as saved.
  DocumentCourant.Modifie = 1;
  DocumentCourant.ARedessiner = 1;
  RedessinerFenetre();
  CocherMenuProjection();
}

// Clears all marks in the popup and its submenus, then marks the entry of the current type and the
// popups on the way to it. For UTM, that is the UTM command plus the Cylindricals popup.
void CMainFrame::CocherMenuProjection() {
  CMenu* barre = GetMenu();
  CMenu* projection = barre ? barre->GetSubMenu(kMenuProjection) : nullptr;
  if (!projection) return;
  CMenu* lambert = projection->GetSubMenu(kPositionLambert);
  CMenu* cylindriques = projection->GetSubMenu(kPositionCylindriques);
  CMenu* coniques = projection->GetSubMenu(kPositionConiques);
  // The Lambert list under Conics exists only if the Conics popup does; both may be null and are
  // then skipped.
  CMenu* coniquesLambert = coniques ? coniques->GetSubMenu(kPositionConiquesLambert) : nullptr;
  CMenu* azimutales = projection->GetSubMenu(kPositionAzimutales);
  // The pseudo-cylindrical and Others popups are only cleared here: no type below marks them.
  for (CMenu* m : {projection, lambert, cylindriques, projection->GetSubMenu(kPositionPseudoCylindriques), coniques,
                   coniquesLambert, azimutales, projection->GetSubMenu(kPositionAutres)})
    Decocher(m);
  // Without a projection, every mark stays cleared.
  const CProjection* p = BaseOuverte.ProjectionBase;
  if (!p) return;
  const int type = p->Type;
  switch (type) {
    case CProjection::TypeGeographique:
      Cocher(projection, ID_PROJECTION_GEOGRAPHIQUE, MF_BYCOMMAND);
      break;
    case CProjection::TypeUtm:
    case CProjection::TypeMercator:
    case CProjection::TypeWebMercator: {
      const UINT id = type == CProjection::TypeUtm        ? ID_PROJECTION_UTM
                      : type == CProjection::TypeMercator ? ID_PROJECTION_MERCATOR
                                                          : ID_PROJECTION_WEB_MERCATOR;
      Cocher(projection, id, MF_BYCOMMAND);
      Cocher(projection, kPositionCylindriques, MF_BYPOSITION);
      Cocher(cylindriques, id, MF_BYCOMMAND);
      break;
    }
    case CProjection::TypeGauss:
      Cocher(projection, kPositionCylindriques, MF_BYPOSITION);
      Cocher(cylindriques, ID_PROJECTION_GAUSS, MF_BYCOMMAND);
      break;
    case CProjection::TypeLambertTangente:
    case CProjection::TypeLambertSecante: {
      // A Lambert is marked in two places, the Lambert popup and Conics > Lambert, with the same
      // entry id in both.
      Cocher(projection, kPositionLambert, MF_BYPOSITION);
      Cocher(projection, kPositionConiques, MF_BYPOSITION);
      Cocher(coniques, kPositionConiquesLambert, MF_BYPOSITION);
      const UINT id = EntreeLambert(type, p->ReconnaitreVariante());
      Cocher(lambert, id, MF_BYCOMMAND);
      Cocher(coniquesLambert, id, MF_BYCOMMAND);
      break;
    }
    case CProjection::TypeAlbers:
    case CProjection::TypeBonne:
      // Albers and Bonne mark their entry and the Conics popup, with no further submenu.
      Cocher(projection, type == CProjection::TypeAlbers ? ID_PROJECTION_ALBERS : ID_PROJECTION_BONNE, MF_BYCOMMAND);
      Cocher(projection, kPositionConiques, MF_BYPOSITION);
      break;
    case CProjection::TypeStereographique:
    case CProjection::TypeOrthographique:
    case CProjection::TypeLambertAzimutale: {
      const UINT id = type == CProjection::TypeStereographique  ? ID_PROJECTION_STEREOGRAPHIQUE
                      : type == CProjection::TypeOrthographique ? ID_PROJECTION_ORTHOGRAPHIQUE
                                                                : ID_PROJECTION_LAMBERT_AZIMUTALE;
      Cocher(projection, id, MF_BYCOMMAND);
      Cocher(projection, kPositionAzimutales, MF_BYPOSITION);
      break;
    }
    default:
      // Miller, decimal degrees, unspecified: no entry of the menu.
      break;
  }
}

// The file is read in text mode and closed here once LireProjectionsImage returns. The callback
// lets the reader refresh the views and marks when it changes the projection.
void CMainFrame::OnProjectionImage() {
  if (!BaseOuverte.ProjectionBase) return;
  CFileDialog dialogue(TRUE, ".car", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFiltreImagesRecalees, this);
  if (dialogue.DoModal() != IDOK) return;
  const CString chemin = dialogue.GetPathName();
  std::FILE* fichier = plateforme::OuvrirFichier(chemin, "rt");
  if (!fichier) return;
  LireProjectionsImage(fichier, chemin, *BaseOuverte.ProjectionBase, [this] { MettreAJourApresProjection(); });
  std::fclose(fichier);
}

// The calculator works on the base projection; nothing is kept after it closes.
void CMainFrame::OnCalculProjection() {
  if (!BaseOuverte.ProjectionBase) return;
  CDialogMapCalcul dialogue(BaseOuverte.ProjectionBase, this);
  dialogue.DoModal();
}

// The dialog edits a copy of HelmertCalcul, and only OK copies it back, so Cancel leaves the
// stored parameters as they were.
void CMainFrame::OnCalculDatum() {
  CDialogMapDatum dialogue(this);
  dialogue.m_Helmert.Copier(HelmertCalcul);
  if (dialogue.DoModal() == IDOK) HelmertCalcul.Copier(dialogue.m_Helmert);
}
