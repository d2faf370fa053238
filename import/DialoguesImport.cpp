/*
 * Helpers shared by the import dialogs: the starting projection copied from the open database, the
 * projection combo's edit step, the data file chooser, the key-width controls and warnings in the
 * interface language.
 */
#include "import/DialoguesImport.h"

#include "commun/EnvironnementAffichage.h"
#include "database/SessionBase.h"
#include "geodesy/ComboProjection.h"
#include "geodesy/EditerProjection.h"
#include "geodesy/Projection.h"
#include "geodesy/VecteurProjection.h"
#include "platform/Dialog.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsImport.h"

void ProjectionInitialeImport(CProjection& projection) {
  CProjection* base = BaseOuverte.ProjectionBase;
  if (!base || base->Type == CProjection::TypeGeographique) {
    projection.DefinirDegresDecimaux();
    return;
  }
  // Any other projection is copied into the import's projection through an exported vector.
  CVecteurProjection vecteur;
  base->ExporterVecteur(vecteur);
  projection.ImporterVecteur(vecteur);
}

void ChoisirProjectionImport(CComboProjection& combo, CProjection& projection) {
  const int type = combo.LireType();
  // A type below 0, meaning nothing is selected, also puts the combo back on the projection's own
  // type.
  if (type < 0 || !EditerProjection(type, projection, BaseOuverte.DatumBase))
    combo.SelectionnerType(projection.TypeEffectif());
}

bool ChoisirFichierDonnees(CWnd* parent, CString& chemin) {
  CFileDialog dialogue(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "Fichiers textes (*.txt)|*.txt|Fichiers ascii (*.asc)|*.asc|Tous fichiers (*.*)|*.*||", parent);
  dialogue.m_ofn.lpstrTitle =
      Environnement.Texte(" Ouvrir un fichier de données", " Abrir el archivo de datos", " Open the data file");
  // On cancel, chemin is left unchanged.
  if (dialogue.DoModal() != IDOK) return false;
  chemin = dialogue.GetPathName();
  return true;
}

void ActiverTailleCle(CDialog& dialogue, bool actif) {
  dialogue.GetDlgItem(IDC_IMPORT_TAILLE_CLE)->EnableWindow(actif);
  dialogue.GetDlgItem(IDC_IMPORT_LIBELLE_TAILLE_CLE)->EnableWindow(actif);
}

void AvertirImport(const char* francais, const char* espagnol, const char* anglais) {
  AfxMessageBox(Environnement.Texte(francais, espagnol, anglais), MB_OK | MB_ICONEXCLAMATION);
}
