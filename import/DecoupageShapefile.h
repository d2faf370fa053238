// Document > Split > Shapefile: one document per value of a nominal
// attribute of a zone relation, each the Shapefile's objects that lie in the
// zones carrying that value.
#pragma once

#include <string>

class CDatum;
class CHelmert;
class CProjection;
class SessionBase;

struct OptionsDecoupage {
  std::string base;  // the Shapefile's path without ".shp"; the documents go beside it
  int champ = -1;
  std::string prefixe;
  int nominal = 0;
  CProjection* projection = nullptr;
  int changerDatum = 0;
  CDatum* datum = nullptr;
  int transformation = 0;
  CHelmert* helmert = nullptr;
  int genre = 0;
  int nettoyage = 1;
};

// The file-name label of a value text: CP1252 letters and digits kept, '_'
// for the rest; an empty text gives the value number on 5 digits.
std::string EtiquetteValeur(const char* texte, int valeur);

// Runs the split over the relation's values, its progress and end in the
// status bar; Esc stops it after the value being made. Results below.
enum ResultatDecoupage {
  DecoupageAbandonne = 0,  // nothing to split with (no cursor, table or choice)
  DecoupageFait = 1,
  DecoupageArrete = 2,  // by Esc
  DecoupageSansZone = 3,  // the study window holds no zone of the relation
  DecoupageMasqueImpossible = 4,
};
int DecouperShapefile(SessionBase& base, int relation, int attribut, OptionsDecoupage& options);
