// Small GIS databases written by the tests: the dictionary "base", the
// access file "fpacc", "valeurs", datum and projection files, and a GIS
// root with its two configuration files. Every file is laid out as the
// program reads it (fixed-width text records, no line ends in "base" and
// "fpacc").
#pragma once

#include "commun/Utilitaires.h"
#include "tests/common/Test.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace test {

struct AttributEssai {
  std::string nom;
  int type = 2;
  int nombreValeurs = 0;
  int premiereValeur = 0;
};

struct RelationEssai {
  std::string nom;
  int type = 4;
  std::string fichiers[3] = {"idx", "dat", "geo"};  // type 5: fichiers[0] is the mosaic directory
  std::vector<AttributEssai> attributs;
};

struct VueEssai {
  std::string nom;
  int drapeau = 0;
  // Per relation: its block number and the attribute numbers of the view.
  std::vector<std::pair<int, std::vector<int>>> relations;
};

inline std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline std::string Format(const char* format, ...) {
  char t[1024];
  va_list a;
  va_start(a, format);
  std::vsnprintf(t, sizeof t, format, a);
  va_end(a);
  return t;
}

inline std::string Enregistrement(std::string s) {
  s.resize(80, ' ');
  return s;
}

// The dictionary: header with the stamp, the database record with the
// study extent (x0, y0, x1, y1), one block per relation.
inline std::string Dictionnaire(const std::vector<RelationEssai>& relations, int estampille = 7,
                                const int emprise[4] = nullptr, const char* nom = "essai") {
  static const int parDefaut[4] = {-600, 3000, 600, 2400};
  if (!emprise) emprise = parDefaut;
  std::string s = Enregistrement(Format("%8s%4d%13s%8d", "", 1, "", estampille));
  s += Enregistrement(Format("%-12.12s%4d%6d%6d%6d%6d%8d", nom, static_cast<int>(relations.size()), emprise[0],
                             emprise[1], emprise[2], emprise[3], 1));
  for (const RelationEssai& r : relations) {
    if (r.type == 5)
      s += Enregistrement(Format("%-16.16s%1d%4d%4s%-55.55s", r.nom.c_str(), r.type, static_cast<int>(r.attributs.size()),
                                 "", r.fichiers[0].c_str()));
    else
      s += Enregistrement(Format("%-16.16s%1d%4d%4s%-8.8s%-8.8s%-8.8s%8d%8d", r.nom.c_str(), r.type,
                                 static_cast<int>(r.attributs.size()), "", r.fichiers[0].c_str(),
                                 r.fichiers[1].c_str(), r.fichiers[2].c_str(), 1, 1));
    for (const AttributEssai& a : r.attributs)
      s += Enregistrement(Format("%-16.16s%1d%8d%8d%7s%-40.40s", a.nom.c_str(), a.type, a.nombreValeurs,
                                 a.premiereValeur, "", "description"));
  }
  return s;
}

// The access file, current version, flat arrangements.
inline std::string Acces(const std::vector<VueEssai>& vues, const char* nomBase = "essai") {
  std::string s = Format("%-32.32s%6d%6d", nomBase, static_cast<int>(vues.size()), 9);
  for (const VueEssai& v : vues) {
    s += Format("%-4.4s%4d%4d%4d%4d%4d%4d", v.nom.c_str(), static_cast<int>(v.relations.size()), 0, v.drapeau, 0, 0, 0);
    s += std::string(v.relations.size(), 'b');
    for (const auto& [bloc, attributs] : v.relations) {
      s += Format("%4d%4d%4d%4d%4d%4d%4d", bloc, static_cast<int>(attributs.size()), 0, 0, 0, 0, 0);
      s += std::string(attributs.size(), 'b');
      for (int a : attributs) s += Format("%4d", a);
    }
  }
  return s;
}

// The relations of most tests: zones with two attributes, lines with one,
// a pixel mosaic, and the views "tous" (all), "pays" and the unlisted "adm".
inline std::vector<RelationEssai> RelationsEssai() {
  return {
      {"Pays", 4, {"pays.idx", "pays.dat", "pays.geo"}, {{"Nom", 1, 3, 1}, {"Surface", 2, 0, 0}}},
      {"Limites", 2, {"lim.idx", "lim.dat", ""}, {{"Nature", 1, 2, 4}}},
      {"Mosaique", 5, {"base/essai", "", ""}, {{"Classe", 6, 0, 0}}},
  };
}

inline std::vector<VueEssai> VuesEssai() {
  return {{"tous", 0, {{1, {1, 2}}, {2, {1}}, {3, {1}}}}, {"pays", 0, {{1, {2}}}}, {"adm", 1, {{2, {1}}}}};
}

// A database directory with the files of the tests: "base", "fpacc",
// "valeurs" and a datum file of its own.
inline void EcrireBaseEssai(const std::string& repertoire, const char* nom = "essai") {
  Executer("mkdir -p '" + repertoire + "'");
  EcrireOctets(repertoire + "/base", Dictionnaire(RelationsEssai()));
  EcrireOctets(repertoire + "/fpacc", Acces(VuesEssai(), nom));
  std::string valeurs;
  for (const char* v : {"France", "Espagne", "Italie", "frontière", "côte"}) valeurs += Format("%-16s", v);
  EcrireOctets(repertoire + "/valeurs", valeurs);
  EcrireOctets(repertoire + "/" + nom + "_Datum.txt", "0\n0\n0\n0\n0\n0\n0\nWGS 1984\n");
}

// A GIS root: "admin/fpconf" listing the databases (name, directory line)
// and "admin/fpuser" listing the users (name, directory line).
inline void EcrireRacine(const std::string& racine, const std::vector<std::pair<std::string, std::string>>& bases,
                         const std::vector<std::pair<std::string, std::string>>& utilisateurs) {
  Executer("mkdir -p '" + racine + "/admin'");
  std::string conf;
  for (int i = 0; i < 19; ++i) conf += "0\n";
  conf += "Essais\n" + std::to_string(bases.size()) + "\n";
  for (const auto& [nom, chemin] : bases) conf += nom + "\n" + chemin + "\n0\n";
  EcrireOctets(racine + "/admin/fpconf", conf);
  std::string users = std::to_string(utilisateurs.size()) + "\n";
  for (const auto& [nom, chemin] : utilisateurs) users += nom + "\n" + chemin + "\n0\n0\n0\n0\n";
  EcrireOctets(racine + "/admin/fpuser", users);
}

}  // namespace test

#include "commun/EnvironnementAffichage.h"
#include "platform/Fichier.h"

#include <cstring>

namespace test {

// Runs a test inside a GIS root: the start directory and the current
// directory are the root until the end of the test.
class RacineEssai {
 public:
  explicit RacineEssai(const std::string& racine) : m_precedent(plateforme::RepertoireCourant()) {
    std::strcpy(m_sauve, RepertoireDemarrage);
    CopierTronque(RepertoireDemarrage, sizeof RepertoireDemarrage, racine.c_str());
    plateforme::ChangerRepertoire(racine.c_str());
  }
  ~RacineEssai() {
    std::strcpy(RepertoireDemarrage, m_sauve);
    plateforme::ChangerRepertoire(m_precedent.c_str());
  }
  RacineEssai(const RacineEssai&) = delete;
  RacineEssai& operator=(const RacineEssai&) = delete;

 private:
  char m_sauve[260];
  std::string m_precedent;
};

// A fresh GIS root holding a copy of the demo database as "base/demo".
inline std::string CopierDemo() {
  const std::string racine = Temporaire();
  Executer("mkdir -p '" + racine + "/base' && cp -r '" + Source("data/demo/base/demo") + "' '" + racine +
           "/base/demo'");
  return racine;
}

// A test that sets the view's client size by hand gives it back at its end:
// the next frame of the suite may open at the same size, get no resize and
// draw with the size left behind.
struct TailleClientGardee {
  int largeur = Environnement.LargeurClient, hauteur = Environnement.HauteurClient;
  ~TailleClientGardee() {
    Environnement.LargeurClient = largeur;
    Environnement.HauteurClient = hauteur;
  }
};

}  // namespace test
