// The access file "fpacc": readers (local and remote twins share one
// reading of the bytes), writers, and the conversion of the two older
// formats to the current one.
#include "database/AccesFpacc.h"

#include "database/SessionBase.h"
#include "commun/EcritureRemplacement.h"
#include "platform/EcritureFichier.h"
#include "platform/Fichier.h"
#include "platform/InternetSession.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The version written in the last 6 characters of the current 44-byte header; ConvertirFpacc
// leaves a file with this version unchanged.
constexpr int kVersion = 9;
constexpr int kVersionPrecedente = 8;
constexpr int kEntete = 44;           // "%-32.32s%6d%6d"
constexpr int kEnregistrement = 28;   // view record and relation access record
constexpr int kNomGroupe = 32;
// The previous format keeps its version at characters 18-23 of a 24-byte header.
constexpr int kEnteteV8 = 24;
constexpr int kEnregistrementV8 = 24;
// The oldest format uses 80 bytes for its header, for each view record and for each relation
// record alike.
constexpr int kEnregistrementAncien = 80;
constexpr int kAttributsAncien = 100;  // attribute numbers stored per relation in the oldest format
constexpr int kNumeroAttribut = 4;     // one attribute number, decimal text

// Both sources offer the same two calls: Lire, true only when all n bytes arrive, and Debut, which
// goes back to byte 0. Each template reader below therefore works on a local FILE or a remote
// CInternetFile. A source holds only a pointer, so a copy passed by value moves the position of
// the same file.
struct SourceLocale {
  std::FILE* f;
  bool Lire(void* tampon, std::size_t n) { return std::fread(tampon, 1, n, f) == n; }
  bool Debut() { return std::fseek(f, 0, SEEK_SET) == 0; }
};

struct SourceDistante {
  CInternetFile* f;
  bool Lire(void* tampon, std::size_t n) { return f->Read(tampon, static_cast<UINT>(n)) == n; }
  bool Debut() { return f->Seek(0, SEEK_SET) == 0; }
};

// Reads and drops n bytes; false when the file ends first.
template <class Source>
bool Sauter(Source& s, long long n) {
  // Skips by reading rather than seeking, so a source needs only Lire. For example, n = 1300 takes
  // reads of 512, 512 and 276 bytes.
  char tampon[512];
  while (n > 0) {
    const std::size_t k = static_cast<std::size_t>(std::min<long long>(n, sizeof tampon));
    if (!s.Lire(tampon, k)) return false;
    n -= static_cast<long long>(k);
  }
  return true;
}

// Group names and codes of a record; what lies beyond the record's capacity
// is read and dropped, so that the file stays in step.
template <class Source, class Acces>
bool LireGroupesEtCodes(Source& s, int nombreElements, Acces& acces) {
  // Every declared group name is read, but only the first kGroupes are kept, each cut to 32 bytes
  // and ended by the NUL at index 32.
  for (int g = 0; g < acces.NombreGroupes; ++g) {
    char nom[kNomGroupe];
    if (!s.Lire(nom, kNomGroupe)) return false;
    if (g < Acces::kGroupes) {
      std::memcpy(acces.NomsGroupes[g], nom, kNomGroupe);
      acces.NomsGroupes[g][kNomGroupe] = '\0';
    }
  }
  // One code per element plus two per group: 10 relations and 3 groups make 16 codes. The count is
  // kept in 64 bits so that large counts read from the file cannot overflow before the clamp to
  // kCodes.
  const long long codes = static_cast<long long>(nombreElements) + 2LL * acces.NombreGroupes;
  const int gardes = static_cast<int>(std::min<long long>(codes, Acces::kCodes));
  if (!s.Lire(acces.Codes, static_cast<std::size_t>(gardes))) return false;
  if (!Sauter(s, codes - gardes)) return false;
  // NombreGroupes is clamped only after the codes are counted, because that count must use the
  // declared number to stay in step with the bytes on file.
  if (acces.NombreGroupes > Acces::kGroupes) acces.NombreGroupes = Acces::kGroupes;
  return true;
}

template <class Source>
int LireEntete(Source s) {
  // The header holds the base name (32 characters), then the view count and the version (6
  // characters each); only the view count is read. A header that cannot be read, or whose count is
  // not a number or is negative, gives 0, the same as a file with no views.
  char t[kEntete + 1] = {};
  if (!s.Debut() || !s.Lire(t, kEntete)) return 0;
  int vues = 0;
  if (std::sscanf(t, "%*32c%6d", &vues) != 1 || vues < 0) return 0;
  return vues;
}

template <class Source>
bool LireVue(Source& s, char* nom, int& nombreRelations, int& drapeau, AccesRelationFpacc& acces) {
  // The outputs are reset first, so every failure leaves an empty name, zero counts and a
  // reinitialised access record.
  nom[0] = '\0';
  nombreRelations = drapeau = 0;
  acces.Initialiser();
  char t[kEnregistrement + 1] = {};
  if (!s.Lire(t, kEnregistrement)) return false;
  char lu[5] = {};
  int r = 0, g = 0, d = 0;
  // The 28-byte record holds the name, the relation count, the group count and the flag (4
  // characters each), then three unused fields. %4s stops at white space, so a name written as "AB
  // " reads back as "AB"; nom must hold five bytes.
  if (std::sscanf(t, "%4s%4d%4d%4d", lu, &r, &g, &d) != 4 || r < 0 || g < 0) return false;
  acces.NombreGroupes = g;
  if (!LireGroupesEtCodes(s, r, acces)) {
    acces.Initialiser();
    return false;
  }
  // The outputs are set only once all the groups and codes have been read.
  std::strcpy(nom, lu);
  nombreRelations = r;
  drapeau = d;
  return true;
}

template <class Source>
bool LireRelation(Source& s, int& bloc, int& nombreAttributs, AccesAttributFpacc& acces) {
  bloc = nombreAttributs = 0;
  acces.Initialiser();
  char t[kEnregistrement + 1] = {};
  if (!s.Lire(t, kEnregistrement)) return false;
  int b = 0, a = 0, h = 0;
  // A relation's record holds its block, its attribute count and its group count; only the two
  // counts must not be negative.
  if (std::sscanf(t, "%4d%4d%4d", &b, &a, &h) != 3 || a < 0 || h < 0) return false;
  acces.NombreGroupes = h;
  if (!LireGroupesEtCodes(s, a, acces)) {
    acces.Initialiser();
    return false;
  }
  bloc = b;
  nombreAttributs = a;
  return true;
}

template <class Source>
int TrouverVue(Source s, const char* vue, int& drapeau, AccesRelationFpacc& acces) {
  // LireEntete seeks to byte 0, so the search starts from the beginning and walks the views in
  // file order. On a match, the file stands at the view's first relation record, and drapeau and
  // acces hold that view's values.
  const int vues = LireEntete(s);
  AccesAttributFpacc brouillon;
  for (int v = 0; v < vues; ++v) {
    char nom[5];
    int relations = 0;
    if (!LireVue(s, nom, relations, drapeau, acces)) return 0;
    if (std::strcmp(nom, vue) == 0) return relations;
    // A view that does not match is passed over: each of its relation records is read, together
    // with the four-character attribute numbers that follow it.
    for (int k = 0; k < relations; ++k) {
      int bloc = 0, attributs = 0;
      if (!LireRelation(s, bloc, attributs, brouillon)) return 0;
      if (!Sauter(s, static_cast<long long>(attributs) * kNumeroAttribut)) return 0;
    }
  }
  // When no view matches, the flag and the access record are cleared, so they do not keep the
  // values of the last view read.
  drapeau = 0;
  acces.Initialiser();
  return 0;
}

// Writes the flat codes of n items.
void EcrireCodesPlats(std::FILE* f, int n) {
  // 'b' is the flat code, the same one Initialiser fills a record with.
  for (int i = 0; i < n; ++i) std::fputc('b', f);
}

}  // namespace

// Back to no groups, with every code flat and every name slot set to the default group name.
void AccesRelationFpacc::Initialiser() {
  NombreGroupes = 0;
  std::memset(Codes, 'b', sizeof Codes);
  for (auto& nom : NomsGroupes) std::strcpy(nom, "Nouveau groupe");
}

void AccesAttributFpacc::Initialiser() {
  NombreGroupes = 0;
  std::memset(Codes, 'b', sizeof Codes);
  for (auto& nom : NomsGroupes) std::strcpy(nom, "Nouveau groupe");
}

// A null file reads as zero views.
int SessionBase::LireEnteteFpacc(std::FILE* fichier) { return fichier ? LireEntete(SourceLocale{fichier}) : 0; }

int SessionBase::LireEnteteFpaccDistant(CInternetFile* fichier) {
  return fichier ? LireEntete(SourceDistante{fichier}) : 0;
}

// Reads the next view record from the current position. Nothing is returned; a failure shows only
// as an empty name and zero counts.
void SessionBase::LireRelationFpacc(std::FILE* fichier, char* nom, int& nombreRelations, int& drapeau,
                                    AccesRelationFpacc& acces) {
  SourceLocale s{fichier};
  LireVue(s, nom, nombreRelations, drapeau, acces);
}

void SessionBase::LireRelationFpaccDistant(CInternetFile* fichier, char* nom, int& nombreRelations, int& drapeau,
                                           AccesRelationFpacc& acces) {
  SourceDistante s{fichier};
  LireVue(s, nom, nombreRelations, drapeau, acces);
}

// Reads the next relation access record from the current position; a failure leaves a zero block
// and a zero count.
void SessionBase::LireAttributFpacc(std::FILE* fichier, int& bloc, int& nombreAttributs, AccesAttributFpacc& acces) {
  SourceLocale s{fichier};
  LireRelation(s, bloc, nombreAttributs, acces);
}

void SessionBase::LireAttributFpaccDistant(CInternetFile* fichier, int& bloc, int& nombreAttributs,
                                           AccesAttributFpacc& acces) {
  SourceDistante s{fichier};
  LireRelation(s, bloc, nombreAttributs, acces);
}

// A null file finds no view; the file may be at any position, because the search rereads the
// header.
int SessionBase::LireFpacc(std::FILE* fichier, const char* vue, int& drapeau, AccesRelationFpacc& acces) {
  return fichier ? TrouverVue(SourceLocale{fichier}, vue, drapeau, acces) : 0;
}

int SessionBase::LireFpaccDistant(CInternetFile* fichier, const char* vue, int& drapeau, AccesRelationFpacc& acces) {
  return fichier ? TrouverVue(SourceDistante{fichier}, vue, drapeau, acces) : 0;
}

// Seeking to byte 0 first lets this call overwrite the header of a file whose records are already
// written. The base name is padded or cut to 32 characters.
void SessionBase::EcrireEnteteFpacc(std::FILE* fichier, const char* nomBase, int nombreVues) {
  std::fseek(fichier, 0, SEEK_SET);
  std::fprintf(fichier, "%-32.32s%6d%6d", nomBase, nombreVues, kVersion);
}

namespace {

template <class Acces>
void EcrireGroupesEtCodes(std::FILE* f, int nombreElements, const Acces& acces) {
  // The group count is clamped to 0..kGroupes, the same value the two record writers put in the
  // record, so the names written agree with the count declared. A negative element count gives no
  // element codes.
  const int groupes = std::clamp(acces.NombreGroupes, 0, Acces::kGroupes);
  for (int g = 0; g < groupes; ++g) std::fprintf(f, "%-32.32s", acces.NomsGroupes[g]);
  const int codes = std::max(0, nombreElements) + 2 * groupes;
  const int gardes = std::min(codes, Acces::kCodes);
  std::fwrite(acces.Codes, 1, static_cast<std::size_t>(gardes), f);
  // Beyond the record's capacity every item is placed flat.
  EcrireCodesPlats(f, codes - gardes);
}

}  // namespace

void SessionBase::EcrireRelationFpacc(std::FILE* fichier, const char* nom, int nombreRelations, int drapeau,
                                      const AccesRelationFpacc& acces) {
  const int groupes = std::clamp(acces.NombreGroupes, 0, AccesRelationFpacc::kGroupes);
  // The layout LireVue reads: 28 bytes, ending with three zero fields.
  std::fprintf(fichier, "%-4.4s%4d%4d%4d%4d%4d%4d", nom, nombreRelations, groupes, drapeau, 0, 0, 0);
  EcrireGroupesEtCodes(fichier, nombreRelations, acces);
}

void SessionBase::EcrireAttributFpacc(std::FILE* fichier, int bloc, int nombreAttributs,
                                      const AccesAttributFpacc& acces) {
  const int groupes = std::clamp(acces.NombreGroupes, 0, AccesAttributFpacc::kGroupes);
  // 28 bytes: the block, the attribute count, the group count and four zero fields, the layout
  // LireRelation reads.
  std::fprintf(fichier, "%4d%4d%4d%4d%4d%4d%4d", bloc, nombreAttributs, groupes, 0, 0, 0, 0);
  EcrireGroupesEtCodes(fichier, nombreAttributs, acces);
}

namespace {

// Copies the views of an older access file into the current format. The
// older formats differ in their record sizes, in how the view name is
// stored and in how many attribute numbers follow a relation.
bool CopierVues(std::FILE* ancien, std::FILE* nouveau, const char* nomBase, bool version8) {
  // One buffer of 80 bytes plus a NUL serves every record of both formats.
  char t[kEnregistrementAncien + 1] = {};
  int vues = 0;
  if (version8) {
    if (std::fseek(ancien, 0, SEEK_SET) != 0 || std::fread(t, 1, kEnteteV8, ancien) != kEnteteV8) return false;
    // In the previous format the view count is characters 12-17 of its 24-byte header; in the
    // oldest format it is characters 13-16 of its 80-byte header.
    if (std::sscanf(t, "%*12c%6d", &vues) != 1) return false;
  } else {
    if (std::fseek(ancien, 0, SEEK_SET) != 0 ||
        std::fread(t, 1, kEnregistrementAncien, ancien) != kEnregistrementAncien)
      return false;
    if (std::sscanf(t, "%*13c%4d", &vues) != 1) return false;
  }
  if (vues < 0) return false;
  // Views are written with a zero flag and with plateVue and plateRelation as their access
  // records; this function never changes either of them.
  SessionBase::EcrireEnteteFpacc(nouveau, nomBase, vues);
  AccesRelationFpacc plateVue;
  AccesAttributFpacc plateRelation;
  const int tailleVue = version8 ? kEnregistrementV8 : kEnregistrementAncien;
  for (int v = 0; v < vues; ++v) {
    std::memset(t, 0, sizeof t);
    if (std::fread(t, 1, static_cast<std::size_t>(tailleVue), ancien) != static_cast<std::size_t>(tailleVue))
      return false;
    char nom[5] = {};
    int relations = 0;
    if (version8) {
      // The name's characters were stored shifted by their position.
      for (int i = 0; i < 4; ++i) t[i] = static_cast<char>(static_cast<unsigned char>(t[i]) - (i + 1));
      if (std::sscanf(t, "%4s%4d", nom, &relations) != 2) return false;
    } else {
      int inutilise = 0;
      // In the oldest view record, the name is followed by 18 skipped characters, an unused
      // number, and the relation count at characters 26-29.
      if (std::sscanf(t, "%4s%*18c%4d%4d", nom, &inutilise, &relations) != 3) return false;
    }
    if (relations < 0) return false;
    SessionBase::EcrireRelationFpacc(nouveau, nom, relations, 0, plateVue);
    for (int k = 0; k < relations; ++k) {
      std::memset(t, 0, sizeof t);
      if (std::fread(t, 1, static_cast<std::size_t>(tailleVue), ancien) != static_cast<std::size_t>(tailleVue))
        return false;
      int bloc = 0, attributs = 0;
      if (std::sscanf(t, "%4d%4d", &bloc, &attributs) != 2 || attributs < 0) return false;
      // The oldest format always stores 100 attribute numbers after each relation, so a larger
      // count cannot be right and stops the copy.
      if (!version8 && attributs > kAttributsAncien) return false;
      SessionBase::EcrireAttributFpacc(nouveau, bloc, attributs, plateRelation);
      const int stockes = version8 ? attributs : kAttributsAncien;
      // Every stored number is read so that the next record is found, but only the first attributs
      // are written, for example 7 of the 100 of an oldest-format relation.
      for (int a = 0; a < stockes; ++a) {
        char numero[kNumeroAttribut];
        if (std::fread(numero, 1, kNumeroAttribut, ancien) != kNumeroAttribut) return false;
        if (a < attributs) std::fwrite(numero, 1, kNumeroAttribut, nouveau);
      }
    }
  }
  return true;
}

}  // namespace

int SessionBase::ConvertirFpacc(const char* repertoire, const char* nomBase) {
  const std::string chemin = std::string(repertoire) + "/fpacc";
  // The file is replaced only by a complete new one (the platform's door):
  // a short old file, a failed write or a failed rename leave it as it
  // was. What stands in the way (another user's link at its name, another
  // program's save of it) is said here, as is a file written that the disk
  // did not confirm; the caller says the rest.
  plateforme::FichierRemplace nouveau;
  // Commits the replacement: 1 when it took place; otherwise 0, after the obstacle is reported.
  const auto valider = [&nouveau] {
    if (nouveau.Valider()) {
      DireNonConfirme(nouveau.Echec());
      return 1;
    }
    DireObstacle(nouveau.Echec());
    return 0;
  };
  std::FILE* ancien = plateforme::OuvrirFichier(chemin.c_str(), "rb");
  // With no access file, a new one is made that holds only a header with zero views.
  if (!ancien) {
    std::FILE* f = nouveau.Ouvrir(chemin.c_str(), "wb");
    if (f) EcrireEnteteFpacc(f, nomBase, 0);
    return valider();
  }
  char t[kEntete + 1] = {};
  const std::size_t lus = std::fread(t, 1, kEntete, ancien);
  // The buffer ends at what was read, so the scans below never run past the end of a short file.
  t[lus] = '\0';
  int version = 0;
  // The file is already current (version at characters 38-43): nothing is written and the old file
  // stays.
  if (lus == kEntete && std::sscanf(t, "%*38c%6d", &version) == 1 && version == kVersion) {
    std::fclose(ancien);
    return 1;
  }
  bool version8 = false;
  // When characters 18-23 read as a number, the file is taken for the previous format, and any
  // number other than 8 there ends with 0 and no change. Otherwise, short files included, the
  // oldest format is assumed and CopierVues decides.
  if (lus >= static_cast<std::size_t>(kEnteteV8) && std::sscanf(t, "%*18c%6d", &version) == 1) {
    if (version != kVersionPrecedente) {
      std::fclose(ancien);
      return 0;
    }
    version8 = true;
  }
  std::FILE* f = nouveau.Ouvrir(chemin.c_str(), "wb");
  // The old file is closed whether or not the copy worked. After a failure nothing is validated,
  // so the replacement is not made.
  const bool copie = f && CopierVues(ancien, f, nomBase, version8);
  std::fclose(ancien);
  if (!copie) {
    if (!f) DireObstacle(nouveau.Echec());
    return 0;
  }
  return valider();
}
