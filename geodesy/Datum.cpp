/*
 * Fills datum records from static catalogue tables by exact name, by EPSG code or by ESRI name,
 * and writes them back out as DATUM text. Name lookups use hash indexes built once on first use,
 * and code lookups use a binary search. A full record usually takes a code or ESRI step followed
 * by DefinirParNom, which is the only step that sets the ellipsoid and shifts.
 */
#include "geodesy/Datum.h"

#include "geodesy/TextePrj.h"
#include "geodesy/TablesGeodesiques.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace {

using namespace tables_geodesiques;

// Index of the name catalogue: name -> row (the first row of a name).
const EntreeDatum* ChercherNom(const CString& nom) {
  // Built once on the first call; the keys view the table's own strings rather than copies.
  static const std::unordered_map<std::string_view, const EntreeDatum*> index = [] {
    std::unordered_map<std::string_view, const EntreeDatum*> m;
    m.reserve(NombreDatums * 2);
    for (const EntreeDatum& e : Datums) m.emplace(e.Nom, &e);
    return m;
  }();
  auto it = index.find(std::string_view(nom.Texte()));
  return it == index.end() ? nullptr : it->second;
}

const EntreeCodeDatum* ChercherCode(int code) {
  const EntreeCodeDatum* fin = CodesDatums + NombreCodesDatums;
  const EntreeCodeDatum* p =
      std::lower_bound(CodesDatums, fin, code, [](const EntreeCodeDatum& e, int c) { return e.Code < c; });
  return (p != fin && p->Code == code) ? p : nullptr;
}

const EntreeNomEsri* ChercherNomEsri(const CString& nom) {
  static const std::unordered_map<std::string_view, const EntreeNomEsri*> index = [] {
    std::unordered_map<std::string_view, const EntreeNomEsri*> m;
    for (const EntreeNomEsri& e : NomsEsri) m.emplace(e.Nom, &e);  // emplace keeps the first row
    return m;
  }();
  auto it = index.find(std::string_view(nom.Texte()));
  return it == index.end() ? nullptr : it->second;
}

const EntreeTexteWkt* ChercherTexteWkt(const CString& nom) {
  static const std::unordered_map<std::string_view, const EntreeTexteWkt*> index = [] {
    std::unordered_map<std::string_view, const EntreeTexteWkt*> m;
    for (const EntreeTexteWkt& e : TextesWkt) m.emplace(e.Nom, &e);
    return m;
  }();
  auto it = index.find(std::string_view(nom.Texte()));
  return it == index.end() ? nullptr : it->second;
}

}  // namespace

CDatum::CDatum() { InitialiserWgs84(); }

bool CDatum::InitialiserWgs84() {
  Nom = "WGS 1984";
  Code = 6326;
  MeridienOrigine = 8901;
  Dx = Dy = Dz = 0.0;
  DecalagesDonnes = true;
  return Ellipsoide.DefinirParCode(7030);
}

bool CDatum::DefinirParNom(CString nom) {
  MeridienOrigine = 8901;
  CString cle;
  if (!nom.IsEmpty()) {
    Code = -1;
    cle = nom;
  } else {
    // An empty argument looks up the record's own name again and keeps its current code.
    cle = Nom;
  }
  Dx = Dy = Dz = 0.0;
  // Shifts are cleared before the lookup, so a failed lookup or a row without shifts leaves zero
  // shifts with DecalagesDonnes false.
  DecalagesDonnes = false;
  const EntreeDatum* e = ChercherNom(cle);
  if (e == nullptr) {
    Nom.Empty();
    Code = -1;
    return false;
  }
  // A row code of zero or less leaves the code as it was: -1 after a given name, the old code
  // after an empty one.
  if (e->Code > 0) Code = e->Code;
  if (e->MeridienOrigine != 8901) MeridienOrigine = e->MeridienOrigine;
  if (e->Decalages) {
    Dx = e->Dx;
    Dy = e->Dy;
    Dz = e->Dz;
    DecalagesDonnes = true;
  }
  Nom = cle;
  Ellipsoide.DefinirParCode(e->Ellipsoide);
  return true;
}

bool CDatum::DefinirParCode(int code) {
  Code = code;
  Nom.Empty();
  if (const EntreeCodeDatum* e = ChercherCode(code)) {
    Nom = e->Nom;
    if (e->MeridienOrigine != 0) MeridienOrigine = e->MeridienOrigine;
  }
  // True only when the code row exists; otherwise the name stays empty. The prime meridian keeps
  // its previous value unless the row gives a non-zero one.
  return Code != -1 && !Nom.IsEmpty();
}

bool CDatum::DefinirParNomEsri(CString nomEsri) {
  if (nomEsri.IsEmpty()) return false;
  const EntreeNomEsri* e = ChercherNomEsri(nomEsri);
  if (e == nullptr) return false;
  Nom.Empty();
  Code = -1;
  // The ESRI name gives an EPSG code, the code gives a catalogue name, and that name gives the
  // full record.
  if (!DefinirParCode(e->Code)) return false;
  return DefinirParNom(Nom);
}

bool CDatum::EcrireTexteWkt(CString& texte) const {
  texte.Empty();
  if (const EntreeTexteWkt* e = ChercherTexteWkt(Nom)) texte = e->Texte;
  return !texte.IsEmpty();
}

bool CDatum::EstEgal(const CDatum& autre) const {
  // Exact floating comparison, so shifts that differ only by rounding count as different.
  return Ellipsoide.Code == autre.Ellipsoide.Code && Dx == autre.Dx && Dy == autre.Dy && Dz == autre.Dz;
}

void CDatum::Copier(const CDatum& source) {
  Nom = source.Nom;
  Code = source.Code;
  // The prime meridian belongs to the datum as much as its name: a copy that
  // dropped it would turn a Paris-meridian datum into a Greenwich one.
  MeridienOrigine = source.MeridienOrigine;
  Dx = source.Dx;
  Dy = source.Dy;
  Dz = source.Dz;
  DecalagesDonnes = source.DecalagesDonnes;
  Ellipsoide.Copier(source.Ellipsoide);
}

bool CDatum::LirePrj(const char* chemin) {
  std::string ligne;
  if (!prj::LirePremiereLigne(chemin, ligne)) return false;
  CString nom(prj::TexteEntreGuillemets(ligne, "DATUM["));
  // Otherwise the raw DATUM name is kept along with the spheroid read from the file, and the
  // result is false even though the record was partly filled.
  if (DefinirParNomEsri(nom)) return true;
  Nom = nom;
  LirePrjEllipsoide(Ellipsoide, chemin);
  LireDecalagesPrj(chemin);
  return false;
}

bool CDatum::LireDecalagesPrj(CString) { return false; }

int ComparerNomsDatum(const CDatum& premier, const CDatum& second) {
  // Not an ordering: any difference gives 1.
  return premier.Nom == second.Nom ? 0 : 1;
}
