#include "platform/FileDialog.h"

#include "platform/FenetreQt.h"
#include "platform/Fichier.h"
#include "platform/MessageBox.h"
#include "platform/PiloteDialogue.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace plateforme {

std::string FiltreQt(const std::string& filtre) {
  std::vector<std::string> morceaux;
  std::string courant;
  for (char c : filtre) {
    if (c == '|') {
      morceaux.push_back(courant);
      courant.clear();
    } else {
      courant += c;
    }
  }
  if (!courant.empty()) morceaux.push_back(courant);
  std::string resultat;
  for (std::size_t i = 0; i + 1 < morceaux.size(); i += 2) {
    std::string description = morceaux[i];
    std::string motifs = morceaux[i + 1];
    if (description.empty() && motifs.empty()) break;
    // The description often shows the patterns already: Qt reads them from
    // the last parentheses, so they are put there once.
    std::size_t p = description.rfind('(');
    if (p != std::string::npos && description.back() == ')') description.erase(p);
    while (!description.empty() && description.back() == ' ') description.pop_back();
    for (char& c : motifs)
      if (c == ';') c = ' ';
    if (!resultat.empty()) resultat += ";;";
    resultat += description + " (" + motifs + ")";
  }
  return resultat;
}

namespace {

// The folder where the user last chose a file in this program.
std::string& DernierRepertoire() {
  static std::string repertoire;
  return repertoire;
}

std::string RepertoireDe(const std::string& chemin) {
  const std::size_t barre = chemin.find_last_of('/');
  if (barre == std::string::npos) return "";
  return barre == 0 ? std::string("/") : chemin.substr(0, barre);
}

// Columns of the detailed file list: name, size, type, date.
constexpr int kColonnesListe = 4;

}  // namespace

std::string RepertoireDepartFichier(const char* initial, const std::string& nomInitial) {
  if (initial && *initial) return initial;
  if (std::string dossier = RepertoireDe(nomInitial); !dossier.empty()) return dossier;
  if (!DernierRepertoire().empty() && ExisteChemin(DernierRepertoire().c_str())) return DernierRepertoire();
  return RepertoireCourant();
}

void RetenirRepertoireChoisi(const std::string& chemin, bool estRepertoire) {
  std::string dossier = estRepertoire ? chemin : RepertoireDe(chemin);
  if (!dossier.empty()) DernierRepertoire() = dossier;
}

}  // namespace plateforme

using namespace plateforme;

CFileDialog::CFileDialog(BOOL ouvrir, LPCTSTR extension, LPCTSTR nom, DWORD drapeaux, LPCTSTR filtre, CWnd* parent)
    : m_bOpenFileDialog(ouvrir) {
  m_pParentWnd = parent;
  m_ofn.Flags = drapeaux | OFN_EXPLORER | OFN_ENABLESIZING;
  m_ofn.lpstrFile = m_fichier;
  m_ofn.nMaxFile = sizeof m_fichier;
  if (extension) {
    m_extension = extension;
    m_ofn.lpstrDefExt = m_extension.c_str();
  }
  if (nom) {
    m_nomInitial = nom;
    std::strncpy(m_fichier, nom, sizeof m_fichier - 1);
  }
  if (filtre) {
    m_filtre = filtre;
    m_filtreZeros = m_filtre;
    for (char& c : m_filtreZeros)
      if (c == '|') c = '\0';
    m_filtreZeros.push_back('\0');
    m_ofn.lpstrFilter = m_filtreZeros.c_str();
  }
}

CFileDialog::~CFileDialog() = default;

namespace {

// The names of a name box's text, as the dialog reads them: the text itself,
// or each name between double quotes when there are any.
QStringList NomsDuTexte(const QString& texte) {
  if (!texte.contains(u'"')) return texte.isEmpty() ? QStringList() : QStringList{texte};
  QStringList noms;
  const QStringList morceaux = texte.split(u'"');
  for (qsizetype i = 1; i < morceaux.size(); i += 2)
    if (!morceaux[i].isEmpty()) noms << morceaux[i];
  return noms;
}

// The dialog's own refusals, which keep it open.
const char* TexteUnSeulNom() {
  return TexteLangue("Un seul fichier peut être choisi ici : tapez un seul nom.",
                     "Aquí sólo se puede elegir un archivo: escriba un solo nombre.",
                     "Only one file can be chosen here: type a single name.");
}
const char* TexteChoixTropLong() {
  return TexteLangue("Les fichiers choisis sont trop nombreux ou leurs noms trop longs.",
                     "Los archivos elegidos son demasiados o sus nombres demasiado largos.",
                     "Too many files chosen, or their names are too long.");
}

// A box the file dialog shows of itself (a file not there, a file to
// replace) while a script types in it: handed to the box recorder when one
// is installed, which records it and answers it as any box; else closed.
void RepondreBoiteQt(QMessageBox* boite) {
  EnregistreurBoites* enregistreur = EnregistreurBoitesActif();
  if (!enregistreur) {
    boite->reject();
    return;
  }
  const QMessageBox::StandardButtons boutons = boite->standardButtons();
  UINT type = MB_OK;
  if ((boutons & QMessageBox::Yes) && (boutons & QMessageBox::No))
    type = (boutons & QMessageBox::Cancel) ? MB_YESNOCANCEL : MB_YESNO;
  else if ((boutons & QMessageBox::Ok) && (boutons & QMessageBox::Cancel))
    type = MB_OKCANCEL;
  switch (boite->icon()) {
    case QMessageBox::Critical: type |= MB_ICONHAND; break;
    case QMessageBox::Question: type |= MB_ICONQUESTION; break;
    case QMessageBox::Warning: type |= MB_ICONEXCLAMATION; break;
    case QMessageBox::Information: type |= MB_ICONASTERISK; break;
    default: break;
  }
  const int reponse = enregistreur->Montrer(DepuisQString(boite->text()).c_str(),
                                            DepuisQString(boite->windowTitle()).c_str(), type);
  const struct {
    QMessageBox::StandardButton qt;
    int reponse;
  } correspondances[] = {{QMessageBox::Ok, IDOK}, {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO},
                         {QMessageBox::Cancel, IDCANCEL}};
  for (const auto& c : correspondances)
    if (c.reponse == reponse)
      if (QAbstractButton* bouton = boite->button(c.qt)) {
        bouton->click();
        return;
      }
  boite->reject();
}

// Qt's file dialog, which takes the names typed in its name box as typed.
// Left to itself it prefers the files its list shows selected: typing selects
// the names the list shows, but a name its filter hides (a PNG under
// "Images BMP (*.bmp)") has no row to select, and was dropped without a word.
class DialogueFichierQt : public QFileDialog {
 public:
  explicit DialogueFichierQt(QWidget* parent) : QFileDialog(parent) {
    // After the dialog's own handling of the typing, which greys Open for a
    // name the list hides (it finds no row for it).
    if (QLineEdit* nom = NomTape())
      connect(nom, &QLineEdit::textChanged, this, [this] { OuvrirSiNomsTapes(); });
  }

  // Whether the files chosen fit the caller's buffer (DoModal sets it).
  std::function<bool(const QStringList&)> choixTient;

  void accept() override {
    QLineEdit* nom = NomTape();
    const QStringList tapes = nom ? NomsDuTexte(nom->text()) : QStringList();
    // A dialog that takes one file takes one name: several typed there are
    // refused before anything (the question before replacing a file) looks
    // at the first alone.
    if (fileMode() != ExistingFiles && tapes.size() > 1) {
      AfxMessageBox(TexteUnSeulNom(), MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    auto* liste = findChild<QListView*>(QStringLiteral("listView"));
    QItemSelectionModel* selection = liste ? liste->selectionModel() : nullptr;
    if (nom && selection) {
      QStringList choisis;
      for (const QModelIndex& index : selection->selectedRows()) choisis << index.data().toString();
      // When every selected file is among the names typed and some name is
      // not, the typing is the choice: with no selection the dialog reads
      // (and checks) the names typed. A selection the text does not name (a
      // folder clicked after a name was typed) is left to the dialog.
      const bool selectionTapee =
          !choisis.isEmpty() && std::all_of(choisis.begin(), choisis.end(), [&](const QString& c) { return tapes.contains(c); });
      const bool autreNom =
          std::any_of(tapes.begin(), tapes.end(), [&](const QString& t) { return !choisis.contains(t); });
      if (selectionTapee && autreNom) selection->clearSelection();
    }
    QFileDialog::accept();
  }

  // The dialog's own checks passed (the files are there, a file to replace
  // was confirmed): a choice the caller's buffer cannot hold is refused with
  // a word, and the dialog stays open.
  void done(int resultat) override {
    if (resultat == Accepted && choixTient && !choixTient(selectedFiles())) {
      AfxMessageBox(TexteChoixTropLong(), MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    QFileDialog::done(resultat);
  }

  // Open stays available when a name is typed, whether the list shows it or
  // not: a name the filter hides is taken, and the dialog says which name
  // is not there rather than leaving Open greyed without a word.
  void OuvrirSiNomsTapes() {
    if (fileMode() != ExistingFile && fileMode() != ExistingFiles) return;
    QPushButton* ouvrir = BoutonAccepter();
    QLineEdit* nom = NomTape();
    if (!ouvrir || !nom || ouvrir->isEnabled()) return;
    if (!NomsDuTexte(nom->text()).isEmpty()) ouvrir->setEnabled(true);
  }

  // For a script: once the folder is listed (so that the typing selects what
  // it shows, as a user's does), types `texte` in the name box and presses
  // Open. A box the dialog shows of itself (a name not there, a file to
  // replace) goes to the box recorder (RepondreBoiteQt); the dialog's own
  // refusals are message boxes already. A dialog still open after that is
  // cancelled.
  void TaperPuisOuvrir(const QString& texte) {
    auto fait = std::make_shared<bool>(false);
    auto taper = [this, texte, fait] {
      if (*fait) return;
      *fait = true;
      if (QLineEdit* nom = NomTape()) nom->setText(texte);
      QTimer::singleShot(0, this, [] {
        if (auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) RepondreBoiteQt(boite);
      });
      if (QPushButton* ouvrir = BoutonAccepter()) ouvrir->click();
      if (isVisible()) reject();
    };
    if (auto* modele = findChild<QFileSystemModel*>())
      connect(modele, &QFileSystemModel::directoryLoaded, this, [this, taper](const QString& dossier) {
        if (QDir(dossier) == directory()) QTimer::singleShot(0, this, taper);
      });
    QTimer::singleShot(kAttenteListe, this, taper);
  }

 private:
  QLineEdit* NomTape() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }
  QPushButton* BoutonAccepter() const {
    auto* boutons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    return boutons ? boutons->button(acceptMode() == AcceptOpen ? QDialogButtonBox::Open : QDialogButtonBox::Save)
                   : nullptr;
  }
  static constexpr int kAttenteListe = 3000;  // ms, for a folder that never says it is listed
};

// "folder/name" -> "folder" and "name"; the root keeps its "/".
void SeparerDossier(const std::string& chemin, std::string& dossier, std::string& nom) {
  const std::size_t barre = chemin.find_last_of('/');
  if (barre == std::string::npos) {
    dossier.clear();
    nom = chemin;
  } else {
    dossier = chemin.substr(0, barre == 0 ? 1 : barre);
    nom = chemin.substr(barre + 1);
  }
}

// Whether `chemin` lies in `dossier` (below it, at any depth).
bool EstDans(const std::string& chemin, const std::string& dossier) {
  if (dossier == "/") return chemin.size() > 1 && chemin[0] == '/';
  return chemin.size() > dossier.size() + 1 && chemin.compare(0, dossier.size(), dossier) == 0 &&
         chemin[dossier.size()] == '/';
}

// What the caller's buffer receives for the paths chosen.
struct ContenuChoix {
  std::string octets;         // the whole, its final NULs included; empty: cannot be written
  std::size_t requis = 0;     // characters it needs at least
  std::size_t debutNom = 0;   // offset of the (first) file name
  std::size_t extension = 0;  // offset after the dot of one path's extension, 0 none
};

// One path: itself, with a second NUL where it fits so that a multiple-
// selection buffer ends as a list of one. Several: the folder they all lie
// in, then each path from there (a name, or "sub/name" for a file in a
// folder below it), each ended by a NUL, then a NUL. The folder is the
// deepest one common to all, so that names typed in different folders are
// each taken whole.
ContenuChoix Contenu(const std::vector<std::string>& chemins) {
  ContenuChoix c;
  if (chemins.empty()) return c;
  if (chemins.size() == 1) {
    const std::string& p = chemins.front();
    if (p.empty()) return c;
    c.octets = p + '\0' + '\0';
    c.requis = p.size() + 1;
    const std::size_t barre = p.find_last_of("/\\");
    c.debutNom = barre == std::string::npos ? 0 : barre + 1;
    const std::size_t point = p.find_last_of('.');
    c.extension = (point != std::string::npos && point >= c.debutNom) ? point + 1 : 0;
    return c;
  }
  std::string dossier, nom;
  SeparerDossier(chemins.front(), dossier, nom);
  for (const std::string& chemin : chemins) {
    while (!dossier.empty() && !EstDans(chemin, dossier)) {
      if (dossier == "/") {
        dossier.clear();
      } else {
        std::string parent;
        SeparerDossier(dossier, parent, nom);
        dossier = parent;
      }
    }
  }
  if (dossier.empty()) return c;
  c.octets = dossier + '\0';
  c.debutNom = c.octets.size();
  const std::size_t saut = dossier == "/" ? 1 : dossier.size() + 1;
  for (const std::string& chemin : chemins) {
    nom = chemin.substr(saut);
    if (nom.empty() || nom.back() == '/') return ContenuChoix{};
    c.octets += nom + '\0';
  }
  c.octets += '\0';
  c.requis = c.octets.size();
  return c;
}

// A name the dialog gives, as the program holds names: from the file
// system's own bytes, a name the code page cannot hold marked as such, never
// taken for another (Fichier.h).
std::string CheminChoisi(const QString& fichier) { return CheminProgramme(QFile::encodeName(fichier).toStdString()); }

std::vector<std::string> Chemins(const QStringList& fichiers) {
  std::vector<std::string> chemins;
  for (const QString& fichier : fichiers) chemins.push_back(CheminChoisi(fichier));
  return chemins;
}

// The name with the default extension when it has none, as the dialog gives
// it: "Carte" -> "Carte.car"; "Carte.v2" keeps its own.
void AjouterExtensionParDefaut(std::string& chemin, const char* extension) {
  if (!extension) return;
  while (*extension == '.') ++extension;
  if (!*extension) return;
  const std::size_t barre = chemin.find_last_of('/');
  if (chemin.find('.', barre == std::string::npos ? 0 : barre) == std::string::npos)
    chemin += std::string(".") + extension;
}

}  // namespace

bool CFileDialog::Tient(const std::vector<std::string>& chemins) const {
  const ContenuChoix c = Contenu(chemins);
  return !c.octets.empty() && m_ofn.lpstrFile && c.requis <= m_ofn.nMaxFile;
}

bool CFileDialog::Resultat(const std::vector<std::string>& chemins) {
  char* tampon = m_ofn.lpstrFile;
  const std::size_t taille = tampon ? m_ofn.nMaxFile : 0;
  m_ofn.nFileOffset = 0;
  m_ofn.nFileExtension = 0;
  const ContenuChoix c = Contenu(chemins);
  if (c.octets.empty() || c.requis > taille) {
    if (taille > 0) tampon[0] = '\0';
    if (taille > 1) tampon[1] = '\0';
    return false;
  }
  std::memcpy(tampon, c.octets.data(), std::min(c.octets.size(), taille));
  m_ofn.nFileOffset = static_cast<WORD>(c.debutNom);
  m_ofn.nFileExtension = static_cast<WORD>(c.extension);
  return true;
}

INT_PTR CFileDialog::DoModal() {
  bool repertoire = (m_ofn.Flags & OFN_ENABLETEMPLATE) && !(m_ofn.Flags & OFN_EXPLORER);
  const bool plusieurs = m_bOpenFileDialog && (m_ofn.Flags & OFN_ALLOWMULTISELECT) && !repertoire;
  // The file name the dialog starts with (the program may have written it).
  std::string nomInitial = m_ofn.lpstrFile ? std::string(m_ofn.lpstrFile, strnlen(m_ofn.lpstrFile, m_ofn.nMaxFile)) : "";
  // With no folder of its own, the dialog starts where the user last chose
  // a file, else in the current folder (never elsewhere by chance).
  const std::string depart = RepertoireDepartFichier(m_ofn.lpstrInitialDir, nomInitial);
  std::vector<std::string> choisis;
  // Names a script typed in the name box: the dialog itself reads them.
  std::string nomsTapes;
  if (PiloteModal* pilote = PiloteModalActif()) {
    if (repertoire) {
      std::string dossier = pilote->Repertoire(m_ofn.lpstrTitle ? m_ofn.lpstrTitle : "");
      if (!dossier.empty()) choisis.push_back(dossier);
    } else {
      DialogueFichierMontre d;
      d.ouvrir = m_bOpenFileDialog;
      d.titre = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : "";
      d.filtre = m_filtre;
      d.extension = m_ofn.lpstrDefExt ? m_ofn.lpstrDefExt : "";
      d.nomInitial = nomInitial;
      d.repertoireInitial = m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : "";
      d.repertoireDepart = depart;
      d.drapeaux = m_ofn.Flags;
      choisis = pilote->Fichier(d, nomsTapes);
      if (choisis.size() > 1 && !plusieurs) choisis.clear();
    }
    if (choisis.empty() && nomsTapes.empty()) return IDCANCEL;
    if (nomsTapes.empty()) {
      if (repertoire) {
        std::string& choisi = choisis.front();
        RetenirRepertoireChoisi(choisi, true);
        while (choisi.size() > 1 && choisi.back() == '/') choisi.pop_back();
        choisi += '/';
        choisi += nomInitial.empty() ? std::string("rien") : nomInitial;
      } else {
        // As the dialog does, a name typed without extension gets the default one.
        for (std::string& choisi : choisis) AjouterExtensionParDefaut(choisi, m_ofn.lpstrDefExt);
      }
      if (!Resultat(choisis)) return IDCANCEL;
      if (!repertoire) RetenirRepertoireChoisi(choisis.front(), false);
      return IDOK;
    }
  }

  QWidget* parent = ParentPourFenetre(m_pParentWnd);
  if (repertoire) {
    QString titre = VersQString(m_ofn.lpstrTitle ? m_ofn.lpstrTitle : TexteLangue("Choix du répertoire", "Elección del directorio", "Directory"));
    QString dossier = QFileDialog::getExistingDirectory(parent, titre, VersQString(depart));
    if (dossier.isEmpty()) return IDCANCEL;
    std::string choisi = CheminChoisi(dossier);
    while (choisi.size() > 1 && choisi.back() == '/') choisi.pop_back();
    RetenirRepertoireChoisi(choisi, true);
    choisi += "/" + (nomInitial.empty() ? std::string("rien") : nomInitial);
    return Resultat({choisi}) ? IDOK : IDCANCEL;
  }
  DialogueFichierQt dialogue(parent);
  dialogue.setAcceptMode(m_bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialogue.setFileMode(plusieurs ? QFileDialog::ExistingFiles
                       : m_bOpenFileDialog && (m_ofn.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                                : QFileDialog::AnyFile);
  if (!(m_ofn.Flags & OFN_OVERWRITEPROMPT)) dialogue.setOption(QFileDialog::DontConfirmOverwrite);
  QString titre = m_ofn.lpstrTitle ? VersQString(m_ofn.lpstrTitle)
                                   : VersQString(m_bOpenFileDialog ? TexteLangue("Ouvrir", "Abrir", "Open")
                                                                   : TexteLangue("Enregistrer sous", "Guardar como", "Save As"));
  dialogue.setWindowTitle(titre);
  if (!m_filtre.empty()) {
    QStringList filtres = VersQString(FiltreQt(m_filtre)).split(";;");
    dialogue.setNameFilters(filtres);
    int index = static_cast<int>(m_ofn.nFilterIndex) - 1;
    if (index >= 0 && index < filtres.size()) dialogue.selectNameFilter(filtres[index]);
  }
  if (m_ofn.lpstrDefExt && *m_ofn.lpstrDefExt) dialogue.setDefaultSuffix(VersQString(m_ofn.lpstrDefExt));
  dialogue.setDirectory(VersQString(depart));
  if (!nomInitial.empty()) dialogue.selectFile(VersQString(nomInitial));
  // The size, type and date columns of the detailed list as wide as their
  // texts (a date is otherwise cut in its middle).
  if (auto* liste = dialogue.findChild<QTreeView*>()) {
    for (int colonne = 1; colonne < kColonnesListe; ++colonne)
      liste->header()->setSectionResizeMode(colonne, QHeaderView::ResizeToContents);
  }
  dialogue.choixTient = [this](const QStringList& fichiers) { return Tient(Chemins(fichiers)); };
  if (!nomsTapes.empty()) dialogue.TaperPuisOuvrir(VersQString(nomsTapes));
  if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return IDCANCEL;
  choisis = Chemins(dialogue.selectedFiles());
  if (!m_filtre.empty()) {
    int index = static_cast<int>(dialogue.nameFilters().indexOf(dialogue.selectedNameFilter()));
    m_ofn.nFilterIndex = static_cast<DWORD>(index < 0 ? 1 : index + 1);
  }
  if (!Resultat(choisis)) return IDCANCEL;
  RetenirRepertoireChoisi(choisis.front(), false);
  return IDOK;
}

namespace {

const char* TexteOuVide(const char* p) { return p ? p : ""; }

}  // namespace

CString CFileDialog::GetPathName() const { return CString(TexteOuVide(m_ofn.lpstrFile)); }

CString CFileDialog::GetFileName() const {
  if (!m_ofn.lpstrFile) return CString();
  return CString(m_ofn.lpstrFile + m_ofn.nFileOffset);
}

CString CFileDialog::GetFileExt() const {
  if (!m_ofn.lpstrFile || !m_ofn.nFileExtension) return CString();
  return CString(m_ofn.lpstrFile + m_ofn.nFileExtension);
}

CString CFileDialog::GetFileTitle() const {
  if (!m_ofn.lpstrFile) return CString();
  std::string nom = m_ofn.lpstrFile + m_ofn.nFileOffset;
  if (m_ofn.nFileExtension && m_ofn.nFileExtension > m_ofn.nFileOffset)
    nom.resize(static_cast<std::size_t>(m_ofn.nFileExtension - m_ofn.nFileOffset - 1));
  return CString(nom);
}

CString CFileDialog::GetFolderPath() const {
  std::string p = TexteOuVide(m_ofn.lpstrFile);
  return CString(p.substr(0, m_ofn.nFileOffset > 0 ? m_ofn.nFileOffset - 1u : 0u));
}

POSITION CFileDialog::GetStartPosition() const {
  return m_ofn.lpstrFile && m_ofn.nMaxFile > 0 && m_ofn.lpstrFile[0] ? reinterpret_cast<POSITION>(m_ofn.lpstrFile)
                                                                     : nullptr;
}

CString CFileDialog::GetNextPathName(POSITION& pos) const {
  const char* debut = m_ofn.lpstrFile;
  const std::size_t taille = debut ? m_ofn.nMaxFile : 0;
  const char* p = reinterpret_cast<const char*>(pos);
  pos = nullptr;
  if (!p || !debut || p < debut || p >= debut + taille) return CString();
  // Every text read stays inside the buffer, ended or not.
  auto longueur = [&](std::size_t i) { return strnlen(debut + i, taille - i); };
  const std::size_t longueurDossier = longueur(0);
  std::size_t i = static_cast<std::size_t>(p - debut);
  if (i == 0) {
    // A path alone (one file chosen, or no multiple selection): itself.
    i = longueurDossier + 1;
    if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT) || i >= taille || debut[i] == '\0')
      return CString(std::string(debut, longueurDossier));
  }
  const std::size_t n = longueur(i);
  const std::size_t apres = i + n + 1;
  if (apres < taille && debut[apres] != '\0') pos = reinterpret_cast<POSITION>(const_cast<char*>(debut + apres));
  std::string chemin(debut, longueurDossier);
  if (chemin.empty() || chemin.back() != '/') chemin += '/';
  chemin.append(debut + i, n);
  return CString(chemin);
}
