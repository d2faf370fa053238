// Opening and closing the database: names and paths, the user's
// directories, the remote connection, the dictionary header, datum,
// projection, first window and the user's view of the dictionary.
#include "database/Dictionnaire.h"
#include "database/SessionBase.h"

#include "geodesy/Projection.h"
#include "geodesy/VecteurProjection.h"
#include "platform/Fichier.h"
#include "platform/InternetSession.h"
#include "platform/MessageBox.h"
#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "commun/Utilitaires.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kLigneDistante = 1024;  // a line of a remote text file
constexpr int kLigneNom = 100;        // the datum name line
constexpr int kValeursDatum = 7;      // numbers before the name, read and not used

// The five work files; nothing writes them here, a close deletes them.
const char* const kFichiersTravail[] = {"Exec.tmp", "Menu.tmp", "Temp.tmp", "Quest.tmp", "Valeurs.tmp"};

// Texts longer than the field are cut to it.
template <std::size_t N>
void Composer(char (&destination)[N], const char* debut, const char* fin) {
  const std::string texte = std::string(debut) + fin;
  const std::size_t n = std::min(texte.size(), N - 1);
  std::memcpy(destination, texte.data(), n);
  destination[n] = '\0';
}

// Exactly these prefixes make an address remote; "Http:" is a local path.
bool EstAdresseDistante(const char* chemin) {
  return std::strncmp(chemin, "http:", 5) == 0 || std::strncmp(chemin, "HTTP:", 5) == 0 ||
         std::strncmp(chemin, "ftp:", 4) == 0 || std::strncmp(chemin, "FTP:", 4) == 0;
}

// The name line of a datum file: its line end, then its trailing blanks go.
void NettoyerNom(char* nom) {
  const std::size_t n = std::strlen(nom);
  if (n > 0 && nom[n - 1] == '\n') nom[n - 1] = '\0';
  SupprimerEspacesFin(nom);
}

// Empties a directory of the user (links are removed, never followed) and,
// when asked, removes it; the current directory is RepertoireDemarrage
// before and after, so that every path stays relative to the GIS root.
void ViderRepertoire(const char* chemin, bool supprimer) {
  plateforme::ChangerRepertoire(RepertoireDemarrage);
  if (plateforme::EstRepertoire(chemin)) {
    SupprimerRepertoire(chemin);
    plateforme::ChangerRepertoire(RepertoireDemarrage);
    if (supprimer) plateforme::SupprimerRepertoire(chemin);
  }
}

}  // namespace

int SessionBase::Ouvrir(const char* nomBase, const char* cheminBase, const char* vueExterne,
                        const char* nomUtilisateur, const char* repertoireUtilisateur) {
  Ouverte = 0;
  RepertoireCree = 0;
  CopierTronque(NomBase, sizeof NomBase, nomBase);
  CopierTronque(CheminBase, sizeof CheminBase, cheminBase);
  CopierTronque(VueExterne, sizeof VueExterne, vueExterne);
  CopierTronque(NomUtilisateur, sizeof NomUtilisateur, nomUtilisateur);
  CopierTronque(RepertoireUtilisateur, sizeof RepertoireUtilisateur, repertoireUtilisateur);
  Composer(RepertoireTemporaire, RepertoireUtilisateur, "/d_tmp");

  if (!plateforme::EstRepertoire(RepertoireUtilisateur) && plateforme::CreerRepertoire(RepertoireUtilisateur))
    RepertoireCree = 1;
  plateforme::CreerRepertoire(RepertoireTemporaire);
  plateforme::ChangerRepertoire(RepertoireDemarrage);

  delete ConnexionInternet;
  ConnexionInternet = nullptr;

  Distante = EstAdresseDistante(CheminBase) ? 1 : 0;
  Composer(CheminDictionnaire, CheminBase, "/base");
  Composer(CheminValeurs, CheminBase, "/valeurs");
  char* travail[] = {FichierExec, FichierMenu, FichierTemp, FichierQuest, FichierValeurs};
  for (int i = 0; i < 5; ++i) {
    const std::string chemin = std::string(RepertoireUtilisateur) + "/" + kFichiersTravail[i];
    CopierTronque(travail[i], 260, chemin.c_str());
  }

  if (Distante) {
    ConnexionInternet = new CInternetSession(nullptr, 1, INTERNET_OPEN_TYPE_DIRECT);
    ConnexionInternet->SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, kDelaiConnexion);
    ConnexionInternet->SetOption(INTERNET_OPTION_CONNECT_RETRIES, kEssaisConnexion);
  }

  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  {
    LecteurDico lecteur;
    if (!lecteur.Ouvrir(*this, LecteurDico::kLecture)) {
      Fermer();
      return 0;
    }
    char nom[100];
    int blocs = 0, nombre = 0;
    lecteur.LireEntete(nom, blocs, x0, y0, x1, y1, nombre);
    if (lecteur.Fichier || lecteur.FichierInternet) lecteur.LireEstampille(Estampille);
  }

  LireDatum();

  FenetreEtudeCourante = new CFenetreEtude;
  ProjectionBase = new CProjection;
  FenetreEtudeCourante->DefinirEmprise(x0, y0, x1, y1);
  LireProjection(x0, x1);
  DefinirPremiereFenetre(x0, y0, x1, y1);

  if (!LireDictionnaire()) {
    Fermer();
    return 0;
  }
  Ouverte = 1;
  return 1;
}

void SessionBase::LireDatum() {
  DatumBase.InitialiserWgs84();
  DatumReconnu = 0;
  char nom[kLigneDistante + 1] = {};
  bool lu = false;
  const std::string noms[] = {std::string(NomBase) + "_Datum.txt", "Datum.txt"};
  for (const std::string& n : noms) {
    const std::string chemin = std::string(CheminBase) + "/" + n;
    if (Distante) {
      std::unique_ptr<CInternetFile> f(ConnexionInternet->OpenURL(chemin.c_str(), 0, INTERNET_FLAG_TRANSFER_BINARY));
      if (!f) continue;
      char ligne[kLigneDistante + 1];
      double valeur = 0.0;
      bool complet = true;
      for (int i = 0; i < kValeursDatum && complet; ++i) {
        complet = f->ReadString(ligne, sizeof ligne) != nullptr;
        if (complet) std::sscanf(ligne, i < 2 ? "%lf" : "%lf%*c", &valeur);
      }
      lu = complet && f->ReadString(nom, kLigneNom) != nullptr;
    } else {
      std::FILE* f = plateforme::OuvrirFichier(chemin.c_str(), "rt");
      if (!f) continue;
      double valeur = 0.0;
      for (int i = 0; i < kValeursDatum; ++i)
        if (std::fscanf(f, "%lf%*c", &valeur) != 1) break;
      lu = std::fgets(nom, kLigneNom, f) != nullptr;
      std::fclose(f);
    }
    break;
  }
  if (lu) {
    NettoyerNom(nom);
    // A file without a name line is read as no datum file at all (an empty
    // name would look the default record's own name up).
    lu = nom[0] != '\0';
  }
  if (!lu) {
    DatumBase.Nom = "Inconnu";
    return;
  }
  DatumReconnu = DatumBase.DefinirParNom(nom) ? 1 : 0;
}

void SessionBase::LireProjection(int x0, int x1) {
  bool lue = false;
  const std::string noms[] = {std::string(NomBase) + "_Projection.txt", "Projection.txt"};
  for (const std::string& n : noms) {
    const std::string chemin = std::string(CheminBase) + "/" + n;
    if (Distante) {
      std::unique_ptr<CInternetFile> f(ConnexionInternet->OpenURL(chemin.c_str(), 0, INTERNET_FLAG_TRANSFER_BINARY));
      if (!f) continue;
      CVecteurProjection vecteur;
      char ligne[kLigneDistante + 1];
      bool complet = true;
      for (int i = 0; i < CVecteurProjection::Taille && complet; ++i)
        complet = f->ReadString(ligne, sizeof ligne) != nullptr && std::sscanf(ligne, "%lf", &vecteur[i]) == 1 &&
                  std::isfinite(vecteur[i]);
      lue = complet && ProjectionBase->ImporterVecteur(vecteur) >= 0;
    } else {
      std::FILE* f = plateforme::OuvrirFichier(chemin.c_str(), "rt");
      if (!f) continue;
      // A file that does not hold the 20 values is taken as absent, as a
      // remote one is.
      lue = ProjectionBase->LireVecteur(f) >= 0;
      std::fclose(f);
    }
    break;
  }
  if (lue) return;
  ProjectionBase->DefinirEllipsoide(DatumBase.Ellipsoide);
  ProjectionBase->DefinirType(CProjection::TypeGeographique);
  double m = (x0 + x1) / 2.0;
  if (x1 - x0 < 0) m += 10800.0;
  m = ReplierLongitude(m);
  ProjectionBase->DefinirMeridienCentral(std::floor(m / 60.0) * 60.0);
  ProjectionBase->Finaliser();
}

void SessionBase::DefinirPremiereFenetre(int x0, int y0, int x1, int y1) {
  CFenetreEtude& f = *FenetreEtudeCourante;
  double debut = 0.0;
  // An extent across the 180th meridian (east edge west of the west edge)
  // is as wide as its edges are apart going east; taken as negative, the
  // window would span the whole turn, whose two ends are the same meridian
  // and which no projection can show.
  double largeur = x1 - x0;
  if (largeur < 0.0) largeur += 21600.0;
  double fin = std::clamp(largeur, f.LimitesX[0], f.LimitesX[1]);
  if (fin <= 0.0) {
    debut = f.LimitesX[0];
    fin = f.LimitesX[1];
  }
  const double h = y0 - y1;
  const double r = static_cast<double>(Environnement.HauteurEcran) / Environnement.LargeurEcran;
  double finY = 0.0;
  if (h / fin < r) {
    finY = r * fin;
  } else {
    fin = h / r;
    finY = h;
  }
  // The screen's proportions in arc-minutes are its proportions on the map
  // only in geographic coordinates. In any other projection the window
  // keeps to the extent's north edge: past it lies the pole, where a
  // projection such as Mercator runs to infinity and the extent would
  // shrink to nothing. The projection step then fits the window to the view.
  if (ProjectionBase && ProjectionBase->Type != CProjection::TypeGeographique && finY > h && h > 0.0) finY = h;
  f.DefinirFenetre(ProjectionBase, debut, 0.0, fin, finY, Environnement.LargeurClient, Environnement.HauteurClient);
  f.NiveauZoom = 0;
  f.NiveauZoomMax = 0;
}

void SessionBase::Fermer() {
  LibererRelations();
  delete ConnexionInternet;
  ConnexionInternet = nullptr;
  delete ProjectionBase;
  ProjectionBase = nullptr;
  delete FenetreEtudeCourante;
  FenetreEtudeCourante = nullptr;

  if (Ouverte) {
    plateforme::ChangerRepertoire(RepertoireDemarrage);
    for (const char* f : {FichierExec, FichierTemp, FichierValeurs, FichierMenu, FichierQuest})
      if (f[0] && plateforme::ExisteChemin(f)) plateforme::SupprimerFichier(f);
    if (RepertoireUtilisateur[0]) {
      const std::string utilisateur = RepertoireUtilisateur;
      plateforme::SupprimerFichier((utilisateur + "/GoogleMaps.htm").c_str());
      ViderRepertoire((utilisateur + "/d_GoogleMaps").c_str(), RepertoireCree);
      if (RepertoireTemporaire[0]) ViderRepertoire(RepertoireTemporaire, RepertoireCree);
      // A user directory that this open created goes only when nothing
      // else is left in it (the preferences, a document the user kept).
      if (RepertoireCree && plateforme::ListerRepertoire(RepertoireUtilisateur).empty())
        plateforme::SupprimerRepertoire(RepertoireUtilisateur);
    }
    plateforme::ChangerRepertoire(RepertoireDemarrage);
  }
  ViderTextes();
  m_nomsRefuses.clear();
  Ouverte = 0;
  RepertoireCree = 0;
  DatumReconnu = 0;
}

void SessionBase::ViderTextes() {
  for (char* t : {NomBase, CheminBase, RepertoireUtilisateur, RepertoireTemporaire, CheminValeurs, CheminDictionnaire,
                  FichierExec, FichierTemp, FichierValeurs, FichierMenu, FichierQuest})
    t[0] = '\0';
  NomUtilisateur[0] = '\0';
  VueExterne[0] = '\0';
}
