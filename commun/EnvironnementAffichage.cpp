/*
 * Holds the one display environment record every subsystem shares, the conversion of sizes in
 * hundredths of a millimetre to device pixels, and the localized message boxes about files, disks
 * and memory. Construction seeds the screen metrics from the platform's defaults, and
 * LireMetriquesEcran later overwrites them from a "DISPLAY" information context; both go through
 * DefinirMetriques, which also derives the pixel ratio the conversions and MesurerTexte divide or
 * multiply by. Each message helper picks its text with Environnement.Texte and, where it names a
 * file, formats the path into it through AfficherFormate. MesurerTexte and LireLogFont work on a
 * caller's LOGFONT, the first restoring its height afterwards.
 */
#include "commun/EnvironnementAffichage.h"
#include "platform/Fichier.h"

#include <cerrno>

#include "commun/RangsConstruction.h"
#include "platform/DC.h"
#include "platform/MessageBox.h"
#include "platform/String.h"
#include "platform/Wnd.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

OBJET_GLOBAL(kRangEnvironnement) EnvironnementAffichage Environnement;
char RepertoireDemarrage[260] = "C:\\";

EnvironnementAffichage::EnvironnementAffichage()
    : VersionTuiles{"297000000", "297000000", "794"} {
  // No device context can exist yet: the platform's screen capabilities are
  // its defaults until start-up calls LireMetriquesEcran.
  DefinirMetriques(plateforme::CapaciteEcran(HORZRES), plateforme::CapaciteEcran(VERTRES),
                   plateforme::CapaciteEcran(LOGPIXELSX), plateforme::CapaciteEcran(RASTERCAPS));
}

// The information context is created, read and deleted within this call. Since DefinirMetriques
// also resets the client size, a client size already reported by a view is replaced by the screen
// size.
void EnvironnementAffichage::LireMetriquesEcran() {
  CDC ic;
  ic.CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  DefinirMetriques(ic.GetDeviceCaps(HORZRES), ic.GetDeviceCaps(VERTRES), ic.GetDeviceCaps(LOGPIXELSX),
                   ic.GetDeviceCaps(RASTERCAPS));
  ic.DeleteDC();
}

// A null device context counts as not printing.
int EnvironnementAffichage::TesterImpression(CDC* dc) const { return dc && dc->IsPrinting() ? 1 : 0; }

// The client size starts equal to the screen size. EcranAPalette keeps the masked RC_PALETTE bit
// itself, so it is zero or that bit's value, not necessarily 1, while SansPaletteMaterielle is
// always 0 or 1. An inch is 2540 hundredths of a millimetre: 96 pixels per inch gives 96 / 2540,
// about 0.0378 pixels per hundredth.
void EnvironnementAffichage::DefinirMetriques(int largeur, int hauteur, int pixelsParPouceX, int capacitesRaster) {
  LargeurEcran = largeur;
  HauteurEcran = hauteur;
  LargeurClient = largeur;
  HauteurClient = hauteur;
  EcranAPalette = capacitesRaster & RC_PALETTE;
  PixelsParCentiemeMm = pixelsParPouceX / 2540.0;
  SansPaletteMaterielle = EcranAPalette ? 0 : 1;
}

// At 96 pixels per inch, 500 hundredths of a millimetre gives 18.9 pixels, truncated to 18. The
// negated test also catches NaN, so NaN, negative and sub-pixel sizes all give 1. The upper bound
// keeps the cast to int defined for huge sizes.
int EnvironnementAffichage::ConvertirTaille(double taille, CDC*) const {
  double pixels = taille * PixelsParCentiemeMm;
  if (!(pixels >= 1.0)) return 1;
  if (pixels >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(pixels);
}

int EnvironnementAffichage::ConvertirTailleBornee(double taille, CDC* dc) const {
  int pixels = ConvertirTaille(taille, dc);
  return pixels > 100 ? 100 : pixels;
}

int EnvironnementAffichage::ConvertirTailleSurface(double taille, CDC* dc) const {
  RECT boite{};
  // A clip box that cannot be read (GetClipBox returning ERROR) falls back to the client size.
  const bool surface = dc && dc->GetClipBox(&boite) != ERROR;
  const int cote = surface ? std::max(boite.right - boite.left, boite.bottom - boite.top)
                           : std::max(LargeurClient, HauteurClient);
  // The side is kept at least 1, so an empty clip box still yields the minimum of one pixel.
  return std::min(ConvertirTaille(taille, dc), std::max(cote, 1));
}

EnvironnementAffichage::~EnvironnementAffichage() = default;

int EnvironnementAffichage::Langue() const { return plateforme::LangueInterface(); }

void EnvironnementAffichage::DefinirLangue(int langue) { plateforme::DefinirLangueInterface(langue); }

const char* EnvironnementAffichage::Texte(const char* francais, const char* espagnol, const char* anglais) const {
  return plateforme::TexteLangue(francais, espagnol, anglais);
}

namespace {

void AfficherFormate(const char* fr, const char* es, const char* en, const char* argument, UINT icone) {
  CString texte;
  // The localized text is the format string and takes exactly one argument; a null argument
  // becomes an empty string so %s is never given a null pointer.
  texte.Format(Environnement.Texte(fr, es, en), argument ? argument : "");
  AfxMessageBox(texte, MB_OK | icone);
}

// The folder a path names its file in.
std::string Dossier(const char* chemin) {
  // Only '/' separates folders here. For example "/a/b.txt" gives "/a", "/b.txt" gives "/", and
  // "b.txt" gives ".".
  const std::string c = chemin ? chemin : "";
  const std::size_t barre = c.rfind('/');
  if (barre == std::string::npos) return ".";
  return barre == 0 ? "/" : c.substr(0, barre);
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

void AfficherNomIntenable(const char* chemin) {
  AfficherFormate("Le nom %s contient des caractères que ce programme ne peut pas tenir (il ne prend que les noms "
                  "écrits en alphabet latin d'Europe occidentale) !\nRenommez-le ou choisissez un autre dossier.",
                  "¡El nombre %s contiene caracteres que este programa no puede manejar (solo admite nombres "
                  "escritos en alfabeto latino de Europa occidental) !\nCámbiele el nombre o elija otra carpeta.",
                  "The name %s holds characters this program cannot hold (it takes names written in the Western "
                  "European Latin alphabet only) !\nRename it or choose another folder.",
                  chemin, MB_ICONEXCLAMATION);
}

void AfficherErreurOuverture(const char* chemin) {
  // The name check comes first, so a path the program cannot hold shows only the name message,
  // never the open error.
  if (plateforme::NomIntenable(chemin)) {
    AfficherNomIntenable(chemin);
    return;
  }
  AfficherFormate("Erreur à l'ouverture du fichier %s !", "Error abriendo el archivo %s !",
                  "Error opening the file %s !", chemin, MB_ICONSTOP);
}

void AfficherErreurLecture(const char* chemin) {
  AfficherFormate("Erreur à la lecture du fichier %s !", "Error al leer el archivo %s !",
                  "Error reading the file %s !", chemin, MB_ICONEXCLAMATION);
}

void AfficherPasUnDocument(const char* chemin) {
  AfficherFormate("Le fichier %s n'est pas l'en-tête d'un document que ce programme lit (version 7) !",
                  "¡El archivo %s no es la cabecera de un documento que este programa lee (versión 7) !",
                  "The file %s is not the header of a document this program reads (version 7) !", chemin,
                  MB_ICONSTOP);
}

void AfficherFichierEndommage(const char* chemin) {
  AfficherFormate("Le fichier %s est endommagé ou n'est pas un fichier de ce document : il n'a pu être lu en entier !",
                  "¡El archivo %s está dañado o no es un archivo de este documento: no se pudo leer entero !",
                  "The file %s is damaged or is not a file of this document: it could not be read whole !", chemin,
                  MB_ICONEXCLAMATION);
}

void AfficherFichierEndommageIntact(const char* chemin) {
  AfficherFormate("Le fichier %s est endommagé (il n'est pas tel que ce programme l'écrit) : il n'a pas été modifié, "
                  "pour ne rien perdre de ce qu'il contient !",
                  "¡El archivo %s está dañado (no es como este programa lo escribe): no se ha modificado, para no "
                  "perder nada de lo que contiene !",
                  "The file %s is damaged (it is not as this program writes it): it was not changed, so that "
                  "nothing it holds is lost !",
                  chemin, MB_ICONEXCLAMATION);
}

void AfficherFichierChangeDepuisLecture(const char* chemin) {
  AfficherFormate("Le fichier %s a changé depuis qu'il a été lu : il n'a pas été modifié. Réessayez !",
                  "¡El archivo %s ha cambiado desde que se leyó: no se ha modificado. Vuelva a intentarlo !",
                  "The file %s changed since it was read: it was not changed. Try again !", chemin,
                  MB_ICONEXCLAMATION);
}

void AfficherErreurEcriture(const char* chemin) {
  if (plateforme::NomIntenable(chemin)) {
    AfficherNomIntenable(chemin);
    return;
  }
  AfficherFormate("Erreur à l'ouverture du fichier %s ! (fichier ou disque protégé en écriture ?)",
                  "¡Error al abrir el archivo %s ! (¿archivo o disco protegido?)",
                  "Error while opening the file %s ! (file or disk write-protected?)", chemin, MB_ICONEXCLAMATION);
}

void AfficherErreurEcriture(const char* chemin, int erreur) {
  // Missing file or folder, disk failures and any other error each get their own message. Every
  // case that breaks out falls through to the one-argument overload below.
  switch (erreur) {
    case ENOENT:
    case ENOTDIR:
      // Breaking out reaches the one-argument overload, whose own NomIntenable check then shows
      // the name message.
      if (plateforme::NomIntenable(chemin)) break;
      // ENOTDIR always takes the folder message, and ENOENT takes it only when the parent folder
      // computed by Dossier is not a directory.
      if (erreur == ENOENT && plateforme::EstRepertoire(Dossier(chemin).c_str())) {
        // The folder is there: the file is what is missing (a file to be
        // changed, not created, that was taken away).
        AfficherFormate("Erreur à l'ouverture du fichier %s ! (il n'existe pas)",
                        "¡Error al abrir el archivo %s ! (no existe)",
                        "Error while opening the file %s ! (it does not exist)", chemin, MB_ICONEXCLAMATION);
        return;
      }
      AfficherFormate("Erreur à l'ouverture du fichier %s ! (son dossier n'existe pas)",
                      "¡Error al abrir el archivo %s ! (su carpeta no existe)",
                      "Error while opening the file %s ! (its folder does not exist)", chemin, MB_ICONEXCLAMATION);
      return;
    case EIO:
    case ENOSPC:
    case EDQUOT:
      AfficherEchecDisque(erreur);
      return;
    default:
      break;
  }
  AfficherErreurEcriture(chemin);
}

void AfficherDisquePlein() {
  AfxMessageBox(Environnement.Texte("Erreur d'écriture dans le fichier ! Disque plein ?",
                                    "Error al escribir en el archivo ! Disco lleno ?",
                                    "Writing error ! No space left on device ?"),
                MB_OK | MB_ICONEXCLAMATION);
}

void AfficherEchecDisque(int erreur) {
  // Any error other than EIO, including ENOSPC and EDQUOT, is reported as a full disk.
  if (erreur != EIO) {
    AfficherDisquePlein();
    return;
  }
  AfxMessageBox(Environnement.Texte("Erreur d'écriture dans le fichier ! Le disque a signalé une panne (erreur "
                                    "d'entrée-sortie).",
                                    "Error al escribir en el archivo ! El disco señaló una avería (error de "
                                    "entrada/salida).",
                                    "Writing error ! The disk reported a failure (input/output error)."),
                MB_OK | MB_ICONEXCLAMATION);
}

void AfficherMasqueNonTrouve(const char* masque) {
  AfficherFormate("Masque %s non trouvé !", "¡Máscara %s no encontrada!", "Mask %s not found!", masque, MB_ICONSTOP);
}

CSize& MesurerTexte(CSize& resultat, CDC* dc, int hauteur, LOGFONT* police, const char* texte) {
  resultat = CSize(0, 0);
  // A missing device context, font or text yields a 0 by 0 extent, and the font is left untouched.
  if (!dc || !police || !texte) return resultat;
  const bool impression = Environnement.TesterImpression(dc) != 0;
  // Saved so that the caller's LOGFONT leaves this call with the height it came in with.
  const LONG hauteurSauvee = police->lfHeight;
  // Negated in 64 bits: a size from a file may be any int.
  police->lfHeight = static_cast<LONG>(std::clamp(-static_cast<long long>(hauteur), -static_cast<long long>(INT_MAX),
                                                  static_cast<long long>(INT_MAX)));
  CFont fonte;
  fonte.CreatePointFontIndirect(police, dc);
  CFont* ancienne = dc->SelectObject(&fonte);
  CSize etendue = dc->GetTextExtent(texte, static_cast<int>(std::strlen(texte)));
  // On screen, the pixel extent divided by the pixel ratio gives hundredths of a millimetre. For
  // example, 38 pixels at 96 per inch is about 1005. MM_LOMETRIC units are tenths of a millimetre,
  // hence the factor 10.
  if (!impression) {
    resultat.cx = static_cast<LONG>(etendue.cx / Environnement.PixelsParCentiemeMm);
    resultat.cy = static_cast<LONG>(etendue.cy / Environnement.PixelsParCentiemeMm);
  } else if (dc->GetMapMode() == MM_LOMETRIC) {
    resultat.cx = etendue.cx * 10;
    resultat.cy = etendue.cy * 10;
  } else {
    resultat = etendue;
  }
  // The previous font is selected back before DeleteObject, so the font is not deleted while still
  // selected in the device context.
  dc->SelectObject(ancienne);
  police->lfHeight = hauteurSauvee;
  fonte.DeleteObject();
  return resultat;
}

int LireLogFont(std::FILE* fichier, LOGFONT* police) {
  if (!fichier || !police) return 0;
  int v[13];
  // The %*c conversion consumes the one character that follows the thirteenth number.
  if (std::fscanf(fichier, "%d %d %d %d %d %d %d %d %d %d %d %d %d%*c", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                  &v[6], &v[7], &v[8], &v[9], &v[10], &v[11], &v[12]) != 13)
    return 0;
  // The whole face-name line is read, so the file is left after it whatever
  // its length; a last line without its line end keeps all its characters.
  std::string ligne;
  int c;
  while ((c = std::fgetc(fichier)) != EOF && c != '\n') ligne += static_cast<char>(c);
  // An empty face-name line that still ends in a line break is accepted and gives an empty face
  // name. Only an end of file with nothing read counts as a missing line.
  if (c == EOF && ligne.empty()) return 0;
  if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
  // Nothing is stored into police until both lines have been read, so a failed read leaves the
  // caller's font unchanged.
  police->lfHeight = v[0];
  police->lfWidth = v[1];
  police->lfEscapement = v[2];
  police->lfOrientation = v[3];
  police->lfWeight = v[4];
  // The conversion to BYTE keeps the value modulo 256; for example, 300 is stored as 44.
  police->lfItalic = static_cast<BYTE>(v[5]);
  police->lfUnderline = static_cast<BYTE>(v[6]);
  police->lfStrikeOut = static_cast<BYTE>(v[7]);
  police->lfCharSet = static_cast<BYTE>(v[8]);
  police->lfOutPrecision = static_cast<BYTE>(v[9]);
  police->lfClipPrecision = static_cast<BYTE>(v[10]);
  police->lfQuality = static_cast<BYTE>(v[11]);
  police->lfPitchAndFamily = static_cast<BYTE>(v[12]);
  // One byte of the face-name array is always left for the terminator, and longer names are cut at
  // that length.
  std::size_t n = std::min<std::size_t>(ligne.size(), sizeof police->lfFaceName - 1);
  std::memcpy(police->lfFaceName, ligne.data(), n);
  police->lfFaceName[n] = '\0';
  return 1;
}
