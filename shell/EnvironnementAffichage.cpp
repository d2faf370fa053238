/*
 * Keeps the screen's metrics and converts sizes given in hundredths of a millimetre into pixels.
 * It also shows the program's message boxes, choosing among French, Spanish and English texts
 * through Environnement.Texte. The metrics are read once in the constructor, and DefinirMetriques
 * sets every derived field from them.
 */
#include "shell/EnvironnementAffichage.h"

#include "platform/MessageBox.h"
#include "platform/MetriquesEcran.h"
#include "platform/String.h"

#include <climits>

namespace {

// Raster capability of a palette device.
constexpr int kCapacitePalette = 0x0100;

}  // namespace

EnvironnementAffichage::EnvironnementAffichage()
    : VersionTuiles{"297000000", "297000000", "794"} {
  // The metrics are read here so that conversions are valid from construction on.
  LireMetriquesEcran();
}

void EnvironnementAffichage::LireMetriquesEcran() {
  plateforme::MetriquesEcran m = plateforme::LireMetriquesEcran();
  DefinirMetriques(m.largeur, m.hauteur, m.pixelsParPouceX, m.capacitesRaster);
}

void EnvironnementAffichage::DefinirMetriques(int largeur, int hauteur, int pixelsParPouceX, int capacitesRaster) {
  LargeurEcran = largeur;
  HauteurEcran = hauteur;
  // The client area starts out as the whole screen.
  LargeurClient = largeur;
  HauteurClient = hauteur;
  EcranAPalette = capacitesRaster & kCapacitePalette;
  // An inch is 2540 hundredths of a millimetre, so 96 pixels per inch gives about 0.0378 pixels
  // per unit.
  PixelsParCentiemeMm = pixelsParPouceX / 2540.0;
  // Always the opposite of EcranAPalette.
  SansPaletteMaterielle = EcranAPalette ? 0 : 1;
}

// The device context is ignored, and only the screen's horizontal resolution is used.
int EnvironnementAffichage::ConvertirTaille(double taille, CDC*) const {
  double pixels = taille * PixelsParCentiemeMm;
  // Also catches NaN. Anything under one pixel becomes 1, and otherwise the value is truncated: at
  // 96 dpi, 10 units give 1 and 1000 give 37.
  if (!(pixels >= 1.0)) return 1;
  // The clamp comes before the cast, so huge sizes do not overflow the int.
  if (pixels >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(pixels);
}

int EnvironnementAffichage::ConvertirTailleBornee(double taille, CDC* dc) const {
  int pixels = ConvertirTaille(taille, dc);
  // Same as ConvertirTaille, capped at 100 pixels.
  return pixels > 100 ? 100 : pixels;
}

EnvironnementAffichage::~EnvironnementAffichage() = default;

namespace {

void AfficherFormate(const char* fr, const char* es, const char* en, const char* argument, UINT icone) {
  CString texte;
  // The chosen text takes argument as its one %s, with a null argument replaced by an empty
  // string.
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
