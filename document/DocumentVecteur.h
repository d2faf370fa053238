// The one vector document the program edits: points, zones (centroids bounded
// by arcs carrying zone numbers) or lines (one arc per object), each object
// with a key, a value or both. Arrays are allocated once at full capacity.
#pragma once

#include <string>
#include <vector>

#include "document/Arc.h"
#include "document/FichiersPoses.h"
#include "document/IndexCles.h"
#include "document/JournalAnnulation.h"
#include "document/ListeSelection.h"
#include "document/ReserveArcs.h"
#include "platform/String.h"

#include <cstddef>
#include <cstdio>
#include <memory>

class CDC;
class CDatum;
class CHelmert;
class CImageVectorisation;
class CMolodensky;
class CProjection;
struct AnalyseurCoordonnees;

class CDocumentVecteur {
 public:
  static constexpr int MaxObjets = 500000;
  static constexpr int MaxArcs = 500000;
  static constexpr int MaxTailleCle = 100;
  // Bytes of the full-capacity tables of positions, values and keys. They
  // come from the system (platform/GrandBloc.h), untouched until filled; the
  // keys' table holds the widest keys, so that a change of width keeps its size.
  static constexpr std::size_t OctetsCoordonnees = 2 * sizeof(double) * MaxObjets;
  static constexpr std::size_t OctetsValeurs = sizeof(double) * MaxObjets;
  static constexpr std::size_t OctetsCles = std::size_t{MaxTailleCle} * MaxObjets;
  // The file dialogs' filter for documents.
  static constexpr const char* FiltreDocuments = "Documents vantrel (*.car)|*.car||";

  CDocumentVecteur();
  ~CDocumentVecteur();
  CDocumentVecteur(const CDocumentVecteur&) = delete;
  CDocumentVecteur& operator=(const CDocumentVecteur&) = delete;

  int Ouvert = 0;
  int Modifie = 0;
  int ARedessiner = 0;
  char Chemin[260] = "";
  int Version = 7;
  int TypeGraphique = 1;  // 1 points, 2 zones, 3 lines
  int TypeAttribut = 2;   // 1 key, 2 value, 3 key and value
  char Nom[100] = "";
  int Echelle = 0;
  char Operateur[100] = "";
  char Datum[100] = "";
  char Date[100] = "";
  char Creation[136] = "";
  int Fin = 0;
  int Test = 0;
  int TailleCle = 40;
  int ProchainNumeroZone = 20;
  int NombreObjets = 0;
  int NombreArcs = 0;
  CArc** Arcs = nullptr;
  int* NumerosZones = nullptr;
  unsigned char* MarquesCentroidesDoubles = nullptr;
  unsigned char* MarquesSuperposition = nullptr;
  unsigned char* MarquesPoints = nullptr;
  double* Coordonnees = nullptr;
  double* Valeurs = nullptr;
  char* Cles = nullptr;
  ListeSelection SelectionObjets;
  ListeSelection SelectionArcs;
  JournalAnnulation Annulation;
  int CleValeurInitiale = 1;
  int CleIncrement = 1;
  int CleNbChiffres = 4;
  CString PrefixeCle;
  CString SuffixeCle;

  // The members are defined across these files, one group each:

  // document/DocumentVecteur.cpp: life of the document.
  void Reinitialiser();
  int CreerEntete(const char* nom, int echelle, const char* operateur, int choixGraphique, int typeAttribut,
                  int tailleCle);
  int Fermer();
  int Sauver();
  void LireNom(char* tampon) const;
  CArc* LireArc(int i) const;
  int LireZoneSelectionnee(int i) const;
  int LireArcSelectionne(int i) const;
  // Room for the arcs of a data file of `tailleFichier` bytes whose records
  // begin with a head of `tailleEntete` bytes, kept with the document's arcs;
  // null when the memory cannot be had (the arcs then come from the heap).
  ReserveArcs* ReserverArcs(std::size_t tailleFichier, std::size_t tailleEntete);

  // document/SauvegardeDocument.cpp: Save as, and saving under a given path
  // without extension; both ask before replacing an existing document.
  int SauverSous();
  int SauverSousNom(const char* chemin);
  // A document's path (its files' names without their extensions) from the
  // path of its header chosen in a file dialog: a ".car" ending removed, any
  // other name kept whole ("Carte.v2" names Carte.v2.car, .zon...). The one
  // rule of Save as, Open, Add and any caller that names a document so.
  static std::string CheminSansCar(const char* cheminChoisi);

  // document/FichiersDocument.cpp: the header and data files.
  int EcrireEntete();
  int EcrireFichiers();
  int LireDocument(const char* chemin);
  // Reads the document at `chemin` (path without extension) and rewrites
  // its header from that reading, both under one hold of its save lock:
  // another program's save waits for the header to be written, and is
  // never undone by a header read before it.
  int RelireEtEcrireEntete(const char* chemin);
  // The header's keyword lines into f, with the name, first key number and
  // window given (a sheet of the map-sheet export has its own).
  int EcrireLignesEntete(std::FILE* f, const char* nom, int cleInitiale, const double fenetre[4]);

  // document/AjoutDocument.cpp: Document > Add.
  int AjouterDocument(const char* chemin);

  // document/ExportsDocument.cpp: ASCII and map-sheet exports.
  int ExporterAscii(const char* chemin, int binaire, int projete, int utmNord, int gmt);
  int ExporterFeuilles(const char* chemin, int n);

  // document/ExportShapefile.cpp: Shapefile export.
  int ExporterShapefile(const char* chemin, int genre, int projete, int utmNord);

  // document/DocumentVecteurCles.cpp: keys, values and positions of objects,
  // and the automatic keys.
  int LireCleValeur(int i, char* cle, double& valeur) const;
  void LireCleValeurFixe(int i, char* cle, double& valeur) const;
  void EcrireCleValeur(int i, const char* cle, double valeur);
  // The key the palettes propose: prefix, number, suffix, for the first
  // number from CleValeurInitiale on that no object's key already has.
  void CleAutomatique(char* cle, int taille) const;
  // The first number from `numero` on, by steps of the increment (of 1 when
  // below 1), whose automatic key, as stored in the key width, is no
  // object's key; `numero` itself when it is free or when the keys cannot
  // tell numbers apart. Whatever sets the counter (a read without one, an
  // import, an add) sets it through this.
  int ChercherNumeroCleLibre(int numero) const;
  // After an add: the counter moves on by the increment to the next free
  // number. A counter or increment read from a file can be any int: the sum
  // stays within the int range.
  void AvancerCompteurCle();
  void LireCoordonnees(int i, double& x, double& y) const;
  int LireNumeroZone(int i) const;

  // document/DocumentVecteurEtendue.cpp: whole-document measures and transforms.
  void NormaliserLongitudes();
  void CalculerFenetresArcs();
  int CalculerEtendueFenetre(double& xmin, double& ymin, double& xmax, double& ymax) const;
  int CalculerEtendueProjetee(double& xmin, double& ymin, double& xmax, double& ymax) const;
  int CompterSommets() const;

  // document/DocumentVecteurSelection.cpp: selection lists.
  void SelectionnerObjet(int i, int mode);
  void SelectionnerArc(int a, int mode);
  void ViderSelectionArcs();

  // editing/DocumentSelection.cpp: selection commands, picking and point marks.
  void SelectionnerTousArcs();
  void SelectionnerTousObjets();
  void SelectionnerArcsExterieurs();
  void SelectionnerArcsDeZone(int i, int mode);
  void SelectionnerParValeur(const char* cle, double valeur);
  int SelectionnerObjetsRectangle(int x1, int y1, int x2, int y2);
  int ChercherObjetProche(double x, double y, double& distance) const;
  int ChercherArcProche(double x, double y, double& distance) const;
  bool TesterMarquePoint(int i) const;
  void InverserMarquePoint(int i);

  // Undo journal: emptying and restoring in document/DocumentVecteurJournal.cpp,
  // recording and replaying in editing/DocumentJournal.cpp.
  void ViderJournal();
  int EnregistrerArc(int entree, CArc* arc, int type);
  int EnregistrerArcEtNoeuds(CArc* arc, double x, double y);
  void RejouerJournal();
  void RestaurerArcSupprime(int i);

  // editing/DocumentSaisie.cpp: digitising: arcs of zones documents, objects,
  // splits and nodes.
  int AjouterArcSaisi(int zoneGauche, int zoneDroite);
  int DiviserArcSurSegment(int a, double x, double y, int segment);
  int DiviserArcAuSommet(int a, int sommet);
  void DeplacerNoeud(double ancienX, double ancienY, double nouveauX, double nouveauY);
  int SupprimerArc(int a);
  int AjouterObjet(double x, double y, const char* cle, double valeur);
  int TesterFermetureArcsSelectionnes(CDC* dc);

  // editing/DocumentArcs.cpp: operations on one or two arcs, moves and
  // copies of the selected arcs.
  int DiviserArcAuPointClique(int a, double x, double y);
  int FermerArc(int a);
  int FusionnerDeuxArcs(int garde, int absorbe);
  int JoindreDeuxArcs(int premier, int second);
  int DeplacerArcsSelectionnes(int dx, int dy);
  int DupliquerArcsSelectionnes(int dx, int dy);
  void FiltrerArc(int a, double tolerance);
  // Method 0 Lang, 1 Douglas-Peucker; 1 when the arc changed.
  int GeneraliserArc(int a, int methode, double distance, int nombrePoints);
  // One kind-1 journal entry per selected arc below 100 arcs, else emptied.
  void EnregistrerArcsSelectionnes();

  // editing/DocumentZones.cpp: zone operations.
  int SupprimerObjet(int i, int avecArcsLibres);
  int ReunirDeuxZones(int a, int b, int memeCleValeur, int arcCommun);
  void SupprimerToutesZones();
  void ExclureTousArcs();
  int SupprimerTousArcs(int choix);
  int SupprimerArcsLibres();
  int SupprimerCentroidesIsoles();
  // The number of selected arcs left alone because they bound two zones.
  int InclureArcsSelectionnes(int zone);
  void ExclureArcsSelectionnes(int avecZone, int zone);

  // editing/DocumentCles.cpp: keys: files, width, automatic values of crossed
  // lines.
  void EcrireCoordonnees(int i, double x, double y);
  // 1 once the keys file is written; 0 when the document holds no keys
  // (nothing written, nothing said) or the file could not be written (said,
  // with its cause).
  int ExporterCles(const char* chemin) const;
  int ImporterCles(const char* chemin);
  int ChangerTailleCle(int taille);
  void IncrementerValeursArcs(int garderPremiere, double depart, double increment, double x1, double y1, double x2,
                              double y2);

  // editing/DocumentTrace.cpp, editing/FermeturesZones.cpp and
  // editing/ImageRemplissage.cpp: drawing on the view, screen positions,
  // closure of zones and the zone fill image.
  void Tracer(CDC* dc) const;
  void TracerObjet(CDC* dc, int i, COLORREF couleur) const;
  void TracerArc(CDC* dc, int a, COLORREF couleur) const;
  void TracerArcEnCouleur(CDC* dc, int a) const;
  void TracerArcsSelectionnesDecales(CDC* dc, int dx, int dy) const;
  void TracerZone(CDC* dc) const;
  void PositionEcranObjet(int i, int& x, int& y) const;
  void PositionEcranZone(int zone, int& x, int& y) const;
  void EcrireCoordonneesEcran(int i, int x, int y);
  int TesterFermetureZone(int zone) const;
  void EcrireImageRemplissage(const char* chemin);

  // editing/DocumentControles.cpp: checks of arcs, zone closure and
  // centroids; they leave their marks on the arcs and in
  // MarquesCentroidesDoubles for the drawing.
  int TesterSimplicite();
  int TesterExtraSimplicite();
  int TesterFermetureZones();
  int CompterObjetsZoneOuverte() const;
  int TesterCentroides();
  int TesterCentroidesDoubles();

  // editing/DocumentControles.cpp: centroids moved to a well-inside point
  // (mode 0 every zone, otherwise the misplaced ones); the number moved.
  int RecalculerCentroides(int mode);
  void RecalculerCentroideSiDehors(int zone);

  // editing/CoherenceCourbes.cpp: values of neighbouring contour lines; the
  // document test marks lines in NumerosZones, the test of one line circles
  // its faults on the view.
  void TesterCoherenceCourbes(double maximum, double minimum);
  void TesterValeurs(CDC* dc, int ligne, double maximum, double minimum);

  // editing/SuperpositionZones.cpp: zones whose surfaces overlap, marked in
  // MarquesSuperposition; mode 1 writes the report file, 0 asks at each.
  int TesterSuperpositionZone(int objet);
  int TesterSuperpositionZones(int mode);

  // editing/DocumentNettoyage.cpp: cleaning, divisions, joins, filtering.
  int NettoyerArcs();
  int DiviserArcsAuxIntersections();
  int DiviserArcsAuxNoeuds(double tolerance);
  int JoindreArcsSepares(double tolerance, int passes);
  int JoindreArcsMemeValeur(double tolerance, int passes);
  void FiltrerTousArcs(double surface);
  void GeneraliserTousArcs(int methode, double distance, int nombrePoints);

  // editing/DocumentFusions.cpp: merges and duplicated arcs.
  int FusionnerArcsConnexes();
  int SupprimerArcsDoubles();
  int ReunirZonesMemeValeur(int memeCleValeur, int arcCommun, int recalculer);

  // editing/ModificationCles.cpp: mode 0 prefix, 1 suffix, 2 common length;
  // the number of keys changed.
  int ModifierCles(int mode, const char* prefixe, const char* suffixe, int longueur, const char* remplissage);

  // import/: new documents read from foreign files, each replacing the whole
  // content; 1 when a document was built (also an empty one), 0 otherwise,
  // after their own messages. Points from delimited text
  // (import/DocumentImportPoints.cpp); lines and two-point sections from
  // text (import/DocumentImportLignes.cpp); DXF entities
  // (import/DocumentImportDxf.cpp); a version-1 document
  // (import/DocumentImportVersion1.cpp).
  int ImporterPoints(const char* chemin, AnalyseurCoordonnees& options, const char* prefixe, const char* nom,
                     const char* operateur, int echelle, int choixAttribut, int tailleCle);
  int ImporterLignes(const char* chemin, CProjection& projection, int lireCle, int lireValeur, const char* prefixe,
                     const char* nom, const char* operateur, int echelle, int choixAttribut, int tailleCle);
  int ImporterSections(const char* chemin, CProjection& projection, int lireCle, int lireValeur,
                       const char* prefixe, const char* nom, const char* operateur, int echelle, int choixAttribut,
                       int tailleCle);
  int ImporterDxf(const char* chemin, CProjection& projection, int choixCalques, const unsigned char* marques,
                  const char* nom, const char* operateur, int echelle, int typeGraphique, int typeAttribut,
                  int tailleCle);
  int ImporterVersion1(const char* titre, CProjection& projection);

  // import/DocumentImportShapefile.cpp: a Shapefile (base path without
  // extension) as a points, lines or zones document. champ: a ".dbf" field
  // (0 the first) for keys or values, -1 generated keys written back into
  // the ".dbf", -2 values 0; genre, for polylines: 0 zone arcs, 1 lines,
  // 2 nothing; transformation 0 Molodensky, 1 Helmert; with masque, only
  // what lies in the database's mask nomMasque.
  int ImporterShapefile(const char* base, int champ, const char* prefixe, int nominal, CProjection& projection,
                        int changerDatum, CDatum& datum, int transformation, CHelmert& helmert, int genre,
                        int masque, const char* nomMasque);
  // Copies a name into .Nom, cut to fit (import/DocumentImportShapefile.cpp).
  void EcrireNom(const char* texte);
  // Set by the version-1 import: the path still names the version-1 files,
  // so the first save asks before replacing them.
  int CheminAConfirmer = 0;

  // raster/VectorisationImage.cpp: a new lines (choixType 1) or zones (0)
  // document traced from the thinned selection mask of a raster image,
  // converted through the database projection; 1 built, 0 refused or failed
  // (after the memory message). The arcs still need NettoyerArcs
  // (editing/DocumentNettoyage.cpp, declared above) before they are edited.
  int VectoriserImage(const char* nom, int echelle, int choixType, int typeAttribut, int tailleCle,
                      const CImageVectorisation* image);

  // editing/DocumentTransformations.cpp: whole-document transforms.
  int ChangerDatumMolodensky(CMolodensky& molodensky);
  int ChangerDatumHelmert(const CHelmert& helmert);
  void DeplacerDocument(double dx, double dy);
  void ArrondirSommets(int precision);

 private:
  // editing/DocumentSaisie.cpp.
  void DeplacerNoeudVers(double ancienX, double ancienY, double nouveauX, double nouveauY);
  void AccrocherBoutSaisi(double point[2], double ecart);
  void DiviserAuxCroisements(int u, double ecartNoeud2);
  int TraiterContacts(int u, int v, double ecartNoeud2, std::vector<int>& positions);
  int EcrireNouvelleLigne(int source, int destination);
  // Deletes the marked arcs (objects) in one pass, moving the following ones
  // down with, in a lines document, their keys and values, and renumbering
  // the selection; the number deleted.
  int CompacterArcs(const std::vector<unsigned char>& supprimer);
  int CompacterObjets(const std::vector<unsigned char>& supprimer);
  // document/DocumentVecteur.cpp.
  void LibererTableaux();
  void SupprimerArcs();
  int AllouerTableaux();
  void EnteteCommune();
  void ReparerCotesArcs(int sansZone);
  void RemplirNumerosZones();
  // import/DocumentImport.cpp: what every import does before and after
  // reading.
  int CommencerImport(const char* nom, int echelle, const char* operateur, const char* operateurDefaut,
                      int typeGraphique, int typeAttribut, int tailleCle);
  int TerminerImport();
  void AbandonnerImport();
  void AjouterObjetImporte(double x, double y, const char* cle, double valeur);
  // import/DocumentImportShapefile.cpp: raw coordinates of a file without
  // projection into a one-arc-minute square at the study window; false
  // (nothing moved) when their extent gives no finite scale.
  bool PlacerSansProjection();
  int AjouterArcImporte(CArc* arc, int objet, const char* cle, double valeur);
  // document/FichiersDocument.cpp.
  void EntetePourLecture(const char* chemin);
  int EcrireEnteteVers(const std::string& provisoire, const std::string& nom);
  // The header replaced, the document's save lock held by the caller.
  int RemplacerEntete();

  std::vector<std::unique_ptr<ReserveArcs>> m_reserves;
  // The keys the objects hold, for ChercherNumeroCleLibre; told of keys
  // written by EcrireCleValeur, forgotten by whatever rewrites keys in bulk.
  mutable IndexCles m_indexCles;
  bool m_numerosZonesRemplis = false;
  // What the document's last save put in place (EcrireFichiers): its next
  // save marks those files as the version it keeps without reading them
  // back, where they are unchanged since.
  fichiers::FichiersPoses m_fichiersPoses;
};

extern CDocumentVecteur DocumentCourant;

// Rewrites an old two-line ".car" header as keyword lines; 1 when done or
// already keyed, 0 on an error (document/AjoutDocument.cpp).
int ConvertirAncienEntete(const char* chemin);

// The current local date and time as the C library's 24-character text
// (document/DocumentVecteur.cpp).
void DateCourante(char* texte, int taille);
