#include "database/ListBoxMasque.h"

#include "database/SessionBase.h"
#include "platform/Fichier.h"

#include <string>

namespace {
constexpr char kDossierMasques[] = "/d_masque";
constexpr std::size_t kLongueurExtension = 4;
}  // namespace

int CListBoxMasque::RemplirListeMasques() {
  ResetContent();
  // The directory is read by its path: the current directory stays.
  const std::string dossier = std::string(BaseOuverte.RepertoireUtilisateur) + kDossierMasques;
  if (!plateforme::EstRepertoire(dossier.c_str())) return 0;
  int n = 0;
  for (const plateforme::EntreeRepertoire& e : plateforme::ListerRepertoire(dossier.c_str())) {
    if (e.repertoire || e.nom == "." || e.nom == ".." || e.nom.size() <= kLongueurExtension) continue;
    const std::string extension = e.nom.substr(e.nom.size() - kLongueurExtension);
    // Exactly ".msk" or ".MSK": other letter cases are not masks.
    if (extension != ".msk" && extension != ".MSK") continue;
    n = AddString(e.nom.substr(0, e.nom.size() - kLongueurExtension).c_str()) + 1;
  }
  if (n > 0) SetCurSel(0);
  return n;
}
