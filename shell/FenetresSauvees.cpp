#include "shell/FenetresSauvees.h"

#include "commun/EcritureRemplacement.h"
#include "commun/ModificationSurPlace.h"
#include "commun/Utilitaires.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "geodesy/AngleDms.h"
#include "platform/EcritureFichier.h"
#include "platform/Fichier.h"

#include <cstring>
#include <string>

namespace {

constexpr int kLongueurNom = 260;

// A name line: read whole, its line end and trailing blanks dropped.
bool LireNom(std::FILE* fichier, char* nom) {
  if (!std::fgets(nom, kLongueurNom + 1, fichier)) return false;
  const std::size_t n = std::strlen(nom);
  if (n > 0) nom[n - 1] = '\0';
  SupprimerEspacesFin(nom);
  return true;
}

// A live record, its lines ended by `finLigne`.
std::string Enregistrement(const char* base, const char* nom, const double fenetre[4], const char* finLigne) {
  // Wide enough for the largest double in "%15.4f".
  char ligne[400];
  std::string s = std::string("1") + finLigne;
  std::snprintf(ligne, sizeof ligne, "%-100.100s%s", base, finLigne);
  s += ligne;
  std::snprintf(ligne, sizeof ligne, "%-20.20s%s", nom, finLigne);
  s += ligne;
  for (int i = 0; i < 4; ++i) {
    std::snprintf(ligne, sizeof ligne, "%15.4f%s", fenetre[i], finLigne);
    s += ligne;
  }
  return s;
}

// Whether the bytes of f at `position` end their lines where `octets` end
// theirs, and nowhere else: written there, the new bytes cover the old
// lines exactly. A record edited by hand (its trailing blanks trimmed, its
// lines ended by a line feed alone) is shorter than the one the program
// writes, which would run over the start of the next record.
bool MemesFinsDeLigne(std::FILE* f, long position, const std::string& octets) {
  std::string avant(octets.size(), '\0');
  if (std::fseek(f, position, SEEK_SET) != 0 || std::fread(avant.data(), 1, avant.size(), f) != avant.size())
    return false;
  for (std::size_t i = 0; i < octets.size(); ++i) {
    const bool fin = octets[i] == '\r' || octets[i] == '\n', finAvant = avant[i] == '\r' || avant[i] == '\n';
    if ((fin || finAvant) && avant[i] != octets[i]) return false;
  }
  return true;
}

// Whether the record at `position` of f is the live window `nom` of the
// open database: its status, database and name lines as the program writes
// them (their line ends and trailing blanks aside).
bool EncoreLaFenetre(std::FILE* f, long position, const char* nom) {
  if (std::fseek(f, position, SEEK_SET) != 0) return false;
  char lignes[3][kLongueurNom + 1];
  for (char* ligne : lignes)
    if (!LireNom(f, ligne)) return false;
  // Blanks before the status are the damage MarquerSupprimee refuses.
  const char* statut = lignes[0] + std::strspn(lignes[0], " \t");
  return std::strcmp(statut, "1") == 0 && std::strcmp(lignes[1], BaseOuverte.NomBase) == 0 &&
         std::strcmp(lignes[2], nom) == 0;
}

// Marks deleted the record at `position`: its status "1" becomes "0", the
// rest of its line as it is. Refused where the byte there is not that
// status (blanks before it, a file changed since it was read).
bool MarquerSupprimee(ModificationSurPlace& modification, long position) {
  std::FILE* f = modification.Fichier();
  return std::fseek(f, position, SEEK_SET) == 0 && std::getc(f) == '1' && modification.Ecrire(position, "0");
}

// Writes the record after the file's last byte; a last line left without
// its line end (by an editor) gets one first, so that the record does not
// run on in it.
bool Ajouter(ModificationSurPlace& modification, const std::string& enregistrement) {
  std::FILE* f = modification.Fichier();
  const long long taille = modification.Taille();
  if (taille > 0) {
    if (std::fseek(f, static_cast<long>(taille - 1), SEEK_SET) != 0) return false;
    const int dernier = std::getc(f);
    if (dernier == EOF) return false;
    if (dernier != '\n' && !modification.Ecrire(ModificationSurPlace::kFin, "\r\n")) return false;
  }
  return modification.Ecrire(ModificationSurPlace::kFin, enregistrement);
}

// One change in place of the saved windows, as a binary file, so that what
// was there can be put back byte for byte: the record `enregistrement`, as
// the file holds it, written after the last byte (position -1, the file
// created when absent) or in place of the record at `position`; or, with
// no record, the one at `position` marked deleted. A record replaced is
// written over where its lines end where those of the new one do;
// otherwise the new one goes after the last byte and the old one is marked
// deleted, so that the record after it stays whole. The record at
// `position` must still be the window `nom` of the open database, else the
// change is given up (the file changed since it was read, or another lies
// at its name). Anything refused (the file said damaged, or changed since)
// or failed is said, the file left as it was.
bool ChangerSurPlace(long position, const std::string& enregistrement, const char* nom) {
  ModificationSurPlace modification;
  std::FILE* f = modification.Ouvrir(CheminFenetresSauvees().c_str(), position < 0);
  bool ecrit = f != nullptr;
  // The position comes from an earlier reading: the file opened now must
  // still hold that window there.
  if (ecrit && position >= 0 && !EncoreLaFenetre(f, position, nom)) {
    modification.Perime();
    ecrit = false;
  }
  if (ecrit && position < 0)
    ecrit = Ajouter(modification, enregistrement);
  else if (ecrit && enregistrement.empty())
    ecrit = MarquerSupprimee(modification, position);
  else if (ecrit && MemesFinsDeLigne(f, position, enregistrement))
    ecrit = modification.Ecrire(position, enregistrement);
  else if (ecrit)
    ecrit = Ajouter(modification, enregistrement) && MarquerSupprimee(modification, position);
  if (modification.Terminer(ecrit)) return true;
  modification.Echec().Dire();
  return false;
}

}  // namespace

std::string CheminFenetresSauvees() { return std::string(BaseOuverte.RepertoireUtilisateur) + "/fpwind"; }

bool LireFenetreSauvee(std::FILE* fichier, FenetreSauvee& f) {
  f.Position = std::ftell(fichier);
  if (std::fscanf(fichier, "%d%*c", &f.Statut) != 1) return false;
  if (!LireNom(fichier, f.Base) || !LireNom(fichier, f.Nom)) return false;
  for (double* v : {&f.X1, &f.Y1, &f.X2, &f.Y2})
    if (std::fscanf(fichier, "%lf%*c", v) != 1) return false;
  return true;
}

bool FenetreDeLaBase(const FenetreSauvee& f) {
  return f.Statut != 0 && std::strcmp(f.Base, BaseOuverte.NomBase) == 0;
}

bool EcrireFenetreSauvee(std::FILE* fichier, const char* base, const char* nom, const double fenetre[4]) {
  return std::fputs(Enregistrement(base, nom, fenetre, "\n").c_str(), fichier) >= 0;
}

bool EnregistrerFenetreSauvee(long position, const char* nom, const double fenetre[4]) {
  return ChangerSurPlace(position, Enregistrement(BaseOuverte.NomBase, nom, fenetre, "\r\n"), nom);
}

bool SupprimerFenetreSauvee(const char* nom) {
  plateforme::EchecEcriture echec;
  std::FILE* fichier = plateforme::OuvrirSurPlace(CheminFenetresSauvees().c_str(), "r+", &echec);
  if (!fichier) {
    DireEchecEcriture(echec);
    return false;
  }
  bool trouvee = false;
  FenetreSauvee f;
  while (!trouvee && LireFenetreSauvee(fichier, f)) trouvee = FenetreDeLaBase(f) && std::strcmp(f.Nom, nom) == 0;
  std::fclose(fichier);
  return trouvee && ChangerSurPlace(f.Position, std::string(), nom);
}

void EcrireTextesCoin(double x, double y, const char* formatLongitude, const char* formatLatitude,
                      const MotsHemisphere& mots, std::string& longitude, std::string& latitude) {
  double lon = 0.0, colat = 0.0;
  if (const CFenetreEtude* fenetre = BaseOuverte.FenetreEtudeCourante)
    fenetre->ConvertirFenetreVersDocument(x, y, lon, colat);
  int degres, minutes, signe;
  double secondes;
  char texte[256];
  ConvertirLongitudeEnDms(lon, degres, minutes, secondes, signe);
  std::snprintf(texte, sizeof texte, formatLongitude, degres, minutes, secondes);
  longitude = std::string(texte) + (signe ? mots.Ouest : mots.Est);
  ConvertirColatitudeEnDms(colat, degres, minutes, secondes, signe);
  std::snprintf(texte, sizeof texte, formatLatitude, degres, minutes, secondes);
  latitude = std::string(texte) + (signe ? mots.Sud : mots.Nord);
}
