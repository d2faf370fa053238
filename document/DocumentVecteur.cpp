/*
 * The life of the one vector document: building its full-capacity tables, resetting it, making a
 * new header, closing it with the save prompt, and saving it. The constructor takes the arc and
 * zone-number tables from calloc once, and only the destructor frees them. LibererTableaux and
 * AllouerTableaux swap the per-kind tables (marks, positions, values, keys) each time a header is
 * made or the document is reset. CreerEntete and Reinitialiser both start from EnteteCommune, then
 * free the tables and arcs before setting their own fields; Fermer ends in Reinitialiser.
 */
#include "document/DocumentVecteur.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/RangsConstruction.h"
#include "commun/Utilitaires.h"
#include "document/LiensDocument.h"
#include "document/ZonesPresentes.h"
#include "platform/Fichier.h"
#include "platform/GrandBloc.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <vector>

// Day and month names are taken three letters at a time from the packed strings: a tm_wday of 2
// starts at offset 6. The modulo keeps each offset inside its string. The day is padded to width
// 3, so a one-digit day follows the month after two spaces.
void DateCourante(char* texte, int taille) {
  std::time_t maintenant = std::time(nullptr);
  const std::tm* local = std::localtime(&maintenant);
  char tampon[64] = "";
  // When localtime gives null, tampon stays empty and texte receives an empty text.
  if (local)
    std::snprintf(tampon, sizeof tampon, "%.3s %.3s%3d %.2d:%.2d:%.2d %d",
                  "SunMonTueWedThuFriSat" + 3 * (local->tm_wday % 7),
                  "JanFebMarAprMayJunJulAugSepOctNovDec" + 3 * (local->tm_mon % 12), local->tm_mday, local->tm_hour,
                  local->tm_min, local->tm_sec, 1900 + local->tm_year);
  CopierTronque(texte, static_cast<std::size_t>(taille), tampon);
}

OBJET_GLOBAL(kRangDocumentCourant) CDocumentVecteur DocumentCourant;

CDocumentVecteur::CDocumentVecteur() {
  CopierTronque(Datum, sizeof Datum, "non précisé");
  CopierTronque(Date, sizeof Date, "non précisée");
  CopierTronque(Creation, sizeof Creation, "non précisée");
  // The full-capacity tables come from the system untouched: the empty
  // program does not pay for them. The arc slots read as null; the zone
  // numbers are set to 2 when a zones document first needs them.
  Arcs = static_cast<CArc**>(std::calloc(MaxArcs, sizeof(CArc*)));
  NumerosZones = static_cast<int*>(std::calloc(MaxObjets, sizeof(int)));
  if (!Arcs || !NumerosZones) throw std::bad_alloc();
  ViderSelectionArcs();
  SelectionObjets.Nombre = 0;
  SelectionObjets.Courant = -1;
  // Each journal slot gets its own arc here, and only the destructor deletes it. ViderJournal then
  // runs with every copy already in place.
  for (int i = 0; i < JournalAnnulation::Capacite; ++i) Annulation.Copies[i] = new CArc(256);
  ViderJournal();
}

CDocumentVecteur::~CDocumentVecteur() {
  // Tables and arcs go first; the two calloc tables go back with free, matching how they were
  // taken.
  LibererTableaux();
  SupprimerArcs();
  std::free(Arcs);
  std::free(NumerosZones);
  for (CArc*& copie : Annulation.Copies) {
    delete copie;
    copie = nullptr;
  }
}

void CDocumentVecteur::LibererTableaux() {
  delete[] MarquesPoints;
  delete[] MarquesCentroidesDoubles;
  delete[] MarquesSuperposition;
  // Each big block is returned with the same byte count AllouerTableaux reserved it with.
  plateforme::LibererGrandBloc(Coordonnees, OctetsCoordonnees);
  plateforme::LibererGrandBloc(Valeurs, OctetsValeurs);
  plateforme::LibererGrandBloc(Cles, OctetsCles);
  MarquesPoints = MarquesCentroidesDoubles = MarquesSuperposition = nullptr;
  Coordonnees = Valeurs = nullptr;
  Cles = nullptr;
  // The key index is invalidated because the keys table it described is gone.
  m_indexCles.Invalider();
}

void CDocumentVecteur::SupprimerArcs() {
  // Slots past the count are null by construction; the count bounds the pass.
  for (int i = 0; i < NombreArcs; ++i) {
    delete Arcs[i];
    Arcs[i] = nullptr;
  }
  NombreArcs = 0;
  // Cleared only after every arc is deleted, since the reserves hold the room that arcs may have
  // been taken from.
  m_reserves.clear();
}

// Null on a zero size, a full document, a failed allocation or an invalid reserve. For example, a
// 10000-byte file with 40-byte heads gives at most 250 arcs, or fewer if fewer slots are left. The
// reserve stays owned by m_reserves until SupprimerArcs.
ReserveArcs* CDocumentVecteur::ReserverArcs(std::size_t tailleFichier, std::size_t tailleEntete) {
  if (tailleFichier == 0 || tailleEntete == 0 || NombreArcs >= MaxArcs) return nullptr;
  // Every record has its head: no more arcs than heads fit in the file, no
  // more vertices than the file holds.
  const std::size_t arcs = std::min(static_cast<std::size_t>(MaxArcs - NombreArcs), tailleFichier / tailleEntete);
  std::unique_ptr<ReserveArcs> reserve(new (std::nothrow) ReserveArcs(arcs, tailleFichier / sizeof(CPointQuiral)));
  if (!reserve || !reserve->Valide()) return nullptr;
  m_reserves.push_back(std::move(reserve));
  return m_reserves.back().get();
}

void CDocumentVecteur::RemplirNumerosZones() {
  // Every slot of the full capacity is set, not just the objects present. The flag lets
  // Reinitialiser refill only tables that were ever touched.
  std::fill_n(NumerosZones, MaxObjets, 2);
  m_numerosZonesRemplis = true;
}

// A lines document (TypeGraphique 3) gets neither positions nor marks: its objects' positions come
// from their arcs. Attribute type 3 reserves both values and keys. On any failure everything is
// freed and 0 is returned, so no half-built set remains.
int CDocumentVecteur::AllouerTableaux() {
  const std::size_t n = MaxObjets;
  bool ok = true;
  // Full capacity; only the marks are cleared, the rest is touched only as
  // objects fill it.
  if (TypeGraphique == 1) {
    Coordonnees = static_cast<double*>(plateforme::ReserverGrandBloc(OctetsCoordonnees));
    MarquesPoints = new (std::nothrow) unsigned char[n]();
    ok = Coordonnees && MarquesPoints;
  } else if (TypeGraphique == 2) {
    RemplirNumerosZones();
    MarquesCentroidesDoubles = new (std::nothrow) unsigned char[n]();
    MarquesSuperposition = new (std::nothrow) unsigned char[n]();
    Coordonnees = static_cast<double*>(plateforme::ReserverGrandBloc(OctetsCoordonnees));
    ok = MarquesCentroidesDoubles && MarquesSuperposition && Coordonnees;
  }
  if (ok && (TypeAttribut == 2 || TypeAttribut == 3)) {
    Valeurs = static_cast<double*>(plateforme::ReserverGrandBloc(OctetsValeurs));
    ok = Valeurs != nullptr;
  }
  if (ok && (TypeAttribut == 1 || TypeAttribut == 3)) {
    Cles = static_cast<char*>(plateforme::ReserverGrandBloc(OctetsCles));
    ok = Cles != nullptr;
    m_indexCles.Invalider();
  }
  if (!ok) LibererTableaux();
  return ok ? 1 : 0;
}

// The header values a reset, a new header and a read all start from; each
// sets the others itself, as they differ.
void CDocumentVecteur::EnteteCommune() {
  Ouvert = Modifie = ARedessiner = 0;
  CheminAConfirmer = 0;
  CopierTronque(Datum, sizeof Datum, "non précisé");
  Fin = Test = 0;
  ProchainNumeroZone = 20;
  CleIncrement = 1;
  CleNbChiffres = 4;
  PrefixeCle.Empty();
  SuffixeCle.Empty();
}

void CDocumentVecteur::Reinitialiser() {
  EnteteCommune();
  Version = 7;
  TypeGraphique = 1;
  TypeAttribut = 2;
  Chemin[0] = Nom[0] = Operateur[0] = '\0';
  CopierTronque(Date, sizeof Date, "non précisée");
  CopierTronque(Creation, sizeof Creation, "non précisée");
  Echelle = 0;
  TailleCle = 40;
  CleValeurInitiale = 1;
  LibererTableaux();
  SupprimerArcs();
  // Refilled only when a zones document once filled the table, so a program that never opened
  // zones never touches the calloc pages.
  if (m_numerosZonesRemplis) RemplirNumerosZones();
  NombreObjets = 0;
  SelectionObjets.Nombre = 0;
  SelectionObjets.Courant = -1;
  ViderSelectionArcs();
  ViderJournal();
  Liens.OublierSaisie();
  Liens.EffacerAffichageDocument();
}

int CDocumentVecteur::CreerEntete(const char* nom, int echelle, const char* operateur, int choixGraphique,
                                  int typeAttribut, int tailleCle) {
  Liens.EffacerAffichageDocument();
  EnteteCommune();
  Chemin[0] = '\0';
  CopierTronque(Operateur, sizeof Operateur, "non indiqué");
  Version = 7;
  CleValeurInitiale = 1;
  CopierTronque(Nom, sizeof Nom, nom);
  Echelle = echelle;
  CopierTronque(Operateur, sizeof Operateur, operateur);
  // Choice 0 gives zones, 1 lines and 2 points. Any other choice returns 0 after the display is
  // cleared and the header fields reset, but before the tables and arcs are freed.
  switch (choixGraphique) {
    case 0:
      TypeGraphique = 2;
      break;
    case 1:
      TypeGraphique = 3;
      break;
    case 2:
      TypeGraphique = 1;
      break;
    default:
      return 0;
  }
  // An attribute type outside 1..3 would leave objects without storage for
  // what the files then record; such a choice is refused like a bad graphic one.
  if (typeAttribut < 1 || typeAttribut > 3) return 0;
  TypeAttribut = typeAttribut;
  // Sizes below 1 become 40 and sizes above MaxTailleCle become MaxTailleCle: 0 gives 40, 150
  // gives 100, 25 stays 25.
  TailleCle = tailleCle < 1 ? 40 : tailleCle > MaxTailleCle ? MaxTailleCle : tailleCle;
  DateCourante(Creation, sizeof Creation);
  DateCourante(Date, sizeof Date);
  LibererTableaux();
  SupprimerArcs();
  // On failure the document stays closed (Ouvert was cleared by EnteteCommune) with its tables
  // already freed.
  if (!AllouerTableaux()) return 0;
  NombreObjets = 0;
  NombreArcs = 0;
  SelectionObjets.Nombre = 0;
  SelectionObjets.Courant = -1;
  ViderSelectionArcs();
  ViderJournal();
  Ouvert = 1;
  Modifie = 1;
  if (TypeGraphique == 2) Liens.AfficherFermetureZones();
  return 1;
}

void CDocumentVecteur::ReparerCotesArcs(int sansZone) {
  // Built from the zone numbers of the current objects; null arc slots are skipped.
  const ZonesPresentes presentes(NumerosZones, NombreObjets);
  for (int i = 0; i < NombreArcs; ++i)
    if (CArc* arc = Arcs[i]) presentes.ReparerCotes(*arc, sansZone);
}

int CDocumentVecteur::Fermer() {
  // A document that is not open counts as closed.
  if (!Ouvert) return 1;
  const char* repertoire = Liens.RepertoireUtilisateur();
  if (repertoire && *repertoire) {
    CString image = CString(repertoire) + "/ftimage";
    plateforme::SupprimerFichier(image);
  }
  if (TypeGraphique == 2) ReparerCotesArcs(2);
  // Yes saves and keeps the document open if the save fails; Cancel or any answer other than No
  // returns 0 with nothing changed. Only a reset returns 1.
  if (Modifie) {
    const int reponse = AfxMessageBox(
        Environnement.Texte("Voulez-vous sauver les modifications ?", "Desea guardar las modificaciones ?",
                            "Do you want to save the modifications ?"),
        MB_YESNOCANCEL | MB_ICONQUESTION);
    if (reponse == IDYES) {
      if (!Sauver()) return 0;
    } else if (reponse != IDNO) {
      return 0;
    }
  }
  Reinitialiser();
  return 1;
}

int CDocumentVecteur::Sauver() {
  // Without a path, saving becomes Save as.
  if (!Chemin[0]) return Liens.SauverSous();
  if (CheminAConfirmer) {
    // The path still names the files the document was imported from: ask
    // before replacing them, as a save under a chosen name does.
    const std::string chemin = Chemin;
    if (!SauverSousNom(chemin.c_str())) return 0;
    CheminAConfirmer = 0;
    return 1;
  }
  return EcrireFichiers();
}

void CDocumentVecteur::LireNom(char* tampon) const {
  // All sizeof Nom bytes are copied, so tampon must hold at least that many.
  std::memcpy(tampon, Nom, sizeof Nom);
}

CArc* CDocumentVecteur::LireArc(int i) const {
  // Null for an index out of range; a slot inside the range can also be null.
  return i >= 0 && i < NombreArcs ? Arcs[i] : nullptr;
}

int CDocumentVecteur::LireZoneSelectionnee(int i) const {
  // -1 for any index outside the selection, here and in LireArcSelectionne.
  return i >= 0 && i < SelectionObjets.Nombre ? SelectionObjets.Elements[i] : -1;
}

int CDocumentVecteur::LireArcSelectionne(int i) const {
  return i >= 0 && i < SelectionArcs.Nombre ? SelectionArcs.Elements[i] : -1;
}
