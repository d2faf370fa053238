/*
 * Reads the database dictionary, a file of 80-byte text records, and builds from it and the user's
 * access file "fpacc" the table of relations and attributes of the open database. LecteurDico
 * opens the dictionary locally or by URL. It reads a span of bytes into a blank-padded record and
 * parses numbers and texts by column. SessionBase::LireDictionnaire locates each block, which is a
 * relation record followed by its attribute records, keeps the relations and attributes the access
 * view lists, and then fills in their names, types, files and value ranges. ActualiserDictionnaire
 * rereads it all only when the dictionary's stamp has changed, and the search methods look names
 * up in the table built.
 */
#include "database/Dictionnaire.h"

#include "database/SessionBase.h"
#include "platform/EcritureFichier.h"
#include "platform/Fichier.h"
#include "platform/InternetSession.h"
#include "platform/MessageBox.h"
#include "commun/EcritureRemplacement.h"
#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Record r starts at byte 80 * r. Record 0 holds the stamp and record 1 the block count, so block
// 1 starts at byte 160.
constexpr int kEnregistrement = 80;
constexpr int kPremierBloc = 2;  // block 1 begins at record 2

// Columns of the records.
constexpr int kColonneNombreEntete = 8;
// The stamp is 8 characters at column 25 of record 0.
constexpr int kColonneEstampille = 25;
constexpr int kColonneNombreBlocs = 12;  // in record 1
// A block's head record holds its type as one digit at column 16 and its attribute count as 4
// digits from column 17.
constexpr int kColonneType = 16;
constexpr int kColonneNombre = 17;
// In a relation record, the file names start at column 25.
constexpr int kColonneFichiers = 25;

}  // namespace

// ---------------------------------------------------------------------------
// The reader.

LecteurDico::LecteurDico() {
  // Both buffers start blank and terminated, so a field never read parses as blanks and Nombre
  // falls back to its default.
  std::memset(Enregistrement, ' ', sizeof Enregistrement - 1);
  Enregistrement[sizeof Enregistrement - 1] = '\0';
  std::memset(Tampon, ' ', sizeof Tampon - 1);
  Tampon[sizeof Tampon - 1] = '\0';
}

LecteurDico::~LecteurDico() { Fermer(); }

void LecteurDico::Fermer() {
  if (Fichier) std::fclose(Fichier);
  Fichier = nullptr;
  delete FichierInternet;
  FichierInternet = nullptr;
}

int LecteurDico::Ouvrir(SessionBase& base, int mode) {
  Fermer();
  // A remote dictionary is opened only for reading; any other mode on a remote base goes straight
  // to the messages below with nothing open.
  if (base.Distante) {
    if (mode == kLecture && base.ConnexionInternet)
      FichierInternet = base.ConnexionInternet->OpenURL(base.CheminDictionnaire, 0, INTERNET_FLAG_TRANSFER_BINARY);
    if (FichierInternet) return 1;
  } else {
    // Changed where it lies, through the platform's door: only a regular
    // file reached through no other user's link; one created is created anew.
    plateforme::EchecEcriture echec;
    if (mode == kLecture)
      Fichier = plateforme::OuvrirFichier(base.CheminDictionnaire, "rb");
    else if (mode == kModification || mode == kCreation)
      Fichier = plateforme::OuvrirSurPlace(base.CheminDictionnaire, mode == kModification ? "rb+" : "wb", &echec);
    if (Fichier) return 1;
    // When DireObstacle reports the failure, the generic messages below are not shown.
    if (DireObstacle(echec)) return 0;
  }
  MessageBeep(MB_ICONEXCLAMATION);
  if (mode == kLecture) {
    AfxMessageBox(Environnement.Texte("Impossible d'ouvrir le dictionnaire de la base Orbeth !",
                                      "No se puede leer el diccionario de la base Orbeth!",
                                      "Impossible to read the dictionary of the Orbeth database!"),
                  MB_ICONEXCLAMATION);
  } else if (mode == kModification || base.Distante) {
    // A remote base in creation mode also gets this read-only message, because this test comes
    // before the one for creation.
    AfxMessageBox(Environnement.Texte("Impossible d'ouvrir le dictionnaire de la base ! (fichier protégé en écriture ?)",
                                      "Imposible abrir el diccionario de la base! (¿archivo solo lectura?)",
                                      "Impossible to read the dictionary of the Orbeth database! (Read-only file?)"),
                  MB_ICONSTOP);
  } else if (mode == kCreation) {
    AfxMessageBox(Environnement.Texte("Impossible de créer le dictionnaire de la base ! (disque protégé en écriture ?)",
                                      "Imposible crear el diccionario de la base! (¿disco protegido?)",
                                      "Impossible to create the database dictionary! (disk write-protected?)"),
                  MB_ICONSTOP);
  } else {
    // Reached only by a local base opened in a mode other than the three known ones.
    AfficherErreurEcriture("base");
  }
  return 0;
}

// Reads n bytes at an absolute byte position into the start of Enregistrement. The whole record is
// blanked first, so columns past a short read stay blank.
bool LecteurDico::LireOctets(int position, int n) {
  std::memset(Enregistrement, ' ', static_cast<std::size_t>(LongueurEnregistrement));
  Enregistrement[LongueurEnregistrement] = '\0';
  // n is kept within the record buffer.
  if (position < 0 || n <= 0 || n > LongueurEnregistrement) return false;
  std::size_t lus = 0;
  if (Fichier) {
    if (std::fseek(Fichier, position, SEEK_SET) != 0) return false;
    lus = std::fread(Enregistrement, 1, static_cast<std::size_t>(n), Fichier);
  } else if (FichierInternet) {
    // The remote Seek must return the very position asked for.
    if (FichierInternet->Seek(position, SEEK_SET) != position) return false;
    lus = FichierInternet->Read(Enregistrement, static_cast<UINT>(n));
  }
  // A record may lose its trailing blanks in a file edited by hand; what is
  // there is read, the rest stays blank.
  if (lus == 0) return false;
  // Zero bytes become blanks, so Texte and Nombre see the whole record and not a string cut short.
  for (std::size_t i = 0; i < lus; ++i)
    if (Enregistrement[i] == '\0') Enregistrement[i] = ' ';
  return true;
}

// Parses an int from largeur columns of the record. A blank or non-numeric field gives defaut: "
// 12" gives 12, "    " gives defaut.
int LecteurDico::Nombre(int colonne, int largeur, int defaut) {
  std::memcpy(Tampon, Enregistrement + colonne, static_cast<std::size_t>(largeur));
  Tampon[largeur] = '\0';
  int valeur = defaut;
  if (std::sscanf(Tampon, "%d", &valeur) != 1) valeur = defaut;
  return valeur;
}

// destination needs largeur + 1 bytes; trailing blanks are trimmed.
void LecteurDico::Texte(int colonne, int largeur, char* destination) {
  std::memcpy(destination, Enregistrement + colonne, static_cast<std::size_t>(largeur));
  destination[largeur] = '\0';
  SupprimerEspacesFin(destination);
}

int LecteurDico::LireNombreEntete(int& nombre) {
  // LireOctets puts the 4 bytes at column 0 of Enregistrement, which is why Nombre reads from
  // column 0.
  if (!LireOctets(kColonneNombreEntete, 4)) return 0;
  nombre = Nombre(0, 4, 0);
  return 1;
}

int LecteurDico::LireEstampille(int& estampille) {
  estampille = 0;
  // Unlike the header-count and block-count reads, a failure here closes the reader and leaves the
  // stamp 0.
  if (!LireOctets(kColonneEstampille, 8)) {
    Fermer();
    return 0;
  }
  estampille = Nombre(0, 8, 0);
  return 1;
}

int LecteurDico::LireNombreBlocs(int& nombre) {
  if (!LireOctets(LongueurEnregistrement + kColonneNombreBlocs, 4)) return 0;
  nombre = Nombre(0, 4, 0);
  return 1;
}

// The defaults are set first, so a failed read returns them. Record 1 holds a 12-character name,
// the block count at 12, four 6-digit coordinates from 16 and a count at 40 whose default is 1.
int LecteurDico::LireEntete(char* nom, int& nombreBlocs, int& x0, int& y0, int& x1, int& y1, int& nombre) {
  std::strcpy(nom, "inconnue");
  nombreBlocs = x0 = y0 = x1 = y1 = 0;
  nombre = 1;
  if (!LireOctets(LongueurEnregistrement, kEnregistrement)) {
    Fermer();
    return 0;
  }
  Texte(0, 12, nom);
  if (!nom[0]) std::strcpy(nom, "inconnue");
  nombreBlocs = Nombre(12, 4, 0);
  x0 = Nombre(16, 6, 0);
  y0 = Nombre(22, 6, 0);
  x1 = Nombre(28, 6, 0);
  y1 = Nombre(34, 6, 0);
  nombre = Nombre(40, 8, 1);
  return 1;
}

int LecteurDico::LireTypeBloc(int position, int& type, int& nombreAttributs) {
  type = nombreAttributs = 0;
  // Only the first 21 bytes of the block's head record are read, enough for the type and the
  // attribute count.
  if (!LireOctets(position, kColonneNombre + 4)) {
    Fermer();
    return 0;
  }
  type = Nombre(kColonneType, 1, 0);
  nombreAttributs = Nombre(kColonneNombre, 4, 0);
  return 1;
}

int LecteurDico::LireRelation(int position, char* nom, int& type, int& nombreAttributs, char* fichier1,
                              char* fichier2, char* fichier3, int& nombre1, int& nombre2) {
  nom[0] = '\0';
  type = nombreAttributs = 0;
  std::strcpy(fichier1, "aucun");
  std::strcpy(fichier2, "aucun");
  std::strcpy(fichier3, "aucun");
  nombre1 = nombre2 = 1;
  if (!LireOctets(position, kEnregistrement)) {
    Fermer();
    return 0;
  }
  Texte(0, 16, nom);
  type = Nombre(kColonneType, 1, 0);
  nombreAttributs = Nombre(kColonneNombre, 4, 0);
  // A pixel relation holds one 55-character directory. The other types hold three 8-character file
  // names at columns 25, 33 and 41 and a count at 49, plus a second count at 57 for line and zone
  // types.
  if (type == kRelationPixels) {
    Texte(kColonneFichiers, 55, fichier1);  // the directory of the mosaic
  } else {
    Texte(kColonneFichiers, 8, fichier1);
    Texte(kColonneFichiers + 8, 8, fichier2);
    Texte(kColonneFichiers + 16, 8, fichier3);
    nombre1 = Nombre(49, 8, 1);
    if (type == kRelationLignes || type == kRelationZones || type == kRelationLignes2) nombre2 = Nombre(57, 8, 1);
  }
  // A name left empty by the record gets the same "aucun" as when unread.
  for (char* f : {fichier1, fichier2, fichier3})
    if (!f[0]) std::strcpy(f, "aucun");
  return 1;
}

int LecteurDico::LireAttribut(int position, char* nom, int& type, int& nombreValeurs, int& premiereValeur,
                              int& largeur, char* description) {
  nom[0] = '\0';
  type = nombreValeurs = premiereValeur = 0;
  // largeur keeps this 16, since no column of the record is read into it.
  largeur = 16;
  std::strcpy(description, "aucune");
  if (!LireOctets(position, kEnregistrement)) {
    Fermer();
    return 0;
  }
  Texte(0, 16, nom);
  // Attribute records hold the value count in 8 columns from 17, the first value in 8 from 25 and
  // a description in 40 from 40.
  type = Nombre(kColonneType, 1, 0);
  nombreValeurs = Nombre(17, 8, 0);
  premiereValeur = Nombre(25, 8, 0);
  Texte(40, 40, description);
  if (!description[0]) std::strcpy(description, "aucune");
  return 1;
}

// ---------------------------------------------------------------------------
// Relations and attributes.

RelationDico::RelationDico(SessionBase* base) : Base(base) {}

RelationDico::~RelationDico() {
  // Attributes are 1-based, and the bound kAttributsMax keeps the deletion inside the array.
  for (int a = 1; a <= NombreAttributs && a < kAttributsMax; ++a) delete Attributs[a];
}

// Size in bytes of one object's fixed record for each relation type: type 14 gives 28, for
// example, and any type not listed gives 0.
int RelationDico::TailleEnregistrement() const {
  switch (Type) {
    case 2: case 12: return 16;
    case 3: case 13: return 8;
    case 4: case 14: case 24: return 28;
    case 6: case 16: case 26: return 36;
    case 7: case 17: return 588;
    default: return 0;
  }
}

int RelationDico::ChercherObjetProche(const double*, double, double, int*, int*) const { return 0; }

// ---------------------------------------------------------------------------
// The relation table of the open database.

void SessionBase::LibererRelations() {
  // Slot 0 is never used, because relations are 1-based.
  for (int k = 1; k < kRelationsMax; ++k) {
    delete Relations[k];
    Relations[k] = nullptr;
  }
  NombreRelations = 0;
  Estampille = 0;
}

namespace {

// The access file of the database, local or remote, read from the position
// the view search left.
struct FichierAcces {
  std::FILE* local = nullptr;
  CInternetFile* distant = nullptr;
  explicit operator bool() const { return local || distant; }
  void Fermer() {
    if (local) std::fclose(local);
    delete distant;
    local = nullptr;
    distant = nullptr;
  }
  // True only when exactly n bytes were read; with neither stream open it returns false.
  bool Lire(char* tampon, UINT n) {
    if (local) return std::fread(tampon, 1, n, local) == n;
    return distant && distant->Read(tampon, n) == n;
  }
};

}  // namespace

int SessionBase::LireDictionnaire() {
  LibererRelations();
  LecteurDico lecteur;
  if (!lecteur.Ouvrir(*this, LecteurDico::kLecture)) return 0;
  int blocs = 0;
  // A failed stamp read returns 0 with the table empty.
  if (!lecteur.LireEstampille(Estampille)) return 0;
  // A failed read leaves blocs at 0, so no block is located and every relation of the view is
  // later dropped.
  lecteur.LireNombreBlocs(blocs);

  // Block positions: each block is its relation record and its attributes.
  // Blocks beyond the table's capacity are ignored.
  int positions[kBlocsMax + 1] = {};
  blocs = std::clamp(blocs, 0, kBlocsMax);
  int r = kPremierBloc;
  int lues = 0;
  for (int j = 1; j <= blocs; ++j) {
    int type = 0, n = 0;
    // The head of block j is at byte 80 * r, and r then skips its attribute records and the head
    // itself. Block 1 at record 2 with 3 attributes puts block 2 at record 6.
    if (!lecteur.LireTypeBloc(kEnregistrement * r, type, n)) break;
    positions[j] = kEnregistrement * r;
    lues = j;
    r += std::max(n, 0) + 1;
    // Stops before 80 * r could pass what an int position holds.
    if (r > (1 << 30) / kEnregistrement) break;  // a block count no file can hold
  }
  // A block head that could not be read closed the reader: the blocks
  // located so far are kept.
  if (!lecteur.Fichier && !lecteur.FichierInternet && !lecteur.Ouvrir(*this, LecteurDico::kLecture)) return 0;

  // The user's view in the access file.
  FichierAcces acces;
  // The access file sits in the database directory, or under the database URL for a remote base.
  if (Distante) {
    if (ConnexionInternet) {
      const std::string adresse = std::string(CheminBase) + "/fpacc";
      acces.distant = ConnexionInternet->OpenURL(adresse.c_str(), 0, INTERNET_FLAG_TRANSFER_BINARY);
    }
  } else {
    const std::string chemin = std::string(CheminBase) + "/fpacc";
    acces.local = plateforme::OuvrirFichier(chemin.c_str(), "rb");
  }
  int drapeau = 0;
  // The count returned is taken as the number of relation entries that follow, and is clamped to
  // the table.
  int relations = acces.local ? LireFpacc(acces.local, VueExterne, drapeau, AccesVue)
                              : LireFpaccDistant(acces.distant, VueExterne, drapeau, AccesVue);
  relations = std::clamp(relations, 0, kRelationsMax - 1);
  for (int k = 1; k <= relations; ++k) {
    auto* relation = new RelationDico(this);
    int bloc = 0, attributs = 0;
    // Each entry gives a block number and an attribute count, followed by one 4-character
    // attribute number per attribute.
    if (acces.local)
      LireAttributFpacc(acces.local, bloc, attributs, relation->AccesAttributs);
    else
      LireAttributFpaccDistant(acces.distant, bloc, attributs, relation->AccesAttributs);
    // Attributes beyond the table's capacity are read past and ignored.
    const int gardes = std::clamp(attributs, 0, RelationDico::kAttributsMax - 1);
    // A block number outside the blocks located gives position 0, and the relation is dropped
    // below.
    relation->PositionBloc = (bloc >= 1 && bloc <= lues) ? positions[bloc] : 0;
    bool complet = true;
    for (int l = 1; l <= attributs; ++l) {
      // Four characters read plus a terminator for sscanf.
      char numero[5] = {};
      if (!acces.Lire(numero, 4)) {
        complet = false;
        break;
      }
      // Attributes past the table are still read, so the stream stays aligned with the next entry.
      if (l > gardes) continue;
      int m = 0;
      std::sscanf(numero, "%d", &m);
      auto* attribut = new AttributDico;
      attribut->Numero = m;
      // m counts records from the relation record: a block at byte 160 with m = 2 puts the
      // attribute's record at byte 320.
      attribut->Position = relation->PositionBloc + kEnregistrement * m;
      relation->Attributs[l] = attribut;
      relation->NombreAttributs = l;
    }
    // An entry cut short ends the view with the relations completed so far;
    // a relation whose block the dictionary does not have is left out.
    if (!complet) {
      delete relation;
      break;
    }
    if (relation->PositionBloc == 0) {
      delete relation;
      continue;
    }
    // Relation indexes stay contiguous, because dropped entries leave no gap.
    Relations[++NombreRelations] = relation;
  }
  acces.Fermer();

  char description[100];
  for (int k = 1; k <= NombreRelations; ++k) {
    RelationDico& rel = *Relations[k];
    char f1[100], f2[100], f3[100];
    int n1 = 0, n2 = 0;
    // A failed read closes the reader, and every relation from there on keeps the values its
    // constructor gave.
    if (!lecteur.Fichier && !lecteur.FichierInternet) break;
    lecteur.LireRelation(rel.PositionBloc, rel.Nom, rel.Type, rel.NombreValeursObjet, f1, f2, f3, n1, n2);
    // A pixel relation's Fichier2 is the mosaic directory joined to the relation's name.
    if (rel.Type == kRelationPixels) {
      std::strcpy(rel.Fichier1, "aucun");
      std::snprintf(rel.Fichier2, sizeof rel.Fichier2, "%s/%s", f1, rel.Nom);
      std::strcpy(rel.Fichier3, "aucun");
    } else {
      const char* fichiers[] = {f1, f2, f3};
      char* destinations[] = {rel.Fichier1, rel.Fichier2, rel.Fichier3};
      for (int i = 0; i < 3; ++i) {
        // Local names are joined to CheminBase, while remote names are kept as stored; each is
        // copied into 260 bytes by CopierTronque.
        const std::string chemin = Distante ? std::string(fichiers[i]) : std::string(CheminBase) + "/" + fichiers[i];
        CopierTronque(destinations[i], 260, chemin.c_str());
      }
    }
    for (int l = 1; l <= rel.NombreAttributs; ++l) {
      AttributDico& a = *rel.Attributs[l];
      // A failed attribute read closes the reader, and the relation's remaining attributes keep
      // their defaults.
      if (!lecteur.Fichier && !lecteur.FichierInternet) break;
      lecteur.LireAttribut(a.Position, a.Nom, a.Type, a.NombreValeurs, a.PremiereValeur, a.Largeur, description);
    }
  }
  return 1;
}

void SessionBase::ActualiserDictionnaire() {
  if (!Ouverte) return;
  int estampille = 0;
  {
    LecteurDico lecteur;
    if (!lecteur.Ouvrir(*this, LecteurDico::kLecture)) return;
    if (!lecteur.LireEstampille(estampille)) return;
  }
  // An unchanged stamp keeps the table built earlier.
  if (estampille == Estampille) return;
  LibererRelations();
  LireDictionnaire();
}

int SessionBase::ChercherRelation(const char* nom) const {
  // Returns the 1-based index of the first relation named exactly nom, or 0 for no match or an
  // empty name.
  if (!nom || !nom[0]) return 0;
  for (int k = 1; k <= NombreRelations; ++k)
    if (Relations[k] && std::strcmp(Relations[k]->Nom, nom) == 0) return k;
  return 0;
}

int SessionBase::ChercherAttribut(int relation, const char* nom) const {
  // Returns the 1-based index of the attribute within that relation, or 0 when the relation or the
  // name is not found.
  if (!nom || !nom[0] || relation < 1 || relation > NombreRelations || !Relations[relation]) return 0;
  const RelationDico& r = *Relations[relation];
  for (int l = 1; l <= r.NombreAttributs; ++l)
    if (r.Attributs[l] && std::strcmp(r.Attributs[l]->Nom, nom) == 0) return l;
  return 0;
}
