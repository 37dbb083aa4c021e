#include "cli/ordered_chunks.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace azturn::cli {
namespace {

// Each slot on cache lines of its own: the workers write into their slots all
// the time, and slots side by side would share lines between the cores.
struct alignas(64) Slot {
  RecordChunk records;
  std::size_t header_index = 0;
  ChunkOutput output;
  bool done = false;
  std::exception_ptr failure;
};

class WorkerPool {
public:
  WorkerPool(std::vector<Slot>& slots, unsigned workers, const ChunkCalculation& calculate)
      : slots_(slots), calculate_(calculate) {
    for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
  }
  // Chunks not yet begun are dropped; those being calculated are finished.
  ~WorkerPool() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
      queue_.clear();
    }
    work_ready_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void Submit(std::size_t slot) {
    {
      const std::lock_guard lock(mutex_);
      slots_[slot].done = false;
      queue_.push_back(slot);
    }
    work_ready_.notify_one();
  }

  void WaitFor(std::size_t slot) {
    std::unique_lock lock(mutex_);
    chunk_done_.wait(lock, [&] { return slots_[slot].done; });
  }

private:
  void Work() {
    for (;;) {
      std::size_t index = 0;
      {
        std::unique_lock lock(mutex_);
        work_ready_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        index = queue_.front();
        queue_.pop_front();
      }
      Slot& slot = slots_[index];
      slot.output.text.clear();
      slot.output.all_ok = true;
      slot.failure = nullptr;
      try {
        calculate_(slot.records, slot.header_index, slot.output);
      } catch (...) {
        slot.failure = std::current_exception();
      }
      {
        const std::lock_guard lock(mutex_);
        slot.done = true;
      }
      chunk_done_.notify_all();
    }
  }

  std::vector<Slot>& slots_;
  const ChunkCalculation& calculate_;
  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable chunk_done_;
  std::deque<std::size_t> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// Finds the header in the first chunk that holds a record that is not malformed.
class HeaderFinder {
public:
  std::size_t IndexIn(const RecordChunk& chunk) {
    RecordChunk::Cursor cursor(chunk);
    RecordView record;
    for (std::size_t i = 0; !looked_ && cursor.Next(record); ++i) {
      if (record.malformed) continue;
      looked_ = true;
      if (record.fields[0] == "method") return i;
    }
    return kNoHeader;
  }

private:
  bool looked_ = false;
};

}  // namespace

void RunOrderedChunks(CsvRecordReader& reader, const ChunkPlan& plan, const ChunkCalculation& calculate,
                      const ChunkSink& sink) {
  const unsigned workers = plan.workers == 0 ? 1 : plan.workers;
  // Two chunks per worker: one being calculated while the next waits.
  std::vector<Slot> slots(2 * static_cast<std::size_t>(workers));
  WorkerPool pool(slots, workers, calculate);
  HeaderFinder header;
  std::size_t submitted = 0;
  std::size_t finished = 0;
  bool more = true;
  while (more || finished < submitted) {
    if (more && submitted - finished < slots.size()) {
      const std::size_t index = submitted % slots.size();
      Slot& slot = slots[index];
      slot.records.Clear();
      more = reader.Read(slot.records, plan.chunk_bytes);
      slot.header_index = header.IndexIn(slot.records);
      if (!slot.records.empty()) {
        pool.Submit(index);
        ++submitted;
      }
      continue;
    }
    const std::size_t index = finished++ % slots.size();
    pool.WaitFor(index);
    if (slots[index].failure != nullptr) std::rethrow_exception(slots[index].failure);
    sink(slots[index].output);
  }
}

}  // namespace azturn::cli
