// The document's files: the ".car" keyword header and the packed binary data
// files ".pt", ".lg", ".zon" and ".arc" (little-endian, 32-bit integers,
// 64-bit reals, keys of exactly the key width without terminator).
#include "document/DocumentVecteur.h"

#include "commun/EcritureRemplacement.h"
#include "commun/EnvironnementAffichage.h"
#include "commun/ModesOutil.h"
#include "commun/Utilitaires.h"
#include "document/FichiersDocumentOutils.h"
#include "document/EtendueArcs.h"
#include "document/FormatReel.h"
#include "document/LiensDocument.h"
#include "document/ReserveArcs.h"
#include "document/ZonesPresentes.h"
#include "geodesy/AngleDms.h"
#include "platform/Fichier.h"
#include "platform/GrandBloc.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>

static_assert(std::endian::native == std::endian::little, "the document files are little-endian");

namespace fichiers {

Flux::Flux(const std::string& chemin, const char* mode) {
  m_f = plateforme::OuvrirFichier(chemin.c_str(), mode);
  if (m_f && std::strchr(mode, 'b')) {
    m_tampon.reset(new (std::nothrow) char[1 << 20]);
    if (m_tampon) std::setvbuf(m_f, m_tampon.get(), _IOFBF, 1 << 20);
  }
}

Flux::~Flux() {
  if (m_f) std::fclose(m_f);
}

bool Flux::Noter(bool ok) {
  if (!ok && m_erreur == 0) m_erreur = errno;
  return ok;
}

void Flux::Sommer(const void* donnees, std::size_t taille) {
  if (!m_sommeEntiere) return;
  m_somme.Ajouter(donnees, taille);
  m_octets += static_cast<long long>(taille);
}

bool Flux::Ecrire(const void* donnees, std::size_t taille) {
  if (!m_f) return false;
  if (!Noter(taille == 0 || std::fwrite(donnees, 1, taille, m_f) == taille)) return false;
  Sommer(donnees, taille);
  return true;
}

bool Flux::EcrireMorceaux(const plateforme::MorceauFichier* morceaux, std::size_t nombre) {
  if (!m_f || !Noter(plateforme::EcrireMorceaux(m_f, morceaux, nombre))) return false;
  for (std::size_t i = 0; i < nombre; ++i) Sommer(morceaux[i].octets, morceaux[i].taille);
  return true;
}

void Flux::SansTampon() {
  if (m_f) std::setvbuf(m_f, nullptr, _IONBF, 0);
}

bool Flux::Lire(void* donnees, std::size_t taille) {
  if (!m_f) return false;
  return taille == 0 || std::fread(donnees, 1, taille, m_f) == taille;
}

bool Flux::Fermer() {
  if (!m_f) return false;
  // A write made on the stream itself that failed left its cause in errno.
  const bool ok = Noter(!std::ferror(m_f));
  // The file the bytes went to, known by its number: what lies at its name
  // later is compared with it.
  struct stat st {};
  const bool connus = ok && m_sommeEntiere && fstat(fileno(m_f), &st) == 0;
  const bool ferme = Noter(std::fclose(m_f) == 0);
  m_f = nullptr;
  if (connus && ferme)
    m_ecrits = {true, m_somme.Valeur(), m_octets, static_cast<unsigned long long>(st.st_dev),
                static_cast<unsigned long long>(st.st_ino)};
  return ok && ferme;
}

TamponEcriture::TamponEcriture(Flux& flux) : m_flux(flux), m_propre(new char[Capacite]), m_tampon(m_propre.get()) {
  // The blocks go to the system as they are, past the stream's own buffer.
  m_flux.SansTampon();
}

TamponEcriture::TamponEcriture(Flux& flux, std::unique_ptr<char[]>& memoire) : m_flux(flux) {
  if (!memoire) memoire.reset(new char[Capacite]);
  m_tampon = memoire.get();
  m_flux.SansTampon();
}

void TamponEcriture::Ajouter(const void* donnees, std::size_t n) {
  const char* p = static_cast<const char*>(donnees);
  while (n > 0) {
    if (m_utilise == m_taille) Vider();
    const std::size_t k = std::min(n, m_taille - m_utilise);
    std::memcpy(m_tampon + m_utilise, p, k);
    m_utilise += k;
    p += k;
    n -= k;
  }
}

void TamponEcriture::AjouterSurPlace(const void* donnees, std::size_t n) {
  if (n < MinSurPlace) {
    Ajouter(donnees, n);
    return;
  }
  // Room for the buffered bytes before it, the run itself, and the bytes
  // that will be buffered after it.
  if (m_nombreMorceaux + 3 > MaxMorceaux) Vider();
  CloreCopie();
  m_morceaux[m_nombreMorceaux++] = {donnees, n};
}

void TamponEcriture::CloreCopie() {
  if (m_utilise == m_debutCopie) return;
  m_morceaux[m_nombreMorceaux++] = {m_tampon + m_debutCopie, m_utilise - m_debutCopie};
  m_debutCopie = m_utilise;
}

bool TamponEcriture::Vider() {
  CloreCopie();
  if (m_nombreMorceaux > 0 && m_ok) m_ok = m_flux.EcrireMorceaux(m_morceaux, m_nombreMorceaux);
  m_nombreMorceaux = 0;
  m_utilise = m_debutCopie = 0;
  return m_ok;
}

LecteurBlocs::LecteurBlocs(const std::string& chemin) : m_chemin(chemin), m_flux(chemin, "rb") {
  if (!m_flux.Ouvert()) return;
  // The blocks are read straight into this buffer, past the stream's own.
  std::setvbuf(m_flux.Fichier(), nullptr, _IONBF, 0);
  m_tampon.reset(new unsigned char[Capacite]);
  const long long taille = plateforme::TailleFichier(chemin.c_str());
  m_tailleFichier = taille > 0 ? static_cast<std::size_t>(taille) : 0;
}

bool LecteurBlocs::Remplir(std::size_t n) {
  if (m_fin - m_debut >= n) return true;
  if (n > Capacite || !m_flux.Ouvert()) return false;
  std::memmove(m_tampon.get(), m_tampon.get() + m_debut, m_fin - m_debut);
  m_fin -= m_debut;
  m_debut = 0;
  while (m_fin < n) {
    const std::size_t lus = std::fread(m_tampon.get() + m_fin, 1, Capacite - m_fin, m_flux.Fichier());
    if (lus == 0) return false;
    m_fin += lus;
  }
  return true;
}

const unsigned char* LecteurBlocs::Suivant(std::size_t n) {
  if (!Remplir(n)) {
    m_perdus = m_fin - m_debut;
    m_debut = m_fin;
    return nullptr;
  }
  const unsigned char* p = m_tampon.get() + m_debut;
  m_debut += n;
  return p;
}

bool LecteurBlocs::VerifierEntier() const {
  if (m_perdus == 0) return true;
  AfficherFichierEndommage(m_chemin.c_str());
  return false;
}

std::size_t LecteurBlocs::Copier(void* destination, std::size_t n) {
  auto* d = static_cast<unsigned char*>(destination);
  std::size_t copies = 0;
  while (copies < n) {
    if (m_debut == m_fin && !Remplir(1)) break;
    const std::size_t k = std::min(n - copies, m_fin - m_debut);
    std::memcpy(d + copies, m_tampon.get() + m_debut, k);
    m_debut += k;
    copies += k;
  }
  return copies;
}


namespace {

// Whether the n vertices recorded at p are all positions; `horsDemiTour` is
// set when one of their longitudes lies beyond a half turn. One pass without
// early exit, so that it runs over whole registers.
bool SommetsFinis(const unsigned char* p, std::size_t n, bool& horsDemiTour) {
  bool finis = true, hors = false;
  for (std::size_t i = 0; i < n; ++i) {
    double xy[2];
    std::memcpy(xy, p + i * TailleSommet, sizeof xy);
    finis &= PositionFinie(xy[0], xy[1]);
    hors |= LongitudeHorsDemiTour(xy[0]);
  }
  horsDemiTour = hors;
  return finis;
}

}  // namespace

EtatArc LireSommetsArc(LecteurBlocs& f, int nombre, int drapeau, ReserveArcs* reserve, CArc*& arc,
                       bool* horsDemiTour) {
  arc = nullptr;
  if (nombre < 0 || nombre > CArc::MaxSommets) return EtatArc::EnteteInvalide;
  const std::size_t taille = TailleSommet * static_cast<std::size_t>(nombre);
  const unsigned char* p = f.Suivant(taille);
  if (!p) return EtatArc::Tronque;
  bool hors;
  if (!SommetsFinis(p, static_cast<std::size_t>(nombre), hors)) return EtatArc::SommetsInvalides;
  if (hors && horsDemiTour) *horsDemiTour = true;
  // The vertices go straight into the reserve's storage, not cleared first.
  CArc* lu = reserve ? reserve->NouvelArc(nombre) : nullptr;
  if (!lu) lu = new (std::nothrow) CArc(nombre);
  if (!lu) return EtatArc::MemoireInsuffisante;
  if (taille > 0) std::memcpy(lu->Sommets.data(), p, taille);
  lu->NombreSommets = nombre;
  lu->Drapeau = drapeau;
  arc = lu;
  return EtatArc::Lu;
}

void AfficherEchecArc(EtatArc etat, const std::string& nom) {
  switch (etat) {
    case EtatArc::Lu:
      break;
    case EtatArc::MemoireInsuffisante:
      AfficherMemoireInsuffisante();
      break;
    case EtatArc::Tronque:
      // A file that ends too soon is reported as one that could not be opened.
      AfficherErreurOuverture(nom.c_str());
      break;
    case EtatArc::EnteteInvalide:
    case EtatArc::SommetsInvalides:
      AfficherErreurLecture(nom.c_str());
      break;
  }
}

namespace {

// Header lines: the keyword, then one blank, then the value it sets, a number
// or the rest of the line as text.
struct MotCle {
  const char* mot;
  std::optional<int> EnteteLue::*nombre;
  std::optional<std::string> EnteteLue::*texte;
};

// Tried in this order; the first keyword the line begins with takes it.
constexpr MotCle MotsCles[] = {
    {".Version", &EnteteLue::version, nullptr},
    {".Nom", nullptr, &EnteteLue::nom},
    {".Date", nullptr, &EnteteLue::date},
    {".Creation", nullptr, &EnteteLue::creation},
    {".Operateur", nullptr, &EnteteLue::operateur},
    {".Datum", nullptr, &EnteteLue::datum},
    {".Echelle", &EnteteLue::echelle, nullptr},
    {".Type", &EnteteLue::type, nullptr},
    {".Attribut", &EnteteLue::attribut, nullptr},
    {".TailleCle", &EnteteLue::tailleCle, nullptr},
    {".Fin", &EnteteLue::fin, nullptr},
    {".Test", &EnteteLue::test, nullptr},
    {".PrefixeCle", nullptr, &EnteteLue::prefixe},
    {".SuffixeCle", nullptr, &EnteteLue::suffixe},
    {".CleValeurInitiale", &EnteteLue::cleInitiale, nullptr},
    {".CleIncrement", &EnteteLue::cleIncrement, nullptr},
    {".CleNbChiffres", &EnteteLue::cleChiffres, nullptr},
};

// One header line of at most 199 characters without its line end; the rest
// of a longer line is passed over, so that no piece of it is taken for a
// keyword line of its own.
bool LireLigneEntete(std::FILE* f, char* ligne) {
  if (!std::fgets(ligne, 200, f)) return false;
  const std::size_t n = std::strlen(ligne);
  if (n > 0 && ligne[n - 1] == '\n') {
    ligne[n - 1] = '\0';
  } else {
    int c;
    while ((c = std::fgetc(f)) != EOF && c != '\n') {
    }
  }
  return true;
}

void PrendreLigne(const char* ligne, EnteteLue& entete) {
  for (const MotCle& m : MotsCles) {
    const std::size_t l = std::strlen(m.mot);
    if (std::strncmp(ligne, m.mot, l) != 0) continue;
    const std::size_t debut = l + 1;
    const bool complete = std::strlen(ligne) >= debut;
    if (m.nombre) {
      // A line without a number leaves what an earlier line set.
      int v;
      if (complete && std::sscanf(ligne + debut, "%d", &v) == 1) entete.*m.nombre = v;
    } else {
      entete.*m.texte = complete ? ligne + debut : "";
    }
    return;
  }
}

}  // namespace

void LireEntete(std::FILE* f, EnteteLue& entete) {
  char ligne[200];
  while (LireLigneEntete(f, ligne)) PrendreLigne(ligne, entete);
}

int TailleCleLue(int typeAttribut, int tailleCle) {
  if (tailleCle >= 1 && tailleCle <= CDocumentVecteur::MaxTailleCle) return tailleCle;
  // The key width sizes every record with keys: one the program never writes
  // cannot be read in step with any other width.
  if (AvecCle(typeAttribut)) return 0;
  return tailleCle < 1 ? 40 : CDocumentVecteur::MaxTailleCle;
}

}  // namespace fichiers

using namespace fichiers;

namespace {

std::string NomFichier(const char* chemin, const char* extension) {
  return std::string(chemin) + extension;
}

// The start of a save of the document at chemin (PreparerRemplacement).
bool PreparerSauvegarde(const char* chemin, TenueSauvegarde& tenue) {
  return PreparerRemplacement(tenue, NomFichier(chemin, ".car"), chemin, ExtensionsDocument);
}

// Creates the provisional file of one data file and writes it with `ecrire`;
// messages name the final file.
template <class F>
int EcrireDonnees(RemplacementFichiers& remplacement, const char* chemin, const char* extension, F ecrire) {
  const std::string nom = NomFichier(chemin, extension);
  return EcrireFichier(remplacement, nom, ecrire) ? 1 : 0;
}

// The ".txt" lines "%s;%f" of a document with keys and values. The lines end
// with CR LF, as every text file of the program.
bool EcrireTexte(const CDocumentVecteur& d, Flux& f, std::unique_ptr<char[]>& memoire) {
  TamponEcriture t(f, memoire);
  const TablesObjets objets(d);
  const std::size_t taille = static_cast<std::size_t>(d.TailleCle);
  // Key, semicolon, the longest "%f", line end.
  const std::size_t ligneMax = taille + 1 + TailleMaxReelFixe + 2;
  const int nombre = d.NombreObjets;
  const double* valeurs = objets.Valeurs();
  const auto ligne = [&](char* p, int i, auto&& valeur) {
    if (const char* cle = objets.Cle(i)) p = CopierTexteCle(p, cle, taille);
    *p++ = ';';
    p = valeur(p);
    *p++ = '\r';
    *p++ = '\n';
    return p;
  };
  for (int i = 0; i < nombre;) {
    const int fin = i + t.Places(ligneMax, nombre - i);
    char* p = t.Courant();
    while (i < fin) {
      // Four values at once where they are all of the common kind, else
      // the four one at a time.
      QuatreReelsFixes q;
      if (valeurs && fin - i >= 4 && PreparerQuatreReelsFixes(valeurs + i, q)) {
        for (int j = 0; j < 4; ++j, ++i) p = ligne(p, i, [&](char* o) { return EcrireReelPrepare(o, q, j); });
        continue;
      }
      for (const int f = std::min(i + 4, fin); i < f; ++i)
        p = ligne(p, i, [&](char* o) { return FormaterReelFixe(o, objets.Valeur(i)); });
    }
    t.Avancer(p);
  }
  return t.Vider();
}

bool EcrirePoints(const CDocumentVecteur& d, Flux& f, std::unique_ptr<char[]>& memoire) {
  TamponEcriture t(f, memoire);
  const ChampsAttributs a(d.TypeAttribut, d.TailleCle);
  const std::size_t taille = TailleEnregistrement<EnregistrementPoint>(a);
  const TablesObjets objets(d);
  const int nombre = d.NombreObjets;
  for (int i = 0; i < nombre;) {
    const int fin = i + t.Places(taille, nombre - i);
    char* p = t.Courant();
    for (; i < fin; ++i)
      p = PlacerEnregistrement(p, EnregistrementPoint{objets.X(i), objets.Y(i), objets.Valeur(i), objets.Cle(i)}, a);
    t.Avancer(p);
  }
  EcrireEnregistrement(t, EnregistrementPoint{EnregistrementPoint::Fin, EnregistrementPoint::Fin}, a, taille);
  t.Ajouter(d.MarquesPoints, static_cast<std::size_t>(d.NombreObjets));
  return t.Vider();
}

// Arc i of a pass over the arcs in order. The arcs lie apart in memory: the
// head of the arc a few places ahead is asked for now, and the first
// vertices of a nearer one (whose head has arrived by then; the hardware
// follows on from there), so that the waits for them overlap.
CArc* ArcDuParcours(const CDocumentVecteur& d, int i) {
  constexpr int AvanceTete = 8, AvanceSommets = 4;
  constexpr std::size_t OctetsAnnonces = 1024, Ligne = 64;
  if (i + AvanceTete < d.NombreArcs)
    if (const CArc* tete = d.Arcs[i + AvanceTete]) {
      __builtin_prefetch(&tete->NombreSommets);
      __builtin_prefetch(&tete->Sommets);
    }
  if (i + AvanceSommets < d.NombreArcs)
    if (const CArc* arc = d.Arcs[i + AvanceSommets]) {
      const char* sommets = reinterpret_cast<const char*>(arc->Sommets.data());
      const std::size_t octets = std::min(OctetsAnnonces, TailleSommet * arc->Sommets.size());
      for (std::size_t o = 0; o < octets; o += Ligne) __builtin_prefetch(sommets + o);
    }
  return d.Arcs[i];
}

// The vertices that follow a line or arc head.
void EcrireSommets(TamponEcriture& t, const CArc& arc) {
  t.AjouterSurPlace(arc.Sommets.data(), TailleSommet * static_cast<std::size_t>(arc.NombreSommets));
}

// The save writes the extent of the windows that the operations changing an
// arc keep current, instead of going over every vertex again; a debug build
// checks each kept window against its vertices and stops at the first one
// out of date, naming it.
void VerifierFenetre([[maybe_unused]] const CArc& arc, [[maybe_unused]] int i) {
#ifndef NDEBUG
  if (!arc.FenetreAJour()) {
    double f[4];
    arc.FenetreDesSommets(f);
    std::fprintf(stderr, "arc %d: window kept %.17g %.17g %.17g %.17g, vertices give %.17g %.17g %.17g %.17g\n", i,
                 arc.Fenetre[0], arc.Fenetre[1], arc.Fenetre[2], arc.Fenetre[3], f[0], f[1], f[2], f[3]);
    std::abort();
  }
#endif
}

// The lines, gathering the extent of their windows on the way.
bool EcrireLignes(const CDocumentVecteur& d, Flux& f, std::unique_ptr<char[]>& memoire, EtendueArcs& etendue) {
  TamponEcriture t(f, memoire);
  const ChampsAttributs a(d.TypeAttribut, d.TailleCle);
  const std::size_t taille = TailleEnregistrement<EnteteLigne>(a);
  for (int i = 0; i < d.NombreArcs; ++i) {
    const CArc* arc = ArcDuParcours(d, i);
    if (!arc) continue;
    VerifierFenetre(*arc, i);
    etendue.Ajouter(*arc);
    if (arc->NombreSommets < CArc::MinSommets) continue;
    EcrireEnregistrement(t, EnteteLigne{arc->NombreSommets, arc->Drapeau, ValeurObjet(d, i), CleObjet(d, i)}, a,
                         taille);
    EcrireSommets(t, *arc);
  }
  return t.Vider();
}

bool EcrireZones(const CDocumentVecteur& d, Flux& f, std::unique_ptr<char[]>& memoire) {
  TamponEcriture t(f, memoire);
  const ChampsAttributs a(d.TypeAttribut, d.TailleCle);
  const std::size_t taille = TailleEnregistrement<EnregistrementZone>(a);
  const TablesObjets objets(d);
  const int* numeros = d.NumerosZones;
  const int nombre = d.NombreObjets;
  for (int i = 0; i < nombre;) {
    const int fin = i + t.Places(taille, nombre - i);
    char* p = t.Courant();
    for (; i < fin; ++i)
      p = PlacerEnregistrement(
          p, EnregistrementZone{numeros[i], objets.X(i), objets.Y(i), objets.Valeur(i), objets.Cle(i)}, a);
    t.Avancer(p);
  }
  return t.Vider();
}

// The arcs of a zones document, once the zone objects are written: each arc
// has its sides repaired against the zones present (every arc, written or
// not, and even once a write has failed), in the same pass that writes it.
// The extent gathered on the way is that of the windows kept.
bool EcrireArcs(CDocumentVecteur& d, Flux& f, std::unique_ptr<char[]>& memoire, EtendueArcs& etendue) {
  TamponEcriture t(f, memoire);
  const ChampsAttributs a(d.TypeAttribut, d.TailleCle);
  const std::size_t taille = TailleEnregistrement<EnteteArc>(a);
  const ZonesPresentes presentes(d.NumerosZones, d.NombreObjets);
  for (int i = 0; i < d.NombreArcs; ++i) {
    CArc* arc = ArcDuParcours(d, i);
    if (!arc) continue;
    VerifierFenetre(*arc, i);
    etendue.Ajouter(*arc);
    presentes.ReparerCotes(*arc, 0);
    if (arc->NombreSommets >= CArc::MinSommets) {
      EcrireEnregistrement(t, EnteteArc{arc->NombreSommets, arc->Drapeau, arc->ZoneGauche, arc->ZoneDroite}, a,
                           taille);
      EcrireSommets(t, *arc);
    }
  }
  return t.Vider();
}

// The header lines into f, with the window of the extent given (study-window
// corners xmin, ymin, xmax, ymax), and f closed. false after a failed write,
// its message shown.
bool TerminerEntete(CDocumentVecteur& d, Flux& f, const double etendue[4]) {
  double fenetre[4];
  Liens.FenetreVersDocument(etendue[0], etendue[1], fenetre[0], fenetre[1]);
  Liens.FenetreVersDocument(etendue[2], etendue[3], fenetre[2], fenetre[3]);
  const int ecrit = d.EcrireLignesEntete(f.Fichier(), d.Nom, d.CleValeurInitiale, fenetre);
  if (!f.Fermer() || !ecrit) {
    AfficherEchecDisque(f.Erreur());
    return false;
  }
  return true;
}

}  // namespace

int CDocumentVecteur::EcrireLignesEntete(std::FILE* f, const char* nom, int cleInitiale, const double fenetre[4]) {
  bool ok = true;
  auto ligne = [&](const char* format, auto... valeurs) {
    if (std::fprintf(f, format, valeurs...) < 0) ok = false;
  };
  ligne(".Version %d\n", 7);
  if (Nom[0]) ligne(".Nom %s\n", nom);
  if (Creation[0]) ligne(".Creation %s\n", Creation);
  if (Date[0]) ligne(".Date %s\n", Date);
  if (Operateur[0]) ligne(".Operateur %s\n", Operateur);
  if (Datum[0]) ligne(".Datum %s\n", Datum);
  ligne(".Echelle %d\n", Echelle);
  ligne(".Type %d\n", TypeGraphique);
  ligne(".Attribut %d\n", TypeAttribut);
  ligne(".TailleCle %d\n", TailleCle);
  ligne(".Fin %d\n", Fin);
  ligne(".Test %d\n", Test);
  if (!PrefixeCle.IsEmpty()) ligne(".PrefixeCle %s\n", PrefixeCle.GetString());
  if (!SuffixeCle.IsEmpty()) ligne(".SuffixeCle %s\n", SuffixeCle.GetString());
  ligne(".CleValeurInitiale %d\n", cleInitiale);
  ligne(".CleNbChiffres %d\n", CleNbChiffres);
  ligne(".CleIncrement %d\n", CleIncrement);
  ligne(".Wind %f %f %f %f\n", fenetre[0], fenetre[1], fenetre[2], fenetre[3]);
  ligne(".Projection\n");
  if (ok && !Liens.EcrireVecteurProjection(f)) ok = false;
  return ok ? 1 : 0;
}

int CDocumentVecteur::EcrireEntete() {
  if (!Chemin[0]) return 0;
  // A failure is said once the document is free again (BoitesRetenues).
  plateforme::BoitesRetenues messages;
  TenueSauvegarde tenue;
  if (!PreparerSauvegarde(Chemin, tenue)) return 0;
  return RemplacerEntete();
}

int CDocumentVecteur::RelireEtEcrireEntete(const char* chemin) {
  plateforme::BoitesRetenues messages;
  TenueSauvegarde tenue;
  // The lock is taken before the reading, which then waits for nothing (this
  // program holds it), and let go once the header is written.
  if (!PreparerSauvegarde(chemin, tenue) || !LireDocument(chemin)) return 0;
  return RemplacerEntete();
}

int CDocumentVecteur::RemplacerEntete() {
  const std::string nom = NomFichier(Chemin, ".car");
  RemplacementFichiers remplacement;
  if (!EcrireEnteteVers(remplacement.Provisoire(nom), nom)) return 0;
  if (!remplacement.Valider()) {
    remplacement.DireEchec();
    return 0;
  }
  return 1;
}

// Writes the header into the file provisoire; messages name the final file.
int CDocumentVecteur::EcrireEnteteVers(const std::string& provisoire, const std::string& nom) {
  DateCourante(Date, sizeof Date);
  Flux f(provisoire, ModeProvisoireTexte);
  if (!f.Ouvert()) {
    AfficherEchecCreation(provisoire, nom);
    return 0;
  }
  double etendue[4] = {0.0, 0.0, 0.0, 0.0};
  CalculerEtendueFenetre(etendue[0], etendue[1], etendue[2], etendue[3]);
  return TerminerEntete(*this, f, etendue) ? 1 : 0;
}

int CDocumentVecteur::EcrireFichiers() {
  if (!Chemin[0]) return 0;
  const std::string nomCar = NomFichier(Chemin, ".car");
  // The files are replaced as one set (RemplacementFichiers), the lock held
  // until the set is replaced or its temporaries removed; a failure is said
  // once the document is free again (BoitesRetenues).
  plateforme::BoitesRetenues messages;
  TenueSauvegarde tenue;
  if (!PreparerSauvegarde(Chemin, tenue)) return 0;
  RemplacementFichiers remplacement(nomCar, &m_fichiersPoses);
  // One write buffer for every file of every save, kept once made: fresh
  // memory would be mapped page by page at each save.
  thread_local std::unique_ptr<char[]> memoire;
  // The header is created first, so that a place that cannot take the
  // document is reported before anything is written, and written last: the
  // extent it records is gathered by the pass that writes the arcs.
  DateCourante(Date, sizeof Date);
  const std::string provisoireCar = remplacement.Provisoire(nomCar);
  Flux car(provisoireCar, ModeProvisoireTexte);
  if (!car.Ouvert()) {
    AfficherEchecCreation(provisoireCar, nomCar);
    return 0;
  }
  EtendueArcs etendue(Arcs, NombreArcs);
  bool etendueRecueillie = false;
  if (TypeAttribut == 3) {
    // Nothing reads the text file back: one that cannot be created is
    // skipped. Something in the way of its temporary is said, since the
    // file keeps its previous keys and values beside the new objects.
    const std::string nomTxt = remplacement.Provisoire(NomFichier(Chemin, ".txt"));
    Flux txt(nomTxt, ModeProvisoireBinaire);
    if (!txt.Ouvert()) {
      if (errno == EEXIST) AfficherFichierNonEnregistre(NomFichier(Chemin, ".txt").c_str(), nomTxt.c_str());
      remplacement.Retirer(nomTxt);
    } else {
      const bool ecrit = EcrireTexte(*this, txt, memoire);
      if (!txt.Fermer() || !ecrit) {
        AfficherEchecDisque(txt.Erreur());
        return 0;
      }
      remplacement.NoterEcrits(nomTxt, txt.Ecrits());
    }
  }
  int ecrit = 1;
  if (TypeGraphique == 1) {
    ecrit = EcrireDonnees(remplacement, Chemin, ".pt", [&](Flux& f) { return EcrirePoints(*this, f, memoire); });
  } else if (TypeGraphique == 3) {
    ecrit = EcrireDonnees(remplacement, Chemin, ".lg", [&](Flux& f) {
      etendueRecueillie = true;
      return EcrireLignes(*this, f, memoire, etendue);
    });
  } else if (TypeGraphique == 2) {
    ecrit = EcrireDonnees(remplacement, Chemin, ".zon", [&](Flux& f) { return EcrireZones(*this, f, memoire); });
    if (ecrit) {
      bool arcsParcourus = false;
      ecrit = EcrireDonnees(remplacement, Chemin, ".arc", [&](Flux& f) {
        arcsParcourus = etendueRecueillie = true;
        return EcrireArcs(*this, f, memoire, etendue);
      });
      // An arc file that cannot be created still leaves the arcs repaired.
      if (!arcsParcourus) ReparerCotesArcs(0);
    }
  }
  if (!ecrit) return 0;
  double etendueFenetre[4] = {0.0, 0.0, 0.0, 0.0};
  auto& [xmin, ymin, xmax, ymax] = etendueFenetre;
  if (etendueRecueillie && Ouvert)
    etendue.Lire(xmin, ymin, xmax, ymax);
  else
    CalculerEtendueFenetre(xmin, ymin, xmax, ymax);
  if (!TerminerEntete(*this, car, etendueFenetre)) return 0;
  if (!remplacement.Valider()) {
    remplacement.DireEchec();
    return 0;
  }
  Modifie = 0;
  return 1;
}

namespace {

void PrendreTexte(char* membre, std::size_t taille, const std::optional<std::string>& lu) {
  if (lu) CopierTronque(membre, taille, lu->c_str());
}

// The header values read over the defaults of a reading.
void PrendreEntete(CDocumentVecteur& d, const EnteteLue& e) {
  const std::pair<int*, const std::optional<int>*> nombres[] = {
      {&d.Version, &e.version},         {&d.Echelle, &e.echelle},         {&d.TypeGraphique, &e.type},
      {&d.TypeAttribut, &e.attribut},   {&d.TailleCle, &e.tailleCle},     {&d.Fin, &e.fin},
      {&d.Test, &e.test},               {&d.CleValeurInitiale, &e.cleInitiale},
      {&d.CleIncrement, &e.cleIncrement}, {&d.CleNbChiffres, &e.cleChiffres}};
  for (const auto& [membre, lu] : nombres)
    if (*lu) *membre = **lu;
  PrendreTexte(d.Nom, sizeof d.Nom, e.nom);
  PrendreTexte(d.Date, sizeof d.Date, e.date);
  PrendreTexte(d.Creation, sizeof d.Creation, e.creation);
  PrendreTexte(d.Operateur, sizeof d.Operateur, e.operateur);
  PrendreTexte(d.Datum, sizeof d.Datum, e.datum);
  for (char* texte : {d.Nom, d.Date, d.Creation, d.Operateur, d.Datum}) SupprimerEspacesFin(texte);
  const std::pair<CString*, const std::optional<std::string>*> affixes[] = {{&d.PrefixeCle, &e.prefixe},
                                                                             {&d.SuffixeCle, &e.suffixe}};
  for (const auto& [affixe, lu] : affixes) {
    // A header line holds at most 199 characters.
    char texte[200] = "";
    PrendreTexte(texte, sizeof texte, *lu);
    SupprimerEspacesFin(texte);
    *affixe = texte;
  }
}

// How the reading of a data file ended.
enum class Issue {
  Echec,    // message shown; the document is not opened
  Lu,       // every record read
  Partiel,  // the lines read before a damaged one, to be offered to the user
};

// Value and key of a record into object i.
void RangerAttributs(CDocumentVecteur& d, std::size_t i, const ChampsAttributs& a, double valeur, const char* cle) {
  if (a.valeur) d.Valeurs[i] = valeur;
  if (a.cle) std::memcpy(d.Cles + i * static_cast<std::size_t>(a.tailleCle), cle, static_cast<std::size_t>(a.tailleCle));
}

// The tables about to receive at most `objets` objects read from a file, in
// large pages where the system offers them.
void PreparerTableaux(CDocumentVecteur& d, std::size_t objets, const ChampsAttributs& a) {
  objets = std::min<std::size_t>(objets, CDocumentVecteur::MaxObjets);
  plateforme::PreparerRemplissage(d.Coordonnees, 2 * sizeof(double) * objets);
  if (a.valeur) plateforme::PreparerRemplissage(d.Valeurs, sizeof(double) * objets);
  if (a.cle) plateforme::PreparerRemplissage(d.Cles, static_cast<std::size_t>(a.tailleCle) * objets);
}

// Each reader sets `horsDemiTour` once a longitude read lies beyond a half
// turn: only then has the read document longitudes to fold.
Issue LirePoints(CDocumentVecteur& d, const std::string& nom, const ChampsAttributs& a, bool& horsDemiTour) {
  LecteurBlocs f(nom);
  if (!f.Ouvert()) {
    AfficherErreurOuverture(nom.c_str());
    return Issue::Echec;
  }
  const std::size_t taille = TailleEnregistrement<EnregistrementPoint>(a);
  PreparerTableaux(d, f.TailleFichier() / taille, a);
  while (const unsigned char* p = f.Suivant(taille)) {
    const auto r = LireEnregistrement<EnregistrementPoint>(p, a);
    if (r.EstFin()) break;
    if (!PositionFinie(r.x, r.y)) {
      AfficherErreurLecture(nom.c_str());
      return Issue::Echec;
    }
    // Points beyond the capacity are passed over up to the end record, so
    // that the flag bytes are read from their own place.
    if (d.NombreObjets >= CDocumentVecteur::MaxObjets) continue;
    horsDemiTour |= LongitudeHorsDemiTour(r.x);
    const std::size_t i = static_cast<std::size_t>(d.NombreObjets++);
    d.Coordonnees[2 * i] = r.x;
    d.Coordonnees[2 * i + 1] = r.y;
    RangerAttributs(d, i, a, r.valeur, r.cle);
  }
  // One flag byte per point read; those the file lacks are 0.
  const std::size_t n = static_cast<std::size_t>(d.NombreObjets);
  const std::size_t lus = f.Copier(d.MarquesPoints, n);
  std::memset(d.MarquesPoints + lus, 0, n - lus);
  // A file that ends inside a record (map sheets have no end record) was
  // cut, or is of another kind: the points read are offered, not taken for
  // the whole.
  return f.VerifierEntier() ? Issue::Lu : Issue::Partiel;
}

Issue LireLignes(CDocumentVecteur& d, const std::string& nom, const ChampsAttributs& a, bool& horsDemiTour) {
  LecteurBlocs f(nom);
  if (!f.Ouvert()) {
    AfficherErreurOuverture(nom.c_str());
    return Issue::Echec;
  }
  const std::size_t taille = TailleEnregistrement<EnteteLigne>(a);
  PreparerTableaux(d, f.TailleFichier() / taille, a);
  ReserveArcs* reserve = d.ReserverArcs(f.TailleFichier(), taille);
  while (d.NombreArcs < CDocumentVecteur::MaxArcs && d.NombreObjets < CDocumentVecteur::MaxObjets) {
    const unsigned char* p = f.Suivant(taille);
    if (!p) break;
    const auto e = LireEnregistrement<EnteteLigne>(p, a);
    // The attributes go to the next object before the vertices are read; it
    // counts only once its line is complete.
    RangerAttributs(d, static_cast<std::size_t>(d.NombreObjets), a, e.valeur, e.cle);
    CArc* arc;
    const EtatArc etat = LireSommetsArc(f, e.nombre, e.drapeau, reserve, arc, &horsDemiTour);
    if (etat != EtatArc::Lu) {
      // Past a damaged record nothing more can be trusted.
      AfficherEchecArc(etat, nom);
      return etat == EtatArc::MemoireInsuffisante ? Issue::Echec : Issue::Partiel;
    }
    arc->CalculerFenetre();
    d.Arcs[d.NombreArcs++] = arc;
    ++d.NombreObjets;
  }
  return f.VerifierEntier() ? Issue::Lu : Issue::Partiel;
}

Issue LireZones(CDocumentVecteur& d, const std::string& nomZon, const std::string& nomArc, const ChampsAttributs& a,
                bool& horsDemiTour) {
  // A file that holds more than whole records is said, and what was read
  // of both files offered.
  Issue issue = Issue::Lu;
  {
    LecteurBlocs f(nomZon);
    if (!f.Ouvert()) {
      AfficherErreurOuverture(nomZon.c_str());
      return Issue::Echec;
    }
    const std::size_t taille = TailleEnregistrement<EnregistrementZone>(a);
    PreparerTableaux(d, f.TailleFichier() / taille, a);
    const unsigned char* p;
    while (d.NombreObjets < CDocumentVecteur::MaxObjets && (p = f.Suivant(taille))) {
      const auto r = LireEnregistrement<EnregistrementZone>(p, a);
      if (!PositionFinie(r.x, r.y)) {
        AfficherErreurLecture(nomZon.c_str());
        return Issue::Echec;
      }
      horsDemiTour |= LongitudeHorsDemiTour(r.x);
      const std::size_t i = static_cast<std::size_t>(d.NombreObjets++);
      d.NumerosZones[i] = r.numero;
      d.Coordonnees[2 * i] = r.x;
      d.Coordonnees[2 * i + 1] = r.y;
      RangerAttributs(d, i, a, r.valeur, r.cle);
      if (r.numero >= d.ProchainNumeroZone && r.numero < INT_MAX) d.ProchainNumeroZone = r.numero + 1;
    }
    if (!f.VerifierEntier()) issue = Issue::Partiel;
  }
  LecteurBlocs f(nomArc);
  if (!f.Ouvert()) {
    AfficherErreurOuverture(nomArc.c_str());
    return Issue::Echec;
  }
  const std::size_t taille = TailleEnregistrement<EnteteArc>(a);
  ReserveArcs* reserve = d.ReserverArcs(f.TailleFichier(), taille);
  const unsigned char* p;
  while (d.NombreArcs < CDocumentVecteur::MaxArcs && (p = f.Suivant(taille))) {
    const auto e = LireEnregistrement<EnteteArc>(p, a);
    CArc* arc;
    const EtatArc etat = LireSommetsArc(f, e.nombre, e.drapeau, reserve, arc, &horsDemiTour);
    if (etat != EtatArc::Lu) {
      AfficherEchecArc(etat, nomArc);
      return Issue::Echec;
    }
    arc->ZoneGauche = e.gauche;
    arc->ZoneDroite = e.droite;
    arc->CalculerFenetre();
    d.Arcs[d.NombreArcs++] = arc;
  }
  if (!f.VerifierEntier()) issue = Issue::Partiel;
  if (d.NombreArcs < 1500) Liens.AfficherFermetureZones();
  return issue;
}

// After a damaged line: whether to open what was read before it.
bool OuvrirCeQuiAEteLu() {
  return AfxMessageBox(Environnement.Texte("Une erreur est survenue à la lecture du document.\nVoulez-vous néanmoins "
                                           "ouvrir ce qui a pu être lu ?",
                                           "Un error occurio en la lecture del documento.\nDesea abrir lo que se pudo "
                                           "leer ?",
                                           "An error occured while reading the document.\nDo you want nevertheless to "
                                           "open what has can be read ?"),
                       MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

}  // namespace

void CDocumentVecteur::EntetePourLecture(const char* chemin) {
  Liens.EffacerAffichageDocument();
  EnteteCommune();
  CopierTronque(Chemin, sizeof Chemin, chemin);
  // Unlike a new document: a header without a version line is not one this
  // program reads (Version stays 1), and one without an initial key value has
  // it computed once the objects are read.
  Version = 1;
  TypeGraphique = 1;
  TypeAttribut = 1;
  Nom[0] = '\0';
  CopierTronque(Date, sizeof Date, "non précisée");
  CopierTronque(Creation, sizeof Creation, "non précisée");
  CopierTronque(Operateur, sizeof Operateur, "non indiqué");
  Echelle = 0;
  TailleCle = 40;
  CleValeurInitiale = 0;
}

int CDocumentVecteur::LireDocument(const char* chemin) {
  // A path that would not fit the document's path cannot name the files read.
  if (!chemin || !*chemin || std::strlen(chemin) >= sizeof Chemin) return 0;
  EntetePourLecture(chemin);
  LibererTableaux();
  SupprimerArcs();
  NombreObjets = 0;
  // A set of files whose save was stopped part way is first brought back to
  // the version saved before it, or that version read where it lies; a save
  // that goes on in another program is waited for.
  const LectureDocument lecture(chemin);
  if (lecture.Refusee()) {
    lecture.DireRefus();
    return 0;
  }
  const std::string nomCar = lecture.Fichier(".car");
  {
    Flux f(nomCar, "rt");
    if (!f.Ouvert()) {
      // Asked for, and not there: a first save undone is said as such.
      if (lecture.SauvegardeDefaite() && !plateforme::ExisteChemin(nomCar.c_str()))
        AfficherPremiereSauvegardeAnnulee(NomFichier(chemin, ".car").c_str());
      else
        AfficherErreurOuverture(nomCar.c_str());
      return 0;
    }
    EnteteLue entete;
    LireEntete(f.Fichier(), entete);
    PrendreEntete(*this, entete);
  }
  if (Version != 7) {
    AfficherPasUnDocument(nomCar.c_str());
    return 0;
  }
  // A graphic or attribute type the program does not know names no data file.
  const bool typesConnus = TypeGraphique >= 1 && TypeGraphique <= 3 && TypeAttribut >= 1 && TypeAttribut <= 3;
  TailleCle = TailleCleLue(TypeAttribut, TailleCle);
  if (!typesConnus || !TailleCle) {
    AfficherErreurLecture(nomCar.c_str());
    return 0;
  }
  if (!AllouerTableaux()) return 0;
  NombreObjets = NombreArcs = 0;
  SelectionObjets.Nombre = 0;
  SelectionObjets.Courant = -1;
  ViderSelectionArcs();
  ViderJournal();

  const ChampsAttributs a(TypeAttribut, TailleCle);
  Issue issue;
  bool horsDemiTour = false;
  if (TypeGraphique == 1)
    issue = LirePoints(*this, lecture.Fichier(".pt"), a, horsDemiTour);
  else if (TypeGraphique == 3)
    issue = LireLignes(*this, lecture.Fichier(".lg"), a, horsDemiTour);
  else
    issue = LireZones(*this, lecture.Fichier(".zon"), lecture.Fichier(".arc"), a, horsDemiTour);
  if (issue == Issue::Partiel && !OuvrirCeQuiAEteLu()) issue = Issue::Echec;
  if (issue == Issue::Echec) {
    LibererTableaux();
    SupprimerArcs();
    NombreObjets = 0;
    return 0;
  }

  if (CleValeurInitiale == 0) CleValeurInitiale = ChercherNumeroCleLibre(NombreObjets + 1);
  Ouvert = 1;
  Modifie = 0;
  ARedessiner = 1;
  Liens.ChoisirModeOutil(TypeGraphique == 1 ? ModeSelectionPoint : ModeSelectionArc);
  // What a damaged file left is opened as it was read; longitudes within a
  // half turn are already folded.
  if (issue == Issue::Lu && horsDemiTour) NormaliserLongitudes();
  // The user may believe the last save was made.
  if (lecture.SauvegardeDefaite()) AfficherSauvegardeAnnulee(NomFichier(chemin, ".car").c_str());
  return 1;
}
