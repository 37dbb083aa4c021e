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
  RecordChunk::Cursor cursor(chunk);
  RecordView record;
  for (std::size_t i = 0; cursor.Next(record); ++i) {
    if (i == header_index) {
      out.text += "H\n";
    } else if (record.malformed) {
      out.text += "M\n";
      out.all_ok = false;
    } else {
      out.text += std::string(record.fields[0]) + "\n";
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
    for (std::size_t chunk_bytes : {1u, 10u, 100000u}) {
      EXPECT_EQ(RunChunks(input, {chunk_bytes, workers}), input)
          << workers << " workers, chunks of " << chunk_bytes << " bytes";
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
  const ChunkCalculation failing = [&](const RecordChunk& chunk, std::size_t header_index, ChunkOutput& out) {
    ++calculated;
    Echo(chunk, header_index, out);
    if (out.text.find("\n500\n") != std::string::npos || out.text.starts_with("500\n"))
      throw std::runtime_error("chunk with 500");
  };
  const std::string input = Numbered(100000);
  StringSource in(input);
  CsvRecordReader reader(in);
  std::string handed;
  EXPECT_THROW(
      RunOrderedChunks(reader, {20, 3}, failing, [&](const ChunkOutput& out) { handed += out.text; }),
      std::runtime_error);
  // Every chunk before the failing one went out, in order, and nothing after it.
  EXPECT_TRUE(input.starts_with(handed));
  EXPECT_EQ(handed.find("500\n"), std::string::npos);
  EXPECT_NE(handed.find("495\n"), std::string::npos);
  // The run stopped within the chunks in flight (two per worker).
  EXPECT_LE(calculated.load(), 100 + 6);
}

}  // namespace
}  // namespace azturn::cli
