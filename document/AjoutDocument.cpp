// Document > Add (another document's objects appended to the open one) and
// the conversion of old two-line headers into keyword lines.
#include "document/DocumentVecteur.h"

#include "commun/EcritureRemplacement.h"
#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "document/FichiersDocumentOutils.h"
#include "document/LiensDocument.h"
#include "platform/Fichier.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <climits>
#include <cerrno>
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

// The attributes of an added record into object i of the open document, by
// the two attribute types: what both have is copied (keys over the smaller
// width, the rest of the receiving key cleared), what the added one lacks is
// 0 or blank, and values into a document of keys only are written as text.
class ConversionAttributs {
 public:
  ConversionAttributs(CDocumentVecteur& d, const ChampsAttributs& ajoutes)
      : m_d(d),
        m_ajoutes(ajoutes),
        m_valeur(AvecValeur(d.TypeAttribut) && d.Valeurs),
        m_cle(AvecCle(d.TypeAttribut) && d.Cles),
        m_taille(static_cast<std::size_t>(d.TailleCle)),
        m_copie(std::min(m_taille, static_cast<std::size_t>(ajoutes.tailleCle))) {}

  void operator()(std::size_t i, double valeur, const char* cle) const {
    if (m_valeur) m_d.Valeurs[i] = m_ajoutes.valeur ? valeur : 0.0;
    if (!m_cle) return;
    char* destination = m_d.Cles + i * m_taille;
    std::memset(destination, 0, m_taille);
    if (m_ajoutes.cle) {
      std::memcpy(destination, cle, m_copie);
    } else if (!m_valeur) {
      char texte[64];
      std::snprintf(texte, sizeof texte, "%.10g", valeur);
      std::memcpy(destination, texte, std::min(m_taille, std::strlen(texte)));
    }
  }
  const ChampsAttributs& Ajoutes() const { return m_ajoutes; }

 private:
  CDocumentVecteur& m_d;
  ChampsAttributs m_ajoutes;
  bool m_valeur, m_cle;
  std::size_t m_taille, m_copie;
};

// The readers of the added data files: -1 when the (first) data file cannot
// be opened and nothing was touched, 0 when an error stopped the reading
// (what was added stays), 1 when every record was added. Each shows its own
// messages.
int AjouterPoints(CDocumentVecteur& d, const std::string& nom, const ConversionAttributs& attributs) {
  LecteurBlocs f(nom);
  if (!f.Ouvert()) {
    AfficherErreurOuverture(nom.c_str());
    return -1;
  }
  const ChampsAttributs& a = attributs.Ajoutes();
  const std::size_t taille = TailleEnregistrement<EnregistrementPoint>(a);
  const unsigned char* p;
  while (d.NombreObjets < CDocumentVecteur::MaxObjets && (p = f.Suivant(taille))) {
    const auto r = LireEnregistrement<EnregistrementPoint>(p, a);
    if (r.EstFin()) break;
    if (!PositionFinie(r.x, r.y)) {
      AfficherErreurLecture(nom.c_str());
      return 0;
    }
    const std::size_t i = static_cast<std::size_t>(d.NombreObjets++);
    d.Coordonnees[2 * i] = r.x;
    d.Coordonnees[2 * i + 1] = r.y;
    attributs(i, r.valeur, r.cle);
    d.MarquesPoints[i] = 0;
  }
  // A file that ends inside a record was cut, or is of another kind.
  return f.VerifierEntier() ? 1 : 0;
}

int AjouterLignes(CDocumentVecteur& d, const std::string& nom, const ConversionAttributs& attributs) {
  LecteurBlocs f(nom);
  if (!f.Ouvert()) {
    AfficherErreurOuverture(nom.c_str());
    return -1;
  }
  const ChampsAttributs& a = attributs.Ajoutes();
  const std::size_t taille = TailleEnregistrement<EnteteLigne>(a);
  ReserveArcs* reserve = d.ReserverArcs(f.TailleFichier(), taille);
  const unsigned char* p;
  while (d.NombreArcs < CDocumentVecteur::MaxArcs && d.NombreObjets < CDocumentVecteur::MaxObjets &&
         (p = f.Suivant(taille))) {
    const auto e = LireEnregistrement<EnteteLigne>(p, a);
    attributs(static_cast<std::size_t>(d.NombreObjets), e.valeur, e.cle);
    CArc* arc;
    const EtatArc etat = LireSommetsArc(f, e.nombre, e.drapeau, reserve, arc);
    if (etat != EtatArc::Lu) {
      AfficherEchecArc(etat, nom);
      return 0;
    }
    arc->CalculerFenetre();
    d.Arcs[d.NombreArcs++] = arc;
    ++d.NombreObjets;
  }
  return f.VerifierEntier() ? 1 : 0;
}

int AjouterZones(CDocumentVecteur& d, const std::string& nomZon, const std::string& nomArc,
                 const ConversionAttributs& attributs) {
  // The added zones are numbered after the open document's: zone 20 becomes
  // the next number.
  const long long decalage = static_cast<long long>(d.ProchainNumeroZone) - 19;
  bool entier = true;
  auto decaler = [decalage](int numero, int& resultat) {
    const long long z = numero + decalage;
    if (z > INT_MAX - 1 || z < INT_MIN) return false;
    resultat = static_cast<int>(z);
    return true;
  };
  {
    LecteurBlocs f(nomZon);
    if (!f.Ouvert()) {
      AfficherErreurOuverture(nomZon.c_str());
      return -1;
    }
    const ChampsAttributs& a = attributs.Ajoutes();
    const std::size_t taille = TailleEnregistrement<EnregistrementZone>(a);
    const unsigned char* p;
    while (d.NombreObjets < CDocumentVecteur::MaxObjets && (p = f.Suivant(taille))) {
      const auto r = LireEnregistrement<EnregistrementZone>(p, a);
      int numero;
      if (!decaler(r.numero, numero) || !PositionFinie(r.x, r.y)) {
        AfficherErreurLecture(nomZon.c_str());
        return 0;
      }
      const std::size_t i = static_cast<std::size_t>(d.NombreObjets++);
      d.NumerosZones[i] = numero;
      d.Coordonnees[2 * i] = r.x;
      d.Coordonnees[2 * i + 1] = r.y;
      attributs(i, r.valeur, r.cle);
      d.MarquesCentroidesDoubles[i] = d.MarquesSuperposition[i] = 0;
      if (numero >= d.ProchainNumeroZone) d.ProchainNumeroZone = numero + 1;
    }
    // A file holding more than whole records is said; its arcs are added
    // still, with the zones read.
    if (!f.VerifierEntier()) entier = false;
  }
  LecteurBlocs f(nomArc);
  if (!f.Ouvert()) {
    AfficherErreurOuverture(nomArc.c_str());
    return 0;
  }
  const ChampsAttributs a = attributs.Ajoutes();
  const std::size_t taille = TailleEnregistrement<EnteteArc>(a);
  ReserveArcs* reserve = d.ReserverArcs(f.TailleFichier(), taille);
  const unsigned char* p;
  while (d.NombreArcs < CDocumentVecteur::MaxArcs && (p = f.Suivant(taille))) {
    auto e = LireEnregistrement<EnteteArc>(p, a);
    // The zones are renumbered before anything else is read: a number that
    // cannot be shifted makes the record bad.
    CArc* arc = nullptr;
    EtatArc etat = EtatArc::EnteteInvalide;
    if ((e.gauche < 20 || decaler(e.gauche, e.gauche)) && (e.droite < 20 || decaler(e.droite, e.droite)))
      etat = LireSommetsArc(f, e.nombre, e.drapeau, reserve, arc);
    if (etat != EtatArc::Lu) {
      AfficherEchecArc(etat, nomArc);
      return 0;
    }
    arc->ZoneGauche = e.gauche;
    arc->ZoneDroite = e.droite;
    arc->CalculerFenetre();
    d.Arcs[d.NombreArcs++] = arc;
  }
  // Said for the arcs too, even after damaged zones.
  return f.VerifierEntier() && entier ? 1 : 0;
}

}  // namespace

int CDocumentVecteur::AjouterDocument(const char* chemin) {
  if (!Ouvert || !chemin || !*chemin) return 0;
  // As the reader: an interrupted save of the added document is undone
  // first, or its previous version read where it lies.
  const LectureDocument lecture(chemin);
  if (lecture.Refusee()) {
    lecture.DireRefus();
    return 0;
  }
  const std::string nomCar = lecture.Fichier(".car");
  EnteteLue entete;
  {
    Flux f(nomCar, "rt");
    if (!f.Ouvert()) return 0;
    LireEntete(f.Fichier(), entete);
  }
  // A header without these three values says nothing reliable of its files.
  if (!entete.version || !entete.type || !entete.attribut) return 0;
  if (*entete.version != 7 || *entete.type != TypeGraphique) return 0;
  const int attribut = *entete.attribut;
  if (attribut < 1 || attribut > 3) return 0;
  const int tailleCle = TailleCleLue(attribut, entete.tailleCle.value_or(40));
  if (!tailleCle) {
    AfficherErreurLecture(nomCar.c_str());
    return 0;
  }
  ViderJournal();

  const ConversionAttributs attributs(*this, ChampsAttributs(attribut, tailleCle));
  int ajoute;
  if (TypeGraphique == 1)
    ajoute = AjouterPoints(*this, lecture.Fichier(".pt"), attributs);
  else if (TypeGraphique == 3)
    ajoute = AjouterLignes(*this, lecture.Fichier(".lg"), attributs);
  else
    ajoute = AjouterZones(*this, lecture.Fichier(".zon"), lecture.Fichier(".arc"), attributs);
  // Once a data file is open, objects may have been added.
  if (ajoute >= 0) Modifie = ARedessiner = 1;
  m_indexCles.Invalider();
  // What was added is the version before a save that did not happen.
  if (ajoute > 0 && lecture.SauvegardeDefaite()) AfficherSauvegardeAnnulee((std::string(chemin) + ".car").c_str());
  return ajoute > 0 ? 1 : 0;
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
  if (!PeutEtreRemplace(chemin)) {
    AfficherErreurEcriture(chemin);
    return 0;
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
  // beside it and replaces it only once complete. A failure is said once
  // the file is free again (BoitesRetenues).
  plateforme::BoitesRetenues messages;
  TenueSauvegarde tenue;
  if (!VerrouillerPourSauvegarde(tenue.verrou, chemin)) return 0;
  RemplacementFichiers remplacement;
  const std::string provisoire = remplacement.Provisoire(chemin);
  Flux f(provisoire, ModeProvisoireTexte);
  if (!f.Ouvert()) {
    AfficherEchecCreation(provisoire, chemin);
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
    AfficherEchecDisque(f.Erreur());
    return 0;
  }
  if (!remplacement.Valider()) {
    remplacement.DireEchec();
    return 0;
  }
  return 1;
}
