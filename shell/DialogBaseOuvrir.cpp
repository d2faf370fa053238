/*
 * A modal dialog that picks a user, a database and an external view of that database. The user and
 * database lists come from admin/fpuser and admin/fpconf under RepertoireDemarrage. Choosing a
 * database lists its views from the database's fpacc access file, read locally or over http or
 * ftp. OnOK resolves the user, then the database, then the view; any failure keeps the dialog
 * open, and the resolved names and paths stay in the members. The methods that enter a user or
 * database directory set the current directory back to RepertoireDemarrage afterwards.
 */
#include "shell/DialogBaseOuvrir.h"

#include "database/SessionBase.h"
#include "platform/Curseur.h"
#include "platform/DataExchange.h"
#include "platform/Fichier.h"
#include "platform/InternetSession.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsBase.h"
#include "database/DirectoryDialog.h"
#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kLigne = 260;
constexpr int kEntiersFpconf = 19;  // leading integers of the database list, skipped
constexpr int kEntiersUtilisateur = 4;
constexpr int kTitreFpconf = 100;  // the title line (at most 98 characters)

// The two configuration files of the GIS root, read line by line: each line
// loses its line feed.
struct Configuration {
  std::FILE* f = nullptr;
  explicit Configuration(const char* relatif) {
    const std::string chemin = std::string(RepertoireDemarrage) + "/" + relatif;
    // Text mode: a list written on Windows (CR LF) reads like one written
    // here.
    f = plateforme::OuvrirFichier(chemin.c_str(), "rt");
  }
  // Fermer lets a caller close the file early, before it changes directory; the destructor then
  // finds f null and does nothing.
  ~Configuration() { Fermer(); }
  void Fermer() {
    if (f) std::fclose(f);
    f = nullptr;
  }
  explicit operator bool() const { return f != nullptr; }
  bool Ligne(char* tampon) {
    // At end of file the buffer is emptied, so a record cut short leaves empty names rather than
    // the previous record's text.
    if (!std::fgets(tampon, kLigne, f)) {
      tampon[0] = '\0';
      return false;
    }
    const std::size_t n = std::strlen(tampon);
    // Only a final line feed is removed; the trailing spaces of names are trimmed separately by
    // SupprimerEspacesFin.
    if (n > 0 && tampon[n - 1] == '\n') tampon[n - 1] = '\0';
    return true;
  }
  int Entier() {
    int n = 0;
    // %*c swallows the one character after the number, normally the line feed, so the next fgets
    // starts on the following line. A missing number reads as 0, which makes an empty list when it
    // is a record count.
    if (std::fscanf(f, "%d%*c", &n) != 1) return 0;
    return n;
  }
  // The database list: 19 integers and the title, then the count.
  int EnteteBases() {
    for (int i = 0; i < kEntiersFpconf; ++i) Entier();
    char titre[kTitreFpconf];
    if (!std::fgets(titre, sizeof titre, f)) return 0;
    // The count follows the title line; it is 0 when either of them cannot be read.
    return Entier();
  }
  // One database record: name (trimmed), directory line, a third line.
  bool Base(char* nom, char* chemin) {
    char autre[kLigne];
    if (!Ligne(nom) || !Ligne(chemin)) return false;
    Ligne(autre);
    SupprimerEspacesFin(nom);
    return true;
  }
  // One user record: name (trimmed), directory line, four integers.
  bool Utilisateur(char* nom, char* repertoire) {
    if (!Ligne(nom) || !Ligne(repertoire)) return false;
    for (int i = 0; i < kEntiersUtilisateur; ++i) Entier();
    SupprimerEspacesFin(nom);
    return true;
  }
};

bool CommencePar(const char* texte, const char* prefixe) {
  return std::strncmp(texte, prefixe, std::strlen(prefixe)) == 0;
}

// OK treats "http:" as remote; the view listing asks for "http://".
bool EstDistanteOk(const char* chemin) {
  return CommencePar(chemin, "http:") || CommencePar(chemin, "HTTP:") || CommencePar(chemin, "ftp:") ||
         CommencePar(chemin, "FTP:");
}
bool EstDistanteListe(const char* chemin) {
  return CommencePar(chemin, "http://") || CommencePar(chemin, "HTTP://") || CommencePar(chemin, "ftp://") ||
         CommencePar(chemin, "FTP://");
}

void Message(const char* francais, const char* espagnol, const char* anglais) {
  AfxMessageBox(Environnement.Texte(francais, espagnol, anglais), MB_ICONEXCLAMATION | MB_OK);
}

// The views of an access file, local or remote: each view record is handed
// to the visitor, which says whether to stop; otherwise its relation entries
// are read past.
struct AccesLocal {
  std::FILE* f;
  int Entete() { return SessionBase::LireEnteteFpacc(f); }
  void Vue(char* nom, int& r, int& drapeau, AccesRelationFpacc& a) { SessionBase::LireRelationFpacc(f, nom, r, drapeau, a); }
  void Relation(int& b, int& n, AccesAttributFpacc& a) { SessionBase::LireAttributFpacc(f, b, n, a); }
  // A relation entry's attributes are skipped four bytes each; n is the attribute count read from
  // that entry.
  bool Sauter(int n) {
    char t[4];
    for (int i = 0; i < n; ++i)
      if (std::fread(t, 1, 4, f) != 4) return false;
    return true;
  }
};

struct AccesDistant {
  CInternetFile* f;
  int Entete() { return SessionBase::LireEnteteFpaccDistant(f); }
  void Vue(char* nom, int& r, int& drapeau, AccesRelationFpacc& a) {
    SessionBase::LireRelationFpaccDistant(f, nom, r, drapeau, a);
  }
  void Relation(int& b, int& n, AccesAttributFpacc& a) { SessionBase::LireAttributFpaccDistant(f, b, n, a); }
  bool Sauter(int n) {
    char t[4];
    for (int i = 0; i < n; ++i)
      if (f->Read(t, 4) != 4) return false;
    return true;
  }
};

template <class Acces, class Visiteur>
void ParcourirVues(Acces acces, Visiteur visiter) {
  // The header gives the number of view records; a count of zero or less lists nothing.
  const int vues = acces.Entete();
  auto vue = std::make_unique<AccesRelationFpacc>();
  auto relation = std::make_unique<AccesAttributFpacc>();
  for (int v = 0; v < vues; ++v) {
    // The name is zeroed so that a reader which writes nothing leaves it empty, and the next test
    // treats that as the end.
    char nom[5] = {};
    int relations = 0, drapeau = 0;
    acces.Vue(nom, relations, drapeau, *vue);
    if (!nom[0]) return;  // a record cut short ends the file
    // The visitor sees each view before that view's relations are skipped; once it stops, nothing
    // more is read from the file.
    if (visiter(nom, drapeau)) return;
    for (int k = 0; k < relations; ++k) {
      int bloc = 0, attributs = 0;
      acces.Relation(bloc, attributs, *relation);
      if (!acces.Sauter(attributs)) return;
    }
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialogBaseOuvrir, CDialog)
  ON_LBN_SELCHANGE(IDC_BASES, &CDialogBaseOuvrir::ChoisirBase)
END_MESSAGE_MAP()

CDialogBaseOuvrir::CDialogBaseOuvrir(CWnd* parent) : CDialog(IDD_BASE_OUVRIR, parent), TexteVueExterne("tous") {}

// The list and the two combos are exchanged as text, so TexteBase, TexteUtilisateur and
// TexteVueExterne hold the chosen names rather than indexes. The other methods compare these names
// with the records of the configuration files.
void CDialogBaseOuvrir::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_BASE_DISTANTE, NoticeDistante);
  DDX_Control(pDX, IDC_VUES_EXTERNES, ComboVuesExternes);
  DDX_Control(pDX, IDC_UTILISATEURS, ComboUtilisateurs);
  DDX_Control(pDX, IDC_BASES, ListeBases);
  DDX_CBString(pDX, IDC_VUES_EXTERNES, TexteVueExterne);
  DDX_CBString(pDX, IDC_UTILISATEURS, TexteUtilisateur);
  DDX_LBString(pDX, IDC_BASES, TexteBase);
}

BOOL CDialogBaseOuvrir::OnInitDialog() {
  CDialog::OnInitDialog();
  NoticeDistante.ShowWindow(SW_HIDE);
  plateforme::ChangerRepertoire(RepertoireDemarrage);
  char nom[kLigne], chemin[kLigne];
  // The first database and the first user of the files are the ones chosen
  // when the dialog opens, wherever sorting puts them.
  if (Configuration conf("admin/fpconf"); conf) {
    const int n = conf.EnteteBases();
    std::string premier;
    for (int i = 0; i < n && conf.Base(nom, chemin); ++i) {
      ListeBases.AddString(nom);
      if (i == 0) premier = nom;
    }
    // The first database is found again by its text, since the sorted list may have placed it
    // anywhere. The search from -1 starts at the top and ignores case.
    if (!premier.empty()) ListeBases.SetCurSel(ListeBases.FindStringExact(-1, premier.c_str()));
  }
  if (Configuration utilisateurs("admin/fpuser"); utilisateurs) {
    const int n = utilisateurs.Entier();
    std::string premier;
    for (int i = 0; i < n && utilisateurs.Utilisateur(nom, chemin); ++i) {
      ComboUtilisateurs.AddString(nom);
      if (i == 0) premier = nom;
    }
    if (!premier.empty()) ComboUtilisateurs.SetCurSel(ComboUtilisateurs.FindStringExact(-1, premier.c_str()));
  }
  // Lists the views of the database selected above at once, as a selection change would.
  ChoisirBase();
  return TRUE;
}

// Rebuilds the view combo for the selected database. It reads the selection, finds that database's
// directory in admin/fpconf, and lists the fpacc views whose flag is 0, making the first of them
// the combo's text. It runs on each selection change and once from OnInitDialog.
void CDialogBaseOuvrir::ChoisirBase() {
  plateforme::ChangerRepertoire(RepertoireDemarrage);
  if (!UpdateData(TRUE)) return;
  ComboVuesExternes.ResetContent();
  // The text goes back to "tous" so that no view of the previous database stays chosen; the first
  // view listed replaces it.
  TexteVueExterne = "tous";
  if (TexteBase.IsEmpty()) return;

  Configuration conf("admin/fpconf");
  if (!conf) {
    plateforme::ChangerRepertoire(RepertoireDemarrage);
    return;
  }
  const int n = conf.EnteteBases();
  char nom[kLigne], chemin[kLigne];
  bool trouve = false;
  for (int i = 0; i < n && conf.Base(nom, chemin); ++i)
    if (TexteBase == nom) {
      trouve = true;
      break;
    }
  if (!trouve) {
    plateforme::ChangerRepertoire(RepertoireDemarrage);
    return;
  }

  bool premiere = true;
  // Only views whose flag is 0 are offered. Returning false keeps ParcourirVues going through
  // every record.
  auto lister = [this, &premiere](const char* vue, int drapeau) {
    if (drapeau == 0) {
      ComboVuesExternes.AddString(vue);
      if (premiere) TexteVueExterne = vue;
      premiere = false;
    }
    return false;
  };

  if (!EstDistanteListe(chemin)) {
    NoticeDistante.ShowWindow(SW_HIDE);
    // A directory that cannot be entered leaves the combo empty, with "tous" written back as its
    // text.
    if (!plateforme::ChangerRepertoire(chemin)) {
      conf.Fermer();
      plateforme::ChangerRepertoire(RepertoireDemarrage);
      UpdateData(FALSE);
      return;
    }
    std::FILE* acces = plateforme::OuvrirFichier("fpacc", "rb");
    if (!acces) {
      conf.Fermer();
      plateforme::ChangerRepertoire(RepertoireDemarrage);
      return;
    }
    ParcourirVues(AccesLocal{acces}, lister);
    std::fclose(acces);
    conf.Fermer();
    plateforme::ChangerRepertoire(RepertoireDemarrage);
    UpdateData(FALSE);
    return;
  }

  NoticeDistante.ShowWindow(SW_SHOW);
  CWaitCursor attente;
  CInternetSession session;
  const std::string adresse = std::string(chemin) + "/fpacc";
  // The access file sits at the database address followed by /fpacc. unique_ptr owns the file
  // object and deletes it on return.
  std::unique_ptr<CInternetFile> acces(session.OpenURL(adresse.c_str(), 1, INTERNET_FLAG_TRANSFER_BINARY));
  conf.Fermer();
  if (!acces) return;  // the views found so far stay, the fields are not written back
  ParcourirVues(AccesDistant{acces.get()}, lister);
  acces->Close();
  UpdateData(FALSE);
}

namespace {

// A folder chosen whose name the program cannot hold is refused, named as
// it is, rather than said missing.
bool DossierTenable(const char* chemin) {
  if (!plateforme::NomIntenable(chemin)) return true;
  AfficherNomIntenable(chemin);
  return false;
}

}  // namespace

// Finds the directory of the user named in the combo. The previous result is reused when the name
// is unchanged; otherwise the name is looked up in admin/fpuser and its directory is tried. A
// directory that cannot be entered is accepted as it stands when it does not exist and its parent
// is a directory; otherwise the user browses for it. On failure both members are emptied.
bool CDialogBaseOuvrir::ResoudreUtilisateur() {
  plateforme::ChangerRepertoire(RepertoireDemarrage);
  // A second OK after a later step failed skips the lookup and the browse when the user is
  // unchanged.
  if (NomUtilisateur[0] && RepertoireUtilisateurChoisi[0] && TexteUtilisateur == NomUtilisateur) return true;
  NomUtilisateur[0] = RepertoireUtilisateurChoisi[0] = '\0';
  {
    Configuration utilisateurs("admin/fpuser");
    if (utilisateurs) {
      const int n = utilisateurs.Entier();
      char nom[kLigne], repertoire[kLigne];
      for (int i = 0; i < n && utilisateurs.Utilisateur(nom, repertoire); ++i)
        if (TexteUtilisateur == nom) {
          SupprimerEspacesFin(repertoire);
          CopierTronque(NomUtilisateur, sizeof NomUtilisateur, nom);
          CopierTronque(RepertoireUtilisateurChoisi, sizeof RepertoireUtilisateurChoisi, repertoire);
          break;
        }
    }
  }
  if (!NomUtilisateur[0]) {
    Message("Utilisateur inconnu !", "Usuario desconocido !", "Unknown user !");
    RepertoireUtilisateurChoisi[0] = '\0';
    return false;
  }
  // The directory is only entered and left again; entering it is the test that it exists and can
  // be reached.
  const bool entre = plateforme::ChangerRepertoire(RepertoireUtilisateurChoisi);
  plateforme::ChangerRepertoire(RepertoireDemarrage);
  if (entre) return true;
  // A listed user whose directory does not exist yet gets it at the open
  // (a new user's first session), when it can be made there.
  if (!plateforme::ExisteChemin(RepertoireUtilisateurChoisi)) {
    std::string parent = RepertoireUtilisateurChoisi;
    const std::size_t barre = parent.find_last_of("/\\");
    // A bare name has "." as its parent. Example: "users/new" gives the parent "users", and "/new"
    // gives an empty parent, which is accepted.
    parent = barre == std::string::npos ? std::string(".") : parent.substr(0, barre);
    if (parent.empty() || plateforme::EstRepertoire(parent.c_str())) return true;
  }
  CDirectoryDialog choix(Environnement.Texte(" Recherche du répertoire de l'utilisateur...",
                                             " Buscar el directorio del usuario...", " Searching the user directory..."));
  if (choix.DoModal() != IDOK) {
    plateforme::ChangerRepertoire(RepertoireDemarrage);
    NomUtilisateur[0] = RepertoireUtilisateurChoisi[0] = '\0';
    return false;
  }
  // The folder browsed to replaces the listed directory; the name stays the one from the list.
  choix.LireRepertoire(RepertoireUtilisateurChoisi);
  if (!DossierTenable(RepertoireUtilisateurChoisi)) {
    NomUtilisateur[0] = RepertoireUtilisateurChoisi[0] = '\0';
    return false;
  }
  if (!plateforme::ChangerRepertoire(RepertoireUtilisateurChoisi)) {
    Message("Répertoire utilisateur non trouvé !", "Repertorio del usuario desconocido !",
            "User directory non found !");
    plateforme::ChangerRepertoire(RepertoireDemarrage);
    NomUtilisateur[0] = RepertoireUtilisateurChoisi[0] = '\0';
    return false;
  }
  plateforme::ChangerRepertoire(RepertoireDemarrage);
  return true;
}

// Finds the directory of the database named in the list, reusing the last result when the name is
// unchanged. A remote path is accepted when its base file opens. A local one is accepted when it
// can be entered, the user otherwise browsing for it, and NomBase is then rebuilt from the
// directory's last component. On failure both members are emptied; a message is shown unless the
// browse was cancelled or refused.
bool CDialogBaseOuvrir::ResoudreBase() {
  plateforme::ChangerRepertoire(RepertoireDemarrage);
  bool trouve = false;
  if (NomBase[0] && CheminBase[0] && TexteBase == NomBase) {
    trouve = true;
  } else {
    NomBase[0] = CheminBase[0] = '\0';
    Configuration conf("admin/fpconf");
    if (conf) {
      const int n = conf.EnteteBases();
      char nom[kLigne], chemin[kLigne];
      for (int i = 0; i < n && conf.Base(nom, chemin); ++i) {
        if (TexteBase != nom) continue;
        CopierTronque(NomBase, sizeof NomBase, nom);
        CopierTronque(CheminBase, sizeof CheminBase, chemin);
        if (EstDistanteOk(CheminBase)) {
          CInternetSession session;
          const std::string adresse = std::string(CheminBase) + "/base";
          // Only whether the base file opens is checked; nothing is read from it before f and
          // session go out of scope.
          std::unique_ptr<CInternetFile> f(session.OpenURL(adresse.c_str(), 1, INTERNET_FLAG_TRANSFER_BINARY));
          trouve = f != nullptr;
        } else {
          bool entre = plateforme::ChangerRepertoire(CheminBase);
          if (!entre) {
            CDirectoryDialog choix(Environnement.Texte(" Recherche du répertoire contenant les fichiers de la base...",
                                                       " Buscar el directorio con nombre de la base...",
                                                       " Searching the directory with the database name..."));
            if (choix.DoModal() != IDOK) {
              conf.Fermer();
              NomBase[0] = CheminBase[0] = '\0';
              plateforme::ChangerRepertoire(RepertoireDemarrage);
              return false;
            }
            choix.LireRepertoire(CheminBase);
            if (!DossierTenable(CheminBase)) {
              conf.Fermer();
              NomBase[0] = CheminBase[0] = '\0';
              plateforme::ChangerRepertoire(RepertoireDemarrage);
              return false;
            }
            entre = plateforme::ChangerRepertoire(CheminBase);
          }
          if (entre) {
            // The database's name is its directory's last component.
            std::size_t n2 = std::strlen(CheminBase);
            // One trailing separator is removed so that the last component is the folder's name.
            // Example: "D:\gis\roads\" becomes "D:\gis\roads", and the name becomes "roads".
            if (n2 > 0 && (CheminBase[n2 - 1] == '/' || CheminBase[n2 - 1] == '\\')) CheminBase[--n2] = '\0';
            const char* dernier = std::strrchr(CheminBase, '/');
            const char* dernierInverse = std::strrchr(CheminBase, '\\');
            if (!dernier || (dernierInverse && dernierInverse > dernier)) dernier = dernierInverse;
            CopierTronque(NomBase, sizeof NomBase, dernier ? dernier + 1 : CheminBase);
            SupprimerEspacesFin(NomBase);
            // A path whose last component is empty or only spaces, such as one ending in two
            // separators, gives an empty name, which counts as not found.
            trouve = NomBase[0] != '\0';
          }
          plateforme::ChangerRepertoire(RepertoireDemarrage);
        }
        break;
      }
    }
  }
  plateforme::ChangerRepertoire(RepertoireDemarrage);
  if (!trouve) {
    Message("Base non trouvée ou incomplète !", "Base desconocida o no válida !", "Database not found or incomplete !");
    NomBase[0] = CheminBase[0] = '\0';
    return false;
  }
  return true;
}

// Checks that the chosen view is in the database's fpacc and copies its name to VueExterne.
// Locally, SessionBase::ConvertirFpacc runs on the database first, and the combo is filled on the
// way if it is still empty, with the same flag-0 rule as ChoisirBase. Remotely, the search alone
// runs.
bool CDialogBaseOuvrir::ResoudreVue() {
  VueExterne[0] = '\0';
  const std::string voulue = TexteVueExterne.GetString();
  auto chercher = [this, &voulue](bool ajouter) {
    return [this, &voulue, ajouter](const char* vue, int drapeau) {
      if (ajouter && drapeau == 0) ComboVuesExternes.AddString(vue);
      // The match ignores the flag, so a view not offered in the combo can still be chosen by
      // typing its name.
      if (voulue == vue) {
        CopierTronque(VueExterne, sizeof VueExterne, vue);
        return true;
      }
      return false;
    };
  };
  if (!EstDistanteOk(CheminBase)) {
    if (!SessionBase::ConvertirFpacc(CheminBase, NomBase)) {
      Message("Erreur avec le fichier des accès !", "Error con el archivo de vista externa !",
              "Error with the file of external views !");
      return false;
    }
    const std::string chemin = std::string(CheminBase) + "/fpacc";
    std::FILE* acces = plateforme::OuvrirFichier(chemin.c_str(), "rb");
    if (!acces) {
      Message("Description des vues externes non trouvée !", "Archivo de vistas externas faltando !",
              "File of external views not found !");
      return false;
    }
    // The search stops at the match, so a combo filled here holds only the flag-0 views up to and
    // including the match.
    ParcourirVues(AccesLocal{acces}, chercher(ComboVuesExternes.GetCount() == 0));
    std::fclose(acces);
  } else {
    CInternetSession session;
    const std::string adresse = std::string(CheminBase) + "/fpacc";
    std::unique_ptr<CInternetFile> acces(session.OpenURL(adresse.c_str(), 1, INTERNET_FLAG_TRANSFER_BINARY));
    if (!acces) {
      Message("Description des vues externes non trouvée !", "Archivo de vistas externas faltando !",
              "File of extern views not found !");
      return false;
    }
    ParcourirVues(AccesDistant{acces.get()}, chercher(false));
  }
  if (!VueExterne[0]) {
    Message("Vue externe non trouvée !", "Vista externa desconocida !", "Extern view not found !");
    return false;
  }
  return true;
}

// The fields are checked before any file is read; an empty view text falls back to "tous", the
// dialog's starting value.
void CDialogBaseOuvrir::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (TexteUtilisateur.IsEmpty()) {
    Message("Veuillez indiquer un nom d'utilisateur.", "Por favor indicar un usuario.", "Please enter an user.");
    return;
  }
  if (TexteBase.IsEmpty()) {
    Message("Veuillez indiquer une base de données.", "Por favor indiquar una base de datos.",
            "Please enter a database.");
    return;
  }
  if (TexteVueExterne.IsEmpty()) TexteVueExterne = "tous";
  // The order matters: ResoudreVue reads the CheminBase and NomBase that ResoudreBase sets. Each
  // step shows its own message, and the dialog stays open for another try.
  if (!ResoudreUtilisateur() || !ResoudreBase() || !ResoudreVue()) return;
  EndDialog(IDOK);
}
