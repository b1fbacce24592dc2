#pragma once
// What every door fuzz target shares: the PC stand-in's test doubles (fake
// clock, scripted keyboard, in-memory line), a scratch directory of its own
// to write the input files into, and a run that ends however the program
// ends (PcHalt throws PcProgramEnded under the test doubles).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Fresh door state as the door leaves it after start-up: a local caller, or
// with remote set a caller on COM1 over the in-memory line at 38400 bps.
// The first call also makes and enters the scratch directory.
void FuzzDoorStart(bool remote);

// Game state for play: the topic buffer, today's date and settings of the
// sample installation (10 questions a day, 2 make-up days).
void FuzzGameStart();

void FuzzWriteFile(const char* name, std::string_view bytes);
inline void FuzzWriteFile(const char* name, const uint8_t* data, size_t size) {
  FuzzWriteFile(name, std::string_view(reinterpret_cast<const char*>(data), size));
}
void FuzzRemoveFile(const char* name);

// The caller's bytes, typed as the program reads them; once they are all
// read and the program waits idle, the caller hangs up. A program that
// waits idle for long with nothing to read is ended.
void FuzzCallerTypes(std::string_view bytes);

// Runs the work until it returns or ends the program.
template <typename Work>
void FuzzRun(Work work);

// The data files of a month in progress: two players, the champions record
// and the month log of the fake clock's month (December).
void FuzzWriteDataFiles();
// A small topic file of every kind of question.
void FuzzWriteTopicFile();
// Every reader of the month's player and champions files, each run on its
// own: the score card (cardKeys answer its prompts), the bulletins, a day's
// admission and save, and the change to the next month.
void FuzzRunReadersOfTheMonth(const char* cardKeys);

#include "tests/doubles/program_end.h"

template <typename Work>
void FuzzRun(Work work) {
  try {
    work();
  } catch (const PcProgramEnded&) {
  }
}
