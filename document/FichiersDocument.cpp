// The document's files: the ".car" keyword header and the packed binary data
// files ".pt", ".lg", ".zon" and ".arc" (little-endian, 32-bit integers,
// 64-bit reals, keys of exactly the key width without terminator).
#include "document/DocumentVecteur.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/ModesOutil.h"
#include "commun/Utilitaires.h"
#include "document/FichiersDocumentOutils.h"
#include "document/LiensDocument.h"
#include "platform/Fichier.h"
#include "platform/MessageBox.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

static_assert(std::endian::native == std::endian::little, "the document files are little-endian");

namespace fichiers {

void AfficherDisquePlein() {
  AfxMessageBox(Environnement.Texte("Erreur d'écriture dans le fichier ! Disque plein ?",
                                    "Error al escribir en el archivo ! Disco lleno ?",
                                    "Writing error ! No space left on device ?"),
                MB_OK | MB_ICONEXCLAMATION);
}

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

bool Flux::Ecrire(const void* donnees, std::size_t taille) {
  if (!m_f) return false;
  return taille == 0 || std::fwrite(donnees, 1, taille, m_f) == taille;
}

bool Flux::Lire(void* donnees, std::size_t taille) {
  if (!m_f) return false;
  return taille == 0 || std::fread(donnees, 1, taille, m_f) == taille;
}

RemplacementFichiers::~RemplacementFichiers() {
  if (m_valide) return;
  for (const auto& f : m_fichiers) plateforme::SupprimerFichier(f.first.c_str());
}

std::string RemplacementFichiers::Provisoire(const std::string& final) {
  m_fichiers.emplace_back(final + ".vtmp", final);
  return m_fichiers.back().first;
}

void RemplacementFichiers::Retirer(const std::string& provisoire) {
  std::erase_if(m_fichiers, [&](const auto& f) { return f.first == provisoire; });
}

bool RemplacementFichiers::Valider() {
  // Renamed files are gone from the list: the destructor removes only the others.
  while (!m_fichiers.empty()) {
    const auto& f = m_fichiers.back();
    if (!plateforme::RenommerFichier(f.first.c_str(), f.second.c_str())) return false;
    m_fichiers.pop_back();
  }
  m_valide = true;
  return true;
}

bool Flux::Fermer() {
  if (!m_f) return false;
  const bool ok = !std::ferror(m_f);
  const bool ferme = std::fclose(m_f) == 0;
  m_f = nullptr;
  return ok && ferme;
}

void Enregistrement::Entier(int v) {
  std::memcpy(octets.data() + position, &v, 4);
  position += 4;
}

void Enregistrement::Reel(double v) {
  std::memcpy(octets.data() + position, &v, 8);
  position += 8;
}

void Enregistrement::Octets(const char* source, int taille) {
  if (source)
    std::memcpy(octets.data() + position, source, static_cast<std::size_t>(taille));
  else
    std::memset(octets.data() + position, 0, static_cast<std::size_t>(taille));
  position += static_cast<std::size_t>(taille);
}

namespace {

void RemplirAttributs(Enregistrement& e, const ChampsAttributs& a, double valeur, const char* cle) {
  if (a.valeur) e.Reel(valeur);
  if (a.cle) e.Octets(cle, a.tailleCle);
}

}  // namespace

void RemplirPoint(Enregistrement& e, const ChampsAttributs& a, double x, double y, double valeur, const char* cle) {
  e.Debut();
  e.Reel(x);
  e.Reel(y);
  RemplirAttributs(e, a, valeur, cle);
}

void RemplirEnteteLigne(Enregistrement& e, const ChampsAttributs& a, int nombre, int drapeau, double valeur,
                        const char* cle) {
  e.Debut();
  e.Entier(nombre);
  e.Entier(drapeau);
  RemplirAttributs(e, a, valeur, cle);
}

void RemplirZone(Enregistrement& e, const ChampsAttributs& a, int numero, double x, double y, double valeur,
                 const char* cle) {
  e.Debut();
  e.Entier(numero);
  e.Reel(x);
  e.Reel(y);
  RemplirAttributs(e, a, valeur, cle);
}

void RemplirEnteteArc(Enregistrement& e, int nombre, int drapeau, int gauche, int droite) {
  e.Debut();
  e.Entier(nombre);
  e.Entier(drapeau);
  e.Entier(gauche);
  e.Entier(droite);
}

int LireEntier(const unsigned char* p) {
  int v;
  std::memcpy(&v, p, 4);
  return v;
}

double LireReel(const unsigned char* p) {
  double v;
  std::memcpy(&v, p, 8);
  return v;
}

bool PositionFinie(double x, double y) {
  return std::isfinite(x) && std::isfinite(y);
}

bool SommetsFinis(const void* sommets, int nombre) {
  const auto* p = static_cast<const unsigned char*>(sommets);
  for (int i = 0; i < nombre; ++i, p += 16)
    if (!PositionFinie(LireReel(p), LireReel(p + 8))) return false;
  return true;
}

EtatArc LireSommetsArc(Flux& f, const unsigned char* entete, bool avecZones, CArc*& arc) {
  arc = nullptr;
  const int n = LireEntier(entete);
  if (n < 0 || n > CArc::MaxSommets) return EtatArc::EnteteInvalide;
  std::unique_ptr<CArc> lu(new (std::nothrow) CArc(n));
  if (!lu) return EtatArc::MemoireInsuffisante;
  lu->Sommets.resize(static_cast<std::size_t>(n));
  if (!f.Lire(lu->Sommets.data(), 16 * static_cast<std::size_t>(n))) return EtatArc::Tronque;
  if (!SommetsFinis(lu->Sommets.data(), n)) return EtatArc::SommetsInvalides;
  lu->NombreSommets = n;
  lu->Drapeau = LireEntier(entete + 4);
  if (avecZones) {
    lu->ZoneGauche = LireEntier(entete + 8);
    lu->ZoneDroite = LireEntier(entete + 12);
  }
  lu->CalculerFenetre();
  arc = lu.release();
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

}  // namespace fichiers

using namespace fichiers;

namespace {

constexpr double FinPoints = 50000.0;

// Header lines: keyword, then how the value is taken.
struct MotCle {
  const char* mot;
  int decalage;  // characters before the value
  bool texte;
};

constexpr MotCle MotsCles[] = {
    {".Version", 9, false},
    {".Nom", 5, true},
    {".Date", 6, true},
    {".Creation", 10, true},
    {".Operateur", 11, true},
    {".Datum", 7, true},
    {".Echelle", 9, false},
    {".Type", 6, false},
    {".Attribut", 10, false},
    {".TailleCle", 11, false},
    {".Fin", 5, false},
    {".Test", 6, false},
    {".PrefixeCle", 12, true},
    {".SuffixeCle", 12, true},
    {".CleValeurInitiale", 19, false},
    {".CleIncrement", 14, false},
    {".CleNbChiffres", 15, false},
};

// Index of the keyword the line begins with, -1 for any other line.
int ReconnaitreLigne(const char* ligne) {
  for (int k = 0; k < static_cast<int>(std::size(MotsCles)); ++k)
    if (std::strncmp(ligne, MotsCles[k].mot, std::strlen(MotsCles[k].mot)) == 0) return k;
  return -1;
}

// "%*Nc%d": skips N characters, then a number; false when none is there.
bool LireNombre(const char* ligne, int decalage, int& valeur) {
  if (static_cast<int>(std::strlen(ligne)) < decalage) return false;
  int v;
  if (std::sscanf(ligne + decalage, "%d", &v) != 1) return false;
  valeur = v;
  return true;
}

void LireTexte(const char* ligne, int decalage, char* destination, std::size_t taille) {
  const char* debut = static_cast<int>(std::strlen(ligne)) >= decalage ? ligne + decalage : "";
  std::snprintf(destination, taille, "%s", debut);
}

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

std::string NomFichier(const char* chemin, const char* extension) {
  return std::string(chemin) + extension;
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
  const std::string nom = NomFichier(Chemin, ".car");
  RemplacementFichiers remplacement;
  if (!EcrireEnteteVers(remplacement.Provisoire(nom), nom)) return 0;
  if (!remplacement.Valider()) {
    AfficherErreurEcriture(nom.c_str());
    return 0;
  }
  return 1;
}

// Writes the header into the file provisoire; messages name the final file.
int CDocumentVecteur::EcrireEnteteVers(const std::string& provisoire, const std::string& nom) {
  DateCourante(Date, sizeof Date);
  Flux f(provisoire, "wt");
  if (!f.Ouvert()) {
    AfficherErreurEcriture(nom.c_str());
    return 0;
  }
  double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
  CalculerEtendueFenetre(xmin, ymin, xmax, ymax);
  double fenetre[4];
  Liens.FenetreVersDocument(xmin, ymin, fenetre[0], fenetre[1]);
  Liens.FenetreVersDocument(xmax, ymax, fenetre[2], fenetre[3]);
  const int ecrit = EcrireLignesEntete(f.Fichier(), Nom, CleValeurInitiale, fenetre);
  if (!f.Fermer() || !ecrit) {
    AfficherDisquePlein();
    return 0;
  }
  return 1;
}

int CDocumentVecteur::EcrireFichiers() {
  if (!Chemin[0]) return 0;
  RemplacementFichiers remplacement;
  {
    const std::string nom = NomFichier(Chemin, ".car");
    if (!EcrireEnteteVers(remplacement.Provisoire(nom), nom)) return 0;
  }
  const ChampsAttributs attributs(TypeAttribut, TailleCle);
  const std::size_t tailleCle = static_cast<std::size_t>(TailleCle);
  auto cleObjet = [&](int i) -> const char* { return Cles ? Cles + static_cast<std::size_t>(i) * tailleCle : nullptr; };
  auto valeurObjet = [&](int i) { return Valeurs ? Valeurs[i] : 0.0; };
  // Any failed write: message, the file closed with what was written, 0.
  auto echec = [](Flux& flux) {
    AfficherDisquePlein();
    flux.Fermer();
    return 0;
  };

  if (TypeAttribut == 3) {
    const std::string nomTxt = remplacement.Provisoire(NomFichier(Chemin, ".txt"));
    Flux txt(nomTxt, "wt");
    if (!txt.Ouvert()) remplacement.Retirer(nomTxt);
    if (txt.Ouvert()) {
      // Lines are gathered and handed to the (unbuffered) text stream in large pieces.
      std::vector<char> tampon(tailleCle + 1);
      std::string lignes;
      bool ok = true;
      for (int i = 0; i < NombreObjets && ok; ++i) {
        if (Cles) std::memcpy(tampon.data(), cleObjet(i), tailleCle);
        tampon[tailleCle] = '\0';
        if (!Cles) tampon[0] = '\0';
        char valeur[400];
        std::snprintf(valeur, sizeof valeur, ";%f\n", valeurObjet(i));
        lignes += tampon.data();
        lignes += valeur;
        if (lignes.size() >= (1u << 16) || i == NombreObjets - 1) {
          ok = txt.Ecrire(lignes.data(), lignes.size());
          lignes.clear();
        }
      }
      if (!txt.Fermer() || !ok) {
        AfficherDisquePlein();
        return 0;
      }
    }
  }

  if (TypeGraphique == 1) {
    const std::string nom = NomFichier(Chemin, ".pt");
    Flux f(remplacement.Provisoire(nom), "wb");
    if (!f.Ouvert()) {
      AfficherErreurEcriture(nom.c_str());
      return 0;
    }
    Enregistrement r(TaillePoint + attributs.Taille());
    for (int i = 0; i < NombreObjets; ++i) {
      RemplirPoint(r, attributs, Coordonnees[2 * static_cast<std::size_t>(i)],
                   Coordonnees[2 * static_cast<std::size_t>(i) + 1], valeurObjet(i), cleObjet(i));
      if (!f.Ecrire(r)) return echec(f);
    }
    RemplirPoint(r, attributs, FinPoints, FinPoints, 0.0, nullptr);
    if (!f.Ecrire(r) || !f.Ecrire(MarquesPoints, static_cast<std::size_t>(NombreObjets))) return echec(f);
    if (!f.Fermer()) {
      AfficherDisquePlein();
      return 0;
    }
  } else if (TypeGraphique == 3) {
    const std::string nom = NomFichier(Chemin, ".lg");
    Flux f(remplacement.Provisoire(nom), "wb");
    if (!f.Ouvert()) {
      AfficherErreurEcriture(nom.c_str());
      return 0;
    }
    Enregistrement r(TailleEnteteLigne + attributs.Taille());
    for (int i = 0; i < NombreArcs; ++i) {
      const CArc* arc = Arcs[i];
      if (!arc || arc->NombreSommets < 2) continue;
      RemplirEnteteLigne(r, attributs, arc->NombreSommets, arc->Drapeau, i < NombreObjets ? valeurObjet(i) : 0.0,
                         i < NombreObjets ? cleObjet(i) : nullptr);
      if (!f.Ecrire(r) || !f.Ecrire(arc->Sommets.data(), 16 * static_cast<std::size_t>(arc->NombreSommets)))
        return echec(f);
    }
    if (!f.Fermer()) {
      AfficherDisquePlein();
      return 0;
    }
  } else if (TypeGraphique == 2) {
    const std::string nomZon = NomFichier(Chemin, ".zon");
    {
      Flux f(remplacement.Provisoire(nomZon), "wb");
      if (!f.Ouvert()) {
        AfficherErreurEcriture(nomZon.c_str());
        return 0;
      }
      Enregistrement r(TailleZone + attributs.Taille());
      for (int i = 0; i < NombreObjets; ++i) {
        RemplirZone(r, attributs, NumerosZones[i], Coordonnees[2 * static_cast<std::size_t>(i)],
                    Coordonnees[2 * static_cast<std::size_t>(i) + 1], valeurObjet(i), cleObjet(i));
        if (!f.Ecrire(r)) return echec(f);
      }
      if (!f.Fermer()) {
        AfficherDisquePlein();
        return 0;
      }
    }
    ReparerCotesArcs(0);
    for (int i = 0; i < NombreArcs; ++i)
      if (Arcs[i]) Arcs[i]->CalculerFenetre();
    const std::string nomArc = NomFichier(Chemin, ".arc");
    Flux f(remplacement.Provisoire(nomArc), "wb");
    if (!f.Ouvert()) {
      AfficherErreurEcriture(nomArc.c_str());
      return 0;
    }
    Enregistrement r(TailleEnteteArc);
    for (int i = 0; i < NombreArcs; ++i) {
      const CArc* arc = Arcs[i];
      if (!arc || arc->NombreSommets < 2) continue;
      RemplirEnteteArc(r, arc->NombreSommets, arc->Drapeau, arc->ZoneGauche, arc->ZoneDroite);
      if (!f.Ecrire(r) || !f.Ecrire(arc->Sommets.data(), 16 * static_cast<std::size_t>(arc->NombreSommets)))
        return echec(f);
    }
    if (!f.Fermer()) {
      AfficherDisquePlein();
      return 0;
    }
  }
  if (!remplacement.Valider()) {
    AfficherErreurEcriture(NomFichier(Chemin, ".car").c_str());
    return 0;
  }
  Modifie = 0;
  return 1;
}

void CDocumentVecteur::EntetePourLecture(const char* chemin) {
  Liens.EffacerAffichageDocument();
  EnteteCommune();
  std::snprintf(Chemin, sizeof Chemin, "%s", chemin);
  // Unlike a new document: a header without a version line is not one this
  // program reads (Version stays 1), and one without an initial key value has
  // it computed once the objects are read.
  Version = 1;
  TypeGraphique = 1;
  TypeAttribut = 1;
  Nom[0] = '\0';
  std::snprintf(Date, sizeof Date, "%s", "non précisée");
  std::snprintf(Creation, sizeof Creation, "%s", "non précisée");
  std::snprintf(Operateur, sizeof Operateur, "%s", "non indiqué");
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
  const std::string nomCar = NomFichier(chemin, ".car");
  {
    Flux f(nomCar, "rt");
    if (!f.Ouvert()) return 0;
    char ligne[200];
    char prefixe[200] = "", suffixe[200] = "";
    while (LireLigneEntete(f.Fichier(), ligne)) {
      const int k = ReconnaitreLigne(ligne);
      if (k < 0) continue;
      const int d = MotsCles[k].decalage;
      switch (k) {
        case 0:
          LireNombre(ligne, d, Version);
          break;
        case 1:
          LireTexte(ligne, d, Nom, sizeof Nom);
          break;
        case 2:
          LireTexte(ligne, d, Date, sizeof Date);
          break;
        case 3:
          LireTexte(ligne, d, Creation, sizeof Creation);
          break;
        case 4:
          LireTexte(ligne, d, Operateur, sizeof Operateur);
          break;
        case 5:
          LireTexte(ligne, d, Datum, sizeof Datum);
          break;
        case 6:
          LireNombre(ligne, d, Echelle);
          break;
        case 7:
          LireNombre(ligne, d, TypeGraphique);
          break;
        case 8:
          LireNombre(ligne, d, TypeAttribut);
          break;
        case 9:
          LireNombre(ligne, d, TailleCle);
          break;
        case 10:
          LireNombre(ligne, d, Fin);
          break;
        case 11:
          LireNombre(ligne, d, Test);
          break;
        case 12:
          LireTexte(ligne, d, prefixe, sizeof prefixe);
          break;
        case 13:
          LireTexte(ligne, d, suffixe, sizeof suffixe);
          break;
        case 14:
          LireNombre(ligne, d, CleValeurInitiale);
          break;
        case 15:
          LireNombre(ligne, d, CleIncrement);
          break;
        case 16:
          LireNombre(ligne, d, CleNbChiffres);
          break;
      }
    }
    for (char* texte : {Nom, Date, Creation, Operateur, Datum, prefixe, suffixe}) SupprimerEspacesFin(texte);
    PrefixeCle = prefixe;
    SuffixeCle = suffixe;
  }
  if (Version != 7) return 0;
  // A graphic or attribute type the program does not know names no data file.
  if (TypeGraphique < 1 || TypeGraphique > 3 || TypeAttribut < 1 || TypeAttribut > 3) {
    AfficherErreurLecture(nomCar.c_str());
    return 0;
  }
  // The key width sizes every record: records written with a width the program
  // never writes cannot be read in step with any other width.
  if (AvecCle(TypeAttribut) && (TailleCle < 1 || TailleCle > MaxTailleCle)) {
    AfficherErreurLecture(nomCar.c_str());
    return 0;
  }
  // Without keys the width sizes nothing.
  if (TailleCle < 1)
    TailleCle = 40;
  else if (TailleCle > MaxTailleCle)
    TailleCle = MaxTailleCle;
  if (!AllouerTableaux()) return 0;
  NombreObjets = NombreArcs = 0;
  SelectionObjets.Nombre = 0;
  SelectionObjets.Courant = -1;
  ViderSelectionArcs();
  ViderJournal();

  const bool v = AvecValeur(TypeAttribut), k = AvecCle(TypeAttribut);
  const std::size_t tailleCle = static_cast<std::size_t>(TailleCle);
  auto abandonner = [&]() {
    LibererTableaux();
    SupprimerArcs();
    NombreObjets = 0;
    return 0;
  };
  bool replier = true;

  if (TypeGraphique == 1) {
    const std::string nom = NomFichier(chemin, ".pt");
    Flux f(nom, "rb");
    if (!f.Ouvert()) {
      AfficherErreurOuverture(nom.c_str());
      return abandonner();
    }
    const std::size_t taille = 16 + (v ? 8 : 0) + (k ? tailleCle : 0);
    std::vector<unsigned char> r(taille);
    while (f.Lire(r.data(), taille)) {
      const double x = LireReel(r.data()), y = LireReel(r.data() + 8);
      if (x == FinPoints && y == FinPoints) break;
      if (!PositionFinie(x, y)) {
        AfficherErreurLecture(nom.c_str());
        return abandonner();
      }
      // Points beyond the capacity are passed over up to the end record, so
      // that the flag bytes are read from their own place.
      if (NombreObjets >= MaxObjets) continue;
      const std::size_t i = static_cast<std::size_t>(NombreObjets);
      Coordonnees[2 * i] = x;
      Coordonnees[2 * i + 1] = y;
      if (v) Valeurs[i] = LireReel(r.data() + 16);
      if (k) std::memcpy(Cles + i * tailleCle, r.data() + (v ? 24 : 16), tailleCle);
      MarquesPoints[i] = 0;
      ++NombreObjets;
    }
    const std::size_t lus = std::fread(MarquesPoints, 1, static_cast<std::size_t>(NombreObjets), f.Fichier());
    std::memset(MarquesPoints + lus, 0, static_cast<std::size_t>(NombreObjets) - lus);
  } else if (TypeGraphique == 3) {
    const std::string nom = NomFichier(chemin, ".lg");
    Flux f(nom, "rb");
    if (!f.Ouvert()) {
      AfficherErreurOuverture(nom.c_str());
      return abandonner();
    }
    const std::size_t taille = 8 + (v ? 8 : 0) + (k ? tailleCle : 0);
    std::vector<unsigned char> r(taille);
    while (NombreArcs < MaxArcs && NombreObjets < MaxObjets && f.Lire(r.data(), taille)) {
      CArc* arc;
      const EtatArc etat = LireSommetsArc(f, r.data(), false, arc);
      bool coupe = false;
      if (etat != EtatArc::Lu) {
        // Past a damaged record nothing more can be trusted.
        AfficherEchecArc(etat, nom);
        if (etat == EtatArc::MemoireInsuffisante) return abandonner();
        coupe = true;
      } else {
        const std::size_t i = static_cast<std::size_t>(NombreObjets);
        if (v) Valeurs[i] = LireReel(r.data() + 8);
        if (k) std::memcpy(Cles + i * tailleCle, r.data() + (v ? 16 : 8), tailleCle);
        Arcs[NombreArcs++] = arc;
        ++NombreObjets;
      }
      if (coupe) {
        f.Fermer();
        const int reponse = AfxMessageBox(
            Environnement.Texte("Une erreur est survenue à la lecture du document.\nVoulez-vous néanmoins ouvrir ce "
                                "qui a pu être lu ?",
                                "Un error occurio en la lecture del documento.\nDesea abrir lo que se pudo leer ?",
                                "An error occured while reading the document.\nDo you want nevertheless to open what "
                                "has can be read ?"),
            MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
        if (reponse != IDYES) return abandonner();
        replier = false;
        break;
      }
    }
  } else {
    const std::string nomZon = NomFichier(chemin, ".zon");
    const std::string nomArc = NomFichier(chemin, ".arc");
    {
      Flux f(nomZon, "rb");
      if (!f.Ouvert()) {
        AfficherErreurOuverture(nomZon.c_str());
        return abandonner();
      }
      const std::size_t taille = 20 + (v ? 8 : 0) + (k ? tailleCle : 0);
      std::vector<unsigned char> r(taille);
      while (NombreObjets < MaxObjets && f.Lire(r.data(), taille)) {
        const std::size_t i = static_cast<std::size_t>(NombreObjets);
        const int numero = LireEntier(r.data());
        if (!PositionFinie(LireReel(r.data() + 4), LireReel(r.data() + 12))) {
          AfficherErreurLecture(nomZon.c_str());
          return abandonner();
        }
        NumerosZones[i] = numero;
        Coordonnees[2 * i] = LireReel(r.data() + 4);
        Coordonnees[2 * i + 1] = LireReel(r.data() + 12);
        if (v) Valeurs[i] = LireReel(r.data() + 20);
        if (k) std::memcpy(Cles + i * tailleCle, r.data() + (v ? 28 : 20), tailleCle);
        if (numero >= ProchainNumeroZone && numero < INT_MAX) ProchainNumeroZone = numero + 1;
        ++NombreObjets;
      }
    }
    Flux f(nomArc, "rb");
    if (!f.Ouvert()) {
      AfficherErreurOuverture(nomArc.c_str());
      return abandonner();
    }
    unsigned char r[16];
    while (NombreArcs < MaxArcs && f.Lire(r, 16)) {
      CArc* arc;
      const EtatArc etat = LireSommetsArc(f, r, true, arc);
      if (etat != EtatArc::Lu) {
        AfficherEchecArc(etat, nomArc);
        return abandonner();
      }
      Arcs[NombreArcs++] = arc;
    }
    if (NombreArcs < 1500) Liens.AfficherFermetureZones();
  }

  if (CleValeurInitiale == 0) CleValeurInitiale = NombreObjets + 1;
  Ouvert = 1;
  Modifie = 0;
  ARedessiner = 1;
  Liens.ChoisirModeOutil(TypeGraphique == 1 ? ModeSelectionPoint : ModeSelectionArc);
  if (replier) NormaliserLongitudes();
  return 1;
}
