#include "import/MasqueImport.h"

#include "document/ArcRelation.h"
#include "document/LiensDocument.h"
#include "platform/Fichier.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

MasqueImport::Chargement MasqueImport::Charger(const char* chemin) {
  m_segments.clear();
  m_debutBande.clear();
  m_indexBande.clear();
  if (!chemin || !*chemin) return Absent;
  std::FILE* f = plateforme::OuvrirFichier((std::string(chemin) + ".arc").c_str(), "rb");
  if (!f) return Absent;
  int32_t nombre = 0;
  if (std::fread(&nombre, 4, 1, f) != 1) nombre = 0;
  const long long taille = plateforme::TailleFlux(f);
  auto arc = std::make_unique<ArcRelation>();
  int bloc = 2;
  for (int32_t a = 0; a < nombre; ++a) {
    // Each arc lies after the one before; a chain that goes back or past
    // the file's end is damage, and what came before it stays.
    if (taille >= 0 && static_cast<long long>(bloc) * ArcRelation::TailleBloc > taille) break;
    int gauche, droite, suivant;
    arc->LireEntete(f, bloc, gauche, droite, suivant);
    if (!arc->LireSommets(f, bloc)) break;
    double px = 0, py = 0;
    for (int i = 0; i < arc->NombreSommets; ++i) {
      double x, y;
      Liens.FenetreVersDocument(arc->Sommets[i].x, arc->Sommets[i].y, x, y);
      if (!std::isfinite(x) || !std::isfinite(y)) {
        std::fclose(f);
        m_segments.clear();
        return Abime;
      }
      if (i > 0 && py != y) {
        m_segments.push_back(py < y ? Segment{px, py, x, y} : Segment{x, y, px, py});
      }
      px = x;
      py = y;
    }
    if (suivant <= bloc) break;
    bloc = suivant;
  }
  std::fclose(f);
  Indexer();
  return Charge;
}

int MasqueImport::Bande(double y) const {
  // Clamped while still a double: a quotient beyond the int range (or not a
  // number) has no int to become.
  const double b = std::floor((y - m_ymin) / m_hauteurBande);
  return b > 0 ? static_cast<int>(std::min(b, static_cast<double>(m_bandes - 1))) : 0;
}

void MasqueImport::Indexer() {
  m_bandes = 0;
  if (m_segments.empty()) return;
  double ymin = m_segments[0].y1, ymax = m_segments[0].y2;
  // Halves, so that neither the height nor a sum of spans exceeds the
  // largest double.
  double demiSpans = 0.0;
  for (const Segment& s : m_segments) {
    ymin = std::min(ymin, s.y1);
    ymax = std::max(ymax, s.y2);
    demiSpans += s.y2 / 2 - s.y1 / 2;
  }
  const double demiHauteur = ymax / 2 - ymin / 2;
  const std::size_t n = m_segments.size();
  // A segment is entered in every band it spans: about its span over the
  // band's height, plus one. Bands no finer than the mask's height times the
  // segments over their total span keep those entries within a few per
  // segment, however tall the segments are; a band then holds about the
  // segments a horizontal line meets anyway, plus a few.
  double bandes = std::min<double>(static_cast<double>(n / 4), 65536.0);
  if (demiSpans > 0 && demiHauteur > 0) bandes = std::min(bandes, static_cast<double>(n) * (demiHauteur / demiSpans));
  m_bandes = bandes >= 1 ? static_cast<int>(bandes) : 1;
  m_ymin = ymin;
  // The index's size is checked on the bands themselves, whose rounding the
  // estimate above does not see: coarser bands until it is linear.
  for (;;) {
    // Divided before the difference, which could exceed the largest double.
    m_hauteurBande = ymax / m_bandes - ymin / m_bandes;
    if (!(m_hauteurBande > 0)) m_hauteurBande = 1.0;
    std::size_t entrees = 0;
    for (const Segment& s : m_segments) entrees += static_cast<std::size_t>(Bande(s.y2) - Bande(s.y1) + 1);
    if (entrees <= EntreesParSegment * n || m_bandes == 1) break;
    m_bandes = std::max(1, m_bandes / 2);
  }
  m_debutBande.assign(static_cast<std::size_t>(m_bandes) + 1, 0);
  for (const Segment& s : m_segments)
    for (int b = Bande(s.y1), fin = Bande(s.y2); b <= fin; ++b) ++m_debutBande[static_cast<std::size_t>(b) + 1];
  for (int b = 0; b < m_bandes; ++b) m_debutBande[b + 1] += m_debutBande[b];
  m_indexBande.resize(static_cast<std::size_t>(m_debutBande[m_bandes]));
  std::vector<int> place(m_debutBande.begin(), m_debutBande.end() - 1);
  for (std::size_t i = 0; i < n; ++i)
    for (int b = Bande(m_segments[i].y1), fin = Bande(m_segments[i].y2); b <= fin; ++b)
      m_indexBande[static_cast<std::size_t>(place[b]++)] = static_cast<int>(i);
}

int MasqueImport::Contient(double x, double y) const {
  if (m_segments.empty()) return 0;
  const double position = std::floor((y - m_ymin) / m_hauteurBande);
  if (!(position >= 0 && position < m_bandes + 1)) return 0;
  const int b = Bande(y);
  int croisements = 0;
  for (int k = m_debutBande[b]; k < m_debutBande[b + 1]; ++k) {
    const Segment& s = m_segments[static_cast<std::size_t>(m_indexBande[static_cast<std::size_t>(k)])];
    if (y < s.y1 || y >= s.y2) continue;
    const double xi = s.x1 + (y - s.y1) * (s.x2 - s.x1) / (s.y2 - s.y1);
    if (xi < x) ++croisements;
  }
  return croisements & 1;
}

int TesterPointDansMasque(const char* chemin, double x, double y) {
  MasqueImport masque;
  return masque.Charger(chemin) == MasqueImport::Charge ? masque.Contient(x, y) : 0;
}
