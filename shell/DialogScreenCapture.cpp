/*
 * Collects the file name, folder, JPEG quality and resolution of a screen capture. OnInitDialog
 * fills the quality list from the stored percentage. Browse replaces only the folder. OnOK checks
 * the name, asks before overwriting an existing file, and turns the chosen list line back into a
 * percentage before closing with IDOK.
 */
#include "shell/DialogScreenCapture.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsShell.h"
#include "database/DirectoryDialog.h"

#include <string>

namespace {
constexpr int kIdQualite = 1096;
constexpr int kIdNom = 1164;
constexpr int kIdRepertoire = 1165;
constexpr int kIdParcourir = 1166;
constexpr int kIdPleine = 1020;
// The quality list has one line per tenth, from 100 down to 10, so line n stands for 100 - 10n.
constexpr int kLignesQualite = 10;
}  // namespace

BEGIN_MESSAGE_MAP(CDialogScreenCapture, CDialog)
  ON_BN_CLICKED(kIdParcourir, &CDialogScreenCapture::OnParcourir)
END_MESSAGE_MAP()

CDialogScreenCapture::CDialogScreenCapture(const char* nomFichier, const char* repertoire, int qualite, CWnd* parent)
    : CDialog(IDD_CAPTURE_ECRAN, parent), NomFichier(nomFichier), Repertoire(repertoire), Qualite(qualite) {}

void CDialogScreenCapture::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kIdQualite, ComboQualite);
  DDX_Text(pDX, kIdNom, NomFichier);
  DDX_Radio(pDX, kIdPleine, Resolution);
  DDX_Text(pDX, kIdRepertoire, Repertoire);
}

BOOL CDialogScreenCapture::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int q = 100; q >= 10; q -= 10) ComboQualite.AddString(std::to_string(q).c_str());
  // Maps the percentage to its line: 80 gives 10 - 8 = 2, the line reading 80, and 75 gives 10 - 7
  // = 3, the line reading 70.
  ComboQualite.SetCurSel(kLignesQualite - Qualite / 10);
  return TRUE;
}

void CDialogScreenCapture::OnParcourir() {
  CDirectoryDialog choix(Environnement.Texte("Choix du répertoire", "Elección del directorio", "Directory"), nullptr,
                         this);
  if (choix.DoModal() != IDOK) return;
  // The fields are read first so that writing them back with the new folder keeps what was typed
  // in the others. A refused field leaves everything unchanged.
  if (!UpdateData(TRUE)) return;
  char repertoire[260];
  choix.LireRepertoire(repertoire);
  Repertoire = repertoire;
  UpdateData(FALSE);
}

void CDialogScreenCapture::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (NomFichier.IsEmpty()) {
    AfxMessageBox(Environnement.Texte("Vous devez indiquer un nom de fichier !", "UD debe indicar un nombre de archivo !",
                                      "No file name !"),
                  MB_ICONEXCLAMATION);
    return;
  }
  // The name is typed without an extension: folder Out and name Capture01 are checked as
  // Out/Capture01.jpg.
  const std::string chemin =
      std::string(Repertoire.GetString()) + "/" + NomFichier.GetString() + ".jpg";
  if (TesterFichierExiste(chemin.c_str()) &&
      AfxMessageBox(Environnement.Texte("Ce fichier existe déjà. Voulez-vous le remplacer ?",
                                        "Este archivo ya existe. ¿Desea remplazarlo?",
                                        "This file already exists. Do you want to overwrite it?"),
                    MB_YESNO | MB_ICONQUESTION) == IDNO)
    return;
  const int ligne = ComboQualite.GetCurSel();
  Qualite = ligne < 0 ? 100 : 100 - 10 * ligne;
  EndDialog(IDOK);
}
