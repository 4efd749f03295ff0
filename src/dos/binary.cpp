// Little-endian integers and DOS packed dates for fixed records.
#include "dos/binary.h"

#include <algorithm>

#include "dos/error.h"

namespace dos {

namespace {

std::uint32_t GetLe(std::string_view rec, std::size_t offset, std::size_t n) {
  // Compares by subtraction, because offset + n could wrap round for a huge offset and pass the
  // test.
  if (offset > rec.size() || rec.size() - offset < n) {
    throw Error(kIllegalFunctionCall, "field at " + std::to_string(offset) + " past the record");
  }
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // Goes through unsigned char so that a byte of 0x80 or more isn't sign-extended over the
    // higher bytes; bytes 34 12 give 0x1234.
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(rec[offset + i])) << (8 * i);
  }
  return v;
}

void PutLe(std::string& rec, std::size_t offset, std::uint32_t v, std::size_t n) {
  // A short record grows with zero bytes and a longer one keeps its length, which lets U16Bytes
  // and U32Bytes start from an empty string.
  if (rec.size() < offset + n) rec.resize(offset + n, '\0');
  for (std::size_t i = 0; i < n; ++i) rec[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::uint16_t GetU16(std::string_view rec, std::size_t offset) {
  return static_cast<std::uint16_t>(GetLe(rec, offset, 2));
}
std::uint32_t GetU32(std::string_view rec, std::size_t offset) {
  return GetLe(rec, offset, 4);
}
std::int16_t GetI16(std::string_view rec, std::size_t offset) {
  return static_cast<std::int16_t>(GetU16(rec, offset));
}
std::int32_t GetI32(std::string_view rec, std::size_t offset) {
  return static_cast<std::int32_t>(GetU32(rec, offset));
}
void PutU16(std::string& rec, std::size_t offset, std::uint16_t v) {
  PutLe(rec, offset, v, 2);
}
void PutU32(std::string& rec, std::size_t offset, std::uint32_t v) {
  PutLe(rec, offset, v, 4);
}

std::string U16Bytes(std::uint16_t v) {
  std::string s;
  PutU16(s, 0, v);
  return s;
}
std::string U32Bytes(std::uint32_t v) {
  std::string s;
  PutU32(s, 0, v);
  return s;
}

std::uint16_t PackDosDate(const DosDateTime& t) {
  // Only the year is clamped, to what 7 bits hold; month and day are merely masked. 1995-01-01
  // packs as 0x1E21.
  int year = std::clamp(t.year, 1980, 2107) - 1980;
  return static_cast<std::uint16_t>((year << 9) | ((t.month & 0x0F) << 5) | (t.day & 0x1F));
}

std::uint16_t PackDosTime(const DosDateTime& t) {
  // Halving drops an odd second: 13:45:31 packs as 0x6DAF and unpacks as 13:45:30.
  return static_cast<std::uint16_t>(((t.hour & 0x1F) << 11) | ((t.minute & 0x3F) << 5) |
                                    ((t.second / 2) & 0x1F));
}

DosDateTime UnpackDosDateTime(std::uint16_t date, std::uint16_t time) {
  // Fields aren't checked, so a zero date gives month 0 and day 0 in 1980.
  DosDateTime t;
  t.year = 1980 + (date >> 9);
  t.month = (date >> 5) & 0x0F;
  t.day = date & 0x1F;
  t.hour = time >> 11;
  t.minute = (time >> 5) & 0x3F;
  t.second = (time & 0x1F) * 2;
  return t;
}

}  // namespace dos
