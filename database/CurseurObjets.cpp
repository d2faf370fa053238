/*
 * Reads a relation's objects one at a time from up to three files: a text index of blocks, the
 * fixed records with their attribute values, and the geometry file of arcs. Ouvrir must run first;
 * it opens the files the relation's kind needs and bounds later counts by the files' sizes. Lire
 * then alternates between announcing a new index block (kNouveauBloc, with its arcs) and returning
 * that block's objects, tested against the study window when asked. Geometry reads go through a
 * one-block header cache and a tracked stream position, so consecutive arcs are read without
 * seeking.
 */
#include "database/CurseurObjets.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/Dictionnaire.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "document/ArcRelation.h"
#include "platform/Fichier.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace {

constexpr int kTailleBloc = ArcRelation::TailleBloc;
// The largest fixed record, that of kRelationLignes2: 76 bytes of fields followed by two 256-byte
// texts, 76 + 512 = 588.
constexpr int kTailleType7 = 588;
// An index line holds 17 skipped characters and then at most eight 8-character fields, far below
// this buffer.
constexpr int kLongueurLigneIndex = 256;

// Reads a T at any byte offset through memcpy, so a record's fields need no alignment and the
// buffer is never cast.
template <typename T>
T Champ(const unsigned char* octets, int position) {
  T v;
  std::memcpy(&v, octets + position, sizeof v);
  return v;
}

// Copies a 255-byte blank-padded field into texte (256 bytes), terminates it and drops trailing
// blanks; a zero byte inside the field ends the text earlier.
void TexteSansBlancs(const unsigned char* octets, char* texte) {
  std::memcpy(texte, octets, 255);
  texte[255] = '\0';
  int n = static_cast<int>(std::strlen(texte));
  while (n > 0 && texte[n - 1] == ' ') texte[--n] = '\0';
}

}  // namespace

CurseurObjets::CurseurObjets() = default;

CurseurObjets::~CurseurObjets() { Fermer(); }

// Closes whichever files are open and returns every field to its unopened state. Ouvrir thereby
// starts from a clean cursor, and Lire on a closed cursor returns kFin because Pret is 0.
void CurseurObjets::Fermer() {
  for (std::FILE** f : {&FichierIndex, &FichierEnregistrements, &FichierGeometrie})
    if (*f) {
      std::fclose(*f);
      *f = nullptr;
    }
  Relation = nullptr;
  Fenetre = nullptr;
  Connexion = nullptr;
  Distante = NombreValeursObjet = NombreAttributs = Reserve = Type = 0;
  std::fill(Colonnes, Colonnes + kAttributsMax, 0);
  ObjetSuivant = 1;
  NombreObjetsBloc = TailleEnregistrement = NumeroZone = ChampObjet = ChampEntier = 0;
  BlocGeometrie = PositionEnregistrement = PremierArcBloc = NombreArcsBloc = 0;
  ChampReel = PointX = PointY = 0.0f;
  std::fill(Boite, Boite + 4, 0.0f);
  std::fill(FenetreLecture, FenetreLecture + 4, 0.0f);
  Pret = 0;
  m_blocTete = 0;
  m_positionGeometrie = 0;
  // INT_MAX means no bound until Ouvrir has measured the files.
  m_blocsGeometrie = m_objetsMax = INT_MAX;
  NombreArcsObjet = 0;
  std::fill(std::begin(ChampsType7), std::end(ChampsType7), 0);
  Texte1[0] = Texte2[0] = '\0';
  PositionGeometrie = 0;
}

// Only a regular file is read: a pipe or a device at a relation file's name
// (another user's, in a shared database) is refused at once rather than
// waited on in the open.
std::FILE* CurseurObjets::OuvrirFichier(const char* chemin) {
  if (!Distante) return plateforme::OuvrirFichier(chemin, "rb");
  // A remote file is fetched once into the temporary directory, which the
  // close of the database empties.
  std::string copie;
  if (!Relation->Base->CheminFichierBase("", chemin, "", copie)) return nullptr;
  return plateforme::OuvrirFichier(copie.c_str(), "rb");
}

// Returns 1 when the cursor is ready and 0 otherwise; on failure the cursor is left closed.
int CurseurObjets::Ouvrir(RelationDico* relation) {
  Fermer();
  if (!relation || !relation->Base) return 0;
  SessionBase& base = *relation->Base;
  Relation = relation;
  Fenetre = base.FenetreEtudeCourante;
  Connexion = base.ConnexionInternet;
  Distante = base.Distante ? 1 : 0;
  NombreValeursObjet = relation->NombreValeursObjet;
  // Colonnes has kAttributsMax slots with slot 0 unused, so at most kAttributsMax - 1 attributes
  // are mapped; a missing attribute maps to 0.
  NombreAttributs = std::clamp(relation->NombreAttributs, 0, kAttributsMax - 1);
  for (int k = 1; k <= NombreAttributs; ++k)
    Colonnes[k] = relation->Attributs[k] ? relation->Attributs[k]->Numero : 0;
  // Only the last decimal digit of the relation's type chooses the file layout: 17 and 7 are read
  // alike.
  Type = relation->Type % 10;
  TailleEnregistrement = relation->TailleEnregistrement();
  if (Fenetre)
    for (int i = 0; i < 4; ++i) FenetreLecture[i] = static_cast<float>(Fenetre->Fenetre[i]);
  ObjetSuivant = 1;
  NombreObjetsBloc = 0;
  bool index = false, geometrie = false, enregistrements = false;
  // A table needs only the record file and points add the index; lines and zones also need the
  // geometry file. A pixel relation opens nothing yet is marked ready, and Lire then returns kFin
  // for it.
  switch (Type) {
    case kRelationTable: enregistrements = true; break;
    case kRelationPoints: index = enregistrements = true; break;
    case kRelationLignes:
    case kRelationZones:
    case kRelationZones2:
    case kRelationLignes2: index = enregistrements = geometrie = true; break;
    case kRelationPixels: break;
    default: Fermer(); return 0;
  }
  // The chained && stops at the first file that fails to open, and Fermer then closes those
  // already opened.
  bool ok = true;
  if (index) ok = ok && (FichierIndex = OuvrirFichier(relation->Fichier1)) != nullptr;
  if (enregistrements) ok = ok && (FichierEnregistrements = OuvrirFichier(relation->Fichier2)) != nullptr;
  if (geometrie) ok = ok && (FichierGeometrie = OuvrirFichier(relation->Fichier3)) != nullptr;
  if (!ok) {
    Fermer();
    return 0;
  }
  // What the files can hold bounds the counts read from them.
  const long long octetsGeometrie = FichierGeometrie ? plateforme::TailleFlux(FichierGeometrie) : 0;
  const long long octetsEnregistrements = FichierEnregistrements ? plateforme::TailleFlux(FichierEnregistrements) : 0;
  // One object takes its fixed record plus 4 bytes per value. A 36-byte record with 10 values
  // takes 76 bytes, so a 7600-byte record file bounds the objects to 100.
  const long long parObjet = TailleEnregistrement + 4LL * std::max(NombreValeursObjet, 0);
  // A negative size, one that could not be read, leaves the bound off; the division drops a
  // partial last block.
  m_blocsGeometrie = octetsGeometrie >= 0 ? static_cast<int>(std::min<long long>(octetsGeometrie / kTailleBloc, INT_MAX))
                                          : INT_MAX;
  m_objetsMax = octetsEnregistrements < 0 || parObjet <= 0
                    ? INT_MAX
                    : static_cast<int>(std::min<long long>(octetsEnregistrements / parObjet, INT_MAX));
  Pret = 1;
  return 1;
}

// Goes back to the first index line and the first record. The header cache is kept, and
// m_positionGeometrie becomes 0 because rewind puts the geometry stream at its start.
void CurseurObjets::Rembobiner() {
  ChampObjet = BlocGeometrie = PositionEnregistrement = PremierArcBloc = NombreArcsBloc = 0;
  ChampReel = 0.0f;
  ObjetSuivant = 1;
  NombreObjetsBloc = 0;
  for (std::FILE* f : {FichierIndex, FichierEnregistrements, FichierGeometrie})
    if (f) std::rewind(f);
  m_positionGeometrie = 0;
}

int CurseurObjets::LireLigneIndex(float& xmin, float& ymin, float& xmax, float& ymax, int& objets, int& premier,
                                  int& arcs, int& premierArc) {
  if (!FichierIndex || Type == kRelationTable || Type == kRelationPixels) return 0;
  char ligne[kLongueurLigneIndex];
  // Returns 0 both at the end of the index and on a line that does not parse; Lire tells the two
  // apart with feof and ferror.
  if (!std::fgets(ligne, sizeof ligne, FichierIndex)) return 0;
  // A line longer than the buffer: the rest of it is skipped.
  if (!std::strchr(ligne, '\n')) {
    int c;
    while ((c = std::fgetc(FichierIndex)) != EOF && c != '\n') {
    }
  }
  int lu;
  // A point index line has six fields and no arcs, so its first arc is set to 1.
  if (Type == kRelationPoints) {
    arcs = 0;
    premierArc = 1;
    // %*17c skips the fixed prefix, and each %8 conversion reads at most 8 characters, so adjacent
    // columns may touch without blanks between them.
    lu = std::sscanf(ligne, "%*17c%8f%8f%8f%8f%8d%8d", &xmin, &ymin, &xmax, &ymax, &objets, &premier) == 6 ? 1 : 0;
  } else {
    lu = std::sscanf(ligne, "%*17c%8f%8f%8f%8f%8d%8d%8d%8d", &xmin, &ymin, &xmax, &ymax, &objets, &premier, &arcs,
                     &premierArc) == 8
             ? 1
             : 0;
    // A block cannot chain more arcs than the geometry file has blocks.
    if (lu && arcs > m_blocsGeometrie) {
      arcs = m_blocsGeometrie;
      Endommage();
    }
  }
  // Nor hold more objects than the record file has from its first one on.
  if (lu) {
    // For example, with 100 records in the file and a block starting at object 95, 6 records
    // remain; a count of 10 becomes 6 and the relation is marked damaged. A first object below 1
    // counts as 1.
    const long long restants = std::max(0LL, static_cast<long long>(m_objetsMax) - std::max(premier - 1LL, 0LL));
    if (objets > restants) {
      objets = static_cast<int>(restants);
      Endommage();
    }
  }
  return lu;
}

// Object n, counted from 1, sits at (fixed size + 4 × values) × (n − 1): with a 76-byte stride,
// object 3 starts at byte 152. An n below 1 gives a negative offset, and the stream is then left
// where it is.
void CurseurObjets::PositionnerEnregistrement(int n) {
  if (!FichierEnregistrements || Type == kRelationPixels || Type == kRelationTable) return;
  const long long position =
      static_cast<long long>(TailleEnregistrement + 4 * NombreValeursObjet) * (static_cast<long long>(n) - 1);
  if (position >= 0) std::fseek(FichierEnregistrements, static_cast<long>(position), SEEK_SET);
}

// FenetreLecture holds xmin, ymin, xmax and ymax; a box that only touches the window's edge counts
// as inside.
bool CurseurObjets::BoiteDansFenetre(float xmin, float ymin, float xmax, float ymax) const {
  return FenetreLecture[0] <= xmax && FenetreLecture[2] >= xmin && FenetreLecture[1] <= ymax &&
         FenetreLecture[3] >= ymin;
}

// A point object is tested by its coordinate alone. Every other kind is tested by its box, read
// with its record or, for lines, from its geometry block.
bool CurseurObjets::DansFenetre() const {
  if (Type == kRelationPoints)
    return FenetreLecture[0] <= PointX && PointX <= FenetreLecture[2] && FenetreLecture[1] <= PointY &&
           PointY <= FenetreLecture[3];
  return BoiteDansFenetre(Boite[0], Boite[1], Boite[2], Boite[3]);
}

// The fixed record of the cursor's type and its values at the record file's
// current position.
int CurseurObjets::LireFixe(float* valeurs) {
  // Zero-filled so that a record shorter than its layout leaves the unread fields at 0.
  unsigned char octets[kTailleType7] = {};
  // The record's start offset is kept before the read moves the stream.
  PositionEnregistrement = static_cast<int>(std::ftell(FichierEnregistrements));
  const std::size_t taille = static_cast<std::size_t>(std::clamp(TailleEnregistrement, 0, kTailleType7));
  // A record cut by the end of the file ends the scan: the counts of the
  // index are bounded by what the file holds.
  if (taille && std::fread(octets, 1, taille, FichierEnregistrements) != taille) return Endommage();
  switch (Type) {
    case kRelationLignes:
      ChampObjet = Champ<int>(octets, 0);
      BlocGeometrie = Champ<int>(octets, 4);
      PointX = Champ<float>(octets, 8);
      PointY = Champ<float>(octets, 12);
      break;
    case kRelationPoints:
      PointX = Champ<float>(octets, 0);
      PointY = Champ<float>(octets, 4);
      break;
    case kRelationZones:
    case kRelationZones2:
      NumeroZone = Champ<int>(octets, 0);
      PointX = Champ<float>(octets, 4);
      PointY = Champ<float>(octets, 8);
      for (int i = 0; i < 4; ++i) Boite[i] = Champ<float>(octets, 12 + 4 * i);
      if (Type == kRelationZones2) {
        ChampReel = Champ<float>(octets, 28);
        ChampEntier = Champ<int>(octets, 32);
      }
      break;
    case kRelationLignes2:
      NombreArcsObjet = std::clamp(Champ<int>(octets, 0), 0, m_blocsGeometrie);
      BlocGeometrie = Champ<int>(octets, 4);
      PointX = Champ<float>(octets, 8);
      PointY = Champ<float>(octets, 12);
      ChampEntier = Champ<int>(octets, 16);
      for (int i = 0; i < 4; ++i) Boite[i] = Champ<float>(octets, 20 + 4 * i);
      for (int i = 0; i < 6; ++i) ChampsType7[i] = Champ<int>(octets, 36 + 4 * i);
      ChampsType7[6] = Champ<int>(octets, 60);
      ChampsType7[7] = Champ<int>(octets, 64);
      ChampsType7[8] = Champ<int>(octets, 72);  // the last two ints land in one field
      TexteSansBlancs(octets + 76, Texte1);
      TexteSansBlancs(octets + 76 + 256, Texte2);
      break;
    default: break;
  }
  // Values land from valeurs[1] on, slot m holding value m, and slot 0 is left untouched. Without
  // a buffer they are sought past, so the stream reaches the next record.
  const int v = std::max(NombreValeursObjet, 0);
  if (v > 0) {
    if (valeurs) {
      if (std::fread(valeurs + 1, 4, static_cast<std::size_t>(v), FichierEnregistrements) != static_cast<std::size_t>(v))
        return Endommage();
    } else {
      std::fseek(FichierEnregistrements, 4L * v, SEEK_CUR);
    }
  }
  return 1;
}

// Marks the relation damaged and shows the read error the first time only. Returning 0 lets a
// reader end with return Endommage().
int CurseurObjets::Endommage() {
  if (Relation && !Relation->Endommagee) {
    Relation->Endommagee = 1;
    AfficherErreurLecture(Relation->Nom);
  }
  return 0;
}

// Returns kFin at the end and 1 for an object when no window is asked. It returns kNouveauBloc
// when an index block begins, and kObjetDansFenetre or kObjetHorsFenetre for an object tested
// against the window.
int CurseurObjets::Lire(float* valeurs, bool fenetre) {
  if (!Pret) return kFin;
  // A table has no index and no fixed part: each call reads the next NombreValeursObjet values in
  // sequence.
  if (Type == kRelationTable) {
    if (NombreValeursObjet <= 0) return kFin;
    const std::size_t v = static_cast<std::size_t>(NombreValeursObjet);
    float* cible = valeurs ? valeurs + 1 : nullptr;
    if (cible ? std::fread(cible, 4, v, FichierEnregistrements) != v
              : std::fseek(FichierEnregistrements, static_cast<long>(4 * v), SEEK_CUR) != 0 ||
                    std::feof(FichierEnregistrements))
      return kFin;
    return 1;
  }
  // Without a window, kRelationLignes2 records are read straight through the record file, ignoring
  // the index. A one-byte peek detects the file's end before LireFixe could report a cut record as
  // damage.
  if (Type == kRelationLignes2 && !fenetre) {
    if (std::fgetc(FichierEnregistrements) == EOF) return kFin;
    std::fseek(FichierEnregistrements, -1, SEEK_CUR);
    return LireFixe(valeurs) ? 1 : kFin;
  }
  if (Type != kRelationLignes && Type != kRelationPoints && Type != kRelationZones && Type != kRelationZones2 &&
      Type != kRelationLignes2)
    return kFin;
  // Objects remain in the current block, so the next one is returned.
  if (ObjetSuivant <= NombreObjetsBloc) {
    if (!LireFixe(valeurs)) return kFin;
    ++ObjetSuivant;
    if (Type == kRelationLignes) {
      // A geometry block's box lies 16 bytes into the block, so block 3's box is at two block
      // sizes plus 16.
      PositionGeometrie = (static_cast<long long>(BlocGeometrie) - 1) * kTailleBloc + 16;
      float boite[4] = {0.0f, 0.0f, 0.0f, 0.0f};
      // This read moves the geometry stream outside PlacerGeometrie's tracking. The position is
      // therefore marked unknown, and the next geometry read seeks.
      m_positionGeometrie = -1;
      // A block beyond the file has no box (fseek past the end succeeds).
      if (BlocGeometrie >= 1 && std::fseek(FichierGeometrie, static_cast<long>(PositionGeometrie), SEEK_SET) == 0 &&
          std::fread(boite, 4, 4, FichierGeometrie) == 4)
        std::copy(boite, boite + 4, Boite);
      else
        std::fill(Boite, Boite + 4, 0.0f);
    }
    if (Type == kRelationLignes2 && fenetre) {
      const int c = std::fgetc(FichierEnregistrements);
      if (c == EOF) return kFin;
      std::ungetc(c, FichierEnregistrements);
    }
    if (!fenetre) return 1;
    return DansFenetre() ? kObjetDansFenetre : kObjetHorsFenetre;
  }
  // The block is used up: index lines are read until one parses and, when a window is asked, its
  // box meets the window. Blocks outside the window are skipped along with all their objects.
  for (;;) {
    float xmin, ymin, xmax, ymax;
    int objets = 0, premier = 0, arcs = 0, premierArc = 0;
    if (!LireLigneIndex(xmin, ymin, xmax, ymax, objets, premier, arcs, premierArc)) {
      if (std::feof(FichierIndex) || std::ferror(FichierIndex)) {
        NombreArcsBloc = PremierArcBloc = 0;
        return kFin;
      }
      continue;  // a line that is not an index line
    }
    if (fenetre && !BoiteDansFenetre(xmin, ymin, xmax, ymax)) continue;
    // A block whose first object is below 1 yields no objects. The record file is placed on the
    // block's first object so that the following calls read them in order.
    NombreObjetsBloc = premier >= 1 ? std::max(objets, 0) : 0;
    PositionnerEnregistrement(premier);
    ObjetSuivant = 1;
    // Arc counts are set only for kinds with geometry; they describe the block just announced by
    // kNouveauBloc.
    if (Type != kRelationPoints) {
      NombreArcsBloc = arcs;
      PremierArcBloc = premierArc;
    }
    return kNouveauBloc;
  }
}

int CurseurObjets::LireObjetSuivant(float* valeurs) { return Lire(valeurs, true); }

int CurseurObjets::LireObjetSuivantSansFenetre(float* valeurs) { return Lire(valeurs, false); }

// Reads the record at the current position with the 28-byte zone layout, whatever the cursor's
// type. Type and size are restored afterwards, so the cursor's own reads are unaffected.
int CurseurObjets::LireEnregistrement(int& zone, float& x, float& y, float& xmin, float& ymin, float& xmax,
                                      float& ymax, float* valeurs) {
  if (!FichierEnregistrements) return 0;
  const int type = Type;
  Type = kRelationZones;
  const int taille = TailleEnregistrement;
  TailleEnregistrement = 28;
  const int lu = LireFixe(valeurs);
  Type = type;
  TailleEnregistrement = taille;
  zone = NumeroZone, x = PointX, y = PointY;
  xmin = Boite[0], ymin = Boite[1], xmax = Boite[2], ymax = Boite[3];
  return lu;
}

// Works like LireEnregistrement, using the 36-byte layout that adds a real and an integer field.
int CurseurObjets::LireEnregistrementZone6(int& zone, float& x, float& y, float& xmin, float& ymin, float& xmax,
                                           float& ymax, float* valeurs, float& reel, int& entier) {
  if (!FichierEnregistrements) return 0;
  const int type = Type;
  Type = kRelationZones2;
  const int taille = TailleEnregistrement;
  TailleEnregistrement = 36;
  const int lu = LireFixe(valeurs);
  Type = type;
  TailleEnregistrement = taille;
  zone = NumeroZone, x = PointX, y = PointY;
  xmin = Boite[0], ymin = Boite[1], xmax = Boite[2], ymax = Boite[3];
  reel = ChampReel, entier = ChampEntier;
  return lu;
}

// Fields the cursor's layout does not set are cleared first, so they come back as 0 rather than
// left over from an earlier object.
int CurseurObjets::LireObjetParType(int& champObjet, int& blocGeometrie, int& zone, float& x, float& y, float& xmin,
                                    float& ymin, float& xmax, float& ymax, float* valeurs) {
  if (!FichierEnregistrements) return 0;
  ChampObjet = BlocGeometrie = NumeroZone = 0;
  PointX = PointY = 0.0f;
  std::fill(Boite, Boite + 4, 0.0f);
  const int lu = LireFixe(valeurs);
  champObjet = ChampObjet, blocGeometrie = BlocGeometrie, zone = NumeroZone;
  x = PointX, y = PointY;
  xmin = Boite[0], ymin = Boite[1], xmax = Boite[2], ymax = Boite[3];
  return lu;
}

// m_positionGeometrie mirrors the geometry stream's offset and is -1 when unknown. An equal offset
// needs nothing, and a forward gap shorter than a block is read through. Otherwise, or when that
// read falls short, fseek is used, and a failed seek leaves the position unknown.
bool CurseurObjets::PlacerGeometrie(long position) {
  const long ecart = m_positionGeometrie < 0 ? -1 : position - m_positionGeometrie;
  if (ecart == 0) return true;
  if (ecart > 0 && ecart < kTailleBloc) {
    // The rest of the previous arc's last block: read past, not sought.
    unsigned char reste[kTailleBloc];
    if (std::fread(reste, 1, static_cast<std::size_t>(ecart), FichierGeometrie) == static_cast<std::size_t>(ecart)) {
      m_positionGeometrie = position;
      return true;
    }
  }
  m_positionGeometrie = std::fseek(FichierGeometrie, position, SEEK_SET) == 0 ? position : -1;
  return m_positionGeometrie >= 0;
}

// Block n starts at (n − 1) block sizes, and its header stays cached under m_blocTete. The cache
// is cleared first, so a failed read leaves no stale header.
bool CurseurObjets::LireBlocTete(int n) {
  if (!FichierGeometrie || n < 1) return false;
  if (m_blocTete == n) return true;
  m_blocTete = 0;
  // The whole block is read so that the stream is left where the vertices
  // begin: the arcs of a block mostly follow one another, and then none of
  // their reads seeks.
  if (!PlacerGeometrie(static_cast<long>(n - 1) * kTailleBloc)) return false;
  unsigned char bloc[kTailleBloc];
  const std::size_t lus = std::fread(bloc, 1, sizeof bloc, FichierGeometrie);
  // A full read leaves the stream at the next block's start, while a short one leaves the position
  // unknown.
  m_positionGeometrie = lus == sizeof bloc ? m_positionGeometrie + kTailleBloc : -1;
  if (lus < sizeof m_tete) return false;
  std::memcpy(m_tete, bloc, sizeof m_tete);
  // The box is kept only when the block was long enough to hold it; LirePositionObjet fails
  // otherwise.
  m_boiteLue = lus >= sizeof m_tete + sizeof m_boiteTete;
  if (m_boiteLue) std::memcpy(m_boiteTete, bloc + sizeof m_tete, sizeof m_boiteTete);
  m_blocTete = n;
  return true;
}

int CurseurObjets::LireEnteteObjet(int n, int& gauche, int& droite, int& suivant) {
  if (!LireBlocTete(n)) return 0;
  // These are the header's first, second and fourth ints; the third is the vertex count that
  // LirePointsObjet uses.
  gauche = m_tete[0], droite = m_tete[1], suivant = m_tete[3];
  return 1;
}

int CurseurObjets::LirePositionObjet(int n, ArcRelation& arc) {
  // The box is kept as stored: study-window x runs on continuously across
  // the extent, so taking a turn off one end would make the box span the
  // world (never culled) or leave the arc out.
  if (!LireBlocTete(n) || !m_boiteLue) return 0;
  for (int i = 0; i < 4; ++i) arc.Fenetre[i] = m_boiteTete[i];
  return 1;
}

int CurseurObjets::LirePointsObjet(int n, ArcRelation& arc) {
  if (!LireBlocTete(n)) {
    arc.NombreSommets = 0;
    return 0;
  }
  // Vertices begin at n block sizes, where a full LireBlocTete read left the stream, so no seek is
  // made there. A count outside 0..MaxSommets is refused.
  const int nombre = m_tete[2];
  if (nombre < 0 || nombre > ArcRelation::MaxSommets || !PlacerGeometrie(static_cast<long>(n) * kTailleBloc)) {
    arc.NombreSommets = 0;
    return 0;
  }
  const int lu = arc.LireSommetsSuivants(FichierGeometrie, nombre);
  // Each vertex takes 8 bytes, so 30 vertices advance the tracked position by 240; a failed read
  // makes it unknown.
  m_positionGeometrie = lu ? m_positionGeometrie + 8L * nombre : -1;
  return lu;
}
