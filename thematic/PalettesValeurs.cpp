#include "thematic/PalettesValeurs.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "platform/Fichier.h"

#include <cstring>

namespace {

using fppalv::kTailleEntete;
using fppalv::kTailleEntree;
using fppalv::kTailleNom;

constexpr char kBlanc = ' ';
constexpr std::int32_t kVivant = 1;
constexpr std::int32_t kSupprime = 0;

void PoserEntier(unsigned char* p, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(u >> (8 * i));
}

std::int32_t PrendreEntier(const unsigned char* p) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

void PoserReel(unsigned char* p, double v) {
  std::uint64_t u;
  std::memcpy(&u, &v, sizeof u);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(u >> (8 * i));
}

double PrendreReel(const unsigned char* p) {
  std::uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  double v;
  std::memcpy(&v, &u, sizeof v);
  return v;
}

void CoderEntree(const EntreePaletteValeurs& e, unsigned char* p) {
  std::memcpy(p, e.Valeur, sizeof e.Valeur);
  std::memcpy(p + 100, e.Libelle, sizeof e.Libelle);
  PoserEntier(p + 200, e.Couleur1);
  PoserEntier(p + 204, e.Couleur2);
  for (int i = 0; i < 6; ++i) PoserEntier(p + 208 + 4 * i, e.Entiers[i]);
  for (int i = 0; i < 4; ++i) PoserReel(p + 232 + 8 * i, e.Reels[i]);
}

void DecoderEntree(const unsigned char* p, EntreePaletteValeurs& e) {
  std::memcpy(e.Valeur, p, sizeof e.Valeur);
  std::memcpy(e.Libelle, p + 100, sizeof e.Libelle);
  e.Couleur1 = PrendreEntier(p + 200);
  e.Couleur2 = PrendreEntier(p + 204);
  for (int i = 0; i < 6; ++i) e.Entiers[i] = PrendreEntier(p + 208 + 4 * i);
  for (int i = 0; i < 4; ++i) e.Reels[i] = PrendreReel(p + 232 + 8 * i);
}

// The head of a record: what every scan reads before deciding.
struct Entete {
  std::int32_t vivant = 0;
  char nom[kTailleNom + 1] = {};
  std::int32_t genre = 0;
  std::int32_t nombre = 0;
};

// Reads the live flag, name, kind and count of the record at the current
// position; false at a short read or a count outside 0-100 (the scan stops).
bool LireEntete(std::FILE* f, Entete& e) {
  unsigned char octets[4 + kTailleNom + 4 + 4];
  if (std::fread(octets, 1, sizeof octets, f) != sizeof octets) return false;
  e.vivant = PrendreEntier(octets);
  std::memcpy(e.nom, octets + 4, kTailleNom);
  e.nom[kTailleNom] = '\0';
  SupprimerEspacesFin(e.nom);
  e.genre = PrendreEntier(octets + 4 + kTailleNom);
  e.nombre = PrendreEntier(octets + 8 + kTailleNom);
  return e.nombre >= 0 && e.nombre <= fppalv::kEntreesMax;
}

// Moves past the reserved bytes and entries of the record whose head was
// just read.
bool SauterCorps(std::FILE* f, const Entete& e) {
  return std::fseek(f, fppalv::kTailleReserve + static_cast<long>(e.nombre) * kTailleEntree, SEEK_CUR) == 0;
}

// Where the records that lie whole in the file (taille bytes) end, walking
// them from the start as the listing does; what follows (a record cut part
// way, a count no record holds) stops every scan, so nothing there is in
// reach. -1 when the file cannot be walked.
long long FinEnregistrementsEntiers(std::FILE* f, long long taille) {
  if (taille < 0 || std::fseek(f, 0, SEEK_SET) != 0) return -1;
  long long fin = 0;
  Entete e;
  while (LireEntete(f, e)) {
    const long long suivant = fin + kTailleEntete + static_cast<long long>(e.nombre) * kTailleEntree;
    if (suivant > taille || !SauterCorps(f, e)) break;
    fin = suivant;
  }
  return fin;
}

}  // namespace

EntreePaletteValeurs::EntreePaletteValeurs() {
  EcrireChampTexte(Valeur, "");
  EcrireChampTexte(Libelle, "");
  for (std::int32_t& v : Entiers) v = fppalv::kEntierInutilise;
  for (double& v : Reels) v = fppalv::kReelInutilise;
}

void EcrireChampTexte(char (&champ)[fppalv::kTailleTexte], const char* texte) {
  std::size_t n = texte ? std::strlen(texte) : 0;
  if (n > sizeof champ) n = sizeof champ;
  if (n) std::memcpy(champ, texte, n);
  if (n < sizeof champ) {
    champ[n] = '\0';
    std::memset(champ + n + 1, kBlanc, sizeof champ - n - 1);
  }
}

void LireChampTexte(const char (&champ)[fppalv::kTailleTexte], char* texte, int taille) {
  if (taille <= 0) return;
  char tout[fppalv::kTailleTexte + 1];
  std::memcpy(tout, champ, sizeof champ);
  tout[sizeof champ] = '\0';
  SupprimerEspacesFin(tout);
  CopierTronque(texte, static_cast<std::size_t>(taille), tout);
}

BibliothequePalettes::BibliothequePalettes(const char* repertoireUtilisateur)
    : m_chemin(std::string(repertoireUtilisateur ? repertoireUtilisateur : "") + "/" + fppalv::kNomFichier) {}

std::vector<BibliothequePalettes::PaletteListee> BibliothequePalettes::Lister(int genre) const {
  std::vector<PaletteListee> liste;
  std::FILE* f = plateforme::OuvrirFichier(m_chemin.c_str(), "rb");
  if (!f) return liste;
  Entete e;
  for (int ordinal = 0; LireEntete(f, e); ++ordinal) {
    if (e.vivant != kSupprime && (genre == fppalv::kTousGenres || e.genre == genre))
      liste.push_back({e.nom, ordinal, e.genre});
    if (!SauterCorps(f, e)) break;
  }
  std::fclose(f);
  return liste;
}

bool BibliothequePalettes::Lire(const char* nom, int genre, std::vector<EntreePaletteValeurs>& entrees) const {
  std::FILE* f = plateforme::OuvrirFichier(m_chemin.c_str(), "rb");
  if (!f) return false;
  bool lu = false;
  Entete e;
  while (LireEntete(f, e)) {
    if (e.vivant == kVivant && std::strcmp(e.nom, nom) == 0 && (genre == fppalv::kTousGenres || e.genre == genre)) {
      std::vector<unsigned char> corps(fppalv::kTailleReserve + static_cast<std::size_t>(e.nombre) * kTailleEntree);
      if (std::fread(corps.data(), 1, corps.size(), f) == corps.size()) {
        std::vector<EntreePaletteValeurs> lues(static_cast<std::size_t>(e.nombre));
        for (int i = 0; i < e.nombre; ++i)
          DecoderEntree(corps.data() + fppalv::kTailleReserve + static_cast<std::size_t>(i) * kTailleEntree, lues[i]);
        entrees.swap(lues);
        lu = true;
      }
      break;
    }
    if (!SauterCorps(f, e)) break;
  }
  std::fclose(f);
  return lu;
}

bool BibliothequePalettes::Ajouter(const char* nom, int genre, const EntreePaletteValeurs* entrees,
                                   int nombre) const {
  if (nombre < 0 || nombre > fppalv::kEntreesMax) return false;
  std::vector<unsigned char> octets(kTailleEntete + static_cast<std::size_t>(nombre) * kTailleEntree);
  unsigned char* p = octets.data();
  PoserEntier(p, kVivant);
  char champNom[kTailleNom];
  EcrireChampTexte(champNom, nom);
  std::memcpy(p + 4, champNom, kTailleNom);
  PoserEntier(p + 4 + kTailleNom, genre);
  PoserEntier(p + 8 + kTailleNom, nombre);
  std::memset(p + 12 + kTailleNom, kBlanc, fppalv::kTailleReserve);
  for (int i = 0; i < nombre; ++i) CoderEntree(entrees[i], p + kTailleEntete + static_cast<std::size_t>(i) * kTailleEntree);

  std::FILE* f = plateforme::OuvrirFichier(m_chemin.c_str(), "ab+");
  if (!f) return false;
  // The new record goes right after the last whole one: a damaged tail (a
  // save cut part way) would end every scan before it, so it is cut first.
  const long long taille = plateforme::TailleFlux(f);
  const long long fin = FinEnregistrementsEntiers(f, taille);
  bool ecrit = fin >= 0 && (fin == taille || plateforme::TronquerFichier(f, fin)) && std::fseek(f, 0, SEEK_END) == 0;
  if (ecrit) {
    const plateforme::MorceauFichier morceau{octets.data(), octets.size()};
    ecrit = plateforme::EcrireMorceaux(f, &morceau, 1) && std::fflush(f) == 0;
  }
  // A short record would end every scan there: the file goes back to the
  // end of its whole records.
  if (!ecrit && fin >= 0) plateforme::TronquerFichier(f, fin);
  if (std::fclose(f) != 0) ecrit = false;
  return ecrit;
}

bool BibliothequePalettes::Supprimer(int ordinal) const {
  if (ordinal < 0) return false;
  std::FILE* f = plateforme::OuvrirFichier(m_chemin.c_str(), "rb+");
  if (!f) return false;
  bool atteint = true;
  Entete e;
  for (int i = 0; i < ordinal && atteint; ++i) atteint = LireEntete(f, e) && SauterCorps(f, e);
  // The record itself must be there: a write past the end would grow the
  // file with a stray flag.
  const long debut = atteint ? std::ftell(f) : -1;
  atteint = debut >= 0 && LireEntete(f, e) && std::fseek(f, debut, SEEK_SET) == 0;
  bool ecrit = false;
  if (atteint) {
    unsigned char zero[4];
    PoserEntier(zero, kSupprime);
    ecrit = std::fwrite(zero, 1, sizeof zero, f) == sizeof zero &&
            std::fflush(f) == 0;
  }
  if (std::fclose(f) != 0) ecrit = false;
  return ecrit;
}

bool BibliothequePalettes::Enregistrer(const char* nom, int genre, const EntreePaletteValeurs* entrees, int nombre,
                                       int ordinalRemplace) const {
  const bool fait = Ajouter(nom, genre, entrees, nombre) && (ordinalRemplace < 0 || Supprimer(ordinalRemplace));
  if (!fait) AfficherErreurEcriture(m_chemin.c_str());
  return fait;
}
