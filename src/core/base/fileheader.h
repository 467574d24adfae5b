#pragma once

#include <cstdint>
#include <string_view>

namespace velmora {

class BinaryReader;
class BinaryWriter;

// The first bytes of every file of the program: the magic's length (2 bytes), the plain magic,
// the format version (2 bytes) and, in the catalogue and contacts files, the application
// identifier (2 bytes).
bool writeFileHeader(BinaryWriter& out, std::string_view magic, std::uint16_t version);
bool writeFileHeader(BinaryWriter& out, std::string_view magic, std::uint16_t version,
                     std::uint16_t applicationId);

// Reads the header from the start of the source. Returns the version, or 0 when the magic
// differs (the reader then stands just after the stored magic) or the source is too short.
std::uint16_t readFileHeader(BinaryReader& in, std::string_view magic);
std::uint16_t readFileHeader(BinaryReader& in, std::string_view magic,
                             std::uint16_t& applicationId);

// The header of a catalogue or contacts file, told apart from a foreign file only once its magic
// is all there: the stored version when the magic matches; 0 for a foreign file (another magic,
// or one cut inside its magic); -1 when the magic matches but the file ends inside the header.
int readVersionedHeader(BinaryReader& in, std::string_view magic, std::uint16_t& applicationId);

}  // namespace velmora
