#include "thematic/PalettesValeurs.h"

#include "commun/ModificationSurPlace.h"
#include "commun/Utilitaires.h"
#include "platform/Fichier.h"

#include <algorithm>
#include <cstring>
#include <vector>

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

// Whether a record is a live palette, as the listings show it: any flag but
// the deleted one (a flag spoilt to neither 0 nor 1 included), so that
// whatever a list shows can be deleted or saved over.
bool Vivante(const Entete& e) { return e.vivant != kSupprime; }

// The fields of a head, as the file holds them at `octets`.
constexpr std::size_t kChampsEntete = 4 + kTailleNom + 4 + 4;
void DecoderEntete(const unsigned char* octets, Entete& e) {
  e.vivant = PrendreEntier(octets);
  std::memcpy(e.nom, octets + 4, kTailleNom);
  e.nom[kTailleNom] = '\0';
  SupprimerEspacesFin(e.nom);
  e.genre = PrendreEntier(octets + 4 + kTailleNom);
  e.nombre = PrendreEntier(octets + 8 + kTailleNom);
}

// Reads the live flag, name, kind and count of the record at the current
// position; false at a short read or a count outside 0-100.
bool LireEntete(std::FILE* f, Entete& e) {
  unsigned char octets[kChampsEntete];
  if (std::fread(octets, 1, sizeof octets, f) != sizeof octets) return false;
  DecoderEntete(octets, e);
  return e.nombre >= 0 && e.nombre <= fppalv::kEntreesMax;
}

// The one rule of a whole record, for the listing, the loading, the deletion
// and the append alike: a head that reads, a count of 0-100, and the head
// with its reserved bytes and all its entries within the file. The walk goes
// from the start of the file through the records that are whole and stops
// for good at the first that is not (a record cut part way, a count no
// record holds): nothing from there on is in reach, and an append cuts it.
class Parcours {
 public:
  // A file whose size is unknown (not a regular file) holds no whole record.
  explicit Parcours(std::FILE* f)
      : m_f(f), m_taille(plateforme::TailleFlux(f)), m_valide(m_taille >= 0 && std::fseek(f, 0, SEEK_SET) == 0) {}

  // Whether the file could be walked at all.
  bool Valide() const { return m_valide; }

  // The head of the next whole record, the stream left just after it (at
  // its reserved bytes, which the entries follow); false once no whole
  // record begins at the end of the last one.
  bool Suivant(Entete& e) {
    if (!m_valide || m_fini) return false;
    m_fini = true;
    if (std::fseek(m_f, static_cast<long>(m_fin), SEEK_SET) != 0 || !LireEntete(m_f, e)) return false;
    const long long fin = m_fin + kTailleEntete + static_cast<long long>(e.nombre) * kTailleEntree;
    if (fin > m_taille) return false;
    m_fini = false;
    m_debut = m_fin;
    m_fin = fin;
    return true;
  }

  // Where the record Suivant last gave begins, and where it ends (0 before
  // the first): after the walk, the end of the last whole record.
  long long Debut() const { return m_debut; }
  long long Fin() const { return m_fin; }

 private:
  std::FILE* m_f;
  long long m_taille;
  bool m_valide;
  bool m_fini = false;
  long long m_debut = 0;
  long long m_fin = 0;
};

// Whether the bytes `octets` from `p` begin as a record does: a live flag
// of 0 or 1 and a count of 0-100, as far as they hold them.
bool DebutDEnregistrement(const std::vector<unsigned char>& octets, std::size_t p) {
  const std::size_t n = octets.size() - p;
  if (n >= 4) {
    const std::int32_t vivant = PrendreEntier(octets.data() + p);
    if (vivant != kVivant && vivant != kSupprime) return false;
  }
  if (n >= kChampsEntete) {
    const std::int32_t nombre = PrendreEntier(octets.data() + p + 8 + kTailleNom);
    if (nombre < 0 || nombre > fppalv::kEntreesMax) return false;
  }
  return true;
}

// Whether a record could lie whole at `p` among the bytes `octets`: it
// begins as one, and its head and entries lie within them.
bool EnregistrementEntierA(const std::vector<unsigned char>& octets, std::size_t p) {
  if (p + kTailleEntete > octets.size() || !DebutDEnregistrement(octets, p)) return false;
  const std::int32_t nombre = PrendreEntier(octets.data() + p + 8 + kTailleNom);
  return p + kTailleEntete + static_cast<std::size_t>(nombre) * kTailleEntree <= octets.size();
}

// Whether the `taille` bytes at `debut`, which follow the whole records,
// are one record cut short (what an append stopped part way leaves), the
// one thing an append may cut: no longer than a record, they begin as a
// record does, none of the places where that record could end among them
// (after its head and any number of entries, whatever the count it claims)
// holds the beginning of another record, and no record could lie whole at
// any other place among them. A count gone bad (one that claims more
// entries than its record holds, within 0-100) makes its record reach past
// the end of the file while the records after it lie whole in those bytes;
// another program may have appended a whole record after one cut short:
// neither is a record cut short. Trusting nothing of the bytes read, an
// entry that happens to read as a record (a numeric palette's black)
// refuses the cut too: the user is told of damage, and nothing is lost.
bool EnregistrementCoupe(std::FILE* f, long long debut, long long taille) {
  if (taille >= kTailleEntete + static_cast<long long>(fppalv::kEntreesMax) * kTailleEntree) return false;
  std::vector<unsigned char> octets(static_cast<std::size_t>(taille));
  if (std::fseek(f, static_cast<long>(debut), SEEK_SET) != 0 ||
      std::fread(octets.data(), 1, octets.size(), f) != octets.size())
    return false;
  if (!DebutDEnregistrement(octets, 0)) return false;
  for (std::size_t suivant = kTailleEntete; suivant + 4 <= octets.size(); suivant += kTailleEntree)
    if (DebutDEnregistrement(octets, suivant)) return false;
  for (std::size_t p = 1; p < octets.size(); ++p)
    if (EnregistrementEntierA(octets, p)) return false;
  return true;
}

// Where the whole records end, the file walked to its end; -1 when it
// cannot be walked, or when what follows them is not one record cut short:
// an append, which cuts it, would cut whole records lying after damage.
long long FinEnregistrementsEntiers(std::FILE* f) {
  Parcours parcours(f);
  if (!parcours.Valide()) return -1;
  Entete e;
  while (parcours.Suivant(e)) {
  }
  const long long taille = plateforme::TailleFlux(f);
  if (taille < parcours.Fin()) return -1;
  if (taille > parcours.Fin() && !EnregistrementCoupe(f, parcours.Fin(), taille - parcours.Fin())) return -1;
  return parcours.Fin();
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
  Parcours parcours(f);
  Entete e;
  for (int ordinal = 0; parcours.Suivant(e); ++ordinal)
    if (Vivante(e) && (genre == fppalv::kTousGenres || e.genre == genre))
      liste.push_back({e.nom, ordinal, e.genre});
  std::fclose(f);
  return liste;
}

bool BibliothequePalettes::Lire(const char* nom, int genre, std::vector<EntreePaletteValeurs>& entrees) const {
  std::FILE* f = plateforme::OuvrirFichier(m_chemin.c_str(), "rb");
  if (!f) return false;
  bool lu = false;
  Parcours parcours(f);
  Entete e;
  while (parcours.Suivant(e)) {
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
  }
  std::fclose(f);
  return lu;
}

namespace {

// The record of a palette as the file holds it.
std::vector<unsigned char> Enregistrement(const char* nom, int genre, const EntreePaletteValeurs* entrees, int nombre) {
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
  return octets;
}

// Marks deleted the record of that ordinal, which must be whole: a write
// past the end would grow the file with a stray flag, and a record cut part
// way is in no listing.
bool MarquerSupprime(ModificationSurPlace& modification, int ordinal, const char* nom) {
  if (ordinal < 0) return false;
  Parcours parcours(modification.Fichier());
  Entete e;
  for (int i = 0; i <= ordinal; ++i)
    if (!parcours.Suivant(e)) return false;
  // The ordinal comes from an earlier listing: the file opened now must
  // still hold that live palette there.
  if (!Vivante(e) || std::strcmp(e.nom, nom) != 0) {
    modification.Perime();
    return false;
  }
  unsigned char zero[4];
  PoserEntier(zero, kSupprime);
  return modification.Ecrire(parcours.Debut(), zero, sizeof zero);
}

// Whether the library, walked again through the change as every reader
// walks it, lists what the change wrote: the record `ecrit` (its head as
// written) where it begins at `debut`, and, where `supprime` is an
// ordinal, that record deleted. A change is kept only then: one the
// listing does not show would be reported done and never seen.
bool Relue(ModificationSurPlace& modification, long long debut, const std::vector<unsigned char>* ecrit,
           int supprime) {
  Entete attendu;
  if (ecrit) DecoderEntete(ecrit->data(), attendu);
  bool liste = !ecrit, efface = supprime < 0;
  Parcours parcours(modification.Fichier());
  Entete e;
  for (int ordinal = 0; parcours.Suivant(e); ++ordinal) {
    if (ecrit && parcours.Debut() == debut)
      liste = e.vivant == kVivant && std::strcmp(e.nom, attendu.nom) == 0 && e.genre == attendu.genre &&
              e.nombre == attendu.nombre;
    if (ordinal == supprime) efface = e.vivant == kSupprime;
  }
  return liste && efface;
}

// Whether the library holds a live palette of that name, of any kind, as
// the listing shows it.
bool NomPris(ModificationSurPlace& modification, const char* nom) {
  Parcours parcours(modification.Fichier());
  Entete e;
  while (parcours.Suivant(e))
    if (Vivante(e) && std::strcmp(e.nom, nom) == 0) return true;
  return false;
}

// Appends the record and marks the one of ordinalRemplace (if >= 0) deleted,
// in one change of the library at chemin. With `nomLibre` (a save the user
// chose no palette to replace for), nothing is written where a live palette
// of that name lies there by now (Perime).
bool AjouterDans(const std::string& chemin, const char* nomTape, int genre, const EntreePaletteValeurs* entrees,
                 int nombre, int ordinalRemplace, bool nomLibre, EchecSurPlace* echec) {
  const std::string garde = BibliothequePalettes::NomGarde(nomTape);
  const char* nom = garde.c_str();
  ModificationSurPlace modification;
  // Appended where it lies, or created anew (the platform's door): only a
  // regular file reached through no other user's link. The new record goes
  // right after the last whole one, as in the colour palette library: what
  // follows it (a record cut part way) is in no listing and would end every
  // scan before the new record, so it is cut off; past other damage,
  // nothing is written. The replaced record is marked deleted once the new
  // one is written, and both are one change: a failure leaves the old
  // palette live and no new one.
  bool ecrit = modification.Ouvrir(chemin.c_str(), true) && nombre >= 0 && nombre <= fppalv::kEntreesMax;
  if (ecrit && nomLibre && NomPris(modification, nom)) {
    modification.Perime();
    ecrit = false;
  }
  if (ecrit) {
    const std::vector<unsigned char> octets = Enregistrement(nom, genre, entrees, nombre);
    const long long fin = FinEnregistrementsEntiers(modification.Fichier());
    ecrit = modification.EcrireApres(fin, octets.data(), octets.size()) &&
            (ordinalRemplace < 0 || MarquerSupprime(modification, ordinalRemplace, nom)) &&
            Relue(modification, fin, &octets, ordinalRemplace);
  }
  if (modification.Terminer(ecrit)) return true;
  if (echec) *echec = modification.Echec();
  return false;
}

}  // namespace

std::string BibliothequePalettes::NomGarde(const char* nom) {
  char champ[kTailleNom + 1] = {};
  if (nom) std::strncpy(champ, nom, kTailleNom);
  SupprimerEspacesFin(champ);
  return champ;
}

bool BibliothequePalettes::Ajouter(const char* nom, int genre, const EntreePaletteValeurs* entrees, int nombre,
                                   EchecSurPlace* echec) const {
  return AjouterDans(m_chemin, nom, genre, entrees, nombre, -1, false, echec);
}

bool BibliothequePalettes::Supprimer(int ordinal, const char* nom, EchecSurPlace* echec) const {
  ModificationSurPlace modification;
  const bool ecrit = modification.Ouvrir(m_chemin.c_str(), false) &&
                     MarquerSupprime(modification, ordinal, NomGarde(nom).c_str()) &&
                     Relue(modification, -1, nullptr, ordinal);
  if (modification.Terminer(ecrit)) return true;
  if (echec) *echec = modification.Echec();
  return false;
}

bool BibliothequePalettes::Enregistrer(const char* nom, int genre, const EntreePaletteValeurs* entrees, int nombre,
                                       int ordinalRemplace) const {
  EchecSurPlace echec;
  if (AjouterDans(m_chemin, nom, genre, entrees, nombre, ordinalRemplace, ordinalRemplace < 0, &echec)) return true;
  echec.Dire();
  return false;
}
