/*
 * Reads and writes one arc in a file of 48-byte blocks, and measures a point's distance to its
 * vertices. A head block holds four integers (left zone, right zone, vertex count, next block) and
 * a float window. Six float x,y pairs fill each block that follows. Ecrire stores Sommets and
 * returns the block after the arc.
 */
#include "document/ArcRelation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void ArcRelation::Initialiser() {
  NombreSommets = ZoneGauche = ZoneDroite = 0;
  BlocSuivant = 1;
  std::fill(Fenetre, Fenetre + 4, 0.0);
}

void ArcRelation::LireEntete(std::FILE* f, int n, int& gauche, int& droite, int& suivant) {
  int valeurs[4] = {0, 0, 0, 0};
  // Block n begins at (n - 1) * 48; a bad n, a failed seek or a short read gives zero for all four
  // values.
  if (n >= 1 && std::fseek(f, static_cast<long>(n - 1) * TailleBloc, SEEK_SET) == 0)
    if (std::fread(valeurs, 4, 4, f) != 4) std::fill(valeurs, valeurs + 4, 0);
  gauche = ZoneGauche = valeurs[0];
  droite = ZoneDroite = valeurs[1];
  // A count that the record cannot hold is not taken.
  NombreSommets = valeurs[2] >= 0 && valeurs[2] <= MaxSommets ? valeurs[2] : 0;
  suivant = BlocSuivant = valeurs[3];
}

int ArcRelation::LireSommets(std::FILE* f, int n) {
  NombreSommets = 0;
  int nombre = 0;
  // The count is the head's third integer, 8 bytes in; the vertices begin at the next block, n *
  // 48.
  if (n < 1 || std::fseek(f, static_cast<long>(n - 1) * TailleBloc + 8, SEEK_SET) != 0 ||
      std::fread(&nombre, 4, 1, f) != 1)
    return 0;
  if (nombre < 0 || nombre > MaxSommets) return 0;
  if (std::fseek(f, static_cast<long>(n) * TailleBloc, SEEK_SET) != 0) return 0;
  return LireSommetsSuivants(f, nombre);
}

int ArcRelation::LireSommetsSuivants(std::FILE* f, int nombre) {
  NombreSommets = 0;
  if (nombre < 0 || nombre > MaxSommets) return 0;
  float xy[2 * 6 * 16];
  int lus = 0;
  while (lus < nombre) {
    // At most 96 pairs, 16 blocks of six, are read per pass; a short read leaves the count at 0.
    const int paquet = std::min(nombre - lus, 6 * 16);
    if (std::fread(xy, 8, static_cast<std::size_t>(paquet), f) != static_cast<std::size_t>(paquet)) return 0;
    for (int i = 0; i < paquet; ++i) Sommets[lus + i].Definir(xy[2 * i], xy[2 * i + 1]);
    lus += paquet;
  }
  NombreSommets = nombre;
  return 1;
}

int ArcRelation::Ecrire(std::FILE* f, int gauche, int droite, int n) {
  ZoneGauche = gauche;
  ZoneDroite = droite;
  const int c = NombreSommets;
  // One head block plus one block per six vertices, rounded up: n = 10 with 7 vertices gives 13,
  // with the vertices in blocks 11 and 12; no vertex gives n + 2.
  BlocSuivant = n + 2 + (c - 1) / 6;
  float fenetre[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  for (int i = 0; i < c; ++i) {
    const float x = static_cast<float>(Sommets[i].x), y = static_cast<float>(Sommets[i].y);
    if (i == 0) {
      fenetre[0] = fenetre[2] = x;
      fenetre[1] = fenetre[3] = y;
      continue;
    }
    fenetre[0] = std::min(fenetre[0], x);
    fenetre[1] = std::min(fenetre[1], y);
    fenetre[2] = std::max(fenetre[2], x);
    fenetre[3] = std::max(fenetre[3], y);
  }
  const int entete[4] = {gauche, droite, c, BlocSuivant};
  // Only 32 of the head's 48 bytes are written; the seek to n * 48 passes over the rest.
  if (std::fseek(f, static_cast<long>(n - 1) * TailleBloc, SEEK_SET) != 0 || std::fwrite(entete, 4, 4, f) != 4 ||
      std::fwrite(fenetre, 4, 4, f) != 4 || std::fseek(f, static_cast<long>(n) * TailleBloc, SEEK_SET) != 0)
    return 0;
  // Zeros pad the pairs to whole blocks, so an arc with no vertex still writes one block of zeros.
  const int paires = ((c - 1) / 6 + 1) * 6;
  float xy[2 * 6];
  for (int debut = 0; debut < paires; debut += 6) {
    for (int i = 0; i < 6; ++i) {
      const int k = debut + i;
      xy[2 * i] = k < c ? static_cast<float>(Sommets[k].x) : 0.0f;
      xy[2 * i + 1] = k < c ? static_cast<float>(Sommets[k].y) : 0.0f;
    }
    if (std::fwrite(xy, 4, 12, f) != 12) return 0;
  }
  return BlocSuivant;
}

double ArcRelation::CalculerDistance(float x, float y, int& segment) const {
  double meilleure = 1e30;
  segment = 0;
  // segment receives the end vertex of the nearest segment; zero-length segments are skipped, and
  // with none left 1e30 and 0 come back.
  for (int i = 1; i < NombreSommets; ++i) {
    const CPointQuiral& a = Sommets[i - 1];
    const CPointQuiral& b = Sommets[i];
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    if (l <= 0.0) continue;
    const ProjectionSegment p = ProjeterSurSegment(a, b, l, x, y);
    double d;
    if (p.le_long < 0.0)
      d = std::hypot(x - a.x, y - a.y);
    else if (p.le_long <= l)
      d = p.travers;
    else
      d = std::hypot(x - b.x, y - b.y);
    if (d < meilleure) {
      meilleure = d;
      segment = i;
    }
  }
  return meilleure;
}
