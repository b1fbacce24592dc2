#pragma once
// Single-record writes for building test files: the program itself writes
// record files through an open RecordFile or replaces them whole.
#include <cstddef>
#include <cstdint>
#include <string_view>

void WriteRecord(std::string_view name, size_t recordSize, int index, const uint8_t* record);
// The new record goes behind the last whole record, over a cut one if any.
void AppendRecord(std::string_view name, size_t recordSize, const uint8_t* record);
