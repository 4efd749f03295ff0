// Binary field helpers for fixed records: little-endian integers, DOS packed
// dates and times, and Microsoft Binary Format (MBF) reals, which the BBS's
// user file and older record files store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dos/paths.h"

namespace dos {

std::uint16_t GetU16(std::string_view rec, std::size_t offset);  // 0-based
std::uint32_t GetU32(std::string_view rec, std::size_t offset);
std::int16_t GetI16(std::string_view rec, std::size_t offset);
std::int32_t GetI32(std::string_view rec, std::size_t offset);
void PutU16(std::string& rec, std::size_t offset, std::uint16_t v);
void PutU32(std::string& rec, std::size_t offset, std::uint32_t v);
std::string U16Bytes(std::uint16_t v);  // MKI$
std::string U32Bytes(std::uint32_t v);  // MKL$

// DOS packed date: bits 15-9 year-1980, 8-5 month, 4-0 day; time: bits
// 15-11 hour, 10-5 minute, 4-0 second/2.
std::uint16_t PackDosDate(const DosDateTime& t);
std::uint16_t PackDosTime(const DosDateTime& t);
DosDateTime UnpackDosDateTime(std::uint16_t date, std::uint16_t time);

// MBF single (4 bytes, MKS$/CVS) and double (8 bytes, MKD$/CVD).
double MbfSingleToDouble(std::string_view four_bytes);
std::string DoubleToMbfSingle(double v);
double MbfDoubleToDouble(std::string_view eight_bytes);
std::string DoubleToMbfDouble(double v);  // out of MBF range: Error(6) overflow

}  // namespace dos
