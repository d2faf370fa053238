// DXF drawings shown as backgrounds: a reader built for one drawing pass,
// which finds the drawing in the database's "d_fgr" directory (downloading
// it once into the temporary directory for a remote database), reads its
// companion description for its datum and projection, and streams the
// group codes, drawing each supported entity as soon as its values are
// complete. It understands layer and text-style table entries, POINT, LINE,
// POLYLINE with its VERTEX (plain polylines, closed or open, and polyface
// meshes), CIRCLE, ARC and TEXT; blocks are drawn where they are defined and
// INSERT is not expanded.
#pragma once

#include "geodesy/Datum.h"
#include "geodesy/Molodensky.h"
#include "geodesy/Projection.h"
#include "platform/DC.h"
#include "platform/ObjetsGdi.h"

#include <cstdio>
#include <memory>

class SessionBase;

class CDxfLayer {
 public:
  CDxfLayer(const char* nom, int couleur, int drapeaux);
  virtual ~CDxfLayer() = default;

  char Nom[129];
  int Reserve = 0;
  int Couleur;
  int Drapeaux;
};

struct StyleTexteDxf {
  char Nom[129] = {};
  char Police[135] = "Arial";
  double FacteurLargeur = 1.0;
  double AngleOblique = 0.0;  // degrees
};

class LecteurDxf {
 public:
  static constexpr int kTailleLigne = 1024;
  static constexpr int kCodesGroupe = 128;
  static constexpr int kCalquesMax = 512;
  static constexpr int kStylesMax = 128;
  static constexpr int kSommetsFacettes = 1999;  // polyface vertices 1..1999

  // Entity kinds.
  enum Sortes {
    kAutre = 0,
    kCalque = 10,
    kStyle = 11,
    kPoint = 100,
    kLigne = 101,
    kPolyligne = 102,
    kSommet = 103,
    kArc = 104,
    kCercle = 105,
    kTexte = 106,
  };

  LecteurDxf();
  ~LecteurDxf();
  LecteurDxf(const LecteurDxf&) = delete;
  LecteurDxf& operator=(const LecteurDxf&) = delete;

  // Finds the drawing "nom" of the database (downloading what a remote
  // database's temporary directory lacks), reads its description and resets
  // the tables. Never fails itself: a missing drawing shows in Tracer.
  bool Ouvrir(SessionBase* base, const char* nom);
  // Draws the drawing; false when it cannot be opened.
  bool Tracer(CDC* dc);

  // One line of at most 1,023 characters without its trailing white space;
  // false at the end of the file.
  static bool LireLigne(char* texte, std::FILE* f);
  // A group code and its value line (kTailleLigne bytes); false at the end
  // of the file. A code line that is no number reads as 0.
  static bool LirePaire(std::FILE* f, int& code, char* valeur);
  // Whether a POLYLINE's flags (group 70) make it closed: bit 1, unless it
  // is a mesh (16) or a polyface (64).
  static bool PolyligneFermee(int drapeaux);
  // The layer (text style) of that exact name, else the default one.
  const CDxfLayer* ChercherCalque(const char* nom) const;
  const StyleTexteDxf* ChercherStyle(const char* nom) const;
  // The RGB colour of a DXF colour number (outside 1-255: grey, entry 8).
  static COLORREF CouleurAci(int numero);

  SessionBase* Base = nullptr;
  char CheminDessin[260] = {};
  char CheminDescription[260] = {};
  CDatum Datum;
  CProjection Projection;
  unsigned char DatumDifferent = 0;
  unsigned char ProjectionDifferente = 0;
  int Sorte = kAutre;
  int NombreCalques = 0;
  CDxfLayer* Calques[kCalquesMax] = {};
  int NombreStyles = 0;
  StyleTexteDxf* Styles[kStylesMax] = {};
  // What the last pass drew, by kind (points, lines, polyline segments,
  // polyface edges, circles, arcs, texts).
  struct Bilan {
    int Points = 0, Lignes = 0, Polylignes = 0, Segments = 0, Aretes = 0, Cercles = 0, Arcs = 0, Textes = 0;
  } Dessine;

 private:
  void ViderValeurs();
  void ExecuterSorte(CDC* dc);
  void FinirPolyligne(CDC* dc);
  bool Present(int code) const;
  double Reel(int code) const;
  int Entier(int code) const;
  int NumeroCouleur() const;
  void ChoisirCouleur(CDC* dc, int numero, bool brosse);
  // A DXF position to a pixel of the view (through the drawing's projection
  // and datum when they differ from the database's).
  POINT Convertir(double x, double y);
  void AjouterCalque();
  void AjouterStyle();
  void TracerTexte(CDC* dc);
  void TracerSommet(CDC* dc);

  std::unique_ptr<char[][kTailleLigne]> m_valeurs;  // one text per group code 0-127
  CMolodensky m_molodensky;
  int m_couleurLigne = 7;
  int m_couleurTexte = 7;
  CPen m_crayon;
  CBrush m_brosse;
  CPen* m_ancienCrayon = nullptr;
  CBrush* m_ancienneBrosse = nullptr;
  // Polyline being drawn.
  int m_nombreSommets = 0;
  bool m_polyligneFermee = false;
  POINT m_premierSommet = {0, 0};
  std::unique_ptr<POINT[]> m_sommetsFacettes;  // 1..1999
};
