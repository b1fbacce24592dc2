/*
 * Works byte by byte, so neither the host's byte order nor the alignment of p matters: FEh FFh
 * reads as -2.
 */
#pragma once
// 16-bit little-endian fields of the file records.
#include <cstdint>

inline int16_t GetInt16(const uint8_t* p) { return int16_t(uint16_t(p[0] | (p[1] << 8))); }
inline uint16_t GetUint16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline void PutInt16(uint8_t* p, int16_t v) { p[0] = uint8_t(uint16_t(v)); p[1] = uint8_t(uint16_t(v) >> 8); }
inline void PutUint16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
