// The replay and fuzzing harness of the readers of outside bytes: one
// function takes the bytes of one input of one reader (a database's
// dictionary, access file, relation files of each type, mosaic files,
// display files, DXF backgrounds and their descriptions, saved windows,
// preferences, ".prj" texts, world files and BMP images, vector documents,
// the palette library and the colour tables of BMP images)
// and runs everything that reads them: opening, scans, query, drawing.
//
// The harness works in a small GIS root of its own, made once per process
// (a database written by the demonstration's relation writer, the demo's
// display files and a document); each call puts the bytes in place of the
// reader's file, runs the reader and puts the file back. Message boxes and
// dialogs the damaged files bring up are answered as cancelled.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace rejeu {

// The reader names, each the name of a folder of the corpus.
const std::vector<std::string>& Lecteurs();

// Writes each reader's valid input into dossier/<reader>/graine: the seeds
// that tools/rejeu/corpus.py damages.
bool EcrireGraines(const std::string& dossier);

// Reads the bytes as the input of the reader: the fuzzing entry.
void Lire(const std::string& lecteur, const unsigned char* octets, std::size_t taille);

// Removes the harness's GIS root and goes back to the directory it left.
void Liberer();

}  // namespace rejeu
