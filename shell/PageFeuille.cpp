/*
 * Lists the map sheets of the relation picked on the wizard's first page, read from that
 * relation's index file, and shows the corners of the selected one. The box of the sheet in hand
 * is kept in x1, y1, x2, y2 between the reading and DecrireFeuille, which turns it into the four
 * corner texts; Relation remembers the relation last listed.
 */
#include "shell/PageFeuille.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/Dictionnaire.h"
#include "database/SessionBase.h"
#include "platform/DataExchange.h"
#include "platform/Fichier.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsCadre.h"
#include "shell/FenetresSauvees.h"

#include <cstring>
#include <string>

namespace {

// The relation types that are cut into sheets.
bool DecoupeeEnFeuilles(int type) {
  // Only these relation types are read for sheets; any other type leaves the list empty.
  switch (type) {
    case 2: case 3: case 4: case 6: case 7: case 12: case 13: case 14: case 16: case 17: case 24: return true;
    default: return false;
  }
}

const RelationDico* RelationDeLaBase(int r) {
  // Relations are numbered from 1; out of range gives null, and an in-range slot may itself be
  // null, which the callers check.
  if (r < 1 || r > BaseOuverte.NombreRelations) return nullptr;
  return BaseOuverte.Relations[r];
}

}  // namespace

bool LireFeuilleIndex(std::FILE* fichier, char nom[13], double& x1, double& y1, double& x2, double& y2) {
  nom[12] = '\0';
  // A record is 5 skipped characters, a 12-character name, four 8-character numbers and 33 skipped
  // characters. %12c adds no terminator, hence nom[12] is set first; fewer than 5 fields, as at
  // end of file, ends the callers' loops.
  if (std::fscanf(fichier, "%*5c%12c%8lf%8lf%8lf%8lf%*33c", nom, &x1, &y1, &x2, &y2) != 5) return false;
  SupprimerEspacesFin(nom);
  return true;
}

BEGIN_MESSAGE_MAP(CPageFeuille, CPropertyPage)
  ON_LBN_SELCHANGE(IDC_WIND_LISTE, &CPageFeuille::ChoisirFeuille)
END_MESSAGE_MAP()

CPageFeuille::CPageFeuille(const int* relationChoisie)
    : CPropertyPage(IDD_PAGE_FEUILLE), RelationChoisie(relationChoisie) {}

void CPageFeuille::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_WIND_LISTE, Liste);
  DDX_LBString(pDX, IDC_WIND_LISTE, NomFeuille);
  DDX_Text(pDX, IDC_WIND_LONGITUDE1, Longitude1);
  DDX_Text(pDX, IDC_WIND_LATITUDE1, Latitude1);
  DDV_MaxChars(pDX, Latitude1, 256);
  DDX_Text(pDX, IDC_WIND_LONGITUDE2, Longitude2);
  DDX_Text(pDX, IDC_WIND_LATITUDE2, Latitude2);
}

BOOL CPageFeuille::OnSetActive() {
  LireFeuilles();
  return CPropertyPage::OnSetActive();
}

void CPageFeuille::LireFeuilles() {
  // Back and Finish are set on every activation, whether or not the list is rebuilt.
  if (CPropertySheet* feuille = Feuille()) feuille->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  const int choisie = RelationChoisie ? *RelationChoisie : 0;
  // Same relation as last time: the list, the selection and the corner texts stay as the user left
  // them.
  if (choisie == Relation) return;
  Relation = choisie;
  Liste.ResetContent();
  Longitude1 = Latitude1 = Longitude2 = Latitude2 = "";
  const RelationDico* r = RelationDeLaBase(Relation);
  bool lue = false;
  char premiere[13] = {};
  if (r && DecoupeeEnFeuilles(r->Type)) {
    if (std::FILE* index = plateforme::OuvrirFichier(r->Fichier1, "rb")) {
      char nom[13];
      double a1, b1, a2, b2;
      while (LireFeuilleIndex(index, nom, a1, b1, a2, b2)) {
        Liste.AddString(nom);
        if (!lue) {
          // Only the first record's box and name are kept, to become the initial selection.
          x1 = a1, y1 = b1, x2 = a2, y2 = b2;
          std::memcpy(premiere, nom, sizeof premiere);
          lue = true;
        }
      }
      std::fclose(index);
    }
  }
  if (lue) {
    // Selected by name; with duplicate names the first match is chosen.
    Liste.SetCurSel(Liste.FindStringExact(-1, premiere));
    DecrireFeuille();
  } else {
    UpdateData(FALSE);
  }
}

void CPageFeuille::ChoisirFeuille() {
  if (!UpdateData(TRUE)) return;
  const RelationDico* r = RelationDeLaBase(Relation);
  if (!r) return;
  // The index is reread on each choice; a name with no match keeps the previous box.
  std::FILE* index = plateforme::OuvrirFichier(r->Fichier1, "rb");
  if (!index) return;
  char nom[13];
  double a1, b1, a2, b2;
  // Sheets of the same name: the last one's box holds.
  while (LireFeuilleIndex(index, nom, a1, b1, a2, b2))
    if (std::strcmp(nom, NomFeuille.GetString()) == 0) x1 = a1, y1 = b1, x2 = a2, y2 = b2;
  std::fclose(index);
  DecrireFeuille();
}

void CPageFeuille::DecrireFeuille() {
  // A refused field does not stop the description: every corner text is
  // written anew from the sheet's box, and the sheet's name is taken before
  // them.
  (void)UpdateData(TRUE);
  // Each text is passed to Environnement.Texte in French, Spanish and English.
  const MotsHemisphere mots = {Environnement.Texte(" ouest", " oeste", " west"),
                               Environnement.Texte(" est", " este", " east"),
                               Environnement.Texte(" sud", " sur", " south"),
                               Environnement.Texte(" nord", " norte", " north")};
  const char* format = Environnement.Texte("  %3d  degrés  %2d  minutes  %5.2f", "  %3d  grados  %2d  minutos  %5.2f",
                                           "  %3d  degrees  %2d  minutes  %5.2f");
  const char* formatBlancs =
      Environnement.Texte("  %3d  degrés  %2d  minutes  %5.2f  ", "  %3d  grados  %2d  minutos  %5.2f  ",
                          "  %3d  degrees  %2d  minutes  %5.2f  ");
  std::string lon, lat;
  // The first corner gets the variant with two trailing blanks as its second format; the second
  // corner gets the plain format twice.
  EcrireTextesCoin(x1, y1, format, formatBlancs, mots, lon, lat);
  Longitude1 = lon.c_str(), Latitude1 = lat.c_str();
  EcrireTextesCoin(x2, y2, format, format, mots, lon, lat);
  Longitude2 = lon.c_str(), Latitude2 = lat.c_str();
  UpdateData(FALSE);
}

BOOL CPageFeuille::OnWizardFinish() {
  // Returning FALSE keeps the wizard open after the message.
  if (Liste.GetCurSel() < 0) {
    AfxMessageBox(Environnement.Texte("Aucune feuille choisie !", "Ninguna hoja seleccionada !", "No sheet selected !"),
                  0);
    return FALSE;
  }
  return CPropertyPage::OnWizardFinish();
}
