// Saving the document under a path the user or a caller chooses, with the
// question before an existing document is replaced.
#include "document/DocumentVecteur.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool DocumentExiste(const std::string& chemin) {
  return TesterFichierExiste((chemin + ".car").c_str()) != 0;
}

// Yes or No, No being the default button: true for Yes.
bool ConfirmerRemplacement(const std::string& texte) {
  return AfxMessageBox(texte.c_str(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

}  // namespace

std::string CDocumentVecteur::CheminSansCar(const char* cheminChoisi) {
  std::string chemin = cheminChoisi ? cheminChoisi : "";
  constexpr char kCar[] = ".car";
  constexpr std::size_t kLongueur = sizeof kCar - 1;
  // Exactly ".car": "Carte.CAR" or "Carte.v2" are names of their own.
  if (chemin.size() >= kLongueur && chemin.compare(chemin.size() - kLongueur, kLongueur, kCar) == 0)
    chemin.resize(chemin.size() - kLongueur);
  return chemin;
}

int CDocumentVecteur::SauverSous() {
  CFileDialog dialogue(FALSE, ".car", Nom, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, FiltreDocuments);
  if (dialogue.DoModal() != IDOK) return 0;
  const std::string chemin = CheminSansCar(dialogue.GetPathName());
  if (chemin.empty() || chemin.size() >= sizeof Chemin) return 0;
  if (DocumentExiste(chemin) &&
      !ConfirmerRemplacement(Environnement.Texte("Ce document existe déjà.\nVoulez-vous le remplacer ?",
                                                 "Este documento ya existe.\nDesea remplazarlo ?",
                                                 "This document already exists.\nDo you want to overwrite it ?")))
    return 0;
  // The path is the document's from now on, even if writing fails; the
  // title keeps the name it shows.
  CopierTronque(Chemin, sizeof Chemin, chemin.c_str());
  CheminAConfirmer = 0;
  return EcrireFichiers();
}

int CDocumentVecteur::SauverSousNom(const char* chemin) {
  if (!chemin || !*chemin || std::strlen(chemin) >= sizeof Chemin) return 0;
  if (DocumentExiste(chemin)) {
    const std::string texte = std::string(Environnement.Texte("Le document ", "El documento ", "The document ")) +
                              chemin +
                              Environnement.Texte(" existe déjà.\nVoulez-vous le remplacer ?",
                                                  " ya existe.\nDesea remplazarlo ?",
                                                  " already exists.\nDo you want to overwrite it ?");
    if (!ConfirmerRemplacement(texte)) return 0;
  }
  CopierTronque(Chemin, sizeof Chemin, chemin);
  return EcrireFichiers();
}
