// The walk that the attribute scans (statistics, minimum and maximum,
// histogram) share: every value of one attribute over what lies in the
// study window, the objects the object cursor delivers for a vector
// relation, the pixels inside the window's projected extent for a mosaic.
// Each value reaches one of two callbacks: defined (with the value) or
// undefined; an object of a vector relation that fails the condition
// reaches neither, but counts as read.
#pragma once

#include "database/Dictionnaire.h"

class SessionBase;

namespace parcours {

constexpr double kManquante = -1e30;

enum Issue {
  kLu = 1,                  // the walk ran (it may have found nothing)
  kRien = 0,                // nothing could be read (files missing)
  kProjectionDifferente = -1,  // a mosaic in another projection: stop at once
  kMemoire = -2,            // the row buffer could not be allocated
};

// Which tile size the mosaic walk believes: each tile's own counts, or the
// descriptor's tile width and height for every tile.
enum TailleTuiles { kTailleDeChaqueTuile, kTailleDuDescripteur };

// The relation's attribute, or null for indexes out of range.
RelationDico* Relation(SessionBase* base, int relation);
const AttributDico* Attribut(const RelationDico& r, int attribut);

bool EstMosaique(const RelationDico& r);

// The receiver of the values: a defined value (with the object's values
// valeurs[1..] for a vector relation, null for a pixel) or an undefined one.
class Recepteur {
 public:
  virtual void Defini(double valeur, const float* valeursObjet) = 0;
  virtual void Indefini() = 0;

 protected:
  ~Recepteur() = default;
};

// The pixels of the mosaic inside the window. The type decides the pixel
// width and what is undefined (0 byte, -32768, a zero colour byte, a float
// not above -1e30 or not finite).
Issue ParcourirMosaique(SessionBase& base, RelationDico& r, const AttributDico& a, TailleTuiles tailles,
                        Recepteur& recepteur);

// The objects of a vector relation. seuilNominal: values must be above 0
// for nominal attributes (1, 5), above -1e30 otherwise; false: above -1e30
// whatever the type. A value that is not finite is undefined. The condition
// applies when the flag is set and the text not empty. lus receives the
// number of objects read.
Issue ParcourirObjets(SessionBase& base, int relation, RelationDico& r, const AttributDico& a, bool seuilNominal,
                      int condition, const char* texteCondition, Recepteur& recepteur, double& lus);

}  // namespace parcours
