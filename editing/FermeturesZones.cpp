#include "editing/FermeturesZones.h"

#include "document/DocumentVecteur.h"

#include <algorithm>
#include <cmath>

int LimiteNumerosZones(const CDocumentVecteur& doc) {
  long long plusGrand = static_cast<long long>(doc.ProchainNumeroZone);
  if (doc.NumerosZones)
    for (int i = 0; i < doc.NombreObjets; ++i) plusGrand = std::max<long long>(plusGrand, doc.NumerosZones[i]);
  if (doc.Arcs)
    for (int a = 0; a < doc.NombreArcs; ++a)
      if (const CArc* arc = doc.Arcs[a])
        plusGrand = std::max<long long>(plusGrand, std::max(arc->ZoneGauche, arc->ZoneDroite));
  return static_cast<int>(std::clamp<long long>(plusGrand + 1, kNumeroZoneMin, kNumerosZonesMax));
}

void FermeturesZones::Calculer(const CDocumentVecteur& doc, bool garderOuverts) {
  const int limite = LimiteNumerosZones(doc);
  m_ouverte.assign(static_cast<std::size_t>(limite), 0);
  // The ends are sorted in a block kept from one call to the next: at
  // capacity it is tens of megabytes, which fresh memory would fault in page
  // by page at every check.
  static std::vector<Bout> bouts;
  bouts.clear();
  m_points.clear();
  m_debutPoints.clear();
  if (doc.Arcs) {
    // Room for both ends on both sides of every arc at once: growing by
    // doubling would copy the ends again and again.
    bouts.reserve(4 * static_cast<std::size_t>(std::max(doc.NombreArcs, 0)));
    for (int a = 0; a < doc.NombreArcs; ++a) {
      const CArc* arc = doc.Arcs[a];
      if (!arc || arc->NombreSommets < 1) continue;
      const CPointQuiral& p = arc->Sommets.front();
      const CPointQuiral& q = arc->Sommets[static_cast<std::size_t>(arc->NombreSommets - 1)];
      const int cotes[2] = {arc->ZoneGauche, arc->ZoneDroite};
      for (int c = 0; c < 2; ++c) {
        const int z = cotes[c];
        if (z < kNumeroZoneMin || z >= limite || (c == 1 && z == cotes[0])) continue;
        bouts.push_back({z, p.x, p.y});
        bouts.push_back({z, q.x, q.y});
      }
    }
  }
  // Equal end points of one zone become neighbours; an odd run is an open end.
  std::sort(bouts.begin(), bouts.end(), [](const Bout& a, const Bout& b) {
    if (a.zone != b.zone) return a.zone < b.zone;
    if (a.x != b.x) return a.x < b.x;
    return a.y < b.y;
  });
  if (garderOuverts) m_debutPoints.assign(static_cast<std::size_t>(limite) + 1, 0);
  for (std::size_t i = 0; i < bouts.size();) {
    std::size_t j = i + 1;
    while (j < bouts.size() && bouts[j].zone == bouts[i].zone && bouts[j].x == bouts[i].x &&
           bouts[j].y == bouts[i].y)
      ++j;
    if ((j - i) % 2 == 1) {
      m_ouverte[static_cast<std::size_t>(bouts[i].zone)] = 1;
      if (garderOuverts) {
        m_points.emplace_back(bouts[i].x, bouts[i].y);
        ++m_debutPoints[static_cast<std::size_t>(bouts[i].zone) + 1];
      }
    }
    i = j;
  }
  if (garderOuverts)
    for (std::size_t z = 1; z < m_debutPoints.size(); ++z) m_debutPoints[z] += m_debutPoints[z - 1];
}

const CPointQuiral* FermeturesZones::PointsOuverts(int zone, int& nombre) const {
  nombre = 0;
  if (zone < kNumeroZoneMin || static_cast<std::size_t>(zone) + 1 >= m_debutPoints.size()) return nullptr;
  const int debut = m_debutPoints[static_cast<std::size_t>(zone)];
  nombre = m_debutPoints[static_cast<std::size_t>(zone) + 1] - debut;
  return nombre > 0 ? &m_points[static_cast<std::size_t>(debut)] : nullptr;
}

void IndexZones::Construire(const CDocumentVecteur& doc) {
  m_premier.assign(static_cast<std::size_t>(LimiteNumerosZones(doc)), -1);
  if (!doc.NumerosZones) return;
  for (int i = doc.NombreObjets - 1; i >= 0; --i) {
    const int z = doc.NumerosZones[i];
    if (z >= kNumeroZoneMin && z < static_cast<int>(m_premier.size())) m_premier[static_cast<std::size_t>(z)] = i;
  }
}

int CDocumentVecteur::TesterFermetureZone(int zone) const {
  // Zone numbers in use run from the first zone up to the one before the next
  // number to give.
  if (zone < kNumeroZoneMin || zone > ProchainNumeroZone - 1 || !Arcs) return 0;
  std::vector<CPointQuiral> bouts;
  for (int a = 0; a < NombreArcs; ++a) {
    const CArc* arc = Arcs[a];
    if (!arc || arc->NombreSommets < 1 || (arc->ZoneGauche != zone && arc->ZoneDroite != zone)) continue;
    bouts.push_back(arc->Sommets.front());
    bouts.push_back(arc->Sommets[static_cast<std::size_t>(arc->NombreSommets - 1)]);
  }
  // An end with a NaN coordinate equals no other end: the zone is open.
  for (const CPointQuiral& p : bouts)
    if (std::isnan(p.x) || std::isnan(p.y)) return 0;
  std::sort(bouts.begin(), bouts.end(),
            [](const CPointQuiral& a, const CPointQuiral& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  for (std::size_t i = 0; i < bouts.size();) {
    std::size_t j = i + 1;
    while (j < bouts.size() && bouts[j].x == bouts[i].x && bouts[j].y == bouts[i].y) ++j;
    if ((j - i) % 2 == 1) return 0;
    i = j;
  }
  return 1;
}
