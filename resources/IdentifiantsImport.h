// Ids of the Document > Import and Document > Split commands and of the
// import dialogs.
#pragma once

// Document > Import and Document > Split.
#define ID_IMPORTER_SHAPEFILE 33071
#define ID_IMPORTER_VERSION1 33072
#define ID_IMPORTER_POINTS 33073
#define ID_IMPORTER_LIGNES 33074
#define ID_IMPORTER_DXF 33075
#define ID_IMPORTER_SECTIONS 33077
#define ID_DECOUPER_SHAPEFILE 33078
#define ID_DECOUPER_VANTREL 33255
