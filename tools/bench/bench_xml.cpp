// The WMS client's reading and requests.
// 1. A capabilities document of 100,000 layers (about 50 MB, UTF-8 with
//    accented titles) read by WMSCapabilitiesReader::ReadCapabilities
//    (file read, conversion to CP1252, markup index, layer tree) beside
//    xmllint --noout --stream on the same file: CPU time (this thread's
//    for ours, the child's for xmllint), interleaved repetitions, medians;
//    the file is in the page cache after the first repetition.
// 2. GetCapabilities, reading and one GetMap on MapServer (cgi-mapserver)
//    behind python3's http.server on 127.0.0.1, beside curl fetching the
//    same two URLs in one process: wall time (the server's work is in both).
//   build/bench/tools/bench/bench_xml [repetitions]
#include "platform/Fichier.h"
#include "tests/webmaps/ServeurWmsEssai.h"
#include "tools/bench/Mediane.h"
#include "webmaps/RequeteWMS.h"
#include "webmaps/WMSCapabilities.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Number of child layers the capabilities file gets; the report prints the count read back from
// the first top-level layer, so a short read shows up there.
constexpr int kCouches = 100000;

// CPU time of the calling thread only, in milliseconds, so work done by xmllint or other threads
// is not counted; e.g. tv_sec 2 and tv_nsec 500000000 give 2000 + 500 = 2500 ms.
double CpuFil() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// User plus system time, in milliseconds, of all children that have been waited for; it grows only
// once a child is reaped, so the difference taken around std::system gives that one run, including
// the shell std::system starts.
double CpuEnfants() {
  rusage r{};
  getrusage(RUSAGE_CHILDREN, &r);
  return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

// Wall time of one call of f in milliseconds, on the steady clock so that a change of the system
// clock cannot distort it.
template <class F>
double Mur(F f) {
  const auto debut = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
}

// Opened in binary mode so the "\n" line ends are written unchanged and the file size is the same
// on every platform.
void EcrireCapacites(const std::string& chemin) {
  std::ofstream f(chemin, std::ios::binary);
  f << "<?xml version='1.0' encoding=\"UTF-8\" standalone=\"no\" ?>\n"
       "<!DOCTYPE WMT_MS_Capabilities SYSTEM \"http://schemas.opengis.net/wms/1.1.1/WMS_MS_Capabilities.dtd\"\n"
       " [\n <!ELEMENT VendorSpecificCapabilities EMPTY>\n ]>\n"
       "<WMT_MS_Capabilities version=\"1.1.1\">\n<Service><Name>OGC:WMS</Name><Title>Banc d'essai</Title></Service>\n"
       "<Capability><Request><GetMap><Format>image/png</Format><Format>image/jpeg</Format></GetMap></Request>\n"
       "<Layer><Name>tout</Name><Title>Toutes les couches</Title><SRS>EPSG:4326</SRS><SRS>EPSG:3395</SRS>\n"
       "<LatLonBoundingBox minx=\"-180\" miny=\"-90\" maxx=\"180\" maxy=\"90\" />\n";
  char t[1024];
  for (int i = 0; i < kCouches; ++i) {
    // x runs from -180 to 179 and y moves up one degree every 360 layers, wrapping after 180 rows;
    // e.g. i = 361 gives x = -179, y = -89 and a one-degree box up to (-178, -88).
    const double x = -180 + (i % 360), y = -90 + (i / 360) % 180;
    std::snprintf(t, sizeof t,
                  "  <Layer queryable=\"1\" opaque=\"0\">\n    <Name>couche_%d</Name>\n"
                  "    <Title>Couche num\xC3\xA9ro %d &amp; fronti\xC3\xA8res</Title>\n"
                  "    <Abstract>R\xC3\xA9sum\xC3\xA9 de la couche %d, donn\xC3\xA9" "es d'essai.</Abstract>\n"
                  "    <SRS>EPSG:4326</SRS>\n"
                  "    <LatLonBoundingBox minx=\"%.6f\" miny=\"%.6f\" maxx=\"%.6f\" maxy=\"%.6f\" />\n"
                  "    <BoundingBox SRS=\"EPSG:4326\" minx=\"%.6f\" miny=\"%.6f\" maxx=\"%.6f\" maxy=\"%.6f\" />\n"
                  "    <ScaleHint min=\"0.5\" max=\"5000\" />\n"
                  "    <Style><Name>default</Name><Title>default</Title></Style>\n  </Layer>\n",
                  i, i, i, x, y, x + 1, y + 1, x, y, x + 1, y + 1);
    f << t;
  }
  f << "</Layer>\n</Capability>\n</WMT_MS_Capabilities>\n";
}

}  // namespace

int main(int argc, char** argv) {
  // A non-numeric or negative argument gives at most 0 through atoi and is raised to 1; without an
  // argument there are 7 repetitions.
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const std::string racine = (std::filesystem::temp_directory_path() / "vantrel-bench-xml").string();
  // Emptied first so files of an earlier run cannot remain.
  std::filesystem::remove_all(racine);
  std::filesystem::create_directories(racine + "/tmp");
  plateforme::ChangerRepertoire(racine.c_str());
  const std::string fichier = racine + "/capacites.xml";
  EcrireCapacites(fichier);
  const double megaoctets = static_cast<double>(std::filesystem::file_size(fichier)) / 1e6;

  std::vector<double> nous, xmllint;
  std::size_t couches = 0;
  for (int i = 0; i < repetitions; ++i) {
    {
      WMSCapabilitiesReader lecteur;
      const double debut = CpuFil();
      if (!lecteur.ReadCapabilities(fichier.c_str())) std::abort();
      nous.push_back(CpuFil() - debut);
      // Children of the first top-level layer, which is kCouches when the whole file was read, and
      // 0 when no layer was read.
      couches = lecteur.Couches.empty() ? 0 : lecteur.Couches[0]->Enfants.size();
    }
    const double debut = CpuEnfants();
    // The file name is single-quoted for the shell; a non-zero exit status of xmllint stops the
    // run.
    if (std::system(("xmllint --noout --stream '" + fichier + "'").c_str()) != 0) std::abort();
    xmllint.push_back(CpuEnfants() - debut);
  }
  const double n = Mediane(nous), x = Mediane(xmllint);
  std::printf("capabilities of %zu layers (%.1f MB), %d repetitions, medians of CPU time:\n", couches, megaoctets,
              repetitions);
  std::printf("  ReadCapabilities            %9.1f ms\n", n);
  std::printf("  xmllint --noout --stream    %9.1f ms\n", x);
  std::printf("  ratio ours / xmllint        %9.2f\n", n / x);

  test::ServeurWmsEssai serveur(racine + "/serveur", VANTREL_SOURCE);
  if (!serveur.Pret()) {
    std::fprintf(stderr, "the WMS server did not start\n");
    return 1;
  }
  RequeteWMS requete(serveur.Adresse());
  // Same version, layer, projection, box, size and options as the GetMap call below, so curl
  // fetches the same image.
  const std::string carte = requete.UrlGetMap("1.1.1", "pays", "EPSG:3395", "-1335833.889519,4163881.144064,"
                                              "3562223.705384,8859142.399113",
                                              "600", "400", "image/png", "", "true", "0xffffff", "");
  // Both URLs go to one curl process, each with its own -o /dev/null, so process start-up is paid
  // once, as in our single process.
  const std::string commandeCurl = "curl -s -o /dev/null '" + requete.UrlGetCapabilities() + "' -o /dev/null '" + carte + "'";
  std::vector<double> client, curl;
  for (int i = 0; i < repetitions; ++i) {
    // Timed as a whole: building the reader, fetching and reading the capabilities, then fetching
    // the map into racine/carte; any failure aborts.
    client.push_back(Mur([&] {
      WMSCapabilitiesReader lecteur;
      std::string chemin;
      if (!requete.GetCapabilities() || !lecteur.ReadCapabilities() ||
          !requete.GetMap(racine + "/carte", "1.1.1", "pays", "EPSG:3395",
                          "-1335833.889519,4163881.144064,3562223.705384,8859142.399113", "600", "400", "image/png", "",
                          "true", "0xffffff", "", &chemin))
        std::abort();
    }));
    curl.push_back(Mur([&] {
      if (std::system(commandeCurl.c_str()) != 0) std::abort();
    }));
  }
  const double c = Mediane(client), k = Mediane(curl);
  std::printf("MapServer on 127.0.0.1, GetCapabilities + reading + GetMap 600 x 400 PNG, medians of wall time:\n");
  std::printf("  RequeteWMS and reader       %9.1f ms\n", c);
  std::printf("  curl, the same two URLs     %9.1f ms\n", k);
  std::printf("  ratio ours / curl           %9.2f\n", c / k);
  std::filesystem::remove_all(racine);
  return 0;
}
