#include "document/RemplacementFichiers.h"

#include "commun/EcritureRemplacement.h"
#include "commun/EnvironnementAffichage.h"
#include "document/FichiersDocumentOutils.h"
#include "platform/Fichier.h"
#include "platform/SommeFichier.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace fichiers {

namespace {

constexpr char SuffixeAncien[] = ".vold";
constexpr char SuffixeJournal[] = ".vsav";
const std::string SuffixeAncienProvisoire = std::string(SuffixeAncien) + SuffixeProvisoire;  // a copy being made
// The first line of a journal, and those of the journals of earlier
// versions: one that named the files away from it from the root of the file
// system and listed what its save found, one whose marks held no sums. The
// lines of a file with a previous version and of one without; those of
// something a save of the earlier version found at a name it used, and of
// the journal it found at its own; a mark that is not there.
constexpr std::string_view EnteteJournal = "vantrel-journal 4";
constexpr std::string_view EnteteJournalTrouves = "vantrel-journal 3";
constexpr std::string_view EnteteJournalSansSommes = "vantrel-journal 2";
constexpr char MarqueAncien = 'A';
constexpr char MarqueNouveau = 'N';
constexpr char MarqueTrouve = 'R';
constexpr char MarqueJournalPrecedent = 'J';
constexpr std::string_view SansEmpreinte = "-";
// The longest line a journal holds: a path the system takes, and marks.
constexpr std::size_t LigneJournalMax = 8192;
// The names a save takes for a file of its own beside something another
// save left: "<file>.2.vtmp" to "<file>.9.vtmp".
constexpr int NomsDeRechange = 9;

using plateforme::InfosNom;
using plateforme::NatureNom;
using Entree = RemplacementFichiers::Entree;
using EtatJournal = RemplacementFichiers::EtatJournal;
using Examen = RemplacementFichiers::Examen;
using Trouve = RemplacementFichiers::Trouve;

InfosNom Infos(const std::string& chemin) { return plateforme::DecrireNom(chemin.c_str()); }

bool EstFichier(const std::string& chemin) {
  return plateforme::ExisteChemin(chemin.c_str()) && !plateforme::EstRepertoire(chemin.c_str());
}

unsigned CetUtilisateur() { return static_cast<unsigned>(geteuid()); }

// The folder of a path, with its final "/" ("" for a bare name).
std::string DossierDe(const std::string& chemin) {
  const std::size_t p = chemin.rfind('/');
  return p == std::string::npos ? std::string() : chemin.substr(0, p + 1);
}

// The name of a path without its folder.
std::string NomDe(const std::string& chemin) { return chemin.substr(DossierDe(chemin).size()); }

std::string Cible(const std::string& chemin) { return plateforme::CheminCible(chemin.c_str()); }

// Whether something lies at `chemin`.
bool Pris(const std::string& chemin) { return Infos(chemin).nature != NatureNom::Absent; }

// Whether `chemin` is a regular file this user may take away: the user's
// own, or one the folder lets the user replace.
bool Amovible(const std::string& chemin) {
  const InfosNom n = Infos(chemin);
  return n.Regulier() && (n.nature == NatureNom::FichierPropre ||
                          plateforme::PouvaitRemplacer(CetUtilisateur(), n.proprietaire, chemin.c_str()));
}

// The extension of a set's file: from its name's last dot.
std::string ExtensionDe(const std::string& chemin) {
  const std::size_t point = chemin.rfind('.'), barre = chemin.rfind('/');
  return point == std::string::npos || (barre != std::string::npos && point < barre) ? std::string()
                                                                                      : chemin.substr(point);
}

// The marks of the regular file described by `n`, whose bytes sum to
// `somme`. Its number is kept only where its file system keeps numbers
// (`numeros`).
Empreinte Marques(const InfosNom& n, std::uint64_t somme, bool numeros) {
  Empreinte e;
  e.avecSomme = true;
  e.somme = somme;
  e.numero = numeros ? n.numero : 0;
  e.taille = n.taille;
  e.modification = n.modification;
  e.modificationNs = n.modificationNs;
  return e;
}

// The marks of the regular file at `chemin`, its sum read; absent (taille
// -1) where it is none or cannot be read.
Empreinte Marquer(const std::string& chemin, bool numeros) {
  const InfosNom n = Infos(chemin);
  std::uint64_t somme;
  if (!n.Regulier() || !plateforme::SommeFichier(chemin.c_str(), somme)) return Empreinte();
  return Marques(n, somme, numeros);
}

// The marks of the temporary at `chemin` as its writing sent it out
// (`ecrits`), where the name still holds that very file at that size: its
// bytes need not be read back. Otherwise (the file was also written
// otherwise, or replaced since) its sum is read.
Empreinte MarquerEcrit(const std::string& chemin, const OctetsEcrits& ecrits, bool numeros) {
  const InfosNom n = Infos(chemin);
  return ecrits.Decrivent(n) ? Marques(n, ecrits.somme, numeros) : Marquer(chemin, numeros);
}

// The marks of the previous version at `cible`: those of the file the
// last save of the set put there (`poses`), where it is still that very
// file, unchanged since by its size, last write and last change (which no
// program sets back, on a file system where every change shows there): its
// bytes are those that save wrote and summed. Otherwise its sum is read.
Empreinte MarquerPrecedent(const std::string& cible, const FichiersPoses* poses, bool numeros) {
  const InfosNom n = Infos(cible);
  if (poses && n.Regulier())
    for (const FichierPose& p : *poses)
      if (p.cible == cible && n.Inchange(p.etat) && plateforme::ChangementsVisibles(cible.c_str()))
        return Marques(n, p.somme, numeros);
  return Marquer(cible, numeros);
}

// The marks of a second name of the file marked `fichier`: its own number
// and time, the sum of the bytes it shares.
Empreinte MarquerSecondNom(const std::string& chemin, const Empreinte& fichier, bool numeros) {
  const InfosNom n = Infos(chemin);
  if (!n.Regulier()) return Empreinte();
  return Marques(n, fichier.somme, numeros);
}

// Forces the names of each folder of `chemins` onto the disk, each folder once.
bool ForcerDossiers(const std::vector<std::string>& chemins) {
  std::vector<std::string> faits;
  bool ok = true;
  for (const std::string& c : chemins) {
    const std::string dossier = DossierDe(c);
    if (std::find(faits.begin(), faits.end(), dossier) != faits.end()) continue;
    faits.push_back(dossier);
    ok = plateforme::ForcerDossierSurDisque(c.c_str()) && ok;
  }
  return ok;
}

// The mode of a save's journal of the group `groupe`: for its group and the
// others, the read and write bits every file of the set has once saved
// (those of its temporary, given the mode of the file it replaces before
// the journal), so that nobody reads in the journal the sum of a file that
// user may not read; a file of another group gives the journal's group no
// more than the others; its owner, who saves them, reads and writes it.
unsigned ModeJournal(const std::vector<Entree>& entrees, unsigned groupe) {
  unsigned mode = 0066;
  for (const Entree& e : entrees) {
    const InfosNom f = Infos(e.provisoire);
    mode &= f.groupe == groupe ? f.mode : (f.mode & ~070u) | ((f.mode & 07u) << 3);
  }
  return 0600 | mode;
}

std::vector<std::string> Cibles(const std::vector<Entree>& entrees) {
  std::vector<std::string> cibles;
  for (const Entree& e : entrees) cibles.push_back(e.cible);
  return cibles;
}

// ---- The journal's text ----

std::string TexteEmpreinte(const Empreinte& e) {
  if (!e.Presente()) return std::string(SansEmpreinte);
  return std::to_string(e.numero) + ':' + std::to_string(e.taille) + ':' + std::to_string(e.modification) + ':' +
         std::to_string(e.modificationNs) + ':' + std::to_string(e.somme);
}

// The folder `dossier` (with its final "/", "" for the current one) from
// the root of the file system, every link and ".." resolved; empty where it
// cannot be resolved.
std::string DossierReel(const std::string& dossier) {
  const std::string reel = plateforme::CheminReel(dossier.empty() ? "." : dossier.c_str());
  if (reel.empty() || reel[0] != '/') return std::string();
  return reel.ends_with('/') ? reel : reel + '/';
}

// A path as a journal beside `journal` names it: its bare name beside the
// journal, otherwise from the journal's own folder ("../store/d.arc"), so
// that it depends neither on the folder the program was started in nor on
// where the folder that holds the whole set lies: a folder moved whole
// keeps its journal true. From the root only where a folder cannot be
// resolved.
std::string NomDansJournal(const std::string& chemin, const std::string& journal) {
  const std::string dossier = DossierDe(chemin);
  if (dossier == DossierDe(journal)) return NomDe(chemin);
  const std::string depuis = DossierReel(DossierDe(journal)), vers = DossierReel(dossier);
  if (depuis.empty() || vers.empty()) {
    if (!dossier.empty() && dossier[0] == '/') return chemin;
    return plateforme::RepertoireCourant() + "/" + chemin;
  }
  // Up from the journal's folder to the folder both lie in, then down.
  std::size_t commun = 0;
  for (std::size_t i = 0; i < std::min(depuis.size(), vers.size()) && depuis[i] == vers[i]; ++i)
    if (depuis[i] == '/') commun = i + 1;
  std::string relatif;
  for (std::size_t i = commun; i < depuis.size(); ++i)
    if (depuis[i] == '/') relatif += "../";
  return relatif + vers.substr(commun) + NomDe(chemin);
}

// One number of a mark, up to `fin` or the end; false unless it is all digits.
template <class T>
bool LireNombre(std::string_view& texte, T& v, char fin) {
  const std::size_t n = fin ? texte.find(fin) : texte.size();
  if (n == std::string_view::npos || n == 0 || texte[0] < '0' || texte[0] > '9') return false;
  const auto r = std::from_chars(texte.data(), texte.data() + n, v);
  if (r.ec != std::errc() || r.ptr != texte.data() + n) return false;
  texte.remove_prefix(fin ? n + 1 : n);
  return true;
}

// A mark as written, with its sum where the journal's form has them.
bool LireEmpreinte(std::string_view texte, Empreinte& e, bool sommes) {
  e = Empreinte();
  if (texte == SansEmpreinte) return true;
  e.avecSomme = sommes;
  return LireNombre(texte, e.numero, ':') && LireNombre(texte, e.taille, ':') &&
         LireNombre(texte, e.modification, ':') &&
         (sommes ? LireNombre(texte, e.modificationNs, ':') && LireNombre(texte, e.somme, '\0')
                 : LireNombre(texte, e.modificationNs, '\0')) &&
         texte.empty();
}

// The next field of a line, up to a space; false where there is none.
bool Champ(std::string_view& ligne, std::string_view& champ) {
  const std::size_t n = ligne.find(' ');
  if (n == std::string_view::npos || n == 0) return false;
  champ = ligne.substr(0, n);
  ligne.remove_prefix(n + 1);
  return true;
}

// How a journal's lines ended.
enum class Lecture { Entier, Coupe, Invalide };

// The lines of the journal `f`, each without its line end; Coupe when the
// last one has none (cut by a power cut), Invalide when there are more than
// `maximum` or one is longer than any a save writes, or the file cannot be
// read. Nothing past that is read, whatever the file's size.
Lecture LireLignes(std::FILE* f, std::size_t maximum, std::vector<std::string>& lignes) {
  std::string ligne;
  int c;
  while ((c = std::fgetc(f)) != EOF) {
    if (c != '\n') {
      if (ligne.size() >= LigneJournalMax || lignes.size() >= maximum) return Lecture::Invalide;
      ligne += static_cast<char>(c);
      continue;
    }
    if (lignes.size() >= maximum) return Lecture::Invalide;
    lignes.push_back(std::move(ligne));
    ligne.clear();
  }
  if (std::ferror(f)) return Lecture::Invalide;
  if (ligne.empty()) return Lecture::Entier;
  lignes.push_back(std::move(ligne));
  return Lecture::Coupe;
}

bool DuLot(const std::string& extension, std::initializer_list<const char*> extensions) {
  return std::any_of(extensions.begin(), extensions.end(), [&](const char* e) { return extension == e; });
}

// Whether `nom` is a bare name a save gives to a file of its own beside the
// file `fichier`: "<fichier><suffixe>" or "<fichier>.<n><suffixe>".
bool NomDeLaSauvegarde(std::string_view nom, const std::string& fichier, const char* suffixe) {
  if (!nom.starts_with(fichier) || !nom.ends_with(suffixe)) return false;
  const std::string_view milieu = nom.substr(fichier.size(), nom.size() - fichier.size() - std::strlen(suffixe));
  return milieu.empty() || (milieu.size() == 2 && milieu[0] == '.' && milieu[1] >= '2' && milieu[1] <= '9');
}

// The forms of the journals with marks, by their first line.
enum class FormeMarquee { SansSommes, Trouves, Relative };

// A journal with marks: its file lines into `x.entrees`. The earlier
// version's lines of what its save found are not acted on (they named
// files by paths a journal is not trusted with); the journal it found at
// its own journal's name lies at that one's second name, and comes back in
// its place where that save is undone.
EtatJournal LireJournalMarque(const std::vector<std::string>& lignes, bool coupe, FormeMarquee forme,
                              const std::string& journal, std::initializer_list<const char*> extensions, Examen& x) {
  const bool sommes = forme != FormeMarquee::SansSommes;
  const std::string dossier = DossierDe(journal);
  // Beside the journal or from its folder; the earlier versions named the
  // files away from it from the root.
  const auto chemin = [&](std::string_view nom) {
    const bool depuisJournal =
        forme == FormeMarquee::Relative ? !nom.starts_with('/') : nom.find('/') == std::string_view::npos;
    return depuisJournal ? dossier + std::string(nom) : std::string(nom);
  };
  for (std::size_t i = 1; i < lignes.size(); ++i) {
    // A last line cut short says nothing.
    if (coupe && i + 1 == lignes.size()) break;
    std::string_view ligne = lignes[i], marque;
    if (!Champ(ligne, marque) || marque.size() != 1) return EtatJournal::Invalide;
    if (forme == FormeMarquee::Trouves && (marque[0] == MarqueTrouve || marque[0] == MarqueJournalPrecedent)) {
      std::string_view empreinte;
      Trouve t;
      if (!Champ(ligne, empreinte) || ligne.empty() || !LireEmpreinte(empreinte, t.empreinte, true) ||
          !t.empreinte.Presente())
        return EtatJournal::Invalide;
      t.chemin = chemin(ligne);
      if (marque[0] == MarqueJournalPrecedent) {
        if (!x.journalPrecedent.chemin.empty() || t.chemin != journal + SuffixeAncien) return EtatJournal::Invalide;
        x.journalPrecedent = std::move(t);
      }
      continue;
    }
    std::string_view extension, nouveau, ancien, garde, provisoire, nomGarde;
    if ((marque[0] != MarqueAncien && marque[0] != MarqueNouveau) || !Champ(ligne, extension) ||
        !Champ(ligne, nouveau) || !Champ(ligne, ancien) || !Champ(ligne, garde) ||
        (sommes && (!Champ(ligne, provisoire) || !Champ(ligne, nomGarde))) || ligne.empty())
      return EtatJournal::Invalide;
    Entree e;
    e.extension = std::string(extension);
    e.precedent = marque[0] == MarqueAncien;
    e.cible = chemin(ligne);
    const std::string fichier = NomDe(e.cible);
    // As a save writes it: each file of the set once, at a name with its
    // extension; the file made marked, and the previous and kept ones
    // where there was a previous version only; its own names beside it.
    if (!DuLot(e.extension, extensions) || !e.cible.ends_with(e.extension) ||
        std::any_of(x.entrees.begin(), x.entrees.end(), [&](const Entree& y) { return y.extension == e.extension; }))
      return EtatJournal::Invalide;
    if (!LireEmpreinte(nouveau, e.nouveau, sommes) || !LireEmpreinte(ancien, e.ancien, sommes) ||
        !LireEmpreinte(garde, e.garde, sommes) || !e.nouveau.Presente() || e.ancien.Presente() != e.precedent ||
        e.garde.Presente() != e.precedent)
      return EtatJournal::Invalide;
    if (sommes) {
      if (!NomDeLaSauvegarde(provisoire, fichier, SuffixeProvisoire) ||
          (e.precedent ? !NomDeLaSauvegarde(nomGarde, fichier, SuffixeAncien) : nomGarde != SansEmpreinte))
        return EtatJournal::Invalide;
      e.provisoire = DossierDe(e.cible) + std::string(provisoire);
      e.nomGarde = e.precedent ? DossierDe(e.cible) + std::string(nomGarde) : e.cible + SuffixeAncien;
    } else {
      e.provisoire = e.cible + SuffixeProvisoire;
      e.nomGarde = e.cible + SuffixeAncien;
    }
    x.entrees.push_back(std::move(e));
  }
  return coupe || x.entrees.empty() ? EtatJournal::Coupe : EtatJournal::Interrompu;
}

// Whether the file at `chemin` is one a save of `auteur` made with the
// marks `e`: that user's own (the same bytes copied there by anyone else
// are not that save's work, and a file that user does not own is one the
// save could not keep in hand).
bool FaitPar(const Empreinte& e, const std::string& chemin, unsigned auteur) {
  return Infos(chemin).proprietaire == auteur && e.Correspond(chemin);
}

// Where each file of a set is: what lies at its place is the file the save
// of `auteur` made, the version before (or nothing, where there was none),
// nothing where there was a version before, or anything else; and whether
// the version it kept lies beside it.
void Classer(Entree& e, unsigned auteur) {
  e.gardeLa = e.precedent && e.garde.Correspond(e.nomGarde);
  using Etat = Entree::Etat;
  // The very file first, holding the bytes marked: a new version that
  // holds the bytes of the previous one is told from it by its number where
  // the file system keeps them.
  if (e.nouveau.MemeFichier(e.cible) && FaitPar(e.nouveau, e.cible, auteur))
    e.etat = Etat::Nouveau;
  else if (e.precedent && (e.ancien.MemeFichier(e.cible) || e.garde.MemeFichier(e.cible)))
    e.etat = Etat::Precedent;
  else if (FaitPar(e.nouveau, e.cible, auteur))
    e.etat = Etat::Nouveau;
  else if (Infos(e.cible).nature == NatureNom::Absent)
    e.etat = e.precedent ? Etat::Manquant : Etat::Precedent;
  else if (e.precedent && (e.ancien.Correspond(e.cible) || e.garde.Correspond(e.cible)))
    e.etat = Etat::Precedent;
  else
    e.etat = Etat::Autre;
}

// ---- Journals of the earlier form, without marks ----
//
// Their lines name the files of the set, relative to the journal's folder,
// "A" where there was a previous version. What lies at the names tells
// where the save stopped, under one rule: a file there is taken for the
// save's work only where whoever put it there could have replaced the
// document's files anyway (the save's author, or anyone where the folder
// lets them: PouvaitRemplacer). The temporaries were all on the disk
// before the journal: with none left, nor the mark of an undo begun, every
// file had reached its name. Otherwise every version kept goes back.

// What lies at a name as the work of a save of `auteur`.
enum class Travail { Non, Oui, Douteux };

// A temporary or the mark of an undo: a regular file of a user who could
// have replaced that user's files, with one name (with other names,
// nothing tells it from a second name put in its place).
Travail TravailA(const std::string& chemin, unsigned auteur) {
  const InfosNom n = Infos(chemin);
  if (!n.Regulier() || !plateforme::PouvaitRemplacer(n.proprietaire, auteur, chemin.c_str())) return Travail::Non;
  return n.noms == 1 ? Travail::Oui : Travail::Douteux;
}

// Whether a leftover of a save of `auteur` at `chemin` may go: a regular
// file that user could have taken away there (the user's own, or one the
// folder lets that user replace), or a second name of such a file (only
// the name goes).
bool Supprimable(const std::string& chemin, unsigned auteur) {
  const InfosNom n = Infos(chemin);
  return n.Regulier() && plateforme::PouvaitRemplacer(auteur, n.proprietaire, chemin.c_str());
}

void SupprimerReste(const std::string& chemin, unsigned auteur) {
  if (Supprimable(chemin, auteur)) plateforme::SupprimerFichier(chemin.c_str());
}

// The second name beside `cible` as the previous version a save of
// `auteur` kept: a regular file of a user whose file `auteur` could have
// replaced there, with one name or the file `cible` still is. Its owner
// must also have been able to replace that user's files there (or be that
// user): nothing in the journal tells a kept version from a file another
// user put at its name, which would otherwise go back over the document.
Travail Ancien(const std::string& cible, unsigned auteur) {
  const std::string ancien = cible + SuffixeAncien;
  const InfosNom n = Infos(ancien);
  if (!n.Regulier() || !plateforme::PouvaitRemplacer(auteur, n.proprietaire, ancien.c_str()) ||
      (n.proprietaire != auteur && !plateforme::PouvaitRemplacer(n.proprietaire, auteur, ancien.c_str())))
    return Travail::Non;
  return n.noms == 1 || n.MemeFichier(Infos(cible)) ? Travail::Oui : Travail::Douteux;
}

// The mark an undo of the earlier form leaves until it is done: the
// journal's own temporary.
std::string MarqueAnnulation(const std::string& journal) { return journal + SuffixeProvisoire; }

// Whether the save (or an undo of it) says that the set never became
// whole: a temporary of one of its files or the mark of an undo that is
// its work (Oui), or one that may be (Douteux, named in `douteux`).
Travail JamaisEntier(const std::string& journal, const std::vector<Entree>& entrees, unsigned auteur,
                     std::string& douteux) {
  std::vector<std::string> noms{MarqueAnnulation(journal)};
  for (const Entree& e : entrees) noms.push_back(e.cible + SuffixeProvisoire);
  Travail dit = Travail::Non;
  for (const std::string& nom : noms) {
    const Travail t = TravailA(nom, auteur);
    if (t == Travail::Oui) return t;
    if (t == Travail::Douteux && dit == Travail::Non) {
      dit = t;
      douteux = nom;
    }
  }
  return dit;
}

// The lines of a journal of the earlier form, whose set's other files are
// `base` followed by each extension.
EtatJournal LireJournalAncienneForme(const std::vector<std::string>& lignes, bool coupe, const std::string& journal,
                                     const std::string& base, std::initializer_list<const char*> extensions,
                                     unsigned auteur, std::vector<Entree>& entrees) {
  const std::string dossier = DossierDe(journal);
  const std::string nomBase = base.substr(std::min(dossier.size(), base.size()));
  if (coupe) return EtatJournal::Coupe;
  for (const std::string& ligne : lignes) {
    if (ligne.size() < 3 || (ligne[0] != MarqueAncien && ligne[0] != MarqueNouveau) || ligne[1] != ' ')
      return EtatJournal::Invalide;
    const std::string nom = ligne.substr(2);
    if (!nom.starts_with(nomBase) || !DuLot(nom.substr(nomBase.size()), extensions)) return EtatJournal::Invalide;
    Entree e;
    e.extension = nom.substr(nomBase.size());
    // Where its author's save wrote it, as that save resolved the name.
    e.cible = plateforme::CheminCibleDe((dossier + nom).c_str(), auteur);
    e.provisoire = e.cible + SuffixeProvisoire;
    e.nomGarde = e.cible + SuffixeAncien;
    e.precedent = ligne[0] == MarqueAncien;
    if (std::any_of(entrees.begin(), entrees.end(), [&](const Entree& x) { return x.extension == e.extension; }))
      return EtatJournal::Invalide;
    entrees.push_back(std::move(e));
  }
  return entrees.empty() ? EtatJournal::Coupe : EtatJournal::Interrompu;
}

// The files of a journal of the earlier form cut short, which confirms
// nothing: every file of the set, as its author's save named it beside the
// journal, goes back to the previous version it kept, if any.
void EntreesAncienneFormeCoupee(Examen& x, const std::string& base, std::initializer_list<const char*> extensions) {
  x.entrees.clear();
  for (const char* extension : extensions) {
    Entree e;
    e.extension = extension;
    e.cible = plateforme::CheminCibleDe((base + extension).c_str(), x.auteur);
    e.provisoire = e.cible + SuffixeProvisoire;
    e.nomGarde = e.cible + SuffixeAncien;
    e.precedent = true;
    x.entrees.push_back(std::move(e));
  }
}

// What lies at the names of a journal of the earlier form that is followed:
// Termine, Interrompu or Coupe as the rule above says, or Bloque.
void ClasserAncienneForme(Examen& x) {
  using Etat = Entree::Etat;
  const unsigned auteur = x.auteur;
  const auto bloque = [&](const std::string& nom, SauvegardeBloquee raison) {
    x.etat = EtatJournal::Bloque;
    x.nom = nom;
    x.raison = raison;
  };
  // Nothing tells a journal or kept version with other names from one
  // given in its place.
  if (Infos(x.journal).noms != 1) return bloque(x.journal, SauvegardeBloquee::AutresNoms);
  for (Entree& e : x.entrees) {
    if (!e.precedent) continue;
    const Travail t = Ancien(e.cible, auteur);
    if (t == Travail::Douteux) return bloque(e.cible + SuffixeAncien, SauvegardeBloquee::AutresNoms);
    e.gardeLa = t == Travail::Oui;
  }
  bool termine = false;
  if (x.etat == EtatJournal::Interrompu) {
    std::string douteux;
    const Travail inacheve = JamaisEntier(x.journal, x.entrees, auteur, douteux);
    if (inacheve == Travail::Douteux) return bloque(douteux, SauvegardeBloquee::AutresNoms);
    // A file that is still the very file kept beside it as its previous
    // version was never replaced: the save did not reach every name, even
    // where its temporary is gone (an opening by another name of a shared
    // file may have taken it for a leftover).
    termine = inacheve == Travail::Non && std::all_of(x.entrees.begin(), x.entrees.end(), [](const Entree& e) {
                return EstFichier(e.cible) &&
                       !(e.precedent && e.gardeLa && Infos(e.cible).MemeFichier(Infos(e.nomGarde)));
              });
  }
  for (Entree& e : x.entrees) {
    const InfosNom place = Infos(e.cible);
    if (termine)
      e.etat = Etat::Nouveau;
    else if (e.precedent)
      // Renames began once every version was kept: one not kept (or put
      // back already) was never replaced.
      e.etat = !e.gardeLa || place.MemeFichier(Infos(e.nomGarde)) ? Etat::Precedent
               : place.nature == NatureNom::Absent                 ? Etat::Manquant
                                                                   : Etat::Nouveau;
    else
      e.etat = place.nature == NatureNom::Absent     ? Etat::Precedent
               : Supprimable(e.cible, auteur)        ? Etat::Nouveau
                                                     : Etat::Autre;
  }
  if (termine) x.etat = EtatJournal::Termine;
}

// ---- Examination ----

// A path a journal names, as a message shows it: its folder as reached
// (links and ".." resolved), where it can be.
std::string CheminLisible(const std::string& chemin) {
  const std::string dossier = DossierReel(DossierDe(chemin));
  return dossier.empty() ? chemin : dossier + NomDe(chemin);
}

// The first file a journal names that is not the set's file of its
// extension as the opening reaches it now (every link followed): another
// set's, or the same set at a place it was moved from. Empty when every one
// is.
std::string HorsEnsemble(const Examen& x, const std::string& base) {
  for (const Entree& e : x.entrees) {
    // Any name on the way to the set's file is the set's: a link put since
    // at the very name the save wrote is in the way there, not another set.
    const std::vector<std::string> noms = plateforme::NomsJusquAuFichier((base + e.extension).c_str());
    if (std::none_of(noms.begin(), noms.end(),
                     [&](const std::string& nom) { return plateforme::MemePlace(e.cible.c_str(), nom.c_str()); }))
      return e.cible;
  }
  return std::string();
}

// Whether `journal` is the interrupted save of the document the file
// `fichier` belongs to (its main file of the extension of `principal`): it
// lies beside a name on the way to that main file, where that document's
// opening looks for its journal, and so completes or undoes it. A copy of
// it anywhere else, or a journal of a set that lay there before it was
// moved, is none: opening that document would leave it as it is.
bool SauvegardeDuDocumentDe(const std::string& fichier, const std::string& principal, const std::string& journal) {
  const std::string autre = fichier.substr(0, fichier.size() - ExtensionDe(fichier).size()) + ExtensionDe(principal);
  const std::vector<std::string> noms = plateforme::NomsJusquAuFichier(autre.c_str());
  return std::any_of(noms.begin(), noms.end(), [&](const std::string& nom) {
    return plateforme::MemePlace((nom + SuffixeJournal).c_str(), journal.c_str());
  });
}

// Whether the user `auteur` could have replaced every file the journal
// would act on: the files at the set's names, and those of its names that
// hold what it marks (kept versions, temporaries, copies in the making,
// the journal it found). A journal of the earlier form acts on its other
// names only where their owners' files `auteur` could replace
// (Supprimable, Ancien).
bool AuteurPouvaitTout(const Examen& x) {
  const auto pouvait = [&](const std::string& chemin) {
    return !Infos(chemin).Regulier() || Supprimable(chemin, x.auteur);
  };
  for (const Entree& e : x.entrees) {
    if (!pouvait(e.cible)) return false;
    if (x.ancienneForme) continue;
    const std::string copie = e.nomGarde + SuffixeProvisoire;
    if ((e.nouveau.Correspond(e.provisoire) && !pouvait(e.provisoire)) ||
        (e.precedent && e.garde.Correspond(e.nomGarde) && !pouvait(e.nomGarde)) ||
        (e.precedent && e.garde.Correspond(copie) && !pouvait(copie)))
      return false;
  }
  const Trouve& j = x.journalPrecedent;
  return j.chemin.empty() || !j.empreinte.Correspond(j.chemin) || pouvait(j.chemin);
}

// The state of one journal found at `journal`.
Examen ExaminerJournal(const std::string& journal, const std::string& principal, const std::string& base,
                       std::initializer_list<const char*> extensions) {
  Examen x;
  x.journal = journal;
  const InfosNom infos = Infos(journal);
  if (infos.nature == NatureNom::Absent) return x;
  x.auteur = infos.proprietaire;
  // A link, a folder or a pipe is no journal a save writes.
  if (!infos.Regulier()) {
    x.etat = EtatJournal::Etranger;
    return x;
  }
  // Another user's journal may describe a save of the set only where that
  // user could have replaced its main file, which every save replaces:
  // otherwise it is not even read.
  if (x.auteur != CetUtilisateur()) {
    const std::string cible = plateforme::CheminAtteint(principal.c_str());
    const InfosNom p = Infos(cible);
    if (!plateforme::PouvaitRemplacer(x.auteur, p.Regulier() ? p.proprietaire : CetUtilisateur(), cible.c_str())) {
      x.etat = EtatJournal::Etranger;
      return x;
    }
  }
  // Neither followed nor ruled out: the opening is refused, naming `nom`.
  const auto refuse = [&](const std::string& nom, SauvegardeBloquee raison, EtatJournal etat) {
    x.entrees.clear();
    x.journalPrecedent = Trouve();
    x.etat = etat;
    x.nom = nom;
    x.raison = raison;
    return x;
  };
  std::vector<std::string> lignes;
  Lecture lecture;
  {
    Flux f(journal, "rb");
    if (!f.Ouvert()) {
      x.etat = EtatJournal::Inaccessible;
      return x;
    }
    // Its header, a line for each file of the set, and (in the earlier
    // version's) what the save found at the names it used (three beside
    // each file, a journal and its temporary beside each name on the way,
    // the journal at its own name) at most.
    lecture = LireLignes(f.Fichier(), 1 + 4 * extensions.size() + 2 * 41 + 1, lignes);
  }
  const bool coupe = lecture == Lecture::Coupe;
  const std::string entete = lignes.empty() ? std::string() : lignes.front();
  const FormeMarquee forme = entete == EnteteJournal          ? FormeMarquee::Relative
                             : entete == EnteteJournalTrouves ? FormeMarquee::Trouves
                                                              : FormeMarquee::SansSommes;
  x.ancienneForme = entete != EnteteJournal && entete != EnteteJournalTrouves && entete != EnteteJournalSansSommes;
  // The set's files as named beside the journal: the earlier form lies
  // beside the name of the main file it was saved by, and names them
  // relative to it.
  const std::string extensionPrincipale = ExtensionDe(principal);
  const std::string nomPrincipal = journal.substr(0, journal.size() - std::strlen(SuffixeJournal));
  const std::string baseJournal = nomPrincipal.ends_with(extensionPrincipale)
                                      ? nomPrincipal.substr(0, nomPrincipal.size() - extensionPrincipale.size())
                                      : base;
  if (lecture == Lecture::Invalide) {
    x.etat = EtatJournal::Invalide;
  } else if (!x.ancienneForme) {
    x.etat = LireJournalMarque(lignes, coupe, forme, journal, extensions, x);
    // A journal cut before its marks were all written gives them for no
    // file: it is followed by what lies at the names of the set this
    // opening reaches (beside whose main file it lies), as a journal of the
    // earlier form cut short.
    if (x.etat == EtatJournal::Coupe) {
      x.ancienneForme = true;
      x.journalPrecedent = Trouve();
      EntreesAncienneFormeCoupee(x, base, extensions);
    }
  } else if (!nomPrincipal.ends_with(extensionPrincipale)) {
    x.etat = EtatJournal::Invalide;
  } else {
    x.etat = LireJournalAncienneForme(lignes, coupe, journal, baseJournal, extensions, x.auteur, x.entrees);
  }
  if (x.etat == EtatJournal::Invalide) return refuse(journal, SauvegardeBloquee::JournalIllisible, x.etat);
  // Another user's journal that marks none of its files (the earliest form,
  // or one cut before its marks) would be followed by what lies at the
  // names alone, which that user may have put there: it is followed
  // nowhere, and the opening is refused, naming it.
  if (x.ancienneForme && x.auteur != CetUtilisateur())
    return refuse(journal, SauvegardeBloquee::SansMarques, EtatJournal::Bloque);
  if (x.ancienneForme && x.etat == EtatJournal::Coupe && x.entrees.empty())
    EntreesAncienneFormeCoupee(x, baseJournal, extensions);
  // It acts only on the set this opening reaches: a journal that names
  // anything else (another set's files, or this one's where the set lay
  // before it was moved) is not acted on. The document it names is to be
  // opened first where the journal is that document's interrupted save;
  // otherwise nothing would ever follow the journal: it is the one to go.
  if (const std::string hors = HorsEnsemble(x, base); !hors.empty())
    return refuse(CheminLisible(hors),
                  SauvegardeDuDocumentDe(hors, principal, journal) ? SauvegardeBloquee::HorsEnsemble
                                                                   : SauvegardeBloquee::HorsEnsembleSansSauvegarde,
                  EtatJournal::Bloque);
  if (x.ancienneForme) {
    ClasserAncienneForme(x);
    if (x.etat == EtatJournal::Bloque) return x;
  } else {
    for (Entree& e : x.entrees) Classer(e, x.auteur);
  }
  // Another user's journal describes a save of the files only where that
  // user could have replaced every file it would act on. This user's own
  // describes this user's saves, whatever they could reach.
  if (x.auteur != CetUtilisateur() && !AuteurPouvaitTout(x)) {
    x.etat = EtatJournal::Etranger;
    x.entrees.clear();
    x.journalPrecedent = Trouve();
    return x;
  }
  if (x.etat == EtatJournal::Termine) return x;
  using Etat = Entree::Etat;
  if (!x.ancienneForme && std::all_of(x.entrees.begin(), x.entrees.end(),
                                      [](const Entree& e) { return e.etat == Etat::Nouveau; })) {
    x.etat = EtatJournal::Termine;
    return x;
  }
  // Whether each file the save made lies at its name, or as its temporary
  // (those not its work counted by their temporaries alone, as once they
  // are moved away): the save can be completed.
  const auto entier = [&] {
    return !x.ancienneForme && std::all_of(x.entrees.begin(), x.entrees.end(), [&](const Entree& f) {
      return f.etat == Etat::Nouveau || FaitPar(f.nouveau, f.provisoire, x.auteur);
    });
  };
  for (const Entree& e : x.entrees) {
    if (e.etat == Etat::Autre) {
      x.etat = EtatJournal::Bloque;
      x.nom = e.cible;
      // Moved away, a file in the way lets the save be undone where every
      // version it kept lies there, or completed where every file it made
      // lies whole. Otherwise nothing would come back to its name: moving
      // it would take apart what may be a whole set (another document's
      // files beside a copy of the journal, a version made whole again by
      // hand), so the journal is what goes.
      const bool retour = std::all_of(x.entrees.begin(), x.entrees.end(),
                                      [](const Entree& f) { return !f.precedent || f.gardeLa; }) ||
                          entier();
      x.raison = retour ? SauvegardeBloquee::PasSonTravail : SauvegardeBloquee::PasSonTravailSansRetour;
      return x;
    }
  }
  for (const Entree& e : x.entrees) {
    // A file replaced, or gone, whose kept version is gone too.
    if ((e.etat == Etat::Nouveau || e.etat == Etat::Manquant) && e.precedent && !e.gardeLa) {
      x.etat = EtatJournal::Bloque;
      x.nom = e.nomGarde;
      // A file there is not the one kept: it changed since; nothing there
      // (or no file) is gone.
      x.raison = Infos(e.nomGarde).Regulier() ? SauvegardeBloquee::AncienChange : SauvegardeBloquee::AncienDisparu;
      // Undoing would leave a mix of the two versions; where the new one
      // still lies whole (each file the save made at its name, or as its
      // temporary), the save is completed instead. No file here is in the
      // way (those were refused above).
      if (entier()) x.etat = EtatJournal::Achevable;
      return x;
    }
  }
  return x;
}

// With no journal to follow: a previous version a save kept beside a file
// of the set (at any name on the way to it) that is not that file. Only a
// file a save of that file can have kept counts: beside a file (a save
// never takes one away), one its owner could have replaced the file with,
// or one of a user the file could have been replaced by.
std::string AncienSansJournal(const std::string& base, std::initializer_list<const char*> extensions) {
  for (const char* extension : extensions)
    for (const std::string& nom : plateforme::NomsJusquAuFichier((base + extension).c_str())) {
      const std::string ancien = nom + SuffixeAncien;
      const InfosNom garde = Infos(ancien), place = Infos(nom);
      if (!garde.Regulier() || !place.Regulier() || garde.MemeFichier(place)) continue;
      if (plateforme::PouvaitRemplacer(garde.proprietaire, place.proprietaire, nom.c_str()) ||
          plateforme::PouvaitRemplacer(place.proprietaire, garde.proprietaire, nom.c_str()))
        return ancien;
    }
  return std::string();
}

// ---- Putting back ----

// Removes the versions a save kept, at their names or in the making (a
// second name: the name alone).
void SupprimerGardes(const std::vector<Entree>& entrees) {
  for (const Entree& e : entrees)
    if (e.precedent && !e.gardeTrouvee)
      for (const std::string& nom : {e.nomGarde, e.nomGarde + SuffixeProvisoire})
        if (e.garde.Correspond(nom)) plateforme::SupprimerFichier(nom.c_str());
}

// Removes what a save of the journal left beside its files once the
// journal is gone: its temporaries and copies in the making.
void SupprimerRestes(const Examen& x) {
  for (const Entree& e : x.entrees) {
    const std::string copie = e.nomGarde + SuffixeProvisoire;
    if (x.ancienneForme) {
      SupprimerReste(e.provisoire, x.auteur);
      SupprimerReste(copie, x.auteur);
      continue;
    }
    if (e.nouveau.Correspond(e.provisoire)) plateforme::SupprimerFichier(e.provisoire.c_str());
    if (e.precedent && e.garde.Correspond(copie)) plateforme::SupprimerFichier(copie.c_str());
  }
  if (x.ancienneForme) SupprimerReste(MarqueAnnulation(x.journal), x.auteur);
}

// The save was completed: the versions it kept and its journal go, the
// folders' names on the disk before the journal's. false where the
// journal stays (a kept version that could not be removed, or its removal
// not on the disk, would otherwise outlive the journal and refuse every
// opening; the next one finishes) or its removal is not on the disk.
bool Terminer(const Examen& x) {
  std::vector<std::string> dossiers;
  bool gardesOtees = true;
  for (const Entree& e : x.entrees)
    if (e.gardeLa) {
      if (!plateforme::SupprimerFichier(e.nomGarde.c_str()) && Pris(e.nomGarde)) gardesOtees = false;
      dossiers.push_back(e.nomGarde);
    }
  if (!x.journalPrecedent.chemin.empty() && x.journalPrecedent.empreinte.Correspond(x.journalPrecedent.chemin))
    plateforme::SupprimerFichier(x.journalPrecedent.chemin.c_str());
  if (!gardesOtees || !ForcerDossiers(dossiers) || !plateforme::SupprimerFichier(x.journal.c_str())) return false;
  if (!plateforme::ForcerDossierSurDisque(x.journal.c_str())) return false;
  SupprimerRestes(x);
  return true;
}

// Every file the save made and that is still its temporary reaches its
// name, on the disk; then the save is completed (Terminer). false, the
// journal left, where one could not: the next opening goes on.
bool Achever(Examen& x) {
  for (Entree& e : x.entrees)
    if (e.etat != Entree::Etat::Nouveau) {
      if (!plateforme::RenommerFichier(e.provisoire.c_str(), e.cible.c_str())) return false;
      e.etat = Entree::Etat::Nouveau;
    }
  return ForcerDossiers(Cibles(x.entrees)) && Terminer(x);
}

// Each file the save replaced gets back the version it kept, each file it
// made where there was none goes; then the kept versions' other names and
// the journal, the journal the save had found put back in its place. false,
// the journal left, where one could not be.
bool Defaire(const Examen& x) {
  using Etat = Entree::Etat;
  bool ok = true;
  for (const Entree& e : x.entrees) {
    if (e.etat == Etat::Autre) {
      ok = false;
      continue;
    }
    if (e.etat != Etat::Nouveau && e.etat != Etat::Manquant) continue;
    if (!e.precedent)
      ok = (plateforme::SupprimerFichier(e.cible.c_str()) || !Pris(e.cible)) && ok;
    else if (e.gardeLa && Infos(e.nomGarde).MemeFichier(Infos(e.cible)))
      // Already back (a rename between two names of one file does nothing).
      ok = plateforme::SupprimerFichier(e.nomGarde.c_str()) && ok;
    else
      ok = e.gardeLa && plateforme::RenommerFichier(e.nomGarde.c_str(), e.cible.c_str()) && ok;
  }
  // Unless every previous file is back, and on the disk, the journal stays
  // for the next reading.
  if (!ok || !ForcerDossiers(Cibles(x.entrees))) return false;
  for (const Entree& e : x.entrees)
    if (e.etat == Etat::Precedent && e.gardeLa) plateforme::SupprimerFichier(e.nomGarde.c_str());
  const Trouve& precedent = x.journalPrecedent;
  if (!precedent.chemin.empty() && precedent.empreinte.Correspond(precedent.chemin)) {
    // In one step: the journal of this save, or the one it found.
    if (!plateforme::RenommerFichier(precedent.chemin.c_str(), x.journal.c_str())) return false;
  } else if (!plateforme::SupprimerFichier(x.journal.c_str())) {
    return false;
  }
  plateforme::ForcerDossierSurDisque(x.journal.c_str());
  SupprimerRestes(x);
  return true;
}

}  // namespace

namespace {

// Whether the regular file described by `n` has the size and last write
// `e` marks (its number aside).
bool MemesMarques(const Empreinte& e, const InfosNom& n) {
  return e.Presente() && n.Regulier() && n.taille == e.taille && n.modification == e.modification &&
         n.modificationNs == e.modificationNs;
}

}  // namespace

bool Empreinte::MemeFichier(const std::string& chemin) const {
  const InfosNom n = Infos(chemin);
  return numero != 0 && n.numero == numero && MemesMarques(*this, n);
}

bool Empreinte::Correspond(const std::string& chemin) const {
  const InfosNom n = Infos(chemin);
  // Without a sum (journals of an earlier version), the marks alone tell;
  // with one, the bytes do, whatever number and times the file kept.
  if (!avecSomme && MemesMarques(*this, n) && (numero == 0 || n.numero == numero)) return true;
  if (!avecSomme || !Presente() || !n.Regulier() || n.taille != taille) return false;
  std::uint64_t s;
  return plateforme::SommeFichier(chemin.c_str(), s) && s == somme;
}

std::string JournalDe(const std::string& principal) { return Cible(principal) + SuffixeJournal; }

std::string JournalDocument(const std::string& chemin) { return JournalDe(chemin + ".car"); }

std::string VerrouDocument(const std::string& chemin) { return CheminVerrou(chemin + ".car"); }

RemplacementFichiers::RemplacementFichiers(const std::string& principal, FichiersPoses* poses)
    : m_poses(poses), m_principal(Cible(principal)), m_journal(JournalDe(principal)) {}

RemplacementFichiers::~RemplacementFichiers() {
  if (m_valide || m_journalLaisse) return;
  for (const auto& f : m_fichiers) plateforme::SupprimerFichier(f.provisoire.c_str());
}

bool RemplacementFichiers::Trouver(const std::string& chemin) {
  if (!Amovible(chemin)) return false;
  if (std::none_of(m_trouves.begin(), m_trouves.end(), [&](const Trouve& t) { return t.chemin == chemin; }))
    m_trouves.push_back({chemin, Empreinte()});
  return true;
}

bool RemplacementFichiers::NomLibre(const std::string& base, const char* suffixe, const char* autre,
                                    std::string& nom) {
  std::string enTravers;
  for (int n = 1; n <= NomsDeRechange; ++n) {
    const std::string debut = n == 1 ? base : base + '.' + std::to_string(n);
    bool libre = true;
    for (const char* s : {suffixe, autre}) {
      if (!s) continue;
      const std::string pris = debut + s;
      const InfosNom infos = Infos(pris);
      if (infos.nature == NatureNom::Absent) continue;
      // A link, a pipe or a socket at a name of the save is no save's work:
      // it goes where it may (a link is not followed), as a save always did.
      if (n == 1 && !infos.Regulier() && infos.nature != NatureNom::Dossier) {
        plateforme::SupprimerFichier(pris.c_str());
        if (!Pris(pris)) continue;
      }
      libre = false;
      if (Trouver(pris)) continue;
      // In the way: named where the save stops on it. Beside the file's own
      // names, at once; the spare names are tried in turn.
      if (enTravers.empty()) enTravers = pris;
      if (n == 1) {
        nom = enTravers;
        return false;
      }
    }
    if (libre) {
      nom = debut + suffixe;
      return true;
    }
  }
  nom = enTravers.empty() ? base + suffixe : enTravers;
  return false;
}

std::string RemplacementFichiers::Provisoire(const std::string& final) {
  const std::string cible = Cible(final);
  std::string provisoire = cible + SuffixeProvisoire;
  if (m_journal.empty()) {
    // One file alone, its rename a step of its own: whatever an earlier
    // save left at its name goes, a link there with it, not followed.
    plateforme::SupprimerFichier(provisoire.c_str());
  } else if (!NomLibre(cible, SuffixeProvisoire, nullptr, provisoire)) {
    // No name of its own: what lies there is not this save's. Its creation
    // fails on it (and names it); unless the file is withdrawn, the set is
    // not replaced (written there all the same, it would not be this save's).
    m_sansNom = provisoire;
    return provisoire;
  }
  m_fichiers.push_back({provisoire, final, cible});
  return provisoire;
}

void RemplacementFichiers::NoterEcrits(const std::string& provisoire, const OctetsEcrits& ecrits) {
  for (Fichier& f : m_fichiers)
    if (f.provisoire == provisoire) f.ecrits = ecrits;
}

void RemplacementFichiers::Retirer(const std::string& provisoire) {
  std::erase_if(m_fichiers, [&](const Fichier& f) { return f.provisoire == provisoire; });
  if (m_sansNom == provisoire) m_sansNom.clear();
}

void RemplacementFichiers::Echouer(const std::string& nom, bool obstacle, int erreur) {
  m_enEchec = nom;
  m_obstacle = obstacle;
  m_erreur = erreur;
  // What is in the way, as it is now: an undo may take the name away.
  if (obstacle) m_infosObstacle = Infos(nom);
}

void RemplacementFichiers::DireEchec() const {
  if (m_obstacle)
    AfficherNomPris(m_enEchec.c_str(), m_infosObstacle);
  else
    AfficherErreurEcriture(m_enEchec.c_str(), m_erreur);
}

bool RemplacementFichiers::GarderAnciens() {
  m_entrees.clear();
  for (const Fichier& f : m_fichiers) {
    Entree e;
    e.extension = ExtensionDe(f.final);
    e.cible = f.cible;
    e.provisoire = f.provisoire;
    e.precedent = EstFichier(f.cible);
    const bool numeros = plateforme::NumerosDurables(f.provisoire.c_str());
    e.nouveau = MarquerEcrit(f.provisoire, f.ecrits, numeros);
    const int erreurMarque = errno;
    // What an earlier save left under the names of the versions kept goes
    // once this save is whole; but a second name of the very previous file
    // (a save stopped before its journal) is the version this save keeps:
    // its journal then knows it, and no stale name outlives the save.
    e.nomGarde = f.cible + SuffixeAncien;
    e.gardeTrouvee = e.precedent && Infos(e.nomGarde).MemeFichier(Infos(f.cible)) && Amovible(e.nomGarde);
    for (const std::string& reste : {f.cible + SuffixeAncien, f.cible + SuffixeAncienProvisoire})
      if (!e.gardeTrouvee || reste != e.nomGarde) Trouver(reste);
    if (e.precedent && !e.gardeTrouvee &&
        !NomLibre(f.cible, SuffixeAncien, SuffixeAncienProvisoire.c_str(), e.nomGarde)) {
      Echouer(e.nomGarde, true);
      SupprimerGardes(m_entrees);
      return false;
    }
    const std::string copie = e.nomGarde + SuffixeProvisoire;
    if (!e.nouveau.Presente()) {
      Echouer(f.final, false, erreurMarque);
      SupprimerGardes(m_entrees);
      return false;
    }
    if (e.gardeTrouvee) {
      e.ancien = MarquerPrecedent(f.cible, m_poses, numeros);
      e.garde = MarquerSecondNom(e.nomGarde, e.ancien, numeros);
      if (!e.ancien.Presente() || !e.garde.Presente()) {
        Echouer(f.final, false, errno);
        SupprimerGardes(m_entrees);
        return false;
      }
    } else if (e.precedent) {
      // Something in the way of the names it keeps the previous version by.
      for (const std::string& nom : {e.nomGarde, copie})
        if (Pris(nom)) {
          Echouer(nom, true);
          SupprimerGardes(m_entrees);
          return false;
        }
      e.ancien = MarquerPrecedent(f.cible, m_poses, numeros);
      // A second name, or where the file system has none, a copy forced
      // onto the disk that takes the name once the journal records it.
      int erreur = 0;
      if (e.ancien.Presente() && plateforme::LierFichier(f.cible.c_str(), e.nomGarde.c_str())) {
        e.garde = MarquerSecondNom(e.nomGarde, e.ancien, numeros);
      } else if (e.ancien.Presente() && plateforme::CopierFichier(f.cible.c_str(), copie.c_str()) &&
                 plateforme::ForcerSurDisque(copie.c_str())) {
        e.garde = Marquer(copie, numeros);
      } else {
        erreur = errno;
      }
      if (!e.garde.Presente()) {
        plateforme::SupprimerFichier(copie.c_str());
        if (Pris(copie))
          Echouer(copie, true);
        else if (Pris(e.nomGarde))
          Echouer(e.nomGarde, true);
        else
          Echouer(f.final, false, erreur);
        // Before the journal names them, the versions kept so far are this
        // save's alone: they go with the failure.
        m_entrees.push_back(std::move(e));
        SupprimerGardes(m_entrees);
        return false;
      }
    }
    m_entrees.push_back(std::move(e));
  }
  return true;
}

bool RemplacementFichiers::EcrireJournal() {
  std::string provisoire;
  if (!NomLibre(m_journal, SuffixeProvisoire, nullptr, provisoire)) {
    Echouer(provisoire, true);
    return false;
  }
  // What the save found at its names, marked now: it goes once the set is
  // whole, if it is still that.
  for (std::size_t i = m_trouves.size(); i-- > 0;) {
    Trouve& t = m_trouves[i];
    t.empreinte = Marquer(t.chemin, plateforme::NumerosDurables(t.chemin.c_str()));
    if (t.empreinte.Presente()) continue;
    // Gone meanwhile: nothing to leave in place. Still there, it cannot be
    // told again: it is in the way.
    if (Pris(t.chemin)) {
      Echouer(t.chemin, true);
      return false;
    }
    m_trouves.erase(m_trouves.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // The header line, then per file: "A" or "N", its extension, the marks
  // of the file made, the previous one and the one kept ("-" for none), the
  // names of its temporary and of the kept version, and where the save
  // writes it. It names nothing else: an opening acts on nothing else.
  std::string texte(EnteteJournal);
  texte += '\n';
  for (const Entree& e : m_entrees) {
    texte += e.precedent ? MarqueAncien : MarqueNouveau;
    for (const std::string& champ :
         {e.extension, TexteEmpreinte(e.nouveau), TexteEmpreinte(e.ancien), TexteEmpreinte(e.garde),
          NomDe(e.provisoire), e.precedent ? NomDe(e.nomGarde) : std::string(SansEmpreinte),
          NomDansJournal(e.cible, m_journal)})
      (texte += ' ') += champ;
    texte += '\n';
  }
  // Another save's journal there is not this one's to replace: the
  // preparation of the save refused one it could not follow, and removed
  // one it followed, so that one there now was put by someone else.
  if (Pris(m_journal)) {
    Echouer(m_journal, true);
    return false;
  }
  {
    Flux f(provisoire, ModeProvisoireBinaire);
    if (!f.Ouvert()) {
      // Something put at its name since is not this save's.
      const int erreur = errno;
      Echouer(erreur == EEXIST ? provisoire : m_fichiers.front().final, erreur == EEXIST, erreur);
      return false;
    }
    // As private as the files before it holds a byte; where that is refused
    // (a file system that keeps no modes) it keeps the mode it was made with.
    struct stat st {};
    const unsigned groupe = fstat(fileno(f.Fichier()), &st) == 0 ? st.st_gid : ~0u;
    plateforme::ChangerModeFichier(fileno(f.Fichier()), ModeJournal(m_entrees, groupe));
    // Its bytes on the disk before its name: a journal is absent or whole.
    bool ok = f.Ecrire(texte.data(), texte.size());
    int erreur = errno;
    if (!f.Fermer() && ok) {
      ok = false;
      erreur = errno;
    }
    if (ok && !plateforme::ForcerSurDisque(provisoire.c_str())) {
      ok = false;
      erreur = errno;
    }
    if (!ok) {
      plateforme::SupprimerFichier(provisoire.c_str());
      Echouer(m_fichiers.front().final, false, erreur);
      return false;
    }
  }
  if (!plateforme::RenommerFichier(provisoire.c_str(), m_journal.c_str())) {
    const int erreur = errno;
    plateforme::SupprimerFichier(provisoire.c_str());
    Echouer(m_journal, Pris(m_journal), erreur);
    return false;
  }
  return true;
}

bool RemplacementFichiers::Annuler() {
  Examen x;
  x.journal = m_journal;
  x.auteur = CetUtilisateur();
  x.entrees = m_entrees;
  // This save knows what it did: a file it did not make where it wrote
  // (another program's, put there meanwhile) was not its own to keep, and
  // the previous version goes back over it; a file it made that had none
  // is left where another took its place. What it found stays.
  for (Entree& e : x.entrees) {
    Classer(e, x.auteur);
    if (e.etat == Entree::Etat::Autre) e.etat = e.precedent && e.gardeLa ? Entree::Etat::Nouveau : Entree::Etat::Precedent;
    // A second name it found and kept the previous version by stays.
    if (e.gardeTrouvee && e.etat == Entree::Etat::Precedent) e.gardeLa = false;
  }
  if (!Defaire(x)) {
    m_journalLaisse = true;
    return false;
  }
  // One the undo renamed back in place is given again.
  for (const Entree& e : x.entrees)
    if (e.gardeTrouvee && !Pris(e.nomGarde)) plateforme::LierFichier(e.cible.c_str(), e.nomGarde.c_str());
  return true;
}

bool RemplacementFichiers::Valider() {
  if (Remplacer()) return true;
  if (m_poses) m_poses->clear();
  // Nothing of this save stays (but what a journal left for the next
  // reading needs): the caller may let the set's lock go before it says
  // the failure.
  if (!m_journalLaisse)
    for (const Fichier& f : m_fichiers) plateforme::SupprimerFichier(f.provisoire.c_str());
  m_fichiers.clear();
  return false;
}

void RemplacementFichiers::NoterPoses(const std::vector<Fichier>& places) {
  if (!m_poses) return;
  m_poses->clear();
  for (const Fichier& f : places)
    if (const InfosNom n = Infos(f.cible); f.ecrits.Decrivent(n))
      m_poses->push_back({f.cible, n, f.ecrits.somme});
}

void RemplacementFichiers::RetirerTrouves() {
  for (const Trouve& t : m_trouves)
    if (t.empreinte.Correspond(t.chemin)) plateforme::SupprimerFichier(t.chemin.c_str());
  m_trouves.clear();
}

bool RemplacementFichiers::Remplacer() {
  m_enEchec.clear();
  m_obstacle = false;
  m_erreur = 0;
  // A file given no name of its own (Provisoire) refuses the set.
  if (!m_sansNom.empty()) {
    Echouer(m_sansNom, true);
    return false;
  }
  if (m_fichiers.empty()) {
    m_valide = true;
    return true;
  }
  // A file the user protected against writing is not replaced, whatever
  // the folder allows; nor any file of its set. Nor is one the folder does
  // not let this user replace (another user's in a sticky folder): it is in
  // the way, and the save is refused before it changes anything.
  for (const Fichier& f : m_fichiers) {
    plateforme::EchecEcriture refus;
    if (!PeutEtreRemplace(f.final.c_str(), &refus)) {
      // Another user's link, a folder or a device at the name is named as
      // what it is, as every write of the program names it.
      const bool obstacle = refus.cause == plateforme::EchecEcriture::Cause::LienEtranger ||
                            refus.cause == plateforme::EchecEcriture::Cause::NomPris;
      Echouer(obstacle ? refus.nom : f.final, obstacle);
      if (obstacle) m_infosObstacle = refus.infos;
      return false;
    }
    const InfosNom place = Infos(f.cible);
    if (place.Regulier() && !plateforme::PouvaitRemplacer(CetUtilisateur(), place.proprietaire, f.cible.c_str())) {
      Echouer(f.final, true);
      return false;
    }
  }
  // The new bytes are on the disk before any name reaches them: a power cut
  // after a rename must not leave a name on a file cut short. Each file,
  // whole, takes its mode first (its owner's alone until then), so that
  // whoever completes the save from its journal finds the files as they
  // will be; one the set did not have, that of the set's main file.
  std::vector<std::string> cibles;
  for (auto f = m_fichiers.begin(); f != m_fichiers.end(); ++f) {
    cibles.push_back(f->cible);
    if (!plateforme::DonnerModeDuRemplace(f->provisoire.c_str(), f->cible.c_str(),
                                          m_principal.empty() ? nullptr : m_principal.c_str())) {
      // A temporary whose name no longer holds the file written is named,
      // and not this save's to remove.
      const int erreur = errno;
      const bool prise = erreur == EEXIST;
      Echouer(prise ? f->provisoire : f->final, prise, erreur);
      if (prise) m_fichiers.erase(f);
      return false;
    }
    if (!plateforme::ForcerSurDisque(f->provisoire.c_str())) {
      Echouer(f->final, false, errno);
      return false;
    }
  }
  if (!m_journal.empty()) {
    if (!GarderAnciens()) return false;
    if (!EcrireJournal()) {
      SupprimerGardes(m_entrees);
      return false;
    }
    // The copies take their names; they and the journal are on the disk
    // before the first rename.
    for (const Entree& e : m_entrees) {
      const std::string copie = e.nomGarde + SuffixeProvisoire;
      if (e.precedent && e.garde.Correspond(copie) && !plateforme::RenommerFichier(copie.c_str(), e.nomGarde.c_str())) {
        Echouer(e.nomGarde, Pris(e.nomGarde), errno);
        Annuler();
        return false;
      }
    }
    cibles.push_back(m_journal);
    if (!ForcerDossiers(cibles)) {
      Echouer(m_fichiers.front().final, false, errno);
      Annuler();
      return false;
    }
  }
  // Renamed files are gone from the list: the destructor removes only the others.
  const std::string principal = m_fichiers.front().final;
  const std::vector<Fichier> places = m_fichiers;
  while (!m_fichiers.empty()) {
    const Fichier& f = m_fichiers.back();
    if (!plateforme::RemplacerFichier(f.provisoire.c_str(), f.cible.c_str())) {
      // A temporary whose name no longer holds the file written (another
      // user swapped it) is named; it is not this save's to remove.
      const int erreur = errno;
      const bool prise = erreur == EEXIST;
      Echouer(prise ? f.provisoire : f.final, prise, erreur);
      if (prise) m_fichiers.pop_back();
      if (!m_journal.empty()) Annuler();
      return false;
    }
    m_fichiers.pop_back();
  }
  // Seen at once after this save's last change to them, their renames.
  NoterPoses(places);
  if (m_journal.empty()) {
    // One file, in its place: saved, even where the disk does not confirm
    // its new name (nothing could put the previous one back).
    m_valide = true;
    if (!ForcerDossiers(cibles)) AfficherEcritureNonConfirmee(principal.c_str());
    return true;
  }
  // Every file has its new name; until the disk confirms them, the journal
  // can still put the previous versions back.
  if (!ForcerDossiers(cibles)) {
    Echouer(principal, false, errno);
    Annuler();
    return false;
  }
  // The set is saved: the kept versions go, then the journal, then what the
  // save found. A failure of the disk from here on leaves the set saved: it
  // is said as such, the journal (where it stays) finished by the next
  // opening.
  m_valide = true;
  Examen x;
  x.journal = m_journal;
  x.entrees = m_entrees;
  for (Entree& e : x.entrees) e.gardeLa = e.precedent;
  if (!Terminer(x)) {
    AfficherSauvegardeInachevee(principal.c_str(), m_journal.c_str());
    return true;
  }
  RetirerTrouves();
  return true;
}

RemplacementFichiers::Examen RemplacementFichiers::Examiner(const std::string& principal, const std::string& base,
                                                            std::initializer_list<const char*> extensions) {
  // A save writes its journal beside one of the names on the way to the
  // main file: each is looked at. Journals that are not followed are
  // passed over where another is. Two that would be followed are more than
  // one save can leave.
  const std::string sien = JournalDe(principal);
  Examen etranger;
  etranger.journal = sien;
  std::vector<Examen> suivis;
  std::vector<InfosNom> vus;  // each journal once, whatever the ways to it
  for (const std::string& nom : plateforme::NomsJusquAuFichier(principal.c_str())) {
    const std::string journal = nom + SuffixeJournal;
    const InfosNom infos = Infos(journal);
    if (infos.nature == NatureNom::Absent) continue;
    if (std::any_of(vus.begin(), vus.end(), [&](const InfosNom& v) {
          return v.peripherique == infos.peripherique && v.numero == infos.numero;
        }))
      continue;
    vus.push_back(infos);
    Examen x = ExaminerJournal(journal, principal, base, extensions);
    if (x.etat == EtatJournal::Absent) continue;
    if (x.etat == EtatJournal::Etranger) {
      if (etranger.etat == EtatJournal::Absent) etranger = std::move(x);
      continue;
    }
    suivis.push_back(std::move(x));
  }
  Examen trouve = etranger;
  if (suivis.size() > 1) {
    // The journal to remove first is another user's, where there is one,
    // or else one away from where this user's saves write theirs (a copy,
    // or one left before a link on the way changed): this user's own is
    // then followed.
    auto autre = std::find_if(suivis.begin(), suivis.end(),
                              [](const Examen& x) { return x.auteur != CetUtilisateur(); });
    if (autre == suivis.end())
      autre = std::find_if(suivis.begin(), suivis.end(), [&](const Examen& x) {
        return !plateforme::MemePlace(x.journal.c_str(), sien.c_str());
      });
    const std::size_t nomme = autre != suivis.end() ? static_cast<std::size_t>(autre - suivis.begin()) : 1;
    trouve = std::move(suivis[nomme]);
    trouve.etat = EtatJournal::Bloque;
    trouve.nom = suivis[nomme == 0 ? 1 : 0].journal;
    trouve.raison = SauvegardeBloquee::DeuxJournaux;
    trouve.entrees.clear();
    trouve.journalPrecedent = Trouve();
    return trouve;
  }
  if (suivis.size() == 1) trouve = std::move(suivis.front());
  if (trouve.etat == EtatJournal::Absent || trouve.etat == EtatJournal::Etranger) {
    const std::string ancien = AncienSansJournal(base, extensions);
    if (!ancien.empty()) {
      trouve.etat = EtatJournal::Bloque;
      trouve.nom = ancien;
      trouve.raison = SauvegardeBloquee::SansJournal;
      trouve.journal.clear();
    }
  }
  return trouve;
}
RemplacementFichiers::Recuperation RemplacementFichiers::Recuperer(const std::string& principal,
                                                                   const std::string& base,
                                                                   std::initializer_list<const char*> extensions,
                                                                   Examen* examen, bool* defaite) {
  if (defaite) *defaite = false;
  // A save undone may put back a journal it had found: that one is looked
  // at in turn (each save can have found one: a few at most).
  for (int tour = 0;; ++tour) {
    Examen x = Examiner(principal, base, extensions);
    Recuperation r = Recuperation::Faite;
    bool encore = false;
    switch (x.etat) {
      case EtatJournal::Absent:
        // Nothing is removed: what looks like a leftover may be needed by
        // a journal beside a name that does not lead here.
        break;
      case EtatJournal::Etranger:
        r = Recuperation::JournalEtranger;
        break;
      case EtatJournal::Inaccessible:
        r = Recuperation::JournalInaccessible;
        break;
      case EtatJournal::Invalide:
        r = Recuperation::JournalInvalide;
        break;
      case EtatJournal::Bloque:
        r = Recuperation::Bloquee;
        break;
      case EtatJournal::Termine:
        // The save had reached every name: it is completed, its user's work kept.
        if (!Terminer(x)) r = Recuperation::Echec;
        break;
      case EtatJournal::Achevable:
        if (!Achever(x)) r = Recuperation::Echec;
        break;
      case EtatJournal::Coupe:
      case EtatJournal::Interrompu:
        if (!Defaire(x)) {
          r = Recuperation::Echec;
          break;
        }
        if (defaite) *defaite = true;
        encore = !x.journalPrecedent.chemin.empty() && tour < 8;
        break;
    }
    if (!encore) {
      if (examen) *examen = std::move(x);
      return r;
    }
  }
}

namespace {

// Says why the journal examined as `x` keeps the set whose main file is
// `principal` from being opened (or, `enregistrement`, saved).
void DireJournalNonSuivi(const std::string& principal, const RemplacementFichiers::Examen& x, bool enregistrement) {
  switch (x.etat) {
    case EtatJournal::Inaccessible:
      AfficherJournalNonSuivi(x.journal.c_str(), x.auteur, enregistrement);
      break;
    case EtatJournal::Invalide:
    case EtatJournal::Bloque:
    case EtatJournal::Achevable:  // not completed here: said as what keeps it from being undone
      AfficherSauvegardeBloquee(principal.c_str(), x.nom.c_str(), x.raison, x.journal.c_str(), x.auteur,
                                enregistrement);
      break;
    default:
      // Another user's journal, or no journal a save writes at its name.
      AfficherNomPris(x.journal.c_str());
      break;
  }
}

}  // namespace

namespace {

// The first name on the way to a file of the set (links followed) that the
// program cannot hold; empty where there is none. Such a set is neither
// saved nor read: its journal and lock would lie at names the program
// cannot make.
std::string NomIntenableDuLot(const std::string& base, std::initializer_list<const char*> extensions) {
  for (const char* extension : extensions)
    for (const std::string& nom : plateforme::NomsJusquAuFichier((base + extension).c_str()))
      if (plateforme::NomIntenable(nom.c_str())) return nom;
  return std::string();
}

}  // namespace

bool PreparerRemplacement(TenueSauvegarde& tenue, const std::string& principal, const std::string& base,
                          std::initializer_list<const char*> extensions) {
  if (const std::string intenable = NomIntenableDuLot(base, extensions); !intenable.empty()) {
    AfficherNomIntenable(intenable.c_str());
    return false;
  }
  // Nothing of the save is made through another user's link on the way to
  // any of its folders (the main file's, VerrouillerPourSauvegarde sees to).
  for (const char* extension : extensions)
    if (base + extension != principal && !DossierAtteignable(base + extension)) return false;
  if (!VerrouillerPourSauvegarde(tenue.verrou, principal)) return false;
  RemplacementFichiers::Examen x;
  switch (RemplacementFichiers::Recuperer(principal, base, extensions, &x)) {
    case RemplacementFichiers::Recuperation::Faite:
      // Another journal may lie on the way still: one not followed, passed
      // over for the one followed.
      x = RemplacementFichiers::Examiner(principal, base, extensions);
      if (x.etat == EtatJournal::Absent || x.etat == EtatJournal::Etranger) return true;
      break;
    case RemplacementFichiers::Recuperation::JournalEtranger:
      // A journal the opening passes over (no save's, or another user's who
      // could not have replaced the files) refuses no save either: the
      // save writes its own journal beside the file its own links reach,
      // and refuses, naming it, anything in the way there.
      return true;
    case RemplacementFichiers::Recuperation::Echec:
      AfficherErreurEcriture(principal.c_str());
      return false;
    default:
      break;
  }
  // A save the opening could not follow, and anything a journal's place
  // holds that no journal of this set can be, refuse the save as they
  // refuse the opening (a save that went over them would have to trust
  // the journal with what it leaves, or take away what it may need).
  DireJournalNonSuivi(principal, x, true);
  return false;
}

LectureEnsemble::LectureEnsemble(const std::string& principal, const std::string& base,
                                 std::initializer_list<const char*> extensions)
    : m_principal(principal), m_base(base) {
  // A save that goes on in another program is waited for; one that takes
  // longer leaves nothing to read. Only the lock's holder changes the disk:
  // a place without the lock (one that cannot be written, a file system
  // without locks) leaves it as it is. What cannot be put back (files this
  // user may not rename) is read as it lies: the previous version from the
  // versions the journal keeps, the journal left for an opening that can
  // put it back.
  m_intenable = NomIntenableDuLot(base, extensions);
  if (!m_intenable.empty()) {
    m_refus = Refus::NomIntenable;
    return;
  }
  // Through another user's link standing for a folder on the way, an
  // interrupted save is not put back (that user chose where the link
  // leads, and so which files it would change): the previous version is
  // read where the save kept it.
  const bool atteignable = std::all_of(extensions.begin(), extensions.end(), [&](const char* extension) {
    return DossierAtteignable(base + extension, false);
  });
  bool examine = false;
  switch (m_verrou.Prendre(CheminVerrou(principal).c_str(), AttenteVerrouSauvegarde,
                           plateforme::VerrouFichier::Usage::Ouverture)) {
    case plateforme::VerrouFichier::Etat::Occupe:
      m_refus = Refus::Occupe;
      m_parOuverture = m_verrou.OccupeParOuverture();
      return;
    case plateforme::VerrouFichier::Etat::Bloque:
      m_refus = Refus::VerrouBloque;
      return;
    case plateforme::VerrouFichier::Etat::Pris:
      if (!atteignable) {
        m_verrou.LaisserLeFichierTrouve();
        break;
      }
      switch (RemplacementFichiers::Recuperer(principal, base, extensions, &m_examen, &m_defaite)) {
        case RemplacementFichiers::Recuperation::Faite:
          return;
        case RemplacementFichiers::Recuperation::Echec:
          break;  // put back in part: looked at again
        default:
          examine = true;
      }
      break;
    case plateforme::VerrouFichier::Etat::SansVerrou:
    case plateforme::VerrouFichier::Etat::Imbrique:
      break;
  }
  if (!examine) m_examen = RemplacementFichiers::Examiner(principal, base, extensions);
  using EtatJournal = RemplacementFichiers::EtatJournal;
  switch (m_examen.etat) {
    case EtatJournal::Inaccessible:
    case EtatJournal::Invalide:
    case EtatJournal::Bloque:
    case EtatJournal::Achevable:  // completed only by the lock's holder
      m_refus = Refus::Journal;
      break;
    case EtatJournal::Coupe:
    case EtatJournal::Interrompu:
      m_anciens = m_defaite = true;
      break;
    case EtatJournal::Absent:
    case EtatJournal::Etranger:
    case EtatJournal::Termine:
      break;
  }
}

void LectureEnsemble::DireRefus() const {
  const std::string verrou = CheminVerrou(m_principal);
  switch (m_refus) {
    case Refus::Occupe:
      AfficherFichierOccupe(m_principal.c_str(), verrou.c_str(), m_parOuverture);
      break;
    case Refus::VerrouBloque:
      AfficherNomPris(verrou.c_str());
      break;
    case Refus::Journal:
      DireJournalNonSuivi(m_principal, m_examen, false);
      break;
    case Refus::NomIntenable:
      AfficherNomIntenable(m_intenable.c_str());
      break;
    case Refus::Aucun:
      break;
  }
}

std::string LectureEnsemble::Fichier(const char* extension) const {
  if (m_anciens)
    for (const RemplacementFichiers::Entree& e : m_examen.entrees)
      if (e.extension == extension && e.etat != RemplacementFichiers::Entree::Etat::Precedent) {
        if (e.precedent && e.gardeLa) return e.nomGarde;
        // Made by the save where the previous version had none: that
        // version has no such file.
        if (!e.precedent) return std::string();
      }
  return m_base + extension;
}

LectureDocument::LectureDocument(const std::string& chemin)
    : LectureEnsemble(chemin + ".car", chemin, ExtensionsDocument) {}

}  // namespace fichiers
