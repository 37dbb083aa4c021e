// Chunks calculated on several workers come back in input order; the header is
// found once; a failing calculation or sink ends the run with its exception.

#include "cli/ordered_chunks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

namespace azturn::cli {
namespace {

std::string Numbered(int rows, const std::string& first = "") {
  std::string text = first;
  for (int i = 0; i < rows; ++i) text += std::to_string(i) + "\n";
  return text;
}

// Each record's first field, one per line; the header as "H".
void Echo(const RecordChunk& chunk, std::size_t header_index, ChunkOutput& out) {
  for (std::size_t i = 0; i < chunk.size(); ++i) {
    if (i == header_index) {
      out.text += "H\n";
    } else if (chunk[i].malformed) {
      out.text += "M\n";
      out.all_ok = false;
    } else {
      out.text += std::string(chunk.Field(chunk[i], 0)) + "\n";
    }
  }
}

std::string RunChunks(const std::string& input, ChunkPlan plan) {
  StringSource in(input);
  CsvRecordReader reader(in);
  std::string written;
  RunOrderedChunks(reader, plan, Echo, [&](const ChunkOutput& out) { written += out.text; });
  return written;
}

TEST(OrderedChunks, OutputKeepsInputOrderWhateverTheWorkers) {
  const std::string input = Numbered(10000);
  for (unsigned workers : {1u, 2u, 5u}) {
    for (std::size_t per_chunk : {1u, 3u, 4096u}) {
      EXPECT_EQ(RunChunks(input, {per_chunk, workers}), input)
          << workers << " workers, chunks of " << per_chunk;
    }
  }
  EXPECT_EQ(RunChunks("", {4, 2}), "");
}

TEST(OrderedChunks, TheHeaderIsTheFirstRecordThatIsNotMalformed) {
  EXPECT_EQ(RunChunks("method,x\n1\nmethod\n", {1, 2}), "H\n1\nmethod\n");
  EXPECT_EQ(RunChunks("a\"b\nmethod\n1\n", {1, 2}), "M\nH\n1\n");
  EXPECT_EQ(RunChunks("1\nmethod\n", {1, 2}), "1\nmethod\n");
  EXPECT_EQ(RunChunks("\n\nmethod\n", {4, 1}), "H\n");
}

TEST(OrderedChunks, AFailingSinkStopsTheRunAfterItsChunk) {
  const std::string input = Numbered(1000);
  StringSource in(input);
  CsvRecordReader reader(in);
  int handed = 0;
  EXPECT_THROW(RunOrderedChunks(reader, {10, 2}, Echo,
                                [&](const ChunkOutput&) {
                                  if (++handed == 3) throw std::runtime_error("disk full");
                                }),
               std::runtime_error);
  EXPECT_EQ(handed, 3);
}

TEST(OrderedChunks, AFailingCalculationLeavesAfterTheWorkersStop) {
  std::atomic<int> calculated = 0;
  const ChunkCalculation failing = [&](const RecordChunk& chunk, std::size_t, ChunkOutput&) {
    ++calculated;
    if (chunk.Field(chunk[0], 0) == "500") throw std::runtime_error("chunk 500");
  };
  const std::string input = Numbered(100000);
  StringSource in(input);
  CsvRecordReader reader(in);
  std::string handed;
  EXPECT_THROW(RunOrderedChunks(reader, {10, 3}, failing, [&](const ChunkOutput&) { handed += "."; }),
               std::runtime_error);
  // Chunks 0 to 49 went out; the run stopped within the chunks in flight.
  EXPECT_EQ(handed.size(), 50u);
  EXPECT_LE(calculated.load(), 50 + 6);
}

}  // namespace
}  // namespace azturn::cli
