// Document > Add (another document's objects appended to the open one) and
// the conversion of old two-line headers into keyword lines.
#include "document/DocumentVecteur.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "document/FichiersDocumentOutils.h"
#include "document/LiensDocument.h"
#include "platform/Fichier.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <vector>

using namespace fichiers;

namespace {

bool CommencePar(const char* ligne, const char* mot) {
  return std::strncmp(ligne, mot, std::strlen(mot)) == 0;
}

bool LireNombre(const char* ligne, int decalage, int& valeur) {
  if (static_cast<int>(std::strlen(ligne)) < decalage) return false;
  return std::sscanf(ligne + decalage, "%d", &valeur) == 1;
}

}  // namespace

int CDocumentVecteur::AjouterDocument(const char* chemin) {
  if (!Ouvert || !chemin || !*chemin) return 0;
  int version = 0, type = 0, attribut = 0, tailleAjout = 40;
  bool aVersion = false, aType = false, aAttribut = false;
  {
    Flux f(std::string(chemin) + ".car", "rt");
    if (!f.Ouvert()) return 0;
    char ligne[200];
    while (std::fgets(ligne, sizeof ligne, f.Fichier())) {
      const std::size_t n = std::strlen(ligne);
      if (n > 0 && ligne[n - 1] == '\n') {
        ligne[n - 1] = '\0';
      } else {
        // The rest of an over-long line holds no keyword.
        int c;
        while ((c = std::fgetc(f.Fichier())) != EOF && c != '\n') {
        }
      }
      if (CommencePar(ligne, ".Version"))
        aVersion = LireNombre(ligne, 9, version) || aVersion;
      else if (CommencePar(ligne, ".Type"))
        aType = LireNombre(ligne, 6, type) || aType;
      else if (CommencePar(ligne, ".Attribut"))
        aAttribut = LireNombre(ligne, 10, attribut) || aAttribut;
      else if (CommencePar(ligne, ".TailleCle"))
        LireNombre(ligne, 11, tailleAjout);
    }
  }
  // A header without these three values says nothing reliable of its files.
  if (!aVersion || !aType || !aAttribut) return 0;
  if (version != 7 || type != TypeGraphique) return 0;
  if (attribut < 1 || attribut > 3) return 0;
  // The key width sizes the added records: one the program never writes
  // cannot be read in step.
  if (AvecCle(attribut) && (tailleAjout < 1 || tailleAjout > MaxTailleCle)) {
    AfficherErreurLecture((std::string(chemin) + ".car").c_str());
    return 0;
  }
  if (tailleAjout < 1)
    tailleAjout = 40;
  else if (tailleAjout > MaxTailleCle)
    tailleAjout = MaxTailleCle;
  ViderJournal();

  const bool vA = AvecValeur(attribut), kA = AvecCle(attribut);
  const bool vO = AvecValeur(TypeAttribut), kO = AvecCle(TypeAttribut);
  const std::size_t tailleO = static_cast<std::size_t>(TailleCle), tailleA = static_cast<std::size_t>(tailleAjout);
  const std::size_t copie = std::min(tailleO, tailleA);

  // Key and value of the added object (record fields at valeur and cle) into object i.
  auto attributs = [&](std::size_t i, const unsigned char* valeur, const unsigned char* cle) {
    if (vO && Valeurs) Valeurs[i] = vA ? LireReel(valeur) : 0.0;
    if (kO && Cles) {
      char* destination = Cles + i * tailleO;
      std::memset(destination, 0, tailleO);
      if (kA) {
        std::memcpy(destination, cle, copie);
      } else if (!vO) {
        // Values only into keys only: the value as text.
        char texte[64];
        std::snprintf(texte, sizeof texte, "%.10g", LireReel(valeur));
        std::memcpy(destination, texte, std::min(tailleO, std::strlen(texte)));
      }
    }
  };
  const std::size_t decalageCle = vA ? 8 : 0;
  const std::size_t champs = (vA ? 8 : 0) + (kA ? tailleA : 0);

  if (TypeGraphique == 1) {
    const std::string nom = std::string(chemin) + ".pt";
    Flux f(nom, "rb");
    if (!f.Ouvert()) {
      AfficherErreurOuverture(nom.c_str());
      return 0;
    }
    std::vector<unsigned char> r(16 + champs);
    while (NombreObjets < MaxObjets && f.Lire(r.data(), r.size())) {
      const double x = LireReel(r.data()), y = LireReel(r.data() + 8);
      if (x == 50000.0 && y == 50000.0) break;
      if (!PositionFinie(x, y)) {
        AfficherErreurLecture(nom.c_str());
        Modifie = ARedessiner = 1;
        return 0;
      }
      const std::size_t i = static_cast<std::size_t>(NombreObjets);
      Coordonnees[2 * i] = x;
      Coordonnees[2 * i + 1] = y;
      attributs(i, r.data() + 16, r.data() + 16 + decalageCle);
      MarquesPoints[i] = 0;
      ++NombreObjets;
    }
  } else if (TypeGraphique == 3) {
    const std::string nom = std::string(chemin) + ".lg";
    Flux f(nom, "rb");
    if (!f.Ouvert()) {
      AfficherErreurOuverture(nom.c_str());
      return 0;
    }
    std::vector<unsigned char> r(8 + champs);
    while (NombreArcs < MaxArcs && NombreObjets < MaxObjets && f.Lire(r.data(), r.size())) {
      CArc* arc;
      const EtatArc etat = LireSommetsArc(f, r.data(), false, arc);
      if (etat != EtatArc::Lu) {
        AfficherEchecArc(etat, nom);
        Modifie = ARedessiner = 1;
        return 0;
      }
      attributs(static_cast<std::size_t>(NombreObjets), r.data() + 8, r.data() + 8 + decalageCle);
      Arcs[NombreArcs++] = arc;
      ++NombreObjets;
    }
  } else {
    const long long d = static_cast<long long>(ProchainNumeroZone) - 19;
    auto decaler = [d](int numero, int& resultat) {
      const long long z = numero + d;
      if (z > INT_MAX - 1 || z < INT_MIN) return false;
      resultat = static_cast<int>(z);
      return true;
    };
    const std::string nomZon = std::string(chemin) + ".zon";
    {
      Flux f(nomZon, "rb");
      if (!f.Ouvert()) {
        AfficherErreurOuverture(nomZon.c_str());
        return 0;
      }
      std::vector<unsigned char> r(20 + champs);
      while (NombreObjets < MaxObjets && f.Lire(r.data(), r.size())) {
        int numero;
        if (!decaler(LireEntier(r.data()), numero) || !PositionFinie(LireReel(r.data() + 4), LireReel(r.data() + 12))) {
          AfficherErreurLecture(nomZon.c_str());
          Modifie = ARedessiner = 1;
          return 0;
        }
        const std::size_t i = static_cast<std::size_t>(NombreObjets);
        NumerosZones[i] = numero;
        Coordonnees[2 * i] = LireReel(r.data() + 4);
        Coordonnees[2 * i + 1] = LireReel(r.data() + 12);
        attributs(i, r.data() + 20, r.data() + 20 + decalageCle);
        MarquesCentroidesDoubles[i] = MarquesSuperposition[i] = 0;
        if (numero >= ProchainNumeroZone) ProchainNumeroZone = numero + 1;
        ++NombreObjets;
      }
    }
    const std::string nomArc = std::string(chemin) + ".arc";
    Flux f(nomArc, "rb");
    if (!f.Ouvert()) {
      AfficherErreurOuverture(nomArc.c_str());
      Modifie = ARedessiner = 1;
      return 0;
    }
    unsigned char r[16];
    while (NombreArcs < MaxArcs && f.Lire(r, 16)) {
      // The zones are renumbered after the document's own before anything
      // else is read: a number that cannot be shifted makes the record bad.
      int gauche = LireEntier(r + 8), droite = LireEntier(r + 12);
      CArc* arc = nullptr;
      EtatArc etat = EtatArc::EnteteInvalide;
      if ((gauche < 20 || decaler(gauche, gauche)) && (droite < 20 || decaler(droite, droite)))
        etat = LireSommetsArc(f, r, true, arc);
      if (etat != EtatArc::Lu) {
        AfficherEchecArc(etat, nomArc);
        Modifie = ARedessiner = 1;
        return 0;
      }
      arc->ZoneGauche = gauche;
      arc->ZoneDroite = droite;
      Arcs[NombreArcs++] = arc;
    }
  }
  Modifie = 1;
  ARedessiner = 1;
  return 1;
}

namespace {

std::string Colonnes(const std::string& ligne, std::size_t debut, std::size_t n) {
  if (debut >= ligne.size()) return std::string();
  return ligne.substr(debut, n);
}

std::string SansBlancs(std::string s) {
  const auto blanc = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!s.empty() && blanc(static_cast<unsigned char>(s.back()))) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && blanc(static_cast<unsigned char>(s[i]))) ++i;
  return s.substr(i);
}

}  // namespace

int ConvertirAncienEntete(const char* chemin) {
  if (!chemin || !*chemin) return 0;
  std::string lignes[2];
  {
    Flux f(chemin, "rt");
    if (!f.Ouvert()) return 0;
    char tampon[1000];
    int n = 0;
    // Long lines arrive in pieces; only the start of a line can hold a keyword.
    bool debutLigne = true;
    while (std::fgets(tampon, sizeof tampon, f.Fichier())) {
      if (debutLigne && CommencePar(tampon, ".Version")) return 1;
      const std::size_t l = std::strlen(tampon);
      const bool finLigne = l > 0 && tampon[l - 1] == '\n';
      if (n < 2) {
        lignes[n] += tampon;
        if (finLigne) ++n;
      }
      debutLigne = finLigne;
    }
  }
  {
    Flux essai(chemin, "r+");
    if (!essai.Ouvert()) {
      AfficherErreurEcriture(chemin);
      return 0;
    }
  }
  for (std::string& ligne : lignes) {
    if (ligne.size() > 999) ligne.resize(999);
    for (char& c : ligne)
      if (c == '\n' || c == '\r') c = ' ';
    while (!ligne.empty() && ligne.back() == ' ') ligne.pop_back();
  }
  const std::string& l1 = lignes[0];
  const std::string nom = SansBlancs(Colonnes(l1, 0, 30));
  int echelle = 0;
  std::sscanf(Colonnes(l1, 30, 8).c_str(), "%d", &echelle);
  const std::string date = SansBlancs(Colonnes(l1, 38, 30));
  auto caractere = [&](std::size_t i) { return i < l1.size() ? l1[i] : ' '; };
  const char statut = caractere(68);
  const char chiffreType = caractere(69), chiffreAttribut = caractere(70);
  const int type = chiffreType >= '0' && chiffreType <= '9' ? chiffreType - '0' : 0;
  int attribut = chiffreAttribut >= '1' && chiffreAttribut <= '3' ? chiffreAttribut - '0' : 0;
  if (type == 2) attribut = 1;

  static constexpr int colonnes[] = {29, 43, 57, 63, 69, 83, 97, 103, 109};
  std::vector<char> tabule(lignes[1].size() + 16);
  InsererTabulations(lignes[1].c_str(), tabule.data(), colonnes, 9);
  const std::string l2 = tabule.data();
  char operateur[31] = "";
  double x1, y1, x2, y2;
  int i1, j1, i2, j2;
  // Landmarks that are no numbers ("nan", "inf", overflowing exponents) are
  // damage: the file is left as it is.
  if (std::sscanf(l2.c_str(), "%30c%lf%lf%d%d%lf%lf%d%d", operateur, &x1, &y1, &i1, &j1, &x2, &y2, &i2, &j2) < 9 ||
      !std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
    AfficherErreurLecture(chemin);
    return 0;
  }
  operateur[30] = '\0';
  const std::string op = SansBlancs(operateur);

  // The old header is the only copy of the landmarks: the new one is written
  // beside it and replaces it only once complete.
  RemplacementFichiers remplacement;
  Flux f(remplacement.Provisoire(chemin), "wt");
  if (!f.Ouvert()) {
    AfficherErreurEcriture(chemin);
    return 0;
  }
  std::FILE* s = f.Fichier();
  bool ok = true;
  auto ligne = [&](const char* format, auto... valeurs) {
    if (std::fprintf(s, format, valeurs...) < 0) ok = false;
  };
  ligne(".Old %s\n", lignes[0].c_str());
  ligne(".Old %s\n", lignes[1].c_str());
  if (!nom.empty()) ligne(".Nom %s\n", nom.c_str());
  ligne(".Version 1\n");
  if (!date.empty()) {
    ligne(".Date %s\n", date.c_str());
    ligne(".Creation %s\n", date.c_str());
  }
  if (!op.empty()) ligne(".Operateur %s\n", op.c_str());
  ligne(".Echelle %d\n", echelle);
  ligne(".Amer1 %f %f %d %d\n", x1, y1, i1, j1);
  ligne(".Amer2 %f %f %d %d\n", x2, y2, i2, j2);
  ligne(".Type %d\n", type);
  ligne(".Attribut %d\n", attribut);
  ligne(".Status %c\n", statut);
  if (!f.Fermer() || !ok) {
    AfficherDisquePlein();
    return 0;
  }
  if (!remplacement.Valider()) {
    AfficherErreurEcriture(chemin);
    return 0;
  }
  return 1;
}
