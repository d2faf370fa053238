#include "shell/EnvironnementAffichage.h"

#include "platform/MessageBox.h"
#include "platform/String.h"

EnvironnementAffichage::EnvironnementAffichage()
    : VersionTuiles{"297000000", "297000000", "794"} {
  SansPaletteMaterielle = EcranAPalette ? 0 : 1;
}

EnvironnementAffichage::~EnvironnementAffichage() = default;

namespace {

void AfficherFormate(const char* fr, const char* es, const char* en, const char* argument, UINT icone) {
  CString texte;
  texte.Format(Environnement.Texte(fr, es, en), argument ? argument : "");
  AfxMessageBox(texte, MB_OK | icone);
}

}  // namespace

void AfficherNonDisponible() {
  AfxMessageBox(Environnement.Texte("Désolé, cette opération n'est pas encore disponible !",
                                    "Lo sentimos, esta operación todavía no está disponible.",
                                    "Sorry, this operation is not available yet. "),
                MB_OK | MB_ICONEXCLAMATION);
}

void AfficherMemoireInsuffisante() {
  AfxMessageBox(Environnement.Texte("Mémoire insuffisante !", "¡Memoria insuficiente!", "No space memory left !"),
                MB_OK | MB_ICONSTOP);
}

void AfficherErreurOuverture(const char* chemin) {
  AfficherFormate("Erreur à l'ouverture du fichier %s !", "Error abriendo el archivo %s !",
                  "Error opening the file %s !", chemin, MB_ICONSTOP);
}

void AfficherErreurLecture(const char* chemin) {
  AfficherFormate("Erreur à la lecture du fichier %s !", "Error al leer el archivo %s !",
                  "Error reading the file %s !", chemin, MB_ICONEXCLAMATION);
}

void AfficherErreurEcriture(const char* chemin) {
  AfficherFormate("Erreur à l'ouverture du fichier %s ! (fichier ou disque protégé en écriture ?)",
                  "¡Error al abrir el archivo %s ! (¿archivo o disco protegido?)",
                  "Error while opening the file %s ! (file or disk write-protected?)", chemin, MB_ICONEXCLAMATION);
}

void AfficherMasqueNonTrouve(const char* masque) {
  AfficherFormate("Masque %s non trouvé !", "¡Máscara %s no encontrada!", "Mask %s not found!", masque, MB_ICONSTOP);
}
